// The catalogue of every weapon as CSV text: a header row, then one row per weapon with its
// smallest seed, its name, the number on each drawn line of its plugin file in file order, and
// then the two values a run works out and shows but the file does not carry (TEMP, TEMP2): after
// the file's, so that a reader of the file's columns by position finds them where they always
// were. Plain whole numbers, no quoting, LF line ends. Pure.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/weapon_space.h"
#include "output/plugin_file.h"
#include "records.h"

namespace kravo {

// One row of the catalogue: a weapon and the smallest seed that makes it.
struct CatalogueRow {
  std::uint32_t seed = 0;
  WeaponRecord weapon;
};

// The catalogue's row at this place, 0 to kWeaponCount - 1: the rows go smallest seed first.
CatalogueRow catalogueRowAt(const WeaponSeeds& seeds, std::uint32_t place);

// "SEED,NAME,ACCADD,AMMO,...,TIMETOEXPLODEV,TEMP,TEMP2" and a line end.
std::string catalogueHeader();

// What every row is made with, worked out once: the text of every whole number a plugin file can
// carry (-1000 to 55999) by the file's own number rule, without the sign position's blank. Looked
// up, a number costs a few instructions instead of the rule's whole work; --list formats two
// million of them and has a time to keep (bench/README.md).
struct CatalogueFormat {
  static constexpr int kLowest = -1000;
  static constexpr int kHighest = 55999;
  struct Text {
    char characters[7] = {};  // "-1000" ... "55999"
    std::uint8_t length = 0;
  };
  std::vector<Text> numberTexts;  // index: the value minus kLowest
};
CatalogueFormat catalogueFormat();

// Appends the weapon's row and a line end: "279,RPSJL,9,4,16,...,143,7,554". A line the weapon's
// file writes in its fixed zero form gives 0.
void appendCatalogueRow(std::string& out, const CatalogueFormat& format, std::uint32_t seed,
                        const WeaponRecord& weapon);

// The columns after SEED and NAME: first the file's lines that carry a drawn number, then the
// worked-out values, temp and temp2 of the summary.
inline constexpr std::size_t kCatalogueFileColumns = static_cast<std::size_t>(
    std::count_if(kPluginLines.begin(), kPluginLines.end(), carriesNumber));
inline constexpr std::size_t kCatalogueWorkedOutColumns = 2;
inline constexpr std::size_t kCatalogueNumberColumns =
    kCatalogueFileColumns + kCatalogueWorkedOutColumns;

// What a front end that holds the rows as numbers needs: per row the seed and then the row's
// numbers, and the name in a fixed width of characters, NUL-padded.
inline constexpr std::size_t kCatalogueRowNumbers = kCatalogueNumberColumns + 1;
inline constexpr std::size_t kCatalogueNameWidth = kLongestName;

// The least and the greatest number a row holds, the seed included.
inline constexpr std::int32_t kCatalogueLowestNumber = CatalogueFormat::kLowest;
inline constexpr std::int32_t kCatalogueHighestNumber =
    std::max<std::int32_t>(CatalogueFormat::kHighest, kSeedSearchEnd - 1);

// The same row's numbers as whole numbers, for front ends that sort and filter them.
std::array<std::int32_t, kCatalogueNumberColumns> catalogueNumbers(const WeaponRecord& weapon);

// The column layout of a front end's rows: which of a row's kCatalogueRowNumbers numbers holds
// this column of the header (SEED is number 0, column c after NAME is number c - 1); none for
// NAME, which is held as characters, and for a column past the last.
std::optional<std::size_t> rowNumberOfColumn(std::size_t column);

// The header and the rows at these places (catalogueRowAt's), in the order given: the same bytes
// as the matching lines of the whole catalogue.
// REQUIRES: every place < kWeaponCount.
std::string catalogueCsv(const WeaponSeeds& seeds, const CatalogueFormat& format,
                         std::span<const std::uint32_t> places);

}  // namespace kravo
