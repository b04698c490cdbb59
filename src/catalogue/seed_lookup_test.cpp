#include "catalogue/seed_lookup.h"

#include <gtest/gtest.h>

#include "generation/random_source.h"
#include "generation/weapon_draw.h"
#include "output/plugin_file.h"

namespace {

const WeaponSeeds& seeds() {
  static const WeaponSeeds kSeeds = weaponSeeds();
  return kSeeds;
}

const NameIndex& names() {
  static const NameIndex kNames = nameIndex();
  return kNames;
}

std::string fileOfState(std::uint32_t state) {
  RandomSource source;
  source.state = state;
  WeaponRecord weapon;
  weapon.summary = drawSummary(source);
  weapon.name = drawName(source);
  weapon.plugin = drawPluginValues(source);
  return pluginText(weapon);
}

std::string seed279File() { return fileOfState(0x307100); }

TEST(SeedLookup, FindsTheSmallestSeedOfAFile) {
  EXPECT_EQ(seedOfPluginFile(seed279File(), seeds(), names()), 279U);
  EXPECT_EQ(seedOfPluginFile(fileOfState(0), seeds(), names()), 0U);
}

TEST(SeedLookup, FindsTheSeedOfAClockSeededFile) {
  RandomSource source;
  seedFromClock(source, {13, 5, 42, 37});
  const std::string file = fileOfState(source.state);
  const std::optional<std::uint32_t> seed = seedOfPluginFile(file, seeds(), names());
  ASSERT_TRUE(seed);
  RandomSource again;
  seedFromValue(again, static_cast<float>(*seed));
  EXPECT_EQ(fileOfState(again.state), file);
}

TEST(SeedLookup, AFileNoSeedMakesIsNotFound) {
  std::string edited = seed279File();
  edited.replace(edited.find("SPEED: 270"), 10, "SPEED: 271");
  EXPECT_FALSE(seedOfPluginFile(edited, seeds(), names()));
  EXPECT_EQ(unmatchedFileReason(edited),
            "it differs from every file the program writes (was it changed?)");
  std::string converted;
  for (const char c : seed279File()) {
    if (c != '\r') {
      converted += c;
    }
  }
  EXPECT_FALSE(seedOfPluginFile(converted, seeds(), names()));
  EXPECT_EQ(unmatchedFileReason(converted), "its lines end in LF alone, not CR LF");
}

TEST(SeedLookup, TellsWhatIsNotAPluginFile) {
  const std::string file = seed279File();
  struct Row {
    std::string bytes;
    std::string problem;
  };
  const Row rows[] = {
      {file, ""},
      {"", "the first line is not TARVOLIN:WEAPONPLUGIN"},
      {"hello\n", "the first line is not TARVOLIN:WEAPONPLUGIN"},
      {"TARVOLIN:WEAPONPLUGIN\r\n", "it has 1 lines, not 49"},
      {file + "EXTRA:1\r\n", "it has 50 lines, not 49"},
      {file.substr(0, file.size() - 2), ""},  // the last line without its end is still a line
      {std::string(815, 'x'), "it is larger than any plugin file"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(pluginFileProblem(row.bytes), row.problem) << row.bytes.substr(0, 30);
  }
}

TEST(SeedLookup, ReadsWeaponNamesAsTyped) {
  struct Row {
    const char* argument;
    std::optional<std::string> name;
  };
  const Row rows[] = {
      {"RPSJL", "RPSJL"},
      {"rpsjl", "RPSJL"},
      {"RpSjL.qWx", "RPSJL"},
      {"RPSJL.QWX", "RPSJL"},
      {"ZZZ", "ZZZ"},
      {"A", "A"},
      {".QWX", std::nullopt},
      {"", std::nullopt},
      {"R2D2", std::nullopt},
      {"./RPSJL.QWX", std::nullopt},
      {"RPSJL.TXT", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(weaponNameOf(row.argument), row.name) << row.argument;
  }
}

// The index holds each weapon once, under the name its own draws give it.
TEST(SeedLookup, TheNameIndexFindsEveryWeaponUnderItsName) {
  ASSERT_EQ(names().byName.size(), kWeaponCount);
  for (std::uint32_t index = 0; index < kWeaponCount; ++index) {
    const std::string name = weaponHeadOfIndex(index).name;
    const std::vector<std::uint32_t> found = seedsOfName(name, seeds(), names());
    ASSERT_NE(std::find(found.begin(), found.end(), seeds().smallestSeed[index]), found.end())
        << name << " " << index;
  }
  // A name longer than any weapon's is no weapon's, even where it starts like one.
  EXPECT_TRUE(seedsOfName("RPSJLRPSJ", seeds(), names()).empty());
}

TEST(SeedLookup, EverySeedOfANameInOrder) {
  const std::vector<std::uint32_t> found = seedsOfName("RPSJL", seeds(), names());
  ASSERT_FALSE(found.empty());
  EXPECT_NE(std::find(found.begin(), found.end(), 279U), found.end());
  EXPECT_TRUE(seedsOfName("ZZZ", seeds(), names()).empty());  // Z is never drawn
  EXPECT_TRUE(seedsOfName("AB", seeds(), names()).empty());   // too short for any weapon
  // Three-letter names repeat: some name has several weapons, smallest seed first.
  std::size_t most = 0;
  for (const char* name : {"ABC", "AAA", "KRV", "QWX", "NSP", "YYY", "MOP"}) {
    const std::vector<std::uint32_t> many = seedsOfName(name, seeds(), names());
    most = std::max(most, many.size());
    for (std::size_t i = 0; i < many.size(); ++i) {
      RandomSource source;
      seedFromValue(source, static_cast<float>(many[i]));
      drawSummary(source);
      EXPECT_EQ(drawName(source), name) << many[i];
      if (i > 0) {
        EXPECT_LT(many[i - 1], many[i]);
      }
    }
  }
  EXPECT_GT(most, 1U);
}

}  // namespace
