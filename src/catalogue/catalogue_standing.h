// Where one row of the catalogue stands among all rows: for each of its numbers, how many rows
// hold less and how many the same, over rows laid out as the web page holds them (the seed,
// then the row's numbers; kCatalogueRowNumbers a row). Pure.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "catalogue/catalogue_rows.h"

namespace kravo {

// Index k counts over the rows' k-th numbers (0 is the seed, which no row shares).
struct CatalogueStanding {
  std::array<std::uint32_t, kCatalogueRowNumbers> below{};  // rows that hold less
  std::array<std::uint32_t, kCatalogueRowNumbers> equal{};  // rows that hold the same, itself too
};

// The standing of the row at `row` among every whole row in `numbers`.
// REQUIRES: numbers holds whole rows and row is one of them.
CatalogueStanding catalogueStanding(std::span<const std::int32_t> numbers, std::size_t row);

}  // namespace kravo
