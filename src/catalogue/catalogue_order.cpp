#include "catalogue/catalogue_order.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "catalogue/catalogue_rows.h"

namespace kravo {

void orderByName(std::span<const char> names, bool descending, std::span<std::uint32_t> order,
                 std::span<std::uint32_t> scratch) {
  for (std::size_t row = 0; row < order.size(); ++row) {
    order[row] = static_cast<std::uint32_t>(row);
  }
  orderByNameCharacters(names, descending, order, scratch, 0, kCatalogueNameWidth);
}

void orderByNameCharacters(std::span<const char> names, bool descending,
                           std::span<std::uint32_t> order, std::span<std::uint32_t> scratch,
                           std::size_t first, std::size_t last) {
  const std::size_t count = order.size();
  if (names.size() != count * kCatalogueNameWidth || scratch.size() != count || first > last ||
      last > kCatalogueNameWidth) {
    std::abort();  // a caller's fault: the page hands in the catalogue's own buffers
  }
  // Last character first, each pass a stable counting sort: after the pass over character
  // `first` the rows are in the order of the characters from it on, ties as they came. A pass
  // over a character that every row shares (a padding column of NULs) would order nothing.
  std::span<std::uint32_t> from = order;
  std::span<std::uint32_t> into = scratch;
  // Descending, each character's bucket is counted from the other end.
  const unsigned flip = descending ? 0xFFU : 0U;
  const auto bucketOf = [&](std::uint32_t row, std::size_t at) {
    return static_cast<unsigned>(
               static_cast<unsigned char>(names[row * kCatalogueNameWidth + at])) ^
           flip;
  };
  for (std::size_t at = last; at-- > first;) {
    std::array<std::uint32_t, 257> starts{};
    for (std::size_t row = 0; row < count; ++row) {
      ++starts[bucketOf(static_cast<std::uint32_t>(row), at) + 1];
    }
    bool shared = false;
    for (const std::uint32_t rows : starts) {
      shared = shared || rows == count;
    }
    if (shared) {
      continue;
    }
    for (std::size_t bucket = 1; bucket < starts.size(); ++bucket) {
      starts[bucket] += starts[bucket - 1];
    }
    for (const std::uint32_t row : from) {
      into[starts[bucketOf(row, at)]++] = row;
    }
    std::swap(from, into);
  }
  if (from.data() != order.data()) {
    std::copy(from.begin(), from.end(), order.begin());
  }
}

}  // namespace kravo
