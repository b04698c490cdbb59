/*
 * Holds the weapon file's text to seed 279's known file and to single lines worked out by hand.
 * Cases that need a weapon take a new copy from seed279::weapon(), change fields on it and render
 * it through pluginText or pluginLineTexts, so a change in one test cannot reach another. Lines
 * are picked by their 1-based place in the file, so moving an entry of kPluginLines breaks these
 * numbers as well as the byte comparison.
 */
#include "output/plugin_file.h"

#include <gtest/gtest.h>

#include <string>

#include "seed279.h"

namespace kravo {

namespace {

// Skips number - 1 CR LF pairs and returns the text up to the next one, without it. number must be
// 1 to 49: beyond the end, find gives npos and npos + 2 wraps round to 1.
std::string lineOf(const std::string& text, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) {
    start = text.find("\r\n", start) + 2;
  }
  return text.substr(start, text.find("\r\n", start) - start);
}

TEST(PluginText, Seed279FileByteForByte) {
  const std::string text = pluginText(seed279::weapon());
  EXPECT_EQ(text, seed279::file());
  EXPECT_EQ(text.size(), 799U);
}

TEST(PluginText, SwitchedOffTrailAndSplintersGiveFixedZeroLines) {
  // A nonzero switch means off. The numbers are zeroed too, but a drawn zero would come out as "
  // 0", so a bare "0" shows that the switch decided.
  WeaponRecord w = seed279::weapon();
  w.plugin.objectTrail = 1;
  w.plugin.oTrailDelay = 0;
  w.plugin.oTrailType = 0;
  w.plugin.splinters = 1;
  w.plugin.splinterAmount = 0;
  w.plugin.splinterColor = 0;
  w.plugin.splinterType = 0;
  const std::string text = pluginText(w);
  EXPECT_EQ(lineOf(text, 37), "OTRAILDELAY:0");
  EXPECT_EQ(lineOf(text, 38), "OTRAILTYPE:0");
  EXPECT_EQ(lineOf(text, 42), "SPLINTERAMOUNT:0");
  EXPECT_EQ(lineOf(text, 43), "SPLINTERCOLOR:0");
  // A fixed line among the switched ones: its zero is stored whatever the switch says.
  EXPECT_EQ(lineOf(text, 44), "SPLINTERSTYPE:0");
  EXPECT_EQ(lineOf(text, 45), "SPLINTERTYPE:0");
  // 1 + 1 + 2 + 3 + 2 = 9 characters fewer than the 799 of the unchanged file.
  EXPECT_EQ(text.size(), 790U);  // " 5", " 5", " 72", " 221", " 14" each became "0"
}

// One changed value of seed 279's weapon and the line it gives: drawn zeros and negatives keep
// the sign's place, and a name is padded to 13 characters.
TEST(PluginText, OneValueOneLine) {
  struct Row {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*change)(WeaponRecord&);
    int line;
    std::string_view expected;
  };
  const Row rows[] = {
      {"the lowest gravity", [](WeaponRecord& w) { w.plugin.gravity = -1000; }, 20,
       "GRAVITY:-1000"},
      {"frame -1", [](WeaponRecord& w) { w.plugin.animSFrame = -1; }, 46, "ANIMSFRAME:-1"},
      {"frame 0", [](WeaponRecord& w) { w.plugin.animSFrame = 0; }, 46, "ANIMSFRAME: 0"},
      {"a drawn zero", [](WeaponRecord& w) { w.plugin.oTrailDelay = 0; }, 37, "OTRAILDELAY: 0"},
      {"the longest name", [](WeaponRecord& w) { w.name = "ABCDEFGH"; }, 3, "NAME:ABCDEFGH     "},
      {"the shortest name", [](WeaponRecord& w) { w.name = "ABC"; }, 3, "NAME:ABC          "},
  };
  for (const Row& row : rows) {
    WeaponRecord w = seed279::weapon();
    row.change(w);
    EXPECT_EQ(lineOf(pluginText(w), row.line), row.expected) << row.what;
  }
}

TEST(PluginText, FileNameIsTheNameAndTheExtension) {
  EXPECT_EQ(pluginFileName("RPSJL"), "RPSJL.QWX");
  EXPECT_EQ(pluginFileName("ABCDEFGH"), "ABCDEFGH.QWX");
  EXPECT_EQ(pluginFileName("ABCDEFGH").size(), kLongestFileName);
}

// The lines a front end shows one by one are the file: put back together they are its bytes.
TEST(PluginLineTexts, AreTheFileLineByLineWithTheirSources) {
  WeaponRecord w = seed279::weapon();
  std::string joined;
  for (const PluginLineText& line : pluginLineTexts(w)) {
    joined.append(line.key).append(":").append(line.value).append("\r\n");
  }
  EXPECT_EQ(joined, seed279::file());

  // Only the trail switch changes, so SPLINTERAMOUNT below must stay Drawn: the two switches act
  // independently.
  w.plugin.objectTrail = 1;  // the trail lines become the fixed zero
  const auto lines = pluginLineTexts(w);
  struct Row {
    std::size_t line;  // 1-based, as in the file
    std::string_view key;
    std::string_view value;
    LineSource source;
  };
  const Row rows[] = {
      {1, "TARVOLIN", "WEAPONPLUGIN", LineSource::Fixed},
      {3, "NAME", "RPSJL        ", LineSource::Name},
      {4, "ACCADD", " 9", LineSource::Drawn},
      {6, "AMMO", " 4", LineSource::Summary},
      {30, "LOADINGTIME", " 746", LineSource::Summary},
      {36, "SHOTTYPE", " 1", LineSource::Drawn},
      {37, "OTRAILDELAY", "0", LineSource::SwitchedOff},
      {38, "OTRAILTYPE", "0", LineSource::SwitchedOff},
      {42, "SPLINTERAMOUNT", " 72", LineSource::Drawn},
      {44, "SPLINTERSTYPE", "0", LineSource::Fixed},
      {49, "SHADOW", "0", LineSource::Fixed},
  };
  for (const Row& row : rows) {
    const PluginLineText& line = lines.at(row.line - 1);
    EXPECT_EQ(line.key, row.key) << row.line;
    EXPECT_EQ(line.value, row.value) << row.key;
    EXPECT_EQ(line.source, row.source) << row.key;
  }
}

}  // namespace

}  // namespace kravo
