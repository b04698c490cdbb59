// The catalogue's rows in the order of their names, over names laid out as the web page holds
// them (kCatalogueNameWidth characters a row, NUL-padded). Pure; it allocates nothing, so that
// a caller can keep its memory from growing.
#pragma once

#include <cstdint>
#include <span>

namespace kravo {

// Fills `order` with every row, 0 to order.size() - 1, by name byte by byte as unsigned
// characters (a name before the longer names it begins, since NUL sorts first), ascending or
// descending; rows of the same name stay in row order either way. `scratch` is worked in.
// REQUIRES: names holds order.size() rows of kCatalogueNameWidth; scratch is as long as order.
void orderByName(std::span<const char> names, bool descending, std::span<std::uint32_t> order,
                 std::span<std::uint32_t> scratch);

// orderByName in parts, so that a caller can spread it over several short calls: takes `order`
// ordered by the characters from `last` to the end of the names (every row, in any order, when
// `last` is kCatalogueNameWidth) and leaves it ordered by the characters from `first` on, ties
// kept as they were. orderByName is every row in row order, then first 0 and last the width.
// REQUIRES: as orderByName, and first <= last <= kCatalogueNameWidth.
void orderByNameCharacters(std::span<const char> names, bool descending,
                           std::span<std::uint32_t> order, std::span<std::uint32_t> scratch,
                           std::size_t first, std::size_t last);

}  // namespace kravo
