/*
 * Drives the stepped catalogue through small, uneven and oversized steps and compares each result
 * with the same answer made in one go: the name order with orderByName, the indexed standings and
 * distances with catalogueStanding counted over all rows. The steps change the catalogue they are
 * given, so each test builds its own. Several tests stop halfway on purpose, to see an order begin
 * anew, a standing counted instead of read, or a spread refused.
 */
#include "catalogue/stepped_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_order.h"

namespace kravo {
namespace {

// A catalogue built whole in steps of this many rows.
SteppedCatalogue builtWhole(const WeaponSeeds& seeds, std::uint32_t step) {
  SteppedCatalogue catalogue;
  // The condition does the work, so the body is empty. `step` must be above 0, or no row is ever
  // added and the loop does not end.
  while (buildCatalogueRows(catalogue, seeds, step) < kWeaponCount) {
  }
  return catalogue;
}

// The name order of the built rows as orderByName makes it in one call.
std::vector<std::uint32_t> orderedAtOnce(const SteppedCatalogue& catalogue, bool descending) {
  std::vector<std::uint32_t> order(catalogue.built);
  std::vector<std::uint32_t> scratch(catalogue.built);
  // Starting from row order is what puts rows of the same name in row order; orderNamesStep starts
  // from the same list, so the two can be compared entry by entry.
  std::iota(order.begin(), order.end(), 0U);
  orderByName(builtNames(catalogue), descending, order, scratch);
  return order;
}

// Spans have no comparison of their own, so the rows are copied into a vector that EXPECT_EQ can
// compare and print.
std::vector<std::uint32_t> asVector(std::span<const std::uint32_t> order) {
  return {order.begin(), order.end()};
}

TEST(SteppedCatalogue, StepsBuildTheRowsSmallestSeedFirstAndStopAtTheWhole) {
  const WeaponSeeds seeds = weaponSeeds();
  SteppedCatalogue catalogue;
  EXPECT_EQ(buildCatalogueRows(catalogue, seeds, 0), 0U);  // sets aside, builds nothing
  EXPECT_EQ(buildCatalogueRows(catalogue, seeds, 3), 3U);
  // Taken with three rows built; if the vector had to move while growing to the full count, data()
  // would give another address below.
  const std::int32_t* const rowsAt = catalogue.numbers.data();
  // Asks for three rows more than are missing, and must stop at the whole.
  EXPECT_EQ(buildCatalogueRows(catalogue, seeds, kWeaponCount), kWeaponCount);
  EXPECT_EQ(buildCatalogueRows(catalogue, seeds, 1), kWeaponCount);
  EXPECT_EQ(catalogue.numbers.data(), rowsAt) << "the rows moved while being built";
  // Seed 279's row, by hand from its file: ammo 4, loading time 746, TIMETOEXPLODEV 143.
  std::uint32_t place = 0;
  // The seed is the first number of each row, so the search looks at one number per row. It has no
  // bound of its own and relies on 279 being in the catalogue.
  while (catalogue.numbers[std::size_t{place} * kCatalogueRowNumbers] != 279) {
    ++place;
  }
  const std::int32_t* row = &catalogue.numbers[std::size_t{place} * kCatalogueRowNumbers];
  EXPECT_EQ(row[*rowNumberOfColumn(3)], 4);
  EXPECT_EQ(row[*rowNumberOfColumn(18)], 746);
  EXPECT_EQ(row[*rowNumberOfColumn(32)], 143);
  // Both views are given their length, so the three NULs after the name are compared too; without
  // it the literal's view would end at the first of them.
  EXPECT_EQ(std::string_view(&catalogue.names[std::size_t{place} * kCatalogueNameWidth],
                             kCatalogueNameWidth),
            std::string_view("RPSJL\0\0\0", 8));
}

TEST(SteppedCatalogue, NameOrderInStepsIsTheWholeSort) {
  const WeaponSeeds seeds = weaponSeeds();
  SteppedCatalogue catalogue = builtWhole(seeds, 4096);
  for (const bool descending : {false, true}) {
    SCOPED_TRACE(descending ? "descending" : "ascending");
    const std::vector<std::uint32_t> want = orderedAtOnce(catalogue, descending);
    // Also holds for the second round: it begins on the finished ascending order, and asking for
    // descending must put all eight characters back to be done.
    std::size_t left = kCatalogueNameWidth;
    // Leaves 5, then 5 again, since a step of 0 does nothing, then 1; the call after the loop asks
    // for 5 with only that one left.
    for (const std::size_t characters : {std::size_t{3}, std::size_t{0}, std::size_t{4}}) {
      const std::size_t now = orderNamesStep(catalogue, descending, characters);
      EXPECT_EQ(now, left - characters);
      left = now;
    }
    EXPECT_EQ(orderNamesStep(catalogue, descending, 5), 0U);  // more than are left
    // The order is finished by now, so nameOrder has no characters left to sort by and must leave
    // it as it is.
    EXPECT_EQ(asVector(nameOrder(catalogue, descending)), want);
  }
}

// The two reasons the order starts anew: a half-made order of the other direction, and rows
// built since it was begun.
TEST(SteppedCatalogue, NameOrderStartsAnewForTheOtherDirectionAndForNewRows) {
  const WeaponSeeds seeds = weaponSeeds();
  SteppedCatalogue catalogue;
  buildCatalogueRows(catalogue, seeds, 1000);
  EXPECT_EQ(orderNamesStep(catalogue, false, 5), 3U);
  // 8 - 2 = 6; had the half-made ascending order been carried on, its 3 left would have become 1.
  EXPECT_EQ(orderNamesStep(catalogue, true, 2), 6U) << "the other direction begins anew";
  EXPECT_EQ(asVector(nameOrder(catalogue, false)), orderedAtOnce(catalogue, false));
  buildCatalogueRows(catalogue, seeds, 1000);
  // The order of the first 1,000 rows was finished, so without a new start this would return 0 and
  // leave the new rows out.
  EXPECT_EQ(orderNamesStep(catalogue, false, 1), 7U) << "2,000 rows are ordered anew";
  EXPECT_EQ(asVector(nameOrder(catalogue, false)), orderedAtOnce(catalogue, false));
  // byName has room for every weapon from the first step on, but the span must end at the rows
  // built.
  EXPECT_EQ(nameOrder(catalogue, false).size(), 2000U);
}

TEST(SteppedCatalogue, StandingIsCountedUntilTheIndexIsWholeThenReadFromIt) {
  const WeaponSeeds seeds = weaponSeeds();
  SteppedCatalogue catalogue;
  buildCatalogueRows(catalogue, seeds, 500);
  EXPECT_EQ(indexStandingStep(catalogue, 4), kCatalogueRowNumbers) << "not before it is whole";
  const CatalogueStanding ofPart = steppedStanding(catalogue, 7);
  EXPECT_EQ(ofPart.below[0], 7U);  // seeds are ascending and each row's own
  EXPECT_EQ(ofPart.equal[0], 1U);
  while (buildCatalogueRows(catalogue, seeds, 4096) < kWeaponCount) {
  }
  EXPECT_EQ(indexStandingStep(catalogue, 5), kCatalogueRowNumbers - 5);
  const std::size_t rows = catalogue.built;
  // The first two rows, one from the middle and the last, so both ends of the catalogue are
  // covered.
  for (const std::uint32_t row : {0U, 1U, 4321U, kWeaponCount - 1}) {
    const CatalogueStanding counted = catalogueStanding(builtNumbers(catalogue), row);
    // Five numbers are indexed by now, but the index is not whole, so this must still be the
    // counted standing.
    const CatalogueStanding halfIndexed = steppedStanding(catalogue, row);
    EXPECT_EQ(halfIndexed.below, counted.below) << row;
    EXPECT_EQ(halfIndexed.equal, counted.equal) << row;
  }
  // Asks for more numbers than are left and must end at 0; the next call finds nothing to do and
  // says 0 again.
  EXPECT_EQ(indexStandingStep(catalogue, kCatalogueRowNumbers), 0U);
  EXPECT_EQ(indexStandingStep(catalogue, 1), 0U);
  EXPECT_EQ(catalogue.standing.rows, rows);
  for (const std::uint32_t row : {0U, 1U, 4321U, kWeaponCount - 1}) {
    const CatalogueStanding counted = catalogueStanding(builtNumbers(catalogue), row);
    const CatalogueStanding indexed = steppedStanding(catalogue, row);
    EXPECT_EQ(indexed.below, counted.below) << row;
    EXPECT_EQ(indexed.equal, counted.equal) << row;
  }
}

// AMMO is 1, 4, 8, ... 28, each in an eighth of the weapons; temp is 1 to 17. Known from the
// draw's rules, not from the rows.
TEST(SteppedCatalogue, SpreadOfTheWholeCatalogueIsReadFromItsIndex) {
  const WeaponSeeds seeds = weaponSeeds();
  SteppedCatalogue catalogue = builtWhole(seeds, kWeaponCount);
  const std::size_t ammo = *rowNumberOfColumn(3);
  EXPECT_FALSE(steppedSpread(catalogue, ammo, 64)) << "not before the index is whole";
  indexStandingStep(catalogue, kCatalogueRowNumbers - 1);
  EXPECT_FALSE(steppedSpread(catalogue, ammo, 64)) << "not while one number is left";
  indexStandingStep(catalogue, 1);
  const std::optional<NumberSpread> spread = steppedSpread(catalogue, ammo, 64);
  ASSERT_TRUE(spread);
  EXPECT_EQ(spread->least, 1);
  EXPECT_EQ(spread->greatest, 28);
  EXPECT_EQ(spread->different, 8U);
  EXPECT_EQ(spread->binWidth, 1);
  // The values 1 to 28 fit into 64 spans of width 1, so only 28 spans are used and each stands for
  // a single value.
  ASSERT_EQ(spread->bins, 28U);
  for (std::int32_t value = 1; value <= 28; ++value) {
    // 1 and the seven multiples of 4 up to 28 make the eight values, each in 65,536 / 8 = 8,192
    // rows; the spans between them must be empty.
    const bool drawn = value == 1 || value % 4 == 0;
    EXPECT_EQ(spread->rows[static_cast<std::size_t>(value - 1)], drawn ? kWeaponCount / 8 : 0U)
        << value;
  }
  const std::optional<NumberSpread> temp = steppedSpread(catalogue, kCatalogueRowNumbers - 2, 4);
  ASSERT_TRUE(temp);
  EXPECT_EQ(temp->least, 1);
  EXPECT_EQ(temp->greatest, 17);
  EXPECT_EQ(temp->different, 17U);
  EXPECT_EQ(temp->binWidth, 5);  // 17 values in four spans: 1-5, 6-10, 11-15, 16-20
  EXPECT_EQ(temp->bins, 4U);
}

// Over every number but the seed, a weapon's nearest are read once the index is whole, and each
// distance is the sum of its shares' differences as the counted standings give them.
TEST(SteppedCatalogue, NearestWeaponsAreReadOnceTheIndexIsWhole) {
  const WeaponSeeds seeds = weaponSeeds();
  SteppedCatalogue catalogue = builtWhole(seeds, kWeaponCount);
  std::vector<std::size_t> over;
  // Begins at 1 to leave out the seed, which is number 0.
  for (std::size_t k = 1; k < kCatalogueRowNumbers; ++k) {
    over.push_back(k);
  }
  EXPECT_TRUE(steppedNearest(catalogue, 279, over, 5).empty()) << "not before the index is whole";
  indexStandingStep(catalogue, kCatalogueRowNumbers);
  const std::vector<NearRow> near = steppedNearest(catalogue, 279, over, 5);
  ASSERT_EQ(near.size(), 5U);
  // A share is the part of the catalogue below a row, counting half of the rows equal to it: 100
  // below and 51 equal give 125.5 / 65,536. Dividing by 2.0 keeps the half of an odd count.
  const auto shareOf = [](const CatalogueStanding& standing, std::size_t k) {
    return (standing.below[k] + standing.equal[k] / 2.0) / kWeaponCount;
  };
  const CatalogueStanding mine = catalogueStanding(builtNumbers(catalogue), 279);
  double previous = 0;
  for (const NearRow& other : near) {
    const CatalogueStanding theirs = catalogueStanding(builtNumbers(catalogue), other.row);
    double distance = 0;
    for (const std::size_t k : over) {
      distance += std::abs(shareOf(theirs, k) - shareOf(mine, k));
    }
    // The two sums may be added up in a different way, so they are compared within a small
    // tolerance and not exactly.
    EXPECT_NEAR(other.distance, distance, 1e-9) << other.row;
    // The row itself would be at distance 0 and come first, so it must be left out.
    EXPECT_NE(other.row, 279U);
    // Equal distances may follow each other, so the order is checked with "at most".
    EXPECT_LE(previous, other.distance);
    previous = other.distance;
  }
}

// An index that cannot be whole is given up at once, and every standing is counted instead.
TEST(SteppedCatalogue, StandingWithoutRoomIsCountedEachTime) {
  const WeaponSeeds seeds = weaponSeeds();
  SteppedCatalogue catalogue = builtWhole(seeds, kWeaponCount);
  // Replaces the index made by the first build step, before any number has gone into it.
  catalogue.standing = makeStandingIndex(100);  // far fewer than the seeds alone
  // 0 although nothing was indexed: the first number already finds no room, and the caller is told
  // there is nothing more to wait for.
  EXPECT_EQ(indexStandingStep(catalogue, 3), 0U);
  EXPECT_TRUE(catalogue.standingWithoutRoom);
  const CatalogueStanding counted = catalogueStanding(builtNumbers(catalogue), 99);
  EXPECT_EQ(steppedStanding(catalogue, 99).below, counted.below);
  EXPECT_EQ(steppedStanding(catalogue, 99).equal, counted.equal);
}

}  // namespace
}  // namespace kravo
