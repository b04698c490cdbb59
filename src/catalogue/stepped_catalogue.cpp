/*
 * Builds the catalogue's rows, their order by name and their standing index a bounded piece per
 * call, keeping all progress in the SteppedCatalogue passed in. Rows come first: ordering covers
 * those built so far, while indexing waits until the last one is there. The reading functions
 * trust the index only when every number is in it and it covers the built rows. Until then a
 * standing is counted over the rows, and spreads and nearest rows are not given.
 */
#include "catalogue/stepped_catalogue.h"

#include <algorithm>

#include "catalogue/catalogue_order.h"

namespace kravo {

std::uint32_t buildCatalogueRows(SteppedCatalogue& catalogue, const WeaponSeeds& seeds,
                                 std::uint32_t count) {
  // Capacity, not size, marks the first call: a first call with a count of 0 leaves `numbers`
  // empty, but its room is already set aside.
  if (catalogue.numbers.capacity() == 0) {
    catalogue.numbers.reserve(std::size_t{kWeaponCount} * kCatalogueRowNumbers);
    catalogue.names.reserve(std::size_t{kWeaponCount} * kCatalogueNameWidth);
    // Given full size here because the ordering takes spans over the first built entries and never
    // resizes them.
    catalogue.byName.resize(kWeaponCount);
    catalogue.scratch.resize(kWeaponCount);
    catalogue.standing = makeStandingIndex(kCatalogueStandingRoom);
  }
  // Limits the count to the rows still missing before adding, so a huge count cannot overflow:
  // with 65,000 of 65,536 rows built it adds 536.
  const std::uint32_t last = catalogue.built + std::min(kWeaponCount - catalogue.built, count);
  // Stays within the reserved room, so the vector does not move and pointers to earlier rows stay
  // valid.
  catalogue.numbers.resize(std::size_t{last} * kCatalogueRowNumbers);
  catalogue.names.resize(std::size_t{last} * kCatalogueNameWidth, '\0');
  for (; catalogue.built < last; ++catalogue.built) {
    const CatalogueRow row = catalogueRowAt(seeds, catalogue.built);
    std::int32_t* numbers = &catalogue.numbers[std::size_t{catalogue.built} * kCatalogueRowNumbers];
    *numbers++ = static_cast<std::int32_t>(row.seed);
    for (const std::int32_t number : catalogueNumbers(row.weapon)) {
      *numbers++ = number;
    }
    // copy writes no closing NUL; a short name is padded by the zeros that resize put there.
    row.weapon.name.copy(&catalogue.names[std::size_t{catalogue.built} * kCatalogueNameWidth],
                         kCatalogueNameWidth);
  }
  return catalogue.built;
}

std::span<const std::int32_t> builtNumbers(const SteppedCatalogue& catalogue) {
  return std::span(catalogue.numbers).first(std::size_t{catalogue.built} * kCatalogueRowNumbers);
}

std::span<const char> builtNames(const SteppedCatalogue& catalogue) {
  return std::span(catalogue.names).first(std::size_t{catalogue.built} * kCatalogueNameWidth);
}

std::size_t orderNamesStep(SteppedCatalogue& catalogue, bool descending, std::size_t characters) {
  const std::span<std::uint32_t> order = std::span(catalogue.byName).first(catalogue.built);
  if (catalogue.orderedRows != catalogue.built || catalogue.orderedDescending != descending) {
    for (std::uint32_t row = 0; row < catalogue.built; ++row) {
      order[row] = row;
    }
    catalogue.orderedRows = catalogue.built;
    catalogue.orderedDescending = descending;
    catalogue.orderedFrom = kCatalogueNameWidth;
  }
  const std::size_t last = catalogue.orderedFrom;
  // Names are sorted from their last characters to their first, so each pass must keep the earlier
  // order among rows that are alike in its own characters. With 8 characters, steps of 3 and 4
  // sort by characters 5 to 7, then 1 to 4, counted from 0. The min keeps the subtraction from
  // wrapping when more are asked for than are left.
  catalogue.orderedFrom = last - std::min(last, characters);
  orderByNameCharacters(builtNames(catalogue), descending, order,
                        std::span(catalogue.scratch).first(catalogue.built), catalogue.orderedFrom,
                        last);
  return catalogue.orderedFrom;
}

std::span<const std::uint32_t> nameOrder(SteppedCatalogue& catalogue, bool descending) {
  orderNamesStep(catalogue, descending, kCatalogueNameWidth);
  return std::span(catalogue.byName).first(catalogue.built);
}

std::size_t indexStandingStep(SteppedCatalogue& catalogue, std::size_t count) {
  if (catalogue.built < kWeaponCount) {
    return kCatalogueRowNumbers;
  }
  for (std::size_t done = 0; done < count && !catalogue.standingWithoutRoom &&
                             catalogue.standing.indexed < kCatalogueRowNumbers;
       ++done) {
    // Once a number finds no room the flag stays set, so later calls stop at once.
    catalogue.standingWithoutRoom = !indexNextNumber(catalogue.standing, builtNumbers(catalogue));
  }
  // A 0 tells the caller to stop asking, not that the index can be read; the readers below check
  // that themselves.
  return catalogue.standingWithoutRoom ? 0 : kCatalogueRowNumbers - catalogue.standing.indexed;
}

CatalogueStanding steppedStanding(const SteppedCatalogue& catalogue, std::uint32_t row) {
  const StandingIndex& index = catalogue.standing;
  return index.indexed == kCatalogueRowNumbers && index.rows == catalogue.built
             ? indexedStanding(index, builtNumbers(catalogue), row)
             : catalogueStanding(builtNumbers(catalogue), row);
}

std::optional<NumberSpread> steppedSpread(const SteppedCatalogue& catalogue, std::size_t number,
                                          std::size_t bins) {
  const StandingIndex& index = catalogue.standing;
  // An unfinished index is refused as a whole, even if the number asked for is already in it.
  if (index.indexed != kCatalogueRowNumbers || index.rows != catalogue.built) {
    return std::nullopt;
  }
  return numberSpread(index, number, bins);
}

std::vector<NearRow> steppedNearest(const SteppedCatalogue& catalogue, std::uint32_t row,
                                    std::span<const std::size_t> over, std::size_t count) {
  const StandingIndex& index = catalogue.standing;
  if (index.indexed != kCatalogueRowNumbers || index.rows != catalogue.built) {
    return {};
  }
  return nearestRows(index, builtNumbers(catalogue), row, over, count);
}

}  // namespace kravo
