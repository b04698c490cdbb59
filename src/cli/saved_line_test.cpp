#include "cli/saved_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace kravo {

namespace {

TEST(SavedLine, SaysWhereTheFileWentAndItsSmallestSeed) {
  struct Row {
    std::string_view path;
    std::uint32_t seed;
    std::string_view line;
  };
  const Row rows[] = {
      {"C:\\Games\\weapons\\JEIUNBAH.QWX", 15569,
       "Saved C:\\Games\\weapons\\JEIUNBAH.QWX. To make it again: kravo -r 15569\r\n"},
      {"C:\\RPSJL.QWX", 0, "Saved C:\\RPSJL.QWX. To make it again: kravo -r 0\r\n"},
      {"D:\\Spiele\\Waffen \xC3\xBC\\AB.QWX", 131071,  // a folder with a blank and an umlaut
       "Saved D:\\Spiele\\Waffen \xC3\xBC\\AB.QWX. To make it again: kravo -r 131071\r\n"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(savedLine(row.path, row.seed), row.line) << row.path;
  }
}

}  // namespace

}  // namespace kravo
