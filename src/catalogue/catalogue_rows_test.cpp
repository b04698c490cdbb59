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

TEST(CatalogueRows, HeaderNamesEveryDrawnLineInFileOrder) {
  EXPECT_EQ(catalogueHeader(),
            "SEED,NAME,ACCADD,AMMO,BLOOD,BLOW,BULLETCOLOR,SHOTDELAY,WORMREMOVE,GROUNDEXPLODE,"
            "DISTROBUTION,EXPLODEAFFECT,WORMDETECTRANGE,WORMEXPLODE,FIRECONE,GRAVITY,HITDAMAGE,"
            "CREATEONHIT,LOADINGTIME,NUMOBJECTS,RECOIL,SHOTTYPE,OTRAILDELAY,OTRAILTYPE,SPEED,"
            "ACCMULTIPLY,BOUNCE,SPLINTERAMOUNT,SPLINTERCOLOR,SPLINTERTYPE,ANIMSFRAME,"
            "TIMETOEXPLODE,TIMETOEXPLODEV\n");
}

TEST(CatalogueRows, Seed279RowCarriesTheWorkedWeapon) {
  std::string row;
  appendCatalogueRow(row, catalogueFormat(), 279, weaponOfIndex(0x3071));
  EXPECT_EQ(row,
            "279,RPSJL,9,4,16,8,242,20,1,0,10876,1,5,0,5,894,13,12,746,97,3,1,5,5,270,100,0,72,"
            "221,14,113,1004,143\n");
}

TEST(CatalogueRows, NegativesHaveNoBlankAndSwitchedOffLinesGiveZero) {
  WeaponRecord weapon = weaponOfIndex(0x3071);
  weapon.plugin.gravity = -1000;
  weapon.plugin.animSFrame = -1;
  weapon.plugin.objectTrail = 1;  // the trail lines store 0 whatever the values hold
  weapon.plugin.splinters = 1;
  std::string row;
  appendCatalogueRow(row, catalogueFormat(), 7, weapon);
  EXPECT_EQ(row,
            "7,RPSJL,9,4,16,8,242,20,1,0,10876,1,5,0,5,-1000,13,12,746,97,3,1,0,0,270,100,0,0,0,"
            "0,-1,1004,143\n");
}

TEST(CatalogueRows, RowNumbersAreTheRowsColumns) {
  WeaponRecord weapon = weaponOfIndex(0x3071);
  weapon.plugin.splinters = 1;
  std::string row;
  appendCatalogueRow(row, catalogueFormat(), 279, weapon);
  std::string fromNumbers = "279,RPSJL";
  for (const std::int32_t number : catalogueNumbers(weapon)) {
    fromNumbers += ',';
    fromNumbers += std::to_string(number);
  }
  EXPECT_EQ(row, fromNumbers + "\n");
  EXPECT_EQ(kCatalogueNumberColumns, 31U);
}

TEST(CatalogueRows, NumberTextsAreTheFilesWithoutTheBlank) {
  const CatalogueFormat format = catalogueFormat();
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
  for (std::uint32_t place = 1; place < kWeaponCount; place += 97) {
    const CatalogueRow row = catalogueRowAt(seeds, place);
    EXPECT_LT(previous, row.seed) << place;
    EXPECT_EQ(row.weapon.name, weaponOfIndex(weaponIndexOf(static_cast<float>(row.seed))).name);
    previous = row.seed;
  }
  EXPECT_EQ(kCatalogueRowNumbers, 32U);  // the seed and 31 numbers
  EXPECT_EQ(kCatalogueLowestNumber, -1000);
  EXPECT_EQ(kCatalogueHighestNumber, 131071);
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
    row.clear();
    appendCatalogueRow(row, format, entry.seed, entry.weapon);
    const std::vector<std::string> cells = split(row.substr(0, row.size() - 1), ',');
    ASSERT_EQ(cells.size(), columns.size()) << row;
    const std::string file = fileOfSeedOption(cells[0]);
    std::map<std::string, std::string> lines;
    for (const std::string& line : split(file, '\n')) {
      const std::size_t colon = line.find(':');
      lines[line.substr(0, colon)] = line.substr(colon + 1, line.size() - colon - 2);  // no CR
    }
    ASSERT_EQ(lines["NAME"], cells[1] + std::string(13 - cells[1].size(), ' ')) << row;
    for (std::size_t c = 2; c < columns.size(); ++c) {
      std::string value = lines[columns[c]];
      if (!value.empty() && value[0] == ' ') {
        value.erase(0, 1);
      }
      ASSERT_EQ(cells[c], value) << columns[c] << " in " << row;
    }
  }
}

}  // namespace

}  // namespace kravo
