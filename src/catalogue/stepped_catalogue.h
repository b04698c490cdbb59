// The catalogue built in steps, for a front end that must stay free to paint and take input
// between them (the web page): its rows as numbers and names, their order by name made a few
// characters at a time, and where a row stands, read from an index once it is whole. Pure: the
// front end keeps the value and reads the rows out of it in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "catalogue/catalogue_rows.h"
#include "catalogue/catalogue_standing.h"
#include "catalogue/weapon_space.h"

namespace kravo {

struct SteppedCatalogue {
  std::vector<std::int32_t> numbers;  // per row: kCatalogueRowNumbers, the seed first
  std::vector<char> names;            // per row: kCatalogueNameWidth characters, NUL-padded
  std::uint32_t built = 0;            // rows built, smallest seed first
  // The rows by name and the room to sort them in, set aside with the rows: the memory never
  // grows after the first step, which would leave a front end's views of it empty.
  std::vector<std::uint32_t> byName;
  std::vector<std::uint32_t> scratch;
  // What byName holds: the first `orderedRows` rows, descending or not, ordered by their
  // names' characters from `orderedFrom` on (kCatalogueNameWidth: not yet by any).
  std::uint32_t orderedRows = 0;
  bool orderedDescending = false;
  std::size_t orderedFrom = kCatalogueNameWidth;
  // Where each value stands, indexed once the rows are whole; until it is whole, or where it had
  // no room, a standing is counted over every row.
  StandingIndex standing;
  bool standingWithoutRoom = false;
};

// Builds up to `count` more rows and returns how many are built (kWeaponCount when whole). The
// first call sets every store aside whole but fills only the rows built: zeroing all of it at
// once was a long first step on a phone.
std::uint32_t buildCatalogueRows(SteppedCatalogue& catalogue, const WeaponSeeds& seeds,
                                 std::uint32_t count);

// The built rows' numbers and names, as far as they are built.
std::span<const std::int32_t> builtNumbers(const SteppedCatalogue& catalogue);
std::span<const char> builtNames(const SteppedCatalogue& catalogue);

// Orders the built rows by `characters` more of their names' characters, last first,
// ascending or descending, and returns how many characters are left: 0 when byName holds the
// built rows in name order (orderByName's, ties in row order). Asked for the other direction,
// or after more rows were built, it starts anew from row order.
std::size_t orderNamesStep(SteppedCatalogue& catalogue, bool descending, std::size_t characters);

// The built rows in name order, ordered whole first; valid until the next call of this or
// orderNamesStep.
std::span<const std::uint32_t> nameOrder(SteppedCatalogue& catalogue, bool descending);

// Indexes up to `count` more numbers for steppedStanding and returns how many are left: 0 once
// the index is whole, or when it cannot be (a standing is then counted each time). Before every
// row is built it indexes nothing and every number is left.
std::size_t indexStandingStep(SteppedCatalogue& catalogue, std::size_t count);

// Where the built row `row` stands among the built rows: from the index when it is whole and
// over these rows, else counted over every row.
// REQUIRES: row < catalogue.built.
CatalogueStanding steppedStanding(const SteppedCatalogue& catalogue, std::uint32_t row);

// How number `number` (0 is the seed) spreads over the rows in up to `bins` spans, read from the
// index: none until the index is whole (or when it could not be).
// REQUIRES: number < kCatalogueRowNumbers; 1 <= bins <= kMostSpreadBins.
std::optional<NumberSpread> steppedSpread(const SteppedCatalogue& catalogue, std::size_t number,
                                          std::size_t bins);

// The `count` built rows nearest to `row` by their standings over these row numbers
// (nearestRows'), nearest first: none until the index is whole (or when it could not be).
// REQUIRES: row < catalogue.built; each of `over` < kCatalogueRowNumbers.
std::vector<NearRow> steppedNearest(const SteppedCatalogue& catalogue, std::uint32_t row,
                                    std::span<const std::size_t> over, std::size_t count);

}  // namespace kravo
