#include "catalogue/catalogue_standing.h"

#include <gtest/gtest.h>

#include <vector>

namespace kravo {
namespace {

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

}  // namespace
}  // namespace kravo
