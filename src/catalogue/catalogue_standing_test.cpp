#include "catalogue/catalogue_standing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "catalogue/weapon_space.h"

namespace kravo {
namespace {

// Every number's standing of every row, read from a whole index of `numbers`, is the one counted
// over the rows.
void expectIndexedAsCounted(const std::vector<std::int32_t>& numbers, std::size_t rowStep = 1) {
  StandingIndex index = makeStandingIndex(kCatalogueStandingRoom);
  for (std::size_t k = 0; k < kCatalogueRowNumbers; ++k) {
    ASSERT_TRUE(indexNextNumber(index, numbers)) << k;
  }
  for (std::size_t row = 0; row < numbers.size() / kCatalogueRowNumbers; row += rowStep) {
    const CatalogueStanding counted = catalogueStanding(numbers, row);
    const CatalogueStanding indexed = indexedStanding(index, numbers, row);
    ASSERT_EQ(indexed.below, counted.below) << row;
    ASSERT_EQ(indexed.equal, counted.equal) << row;
  }
}

// Five rows: the seed, then columns 1 and 2 set as below and every other column 7.
//   row   0   1   2   3   4
//   [1]   5   3   5   9  -2
//   [2]   0   0   0   0   0
std::vector<std::int32_t> fiveRows() {
  std::vector<std::int32_t> numbers(5 * kCatalogueRowNumbers, 7);
  const std::int32_t first[] = {5, 3, 5, 9, -2};
  for (std::size_t r = 0; r < 5; ++r) {
    numbers[r * kCatalogueRowNumbers] = static_cast<std::int32_t>(r * 10);
    numbers[r * kCatalogueRowNumbers + 1] = first[r];
    numbers[r * kCatalogueRowNumbers + 2] = 0;
  }
  return numbers;
}

TEST(CatalogueStanding, CountsRowsBelowAndTheSameInEachColumn) {
  struct Case {
    std::size_t row;
    std::uint32_t seedBelow, firstBelow, firstEqual;
  };
  const Case cases[] = {
      {0, 0, 2, 2},  // 5: -2 and 3 below, two 5s
      {1, 1, 1, 1},  // 3: only -2 below
      {3, 3, 4, 1},  // 9: the highest
      {4, 4, 0, 1},  // -2: the lowest
  };
  const std::vector<std::int32_t> numbers = fiveRows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const CatalogueStanding standing = catalogueStanding(numbers, c.row);
    EXPECT_EQ(standing.below[0], c.seedBelow);
    EXPECT_EQ(standing.equal[0], 1U);
    EXPECT_EQ(standing.below[1], c.firstBelow);
    EXPECT_EQ(standing.equal[1], c.firstEqual);
    // The same value in every row: none below, all five the same.
    for (std::size_t k = 2; k < kCatalogueRowNumbers; ++k) {
      EXPECT_EQ(standing.below[k], 0U) << k;
      EXPECT_EQ(standing.equal[k], 5U) << k;
    }
  }
}

TEST(CatalogueStanding, OneRowAloneIsTheSameAsItself) {
  const std::vector<std::int32_t> numbers(kCatalogueRowNumbers, -1000);
  const CatalogueStanding standing = catalogueStanding(numbers, 0);
  for (std::size_t k = 0; k < kCatalogueRowNumbers; ++k) {
    EXPECT_EQ(standing.below[k], 0U) << k;
    EXPECT_EQ(standing.equal[k], 1U) << k;
  }
}

TEST(CatalogueStanding, AnIndexGivesTheCountedStanding) {
  expectIndexedAsCounted(fiveRows());
  expectIndexedAsCounted(std::vector<std::int32_t>(kCatalogueRowNumbers, -1000));
  // Rows of numbers spread over the whole range a row can hold, its ends among them, many
  // values shared.
  std::vector<std::int32_t> spread(300 * kCatalogueRowNumbers);
  std::uint32_t state = 12345;
  for (std::size_t at = 0; at < spread.size(); ++at) {
    state = state * 1103515245U + 12345U;
    const std::int32_t span = at % 3 == 0 ? kCatalogueHighestNumber - kCatalogueLowestNumber : 20;
    spread[at] = kCatalogueLowestNumber +
                 static_cast<std::int32_t>((state >> 8) % static_cast<std::uint32_t>(span + 1));
  }
  spread[5] = kCatalogueLowestNumber;
  spread[6] = kCatalogueHighestNumber;
  expectIndexedAsCounted(spread);
}

TEST(CatalogueStanding, TheWholeCatalogueFitsItsIndexRoom) {
  const WeaponSeeds seeds = weaponSeeds();
  std::vector<std::int32_t> numbers;
  numbers.reserve(std::size_t{kWeaponCount} * kCatalogueRowNumbers);
  for (std::uint32_t place = 0; place < kWeaponCount; ++place) {
    const CatalogueRow row = catalogueRowAt(seeds, place);
    numbers.push_back(static_cast<std::int32_t>(row.seed));
    for (const std::int32_t number : catalogueNumbers(row.weapon)) {
      numbers.push_back(number);
    }
  }
  expectIndexedAsCounted(numbers, 997);
}

TEST(CatalogueStanding, AnIndexWithoutRoomSaysSoAndKeepsWhatItHad) {
  const std::vector<std::int32_t> numbers = fiveRows();
  // Number 0 holds five values (the seeds), number 1 four: room for seven takes the first alone.
  StandingIndex index = makeStandingIndex(7);
  ASSERT_TRUE(indexNextNumber(index, numbers));
  EXPECT_FALSE(indexNextNumber(index, numbers));
  EXPECT_EQ(index.indexed, 1U);
  EXPECT_EQ(index.values, (std::vector<std::int32_t>{0, 10, 20, 30, 40}));
  EXPECT_EQ(index.below, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  // Its room to count in is left empty, as the next call needs it.
  EXPECT_EQ(std::count(index.counts.begin(), index.counts.end(), 0U),
            static_cast<std::ptrdiff_t>(index.counts.size()));
}

// The spread of fiveRows' numbers: the seeds 0 to 40, number 1's -2, 3, 5, 5, 9, and 0 in all.
TEST(NumberSpread, SpansCoverTheLeastToTheGreatestAndCountEveryRow) {
  const std::vector<std::int32_t> numbers = fiveRows();
  StandingIndex index = makeStandingIndex(kCatalogueStandingRoom);
  for (std::size_t k = 0; k < kCatalogueRowNumbers; ++k) {
    ASSERT_TRUE(indexNextNumber(index, numbers));
  }
  const struct {
    std::size_t number;
    std::size_t bins;
    std::int32_t least, greatest;
    std::uint32_t different;
    std::int32_t binWidth;
    std::vector<std::uint32_t> rows;
  } rows[] = {
      // -2..9 is 12 values: four spans of three, [-2, 0] [1, 3] [4, 6] [7, 9].
      {1, 4, -2, 9, 4, 3, {1, 1, 2, 1}},
      // Five spans of three would not reach 9: still spans of three, four of them.
      {1, 5, -2, 9, 4, 3, {1, 1, 2, 1}},
      // More spans than values: one value each, the empty ones too.
      {1, 64, -2, 9, 4, 1, {1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 1}},
      {1, 1, -2, 9, 4, 12, {5}},
      // 41 values in five spans of nine; the last reaches past 40.
      {0, 5, 0, 40, 5, 9, {1, 1, 1, 1, 1}},
      // One value in every row.
      {2, 10, 0, 0, 1, 1, {5}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "number " << row.number << ", " << row.bins << " bins");
    const NumberSpread spread = numberSpread(index, row.number, row.bins);
    EXPECT_EQ(spread.least, row.least);
    EXPECT_EQ(spread.greatest, row.greatest);
    EXPECT_EQ(spread.different, row.different);
    EXPECT_EQ(spread.binWidth, row.binWidth);
    ASSERT_EQ(spread.bins, row.rows.size());
    EXPECT_EQ(std::vector<std::uint32_t>(spread.rows.begin(), spread.rows.begin() + spread.bins),
              row.rows);
  }
}

// fiveRows' number 1 holds 5, 3, 5, 9, -2: shares (below + half the same, of 5) 0.6, 0.3, 0.6,
// 0.9, 0.1. Number 2 is 0 in every row, share 0.5; the seeds 0 to 40 are 0.1, 0.3, ... 0.9.
TEST(NearestRows, AreTheRowsWhoseSharesLieClosestOverTheNumbersAsked) {
  const std::vector<std::int32_t> numbers = fiveRows();
  StandingIndex index = makeStandingIndex(kCatalogueStandingRoom);
  for (std::size_t k = 0; k < kCatalogueRowNumbers; ++k) {
    ASSERT_TRUE(indexNextNumber(index, numbers));
  }
  const struct {
    std::size_t row;
    std::vector<std::size_t> over;
    std::size_t count;
    std::vector<std::uint32_t> rows;
    std::vector<double> distances;
  } cases[] = {
      // Row 2 holds the same 5; rows 1 and 3 lie 0.3 away, in row order.
      {0, {1}, 3, {2, 1, 3}, {0.0, 0.3, 0.3}},
      {0, {1}, 10, {2, 1, 3, 4}, {0.0, 0.3, 0.3, 0.5}},  // more asked than there are
      // A number the same in every row adds nothing; the seeds add their own distances.
      {0, {1, 2}, 2, {2, 1}, {0.0, 0.3}},
      // From row 4 (0.9, 0.1): row 1 is 0.6 + 0.2 away, row 2 0.4 + 0.5, row 3 0.2 + 0.8.
      {4, {0, 1}, 3, {1, 2, 3}, {0.8, 0.9, 1.0}},
      {3, {}, 2, {0, 1}, {0.0, 0.0}},  // over no number every row is as near
      {1, {1}, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", " << c.over.size() << " numbers");
    const std::vector<NearRow> near = nearestRows(index, numbers, c.row, c.over, c.count);
    ASSERT_EQ(near.size(), c.rows.size());
    for (std::size_t i = 0; i < near.size(); ++i) {
      EXPECT_EQ(near[i].row, c.rows[i]) << i;
      EXPECT_NEAR(near[i].distance, c.distances[i], 1e-12) << i;
    }
  }
}

}  // namespace
}  // namespace kravo
