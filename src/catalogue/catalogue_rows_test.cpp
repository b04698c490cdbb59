/*
 * Checks the catalogue's rows first against literal text, then against the plugin files that runs
 * of the same seeds produce. The early tests fix the header, the number texts, the column layout
 * and the zeros of switched-off lines on single weapons, mostly the one at index 0x3071. The last
 * test walks every place, formats its row, feeds the row's seed back through the option reader and
 * compares the resulting file with the row by header name. That makes the header's order part of
 * what is tested.
 */
#include "catalogue/catalogue_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/weapon_space.h"
#include "making/seed_option.h"
#include "making/weapon_run.h"
#include "output/plugin_file.h"

namespace kravo {

namespace {

// A separator at the very end adds no empty part, so a file ending in a line feed gives just its
// lines. Split at line feeds, each line still ends in its carriage return.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    parts.push_back(part);
  }
  return parts;
}

// The file a run of "kravo -r <seed>" writes, through the seed option's own reading.
std::string fileOfSeedOption(const std::string& seed) {
  return makeWeaponRun(seedChoiceOfOption("-r " + seed), {}, ConsoleShape{}).pluginText;
}

TEST(CatalogueRows, HeaderNamesEveryDrawnLineInFileOrderThenTheWorkedOutValues) {
  EXPECT_EQ(catalogueHeader(),
            "SEED,NAME,ACCADD,AMMO,BLOOD,BLOW,BULLETCOLOR,SHOTDELAY,WORMREMOVE,GROUNDEXPLODE,"
            "DISTROBUTION,EXPLODEAFFECT,WORMDETECTRANGE,WORMEXPLODE,FIRECONE,GRAVITY,HITDAMAGE,"
            "CREATEONHIT,LOADINGTIME,NUMOBJECTS,RECOIL,SHOTTYPE,OTRAILDELAY,OTRAILTYPE,SPEED,"
            "ACCMULTIPLY,BOUNCE,SPLINTERAMOUNT,SPLINTERCOLOR,SPLINTERTYPE,ANIMSFRAME,"
            "TIMETOEXPLODE,TIMETOEXPLODEV,TEMP,TEMP2\n");
}

TEST(CatalogueRows, Seed279RowCarriesTheWorkedWeapon) {
  std::string row;
  appendCatalogueRow(row, catalogueFormat(), 279, weaponOfIndex(0x3071));
  EXPECT_EQ(row,
            "279,RPSJL,9,4,16,8,242,20,1,0,10876,1,5,0,5,894,13,12,746,97,3,1,5,5,270,100,0,72,"
            "221,14,113,1004,143,7,554\n");
}

TEST(CatalogueRows, NegativesHaveNoBlankAndSwitchedOffLinesGiveZero) {
  WeaponRecord weapon = weaponOfIndex(0x3071);
  weapon.plugin.gravity = -1000;
  weapon.plugin.animSFrame = -1;
  weapon.plugin.objectTrail = 1;  // the trail lines store 0 whatever the values hold
  // Switches off the three splinter lines: 72, 221 and 14 in the row for 279 become 0, 0 and 0
  // here. TEMP and TEMP2 stay 7 and 554, since the summary is not touched.
  weapon.plugin.splinters = 1;
  std::string row;
  appendCatalogueRow(row, catalogueFormat(), 7, weapon);
  EXPECT_EQ(row,
            "7,RPSJL,9,4,16,8,242,20,1,0,10876,1,5,0,5,-1000,13,12,746,97,3,1,0,0,270,100,0,0,0,"
            "0,-1,1004,143,7,554\n");
}

TEST(CatalogueRows, RowNumbersAreTheRowsColumns) {
  WeaponRecord weapon = weaponOfIndex(0x3071);
  // With the splinters off, the comparison also covers the zeros, which the two functions produce
  // separately: one writes the character 0, the other falls back to the number 0.
  weapon.plugin.splinters = 1;
  std::string row;
  appendCatalogueRow(row, catalogueFormat(), 279, weapon);
  std::string fromNumbers = "279,RPSJL";
  for (const std::int32_t number : catalogueNumbers(weapon)) {
    fromNumbers += ',';
    fromNumbers += std::to_string(number);
  }
  EXPECT_EQ(row, fromNumbers + "\n");
  EXPECT_EQ(kCatalogueNumberColumns, 33U);  // the file's 31, then TEMP and TEMP2
}

TEST(CatalogueRows, NumberTextsAreTheFilesWithoutTheBlank) {
  const CatalogueFormat format = catalogueFormat();
  // 55999 + 1000 + 1 entries, zero included; the value 0 sits at index 1000 and 1004 at index
  // 2004.
  ASSERT_EQ(format.numberTexts.size(), 57000U);
  const struct {
    int value;
    std::string_view text;
  } rows[] = {
      {-1000, "-1000"}, {-999, "-999"}, {-1, "-1"},       {0, "0"},
      {9, "9"},         {1004, "1004"}, {10876, "10876"}, {55999, "55999"},
  };
  for (const auto& row : rows) {
    const auto& entry =
        format.numberTexts[static_cast<std::size_t>(row.value - CatalogueFormat::kLowest)];
    EXPECT_EQ(std::string_view(entry.characters, entry.length), row.text) << row.value;
  }
}

TEST(CatalogueRows, RowsGoSmallestSeedFirst) {
  const WeaponSeeds seeds = weaponSeeds();
  const CatalogueRow first = catalogueRowAt(seeds, 0);
  EXPECT_EQ(first.seed, 0U);
  EXPECT_EQ(first.weapon.name, weaponOfIndex(0).name);
  EXPECT_EQ(catalogueRowAt(seeds, kWeaponCount - 1).seed, 131068U);
  std::uint32_t previous = 0;
  // Samples every 97th place. The strict comparison also rules out two sampled rows sharing a
  // seed, and place 0 has seed 0, which is where previous starts.
  for (std::uint32_t place = 1; place < kWeaponCount; place += 97) {
    const CatalogueRow row = catalogueRowAt(seeds, place);
    EXPECT_LT(previous, row.seed) << place;
    EXPECT_EQ(row.weapon.name, weaponOfIndex(weaponIndexOf(static_cast<float>(row.seed))).name);
    previous = row.seed;
  }
  EXPECT_EQ(kCatalogueRowNumbers, 34U);  // the seed and 33 numbers
  EXPECT_EQ(kCatalogueLowestNumber, -1000);
  // The bound comes from the end of the seed search, so it lies a little above 131068, the
  // greatest seed that a row holds.
  EXPECT_EQ(kCatalogueHighestNumber, 131071);
}

TEST(CatalogueRows, ColumnLayoutPutsTheSeedFirstAndTheNameInNoNumber) {
  const struct {
    std::size_t column;
    std::optional<std::size_t> number;
  } rows[] = {
      {0, 0},             // SEED
      {1, std::nullopt},  // NAME, held as characters
      {2, 1},             // ACCADD, the first of the file's
      {3, 2},
      {kCatalogueRowNumbers, kCatalogueRowNumbers - 1},  // the last column
      {kCatalogueRowNumbers + 1, std::nullopt},          // past it
  };
  for (const auto& row : rows) {
    EXPECT_EQ(rowNumberOfColumn(row.column), row.number) << row.column;
  }
}

TEST(CatalogueRows, CsvIsTheHeaderThenTheRowsInTheOrderGiven) {
  const WeaponSeeds seeds = weaponSeeds();
  const CatalogueFormat format = catalogueFormat();
  std::uint32_t place279 = 0;
  // 279 has to be the smallest seed of its weapon for this search to end: rows hold only smallest
  // seeds, so another seed of the same weapon would not be found.
  while (catalogueRowAt(seeds, place279).seed != 279) {
    ++place279;
  }
  const std::string row279 =
      "279,RPSJL,9,4,16,8,242,20,1,0,10876,1,5,0,5,894,13,12,746,97,3,1,5,5,270,100,0,72,"
      "221,14,113,1004,143,7,554\n";
  std::string row0;
  appendCatalogueRow(row0, format, 0, catalogueRowAt(seeds, 0).weapon);
  // An array needs at least one element, so the empty selection is a span of length 0 over this
  // one. It must give the header alone.
  const std::uint32_t none[] = {0};
  EXPECT_EQ(catalogueCsv(seeds, format, std::span(none).first(0)), catalogueHeader());
  // Out of order and with a repeat: the places are neither sorted nor made unique.
  const std::uint32_t places[] = {place279, 0, place279};
  EXPECT_EQ(catalogueCsv(seeds, format, places), catalogueHeader() + row279 + row0 + row279);
}

// The catalogue's claim, checked for every weapon: its row is the file that "kravo -r SEED"
// writes, column for column.
TEST(CatalogueRows, EveryRowIsTheFileItsSeedWrites) {
  const WeaponSeeds seeds = weaponSeeds();
  const CatalogueFormat format = catalogueFormat();
  const std::vector<std::string> columns =
      split(catalogueHeader().substr(0, catalogueHeader().size() - 1), ',');
  std::string row;
  for (std::uint32_t place = 0; place < kWeaponCount; ++place) {
    const CatalogueRow entry = catalogueRowAt(seeds, place);
    // appendCatalogueRow adds to what the string holds, so the previous row has to go first.
    row.clear();
    appendCatalogueRow(row, format, entry.seed, entry.weapon);
    const std::vector<std::string> cells = split(row.substr(0, row.size() - 1), ',');
    ASSERT_EQ(cells.size(), columns.size()) << row;
    const std::string file = fileOfSeedOption(cells[0]);
    std::map<std::string, std::string> lines;
    for (const std::string& line : split(file, '\n')) {
      const std::size_t colon = line.find(':');
      // For "ACCADD: 9" and its carriage return the colon is at 6 and the size is 10, so 2
      // characters from position 7 are kept: the blank and the 9.
      lines[line.substr(0, colon)] = line.substr(colon + 1, line.size() - colon - 2);  // no CR
    }
    // The file pads the name with blanks to 13 characters, so RPSJL is followed by 8.
    ASSERT_EQ(lines["NAME"], cells[1] + std::string(13 - cells[1].size(), ' ')) << row;
    const std::size_t fileColumns = columns.size() - 2;
    for (std::size_t c = 2; c < fileColumns; ++c) {
      // A header name with no line in the file gives an empty text here, which differs from the
      // row's number and so fails the test.
      std::string value = lines[columns[c]];
      // The blank holds the sign's place, so it is absent before a minus and in the fixed zero
      // form.
      if (!value.empty() && value[0] == ' ') {
        value.erase(0, 1);
      }
      ASSERT_EQ(cells[c], value) << columns[c] << " in " << row;
    }
    // The worked-out values, not in the file, by their rule from the file's own AMMO,
    // NUMOBJECTS and SHOTDELAY.
    const int temp = std::stoi(lines["SHOTDELAY"]) / 3 + 1;
    // In floating point, so that the fraction survives until the rounding below: 4 * 97 * 10 / 7
    // is about 554.29, and adding 0.5 and cutting gives 554.
    const double load = std::stod(lines["AMMO"]) * std::stod(lines["NUMOBJECTS"]) * 10 / temp;
    ASSERT_EQ(columns[fileColumns], "TEMP");
    ASSERT_EQ(cells[fileColumns], std::to_string(temp)) << row;
    ASSERT_EQ(cells[fileColumns + 1], std::to_string(static_cast<int>(load + 0.5))) << row;
  }
}

}  // namespace

}  // namespace kravo
