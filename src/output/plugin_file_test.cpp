#include "output/plugin_file.h"

#include <gtest/gtest.h>

#include <string>

namespace kravo {

namespace {

// The weapon of seed 279, written out by hand.
WeaponRecord seed279Weapon() {
  WeaponRecord w;
  w.summary = {4, 97, 20, 7, 554, 746};
  w.name = "RPSJL";
  PluginValues& p = w.plugin;
  p.accAdd = 9;
  p.blood = 16;
  p.blow = 8;
  p.bulletColor = 242;
  p.wormRemove = 1;
  p.groundExplode = 0;
  p.distribution = 10876;
  p.explodeAffect = 1;
  p.wormDetectRange = 5;
  p.wormExplode = 0;
  p.fireCone = 5;
  p.gravity = 894;
  p.hitDamage = 13;
  p.createOnHit = 12;
  p.recoil = 3;
  p.shotType = 1;
  p.objectTrail = 0;
  p.oTrailDelay = 5;
  p.oTrailType = 5;
  p.speed = 270;
  p.accMultiply = 100;
  p.bounce = 0;
  p.splinters = 0;
  p.splinterAmount = 72;
  p.splinterColor = 221;
  p.splinterType = 14;
  p.animSFrame = 113;
  p.timeToExplode = 1004;
  p.timeToExplodeV = 143;
  return w;
}

const char* const kSeed279File =
    "TARVOLIN:WEAPONPLUGIN\r\n"
    "PROMPT:Are you sure you want to activate this weapon?\r\n"
    "NAME:RPSJL        \r\n"
    "ACCADD: 9\r\n"
    "WORMAFFECT:1\r\n"
    "AMMO: 4\r\n"
    "BLOOD: 16\r\n"
    "BLOW: 8\r\n"
    "BULLETCOLOR: 242\r\n"
    "SHOTDELAY: 20\r\n"
    "WORMREMOVE: 1\r\n"
    "GROUNDEXPLODE: 0\r\n"
    "OBJECTCOLLIDE:0\r\n"
    "DISTROBUTION: 10876\r\n"
    "EXPLODEAFFECT: 1\r\n"
    "WORMDETECTRANGE: 5\r\n"
    "WORMEXPLODE: 0\r\n"
    "SOUNDEXPLODE:0\r\n"
    "FIRECONE: 5\r\n"
    "GRAVITY: 894\r\n"
    "HITDAMAGE: 13\r\n"
    "CREATEONHIT: 12\r\n"
    "MAPCHANGE:0\r\n"
    "PTRAILDELAY:0\r\n"
    "PTRAILPTYPE:0\r\n"
    "PTRAILTYPE:0\r\n"
    "LASERSIGHT:0\r\n"
    "SOUNDLAUNCH:0\r\n"
    "LEAVESHELLS:0\r\n"
    "LOADINGTIME: 746\r\n"
    "ANIMLOOP:0\r\n"
    "SOUNDLOOP:0\r\n"
    "ANIMFRAMES:0\r\n"
    "NUMOBJECTS: 97\r\n"
    "RECOIL: 3\r\n"
    "SHOTTYPE: 1\r\n"
    "OTRAILDELAY: 5\r\n"
    "OTRAILTYPE: 5\r\n"
    "SPEED: 270\r\n"
    "ACCMULTIPLY: 100\r\n"
    "BOUNCE: 0\r\n"
    "SPLINTERAMOUNT: 72\r\n"
    "SPLINTERCOLOR: 221\r\n"
    "SPLINTERSTYPE:0\r\n"
    "SPLINTERTYPE: 14\r\n"
    "ANIMSFRAME: 113\r\n"
    "TIMETOEXPLODE: 1004\r\n"
    "TIMETOEXPLODEV: 143\r\n"
    "SHADOW:0\r\n";

std::string lineOf(const std::string& text, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) {
    start = text.find("\r\n", start) + 2;
  }
  return text.substr(start, text.find("\r\n", start) - start);
}

TEST(PluginText, Seed279FileByteForByte) {
  const std::string text = pluginText(seed279Weapon());
  EXPECT_EQ(text, kSeed279File);
  EXPECT_EQ(text.size(), 799U);
}

TEST(PluginText, SwitchedOffTrailAndSplintersGiveFixedZeroLines) {
  WeaponRecord w = seed279Weapon();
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
  EXPECT_EQ(lineOf(text, 44), "SPLINTERSTYPE:0");
  EXPECT_EQ(lineOf(text, 45), "SPLINTERTYPE:0");
  EXPECT_EQ(text.size(), 790U);  // " 5", " 5", " 72", " 221", " 14" each became "0"
}

TEST(PluginText, DrawnZerosAndNegativesKeepTheSignPosition) {
  WeaponRecord w = seed279Weapon();
  w.plugin.gravity = -1000;
  w.plugin.animSFrame = -1;
  w.plugin.oTrailDelay = 0;
  EXPECT_EQ(lineOf(pluginText(w), 20), "GRAVITY:-1000");
  EXPECT_EQ(lineOf(pluginText(w), 46), "ANIMSFRAME:-1");
  EXPECT_EQ(lineOf(pluginText(w), 37), "OTRAILDELAY: 0");
  w.plugin.animSFrame = 0;
  EXPECT_EQ(lineOf(pluginText(w), 46), "ANIMSFRAME: 0");
}

TEST(PluginText, LongestAndShortestNamesPadLineThree) {
  WeaponRecord w = seed279Weapon();
  w.name = "ABCDEFGH";
  EXPECT_EQ(lineOf(pluginText(w), 3), "NAME:ABCDEFGH     ");
  w.name = "ABC";
  EXPECT_EQ(lineOf(pluginText(w), 3), "NAME:ABC          ");
}

TEST(PluginText, FileNameIsTheNameAndTheExtension) {
  EXPECT_EQ(pluginFileName("RPSJL"), "RPSJL.QWX");
  EXPECT_EQ(pluginFileName("ABCDEFGH"), "ABCDEFGH.QWX");
  EXPECT_EQ(pluginFileName("ABCDEFGH").size(), kLongestFileName);
}

// The lines a front end shows one by one are the file: put back together they are its bytes.
TEST(PluginLineTexts, AreTheFileLineByLineWithTheirSources) {
  WeaponRecord w = seed279Weapon();
  std::string joined;
  for (const PluginLineText& line : pluginLineTexts(w)) {
    joined.append(line.key).append(":").append(line.value).append("\r\n");
  }
  EXPECT_EQ(joined, kSeed279File);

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
