/*
 * Strings alone are tested here, and no path needs to exist. savedLine is compared as a whole
 * text, with and without the archive lines, and isArchiveCopy goes through a table of paths that
 * do and do not count as a temporary copy.
 */
#include "cli/saved_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kravo {

namespace {

TEST(SavedLine, SaysWhereTheFileWentAndItsSmallestSeed) {
  struct Row {
    std::string_view path;
    std::uint32_t seed;
    std::string_view line;
  };
  // Seed 0 is printed like any other number, and the two UTF-8 bytes of the umlaut must pass
  // through unchanged.
  const Row rows[] = {
      {"C:\\Games\\weapons\\JEIUNBAH.QWX", 15569,
       "Saved C:\\Games\\weapons\\JEIUNBAH.QWX. To make it again: kravo -r 15569\r\n"},
      {"C:\\RPSJL.QWX", 0, "Saved C:\\RPSJL.QWX. To make it again: kravo -r 0\r\n"},
      {"D:\\Spiele\\Waffen \xC3\xBC\\AB.QWX", 131071,  // a folder with a blank and an umlaut
       "Saved D:\\Spiele\\Waffen \xC3\xBC\\AB.QWX. To make it again: kravo -r 131071\r\n"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(savedLine(row.path, row.seed, false), row.line) << row.path;
  }
}

TEST(SavedLine, InAnArchivesTemporaryCopySaysToExtractTheZipFirst) {
  // The flag alone adds the three extra lines; savedLine does not examine the path for an
  // archive's name.
  const std::string line = savedLine("C:\\T\\Temp1_k.zip\\NSP.QWX", 0, true);
  EXPECT_EQ(line,
            "Saved C:\\T\\Temp1_k.zip\\NSP.QWX. To make it again: kravo -r 0\r\n"
            "But that folder is a temporary copy of the zip, and Windows deletes it with the\r\n"
            "file: extract the zip first (right-click it, Extract All), then run kravo.exe\r\n"
            "from the game's weapon folder.\r\n");
}

TEST(SavedLine, TellsTheArchiveToolsTemporaryCopies) {
  // The closing backslash adds no part, so this folder has six parts, C: to TEMP, and an archive's
  // folder must be the seventh part of the path to lie directly in it.
  constexpr std::string_view kTemp = "C:\\Users\\Ana\\AppData\\Local\\Temp\\";
  struct Row {
    std::string_view path;
    std::string_view temporaryFolder;
    bool copy;
  };
  // The Scratch row can match only through the folder passed in, since its parent is not named
  // Temp; the row with no folder passed in matches only through that name. Among the near misses,
  // Temp_k.zip has no digit after Temp, Temp1_k has no .zip, and 7zO has nothing after it. The
  // last row's only archive name is the file's own, which is not counted as a folder.
  const Row rows[] = {
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\Temp1_kravo-1.2.0.zip\\NSP.QWX", kTemp, true},
      {"c:\\users\\ana\\appdata\\local\\temp\\TEMP12_KRAVO.ZIP\\kravo\\NSP.QWX", kTemp, true},
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\7zO8D3B1C2A\\NSP.QWX", kTemp, true},
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\Rar$EXa1234.5678\\NSP.QWX", kTemp, true},
      // The host's own folder spelt in short form, or not told: a folder named Temp still counts.
      {"C:\\Users\\AnaSantos\\AppData\\Local\\Temp\\Temp1_k.zip\\NSP.QWX",
       "C:\\Users\\ANASAN~1\\AppData\\Local\\Temp\\", true},
      {"C:\\Windows\\Temp\\Temp1_k.zip\\NSP.QWX", "", true},
      {"C:\\Scratch\\Temp1_k.zip\\NSP.QWX", "C:\\Scratch\\", true},
      // Not a copy: a game's weapon folder, the temporary folder itself, near-miss names.
      {"C:\\Games\\weapons\\NSP.QWX", kTemp, false},
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\NSP.QWX", kTemp, false},
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\Temp_k.zip\\NSP.QWX", kTemp, false},
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\Temp1_k\\NSP.QWX", kTemp, false},
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\7zO\\NSP.QWX", kTemp, false},
      {"C:\\Games\\Temp1_k.zip\\NSP.QWX", kTemp, false},  // a real folder of that name
      {"C:\\Users\\Ana\\AppData\\Local\\Temp\\Temp1_k.zip", kTemp, false},  // the file
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isArchiveCopy(row.path, row.temporaryFolder), row.copy) << row.path;
  }
}

}  // namespace

}  // namespace kravo
