#include "catalogue/catalogue_standing.h"

#include <algorithm>
#include <cstdlib>

namespace kravo {

CatalogueStanding catalogueStanding(std::span<const std::int32_t> numbers, std::size_t row) {
  if (numbers.size() % kCatalogueRowNumbers != 0 || row >= numbers.size() / kCatalogueRowNumbers) {
    std::abort();  // a caller's fault: the page asks only for rows it was given
  }
  std::array<std::int32_t, kCatalogueRowNumbers> target{};
  std::copy_n(numbers.begin() + static_cast<std::ptrdiff_t>(row * kCatalogueRowNumbers),
              kCatalogueRowNumbers, target.begin());
  CatalogueStanding standing;
  // A block of rows at a time (64 KiB, which stays in the cache), counted column by column
  // into two plain counters. The browser runs a first call in its baseline code, which keeps
  // arrays in memory: with the CPU slowed four times this takes about 38 ms, against 46 ms
  // counting every column of a row at once, and 80 ms for the same count in script.
  constexpr std::size_t kBlockRows = 512;
  const std::size_t rows = numbers.size() / kCatalogueRowNumbers;
  for (std::size_t first = 0; first < rows; first += kBlockRows) {
    const std::size_t last = std::min(rows, first + kBlockRows);
    for (std::size_t k = 0; k < kCatalogueRowNumbers; ++k) {
      const std::int32_t wanted = target[k];
      std::uint32_t below = 0;
      std::uint32_t equal = 0;
      for (std::size_t at = first * kCatalogueRowNumbers + k; at < last * kCatalogueRowNumbers;
           at += kCatalogueRowNumbers) {
        below += numbers[at] < wanted ? 1U : 0U;
        equal += numbers[at] == wanted ? 1U : 0U;
      }
      standing.below[k] += below;
      standing.equal[k] += equal;
    }
  }
  return standing;
}

}  // namespace kravo
