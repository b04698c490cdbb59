// Where one row of the catalogue stands among all rows: for each of its numbers, how many rows
// hold less and how many the same, over rows laid out as the web page holds them (the seed,
// then the row's numbers; kCatalogueRowNumbers a row): counted over every row, or read from an
// index of each number's values made once. Pure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/catalogue_rows.h"
#include "catalogue/weapon_space.h"

namespace kravo {

// Index k counts over the rows' k-th numbers (0 is the seed, which no row shares).
struct CatalogueStanding {
  std::array<std::uint32_t, kCatalogueRowNumbers> below{};  // rows that hold less
  std::array<std::uint32_t, kCatalogueRowNumbers> equal{};  // rows that hold the same, itself too
};

// The standing of the row at `row` among every whole row in `numbers`.
// REQUIRES: numbers holds whole rows and row is one of them.
CatalogueStanding catalogueStanding(std::span<const std::int32_t> numbers, std::size_t row);

// Each number's values over the rows, ascending, each with how many rows hold less: a standing
// is then read at once instead of counted over every row. Made a number at a time, within the
// room it was made with, so that it never allocates after `makeStandingIndex`.
struct StandingIndex {
  std::vector<std::int32_t> values;  // number after number, each one's values ascending
  std::vector<std::uint32_t> below;  // for each of those values, the rows that hold less
  // Number k's values, and their counts, are those at [starts[k], starts[k + 1]).
  std::array<std::size_t, kCatalogueRowNumbers + 1> starts{};
  std::size_t indexed = 0;            // numbers indexed, 0 first
  std::size_t rows = 0;               // the rows they were counted over
  std::vector<std::uint32_t> counts;  // room to count one number's values in, all 0 between calls
};

// An empty index with room for `room` values in all (of every number together).
StandingIndex makeStandingIndex(std::size_t room);

// Room enough for the whole catalogue's index: its rows hold 114,090 different values, number by
// number, the seeds' 65,536 among them.
inline constexpr std::size_t kCatalogueStandingRoom = std::size_t{2} * kWeaponCount;

// Indexes the next number over every whole row in `numbers`. False, the index unchanged, when
// that number's values do not fit in the room left.
// REQUIRES: numbers holds whole rows, the same on every call, each number from
// kCatalogueLowestNumber to kCatalogueHighestNumber; not every number indexed yet.
bool indexNextNumber(StandingIndex& index, std::span<const std::int32_t> numbers);

// The standing of the row at `row`, as catalogueStanding counts it.
// REQUIRES: every number indexed, over these numbers; row is one of them.
CatalogueStanding indexedStanding(const StandingIndex& index, std::span<const std::int32_t> numbers,
                                  std::size_t row);

// How one number's values spread over the rows, read from the index without a pass over them:
// its least and greatest value, how many different values it takes, and how many rows fall in
// each of `bins` spans of `binWidth` values from the least on (the last may reach past the
// greatest). With fewer values from least to greatest than bins asked for, a span is one value.
inline constexpr std::size_t kMostSpreadBins = 64;
struct NumberSpread {
  std::int32_t least = 0;
  std::int32_t greatest = 0;
  std::uint32_t different = 0;                        // values that some row holds
  std::int32_t binWidth = 1;                          // values per span
  std::uint32_t bins = 0;                             // spans in use, at most the bins asked for
  std::array<std::uint32_t, kMostSpreadBins> rows{};  // per span, the rows that hold its values
};

// A row near another by where their values stand: `distance` is the sum over the numbers asked
// for of how far apart their shares lie, each share being the rows below the value plus half
// of those that hold it, over all rows (0 to 1 a number).
struct NearRow {
  std::uint32_t row = 0;
  double distance = 0;
};

// The `count` rows nearest to `row` over these numbers (row numbers: 0 is the seed), nearest
// first, ties in row order; the row itself is not among them. Two lookups a row and number:
// some 2 million for the whole catalogue over every number.
// REQUIRES: every number indexed, over these numbers; row is one of them; each of `over` is
// below kCatalogueRowNumbers.
std::vector<NearRow> nearestRows(const StandingIndex& index, std::span<const std::int32_t> numbers,
                                 std::size_t row, std::span<const std::size_t> over,
                                 std::size_t count);

// The spread of number `number` (0 is the seed) in up to `bins` spans.
// REQUIRES: that number is indexed; 1 <= bins <= kMostSpreadBins.
NumberSpread numberSpread(const StandingIndex& index, std::size_t number, std::size_t bins);

}  // namespace kravo
