// The page's catalogue binding: plain C functions over the core's stepped catalogue, exported
// from WebAssembly. The catalogue is built in steps, each leaving the browser free to paint and
// take input between them, and held only here: the page reads its rows out of the WebAssembly
// memory, which does not grow while the rows are built and ordered.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/catalogue_rows.h"
#include "catalogue/catalogue_standing.h"
#include "catalogue/stepped_catalogue.h"
#include "catalogue/weapon_space.h"
#include "page_core.h"

namespace kravo {
namespace {

SteppedCatalogue stepped;

// The last weapons found like one: at most kMostLike, read by the page in place.
constexpr std::size_t kMostLike = 20;
struct LikeRows {
  std::array<std::uint32_t, kMostLike> rows{};
  std::array<double, kMostLike> distances{};
};
LikeRows like;

// A count the page hands in: none when negative.
std::uint32_t countOf(int count) { return static_cast<std::uint32_t>(std::max(count, 0)); }

}  // namespace
}  // namespace kravo

// The exports are C functions outside the project's namespace, each a thin call into it.
using namespace kravo;  // NOLINT(google-build-using-namespace)

extern "C" {

// The catalogue's CSV header without its line end: "SEED,NAME,ACCADD,...". It builds no
// catalogue.
EMSCRIPTEN_KEEPALIVE const char* kravo_catalogue_columns() {
  answerText = catalogueHeader();
  answerText.pop_back();
  return answerText.c_str();
}

// Builds up to `count` more rows of the catalogue, smallest seed first, and returns how many are
// built (65,536 when it is whole). The storage is set aside whole on the first call, so that the
// rows never move while the page reads them.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_step(int count) {
  return static_cast<int>(buildCatalogueRows(stepped, pageSeeds(), countOf(count)));
}

// The rows kravo_catalogue_step has built: kravo_catalogue_row_numbers numbers per row (the seed
// first; kravo_catalogue_number_of_column says which holds a column), and 8 NUL-padded name
// characters per row.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kravo_catalogue_step_numbers() {
  return stepped.numbers.data();
}
EMSCRIPTEN_KEEPALIVE const char* kravo_catalogue_step_names() { return stepped.names.data(); }

// Orders the built rows by `characters` more of their names' characters, last first (a pass
// of some 5 ms on a phone each), ascending or descending, and returns how many characters are
// left to order by: 0 when the rows are in name order. Asked for the other order, or after more
// rows were built, it starts anew.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_name_order_step(int descending, int characters) {
  return static_cast<int>(orderNamesStep(stepped, descending != 0, countOf(characters)));
}

// The built rows in the order of their names, ascending or descending, rows of one name in row
// order: kravo_catalogue_step's count of rows. The page only reads it; valid until the next call
// of this or kravo_catalogue_name_order_step.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* kravo_catalogue_name_order(int descending) {
  return nameOrder(stepped, descending != 0).data();
}

// Where the built row at `row` stands among all built rows: for each of its numbers the count of
// rows that hold less, then for each the count that hold the same (itself included). Valid
// until the next call; 0 for a row not built.
static_assert(sizeof(CatalogueStanding) == 2 * kCatalogueRowNumbers * sizeof(std::uint32_t),
              "the page reads the counts below and the same as one array");
EMSCRIPTEN_KEEPALIVE const std::uint32_t* kravo_catalogue_standing(int row) {
  static CatalogueStanding standing;
  if (row < 0 || static_cast<std::uint32_t>(row) >= stepped.built) {
    return nullptr;
  }
  standing = steppedStanding(stepped, static_cast<std::uint32_t>(row));
  return standing.below.data();
}

// Indexes up to `count` more numbers of the whole catalogue's rows for kravo_catalogue_standing
// (a pass over the rows each, some 2 ms on a phone), and returns how many are left: 0 once the
// index is whole, or when it cannot be (the standing is then counted each time). Before the
// catalogue is whole it indexes nothing.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_standing_index_step(int count) {
  return static_cast<int>(indexStandingStep(stepped, countOf(count)));
}

// The CSV of `count` built rows at `rows` (row numbers, in the order given), header first: the
// same bytes as the matching lines of `kravo --list`. NUL-terminated; valid until the next text.
// An unbuilt row gives an empty text.
EMSCRIPTEN_KEEPALIVE const char* kravo_catalogue_csv(const std::uint32_t* rows, int count) {
  static const CatalogueFormat kFormat = catalogueFormat();
  const std::span<const std::uint32_t> places(rows, countOf(count));
  answerText = std::all_of(places.begin(), places.end(),
                           [](std::uint32_t row) { return row < stepped.built; })
                   ? catalogueCsv(pageSeeds(), kFormat, places)
                   : std::string();
  return answerText.c_str();
}

// Which of a row's numbers holds this column of the header: 0 for SEED, -1 for NAME (held as
// characters) and for a column past the last.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_number_of_column(int column) {
  const std::optional<std::size_t> number =
      column < 0 ? std::nullopt : rowNumberOfColumn(static_cast<std::size_t>(column));
  return number ? static_cast<int>(*number) : -1;
}

// How the number `number` of the rows (kravo_catalogue_number_of_column's) spreads over them, in
// up to `bins` spans (1 to 64), read from the standing's index: 5 + 64 whole numbers, the least
// and greatest value, how many different values, the values per span and the spans in use, then
// the rows in each span. Valid until the next call; 0 until the index is whole, or for a number
// or count of spans out of range.
static_assert(sizeof(NumberSpread) == (5 + kMostSpreadBins) * sizeof(std::int32_t),
              "the page reads the spread as one array of 32-bit numbers");
EMSCRIPTEN_KEEPALIVE const std::int32_t* kravo_catalogue_spread(int number, int bins) {
  static NumberSpread spread;
  if (number < 0 || static_cast<std::size_t>(number) >= kCatalogueRowNumbers || bins < 1 ||
      static_cast<std::size_t>(bins) > kMostSpreadBins) {
    return nullptr;
  }
  const std::optional<NumberSpread> read =
      steppedSpread(stepped, static_cast<std::size_t>(number), static_cast<std::size_t>(bins));
  if (!read) {
    return nullptr;
  }
  spread = *read;
  return &spread.least;
}

// Finds the `count` (1 to 20) built rows nearest to the row at `row` by their standings over the
// `length` row numbers at `numbers` (kravo_catalogue_number_of_column's; the seed is 0), and
// returns how many it found: 0 until the standing's index is whole, or for a row not built or a
// number out of range. kravo_catalogue_like_rows and _distances then hold them, nearest first.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_like(int row, const std::uint32_t* numbers, int length,
                                              int count) {
  if (row < 0 || static_cast<std::uint32_t>(row) >= stepped.built || count < 1 ||
      static_cast<std::size_t>(count) > kMostLike) {
    return 0;
  }
  std::vector<std::size_t> over;
  for (const std::uint32_t number : std::span(numbers, countOf(length))) {
    if (number >= kCatalogueRowNumbers) {
      return 0;
    }
    over.push_back(number);
  }
  const std::vector<NearRow> near = steppedNearest(stepped, static_cast<std::uint32_t>(row), over,
                                                   static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < near.size(); ++i) {
    like.rows[i] = near[i].row;
    like.distances[i] = near[i].distance;
  }
  return static_cast<int>(near.size());
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* kravo_catalogue_like_rows() { return like.rows.data(); }
EMSCRIPTEN_KEEPALIVE const double* kravo_catalogue_like_distances() {
  return like.distances.data();
}

// The layout of those rows: the numbers per row (34: the seed, then 33), the name characters
// per row (8), and the least and greatest number a row holds, seed included (-1000, 131071).
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_row_numbers() {
  return static_cast<int>(kCatalogueRowNumbers);
}
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_name_width() {
  return static_cast<int>(kCatalogueNameWidth);
}
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_lowest_number() { return kCatalogueLowestNumber; }
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_highest_number() { return kCatalogueHighestNumber; }

}  // extern "C"
