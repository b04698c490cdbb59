#include "catalogue/catalogue_standing.h"

#include <algorithm>
#include <cmath>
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

namespace {

constexpr std::size_t kCountRoom =
    static_cast<std::size_t>(kCatalogueHighestNumber - kCatalogueLowestNumber) + 1;

void requireWholeRows(std::span<const std::int32_t> numbers) {
  if (numbers.size() % kCatalogueRowNumbers != 0) {
    std::abort();  // a caller's fault: the page hands over whole rows only
  }
}

}  // namespace

StandingIndex makeStandingIndex(std::size_t room) {
  StandingIndex index;
  index.values.reserve(room);
  index.below.reserve(room);
  index.counts.assign(kCountRoom, 0);
  return index;
}

bool indexNextNumber(StandingIndex& index, std::span<const std::int32_t> numbers) {
  requireWholeRows(numbers);
  const std::size_t k = index.indexed;
  if (k >= kCatalogueRowNumbers || index.counts.size() != kCountRoom) {
    std::abort();  // a caller's fault: every number is indexed already, or no room to count
  }
  // Each value counted in its place, from the lowest value a row can hold: a pass over the rows,
  // then one over the values between this number's lowest and highest.
  std::int32_t lowest = kCatalogueHighestNumber;
  std::int32_t highest = kCatalogueLowestNumber;
  for (std::size_t at = k; at < numbers.size(); at += kCatalogueRowNumbers) {
    const std::int32_t value = numbers[at];
    if (value < kCatalogueLowestNumber || value > kCatalogueHighestNumber) {
      std::abort();  // a caller's fault: no row holds such a number
    }
    ++index.counts[static_cast<std::size_t>(value - kCatalogueLowestNumber)];
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  const auto counted = [&](std::int32_t value) -> std::uint32_t& {
    return index.counts[static_cast<std::size_t>(value - kCatalogueLowestNumber)];
  };
  std::size_t different = 0;
  for (std::int32_t value = lowest; value <= highest; ++value) {
    different += counted(value) != 0 ? 1U : 0U;
  }
  const bool fits = index.values.size() + different <= index.values.capacity();
  std::uint32_t less = 0;
  for (std::int32_t value = lowest; value <= highest; ++value) {
    if (counted(value) != 0 && fits) {
      index.values.push_back(value);
      index.below.push_back(less);
      less += counted(value);
    }
    counted(value) = 0;
  }
  if (!fits) {
    return false;
  }
  index.starts[k + 1] = index.values.size();
  index.indexed = k + 1;
  index.rows = numbers.size() / kCatalogueRowNumbers;
  return true;
}

CatalogueStanding indexedStanding(const StandingIndex& index, std::span<const std::int32_t> numbers,
                                  std::size_t row) {
  requireWholeRows(numbers);
  const std::size_t rows = numbers.size() / kCatalogueRowNumbers;
  if (index.indexed != kCatalogueRowNumbers || index.rows != rows || row >= rows) {
    std::abort();  // a caller's fault: the index is not whole, or of other rows
  }
  CatalogueStanding standing;
  for (std::size_t k = 0; k < kCatalogueRowNumbers; ++k) {
    const auto first = index.values.begin() + static_cast<std::ptrdiff_t>(index.starts[k]);
    const auto last = index.values.begin() + static_cast<std::ptrdiff_t>(index.starts[k + 1]);
    const auto found = std::lower_bound(first, last, numbers[row * kCatalogueRowNumbers + k]);
    const auto at = static_cast<std::size_t>(found - index.values.begin());
    standing.below[k] = index.below[at];
    standing.equal[k] = static_cast<std::uint32_t>(
        (found + 1 == last ? rows : index.below[at + 1]) - index.below[at]);
  }
  return standing;
}

NumberSpread numberSpread(const StandingIndex& index, std::size_t number, std::size_t bins) {
  if (number >= index.indexed || bins == 0 || bins > kMostSpreadBins) {
    std::abort();  // a caller's fault: the number is not indexed, or no room for the spans
  }
  const std::size_t first = index.starts[number];
  const std::size_t last = index.starts[number + 1];
  NumberSpread spread;
  spread.least = index.values[first];
  spread.greatest = index.values[last - 1];
  spread.different = static_cast<std::uint32_t>(last - first);
  // Wide enough spans that `bins` of them cover every value from the least to the greatest.
  const std::int64_t span = std::int64_t{spread.greatest} - spread.least + 1;
  const auto wanted = static_cast<std::int64_t>(bins);
  spread.binWidth = static_cast<std::int32_t>((span + wanted - 1) / wanted);
  spread.bins = static_cast<std::uint32_t>((span + spread.binWidth - 1) / spread.binWidth);
  for (std::size_t at = first; at < last; ++at) {
    const std::uint32_t rowsHolding =
        (at + 1 == last ? static_cast<std::uint32_t>(index.rows) : index.below[at + 1]) -
        index.below[at];
    spread.rows[static_cast<std::size_t>((index.values[at] - spread.least) / spread.binWidth)] +=
        rowsHolding;
  }
  return spread;
}

std::vector<NearRow> nearestRows(const StandingIndex& index, std::span<const std::int32_t> numbers,
                                 std::size_t row, std::span<const std::size_t> over,
                                 std::size_t count) {
  requireWholeRows(numbers);
  const std::size_t rows = numbers.size() / kCatalogueRowNumbers;
  if (index.indexed != kCatalogueRowNumbers || index.rows != rows || row >= rows) {
    std::abort();  // a caller's fault: the index is not whole, or of other rows
  }
  std::vector<double> distances(rows, 0.0);
  // Per number, every value's share at its place from the least value: one lookup a row.
  std::vector<double> shares;
  for (const std::size_t k : over) {
    if (k >= kCatalogueRowNumbers) {
      std::abort();  // a caller's fault: no such number
    }
    const std::size_t first = index.starts[k];
    const std::size_t last = index.starts[k + 1];
    const std::int32_t least = index.values[first];
    shares.assign(static_cast<std::size_t>(index.values[last - 1] - least) + 1, 0.0);
    for (std::size_t at = first; at < last; ++at) {
      const std::uint32_t next =
          at + 1 == last ? static_cast<std::uint32_t>(rows) : index.below[at + 1];
      shares[static_cast<std::size_t>(index.values[at] - least)] =
          (index.below[at] + (next - index.below[at]) / 2.0) / static_cast<double>(rows);
    }
    const auto shareOf = [&](std::size_t r) {
      return shares[static_cast<std::size_t>(numbers[r * kCatalogueRowNumbers + k] - least)];
    };
    const double mine = shareOf(row);
    for (std::size_t r = 0; r < rows; ++r) {
      distances[r] += std::abs(shareOf(r) - mine);
    }
  }
  std::vector<NearRow> near;
  near.reserve(rows - 1);
  for (std::size_t r = 0; r < rows; ++r) {
    if (r != row) {
      near.push_back(NearRow{static_cast<std::uint32_t>(r), distances[r]});
    }
  }
  const auto kept = static_cast<std::ptrdiff_t>(std::min(count, near.size()));
  std::partial_sort(near.begin(), near.begin() + kept, near.end(),
                    [](const NearRow& a, const NearRow& b) {
                      return a.distance < b.distance || (a.distance == b.distance && a.row < b.row);
                    });
  near.resize(static_cast<std::size_t>(kept));
  return near;
}

}  // namespace kravo
