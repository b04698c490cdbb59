#include "catalogue/catalogue_rows.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "output/number_text.h"
#include "output/plugin_file.h"

namespace kravo {

namespace {

// A row is at most a seed, a name and a number per file line and worked-out value, each of at
// most kValueTextMax characters with its comma; the slack lets every number be copied as a whole
// Text.
constexpr std::size_t kRowRoom =
    (kPluginLineCount + kCatalogueWorkedOutColumns) * (kValueTextMax + 1) + 64;

// The worked-out columns' keys, as the console names the values.
constexpr std::string_view kWorkedOutKeys[kCatalogueWorkedOutColumns] = {"TEMP", "TEMP2"};

// The file's text of a number without the blank that holds the sign's place.
char* writeNumber(char* at, const CatalogueFormat& format, float value) {
  const int whole = static_cast<int>(value);
  if (static_cast<float>(whole) == value && whole >= CatalogueFormat::kLowest &&
      whole <= CatalogueFormat::kHighest) {
    const CatalogueFormat::Text& text =
        format.numberTexts[static_cast<std::size_t>(whole - CatalogueFormat::kLowest)];
    std::memcpy(at, text.characters, sizeof text.characters);  // a fixed size: one move
    return at + text.length;
  }
  char* const start = at;
  at = writeValueText(at, value);
  if (*start == ' ') {
    std::memmove(start, start + 1, static_cast<std::size_t>(at - start - 1));
    --at;
  }
  return at;
}

}  // namespace

CatalogueRow catalogueRowAt(const WeaponSeeds& seeds, std::uint32_t place) {
  const std::uint32_t index = seeds.bySeed[place];
  return CatalogueRow{seeds.smallestSeed[index], weaponOfIndex(index)};
}

std::string catalogueHeader() {
  std::string header = "SEED,NAME";
  for (const PluginLine& line : kPluginLines) {
    if (carriesNumber(line)) {
      header += ',';
      header += line.key.substr(0, line.key.size() - 1);  // without the colon
    }
  }
  for (const std::string_view key : kWorkedOutKeys) {
    header += ',';
    header += key;
  }
  header += '\n';
  return header;
}

CatalogueFormat catalogueFormat() {
  CatalogueFormat format;
  format.numberTexts.resize(CatalogueFormat::kHighest - CatalogueFormat::kLowest + 1);
  for (int value = CatalogueFormat::kLowest; value <= CatalogueFormat::kHighest; ++value) {
    char text[kValueTextMax];
    const char* end = writeValueText(text, static_cast<float>(value));
    const char* start = text[0] == ' ' ? text + 1 : text;
    CatalogueFormat::Text& entry =
        format.numberTexts[static_cast<std::size_t>(value - CatalogueFormat::kLowest)];
    entry.length = static_cast<std::uint8_t>(end - start);
    std::memcpy(entry.characters, start, entry.length);
  }
  return format;
}

void appendCatalogueRow(std::string& out, const CatalogueFormat& format, std::uint32_t seed,
                        const WeaponRecord& weapon) {
  // Built in place and appended once.
  char row[kRowRoom];
  char* at = std::to_chars(row, row + 16, seed).ptr;
  *at++ = ',';
  std::memcpy(at, weapon.name.data(), weapon.name.size());
  at += weapon.name.size();
  // One column per line that carries a number (0 for a switched-off line); unrolled, see
  // forEachPluginLine.
  forEachPluginLine([&](auto lineIndex) {
    constexpr PluginLine kLine = kPluginLines[lineIndex];
    if constexpr (carriesNumber(kLine)) {
      *at++ = ',';
      if (const std::optional<float> number = numberOf(kLine, weapon)) {
        at = writeNumber(at, format, *number);
      } else {
        *at++ = '0';  // the file's stored zero
      }
    }
  });
  for (const float worked : {weapon.summary.temp, weapon.summary.temp2}) {
    *at++ = ',';
    at = writeNumber(at, format, worked);
  }
  *at++ = '\n';
  out.append(row, at);
}

std::array<std::int32_t, kCatalogueNumberColumns> catalogueNumbers(const WeaponRecord& weapon) {
  std::array<std::int32_t, kCatalogueNumberColumns> numbers{};
  std::size_t column = 0;
  for (const PluginLine& line : kPluginLines) {
    if (carriesNumber(line)) {
      // Every drawn number is a whole number from -1000 to 55999.
      numbers[column++] = static_cast<std::int32_t>(numberOf(line, weapon).value_or(0));
    }
  }
  // temp is 1 to 17 and temp2 1 to 28000, whole numbers.
  numbers[column++] = static_cast<std::int32_t>(weapon.summary.temp);
  numbers[column++] = static_cast<std::int32_t>(weapon.summary.temp2);
  return numbers;
}

std::optional<std::size_t> rowNumberOfColumn(std::size_t column) {
  constexpr std::size_t kNameColumn = 1;
  if (column == kNameColumn || column > kCatalogueRowNumbers) {
    return std::nullopt;
  }
  return column == 0 ? 0 : column - 1;
}

std::string catalogueCsv(const WeaponSeeds& seeds, const CatalogueFormat& format,
                         std::span<const std::uint32_t> places) {
  std::string csv = catalogueHeader();
  for (const std::uint32_t place : places) {
    const CatalogueRow row = catalogueRowAt(seeds, place);
    appendCatalogueRow(csv, format, row.seed, row.weapon);
  }
  return csv;
}

}  // namespace kravo
