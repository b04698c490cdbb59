#include "generation/seed_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/console_report.h"

namespace {

// The option text of a command line typed as these words, joined the way a POSIX host's
// arguments are.
std::string optionOf(const std::vector<std::string_view>& arguments) {
  std::string tail;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    tail += i > 0 ? " " : "";
    tail += arguments[i];
  }
  return optionText(tail);
}

TEST(OptionText, JoinsTrimsCutsAndRaisesCase) {
  struct Row {
    std::vector<std::string_view> arguments;
    std::string option;
  };
  const Row rows[] = {
      {{}, ""},
      {{"-r", "279"}, "-R 279"},
      {{"  -r", "279  "}, "-R 279  "},  // trailing blanks are kept
      {{"\t-r"}, "\t-R"},               // only blanks are trimmed
      {{"   "}, ""},
      {{"", ""}, " "},  // two empty arguments join to one blank, which is then trimmed
      {{"-r", "&hff\r", "5"}, "-R &HFF"},
      {{"\xe4x\xff"}, "\xe4X\xff"},  // bytes outside ASCII are left alone
  };
  for (const Row& row : rows) {
    std::string shown;
    for (const auto a : row.arguments) {
      shown += "[" + std::string(a) + "]";
    }
    EXPECT_EQ(optionOf(row.arguments), row.option == " " ? "" : row.option) << shown;
  }
}

TEST(OptionText, HandlesAVeryLongCommandLine) {
  const std::string longArgument(200000, 'a');
  EXPECT_EQ(optionOf({"-r", "5", longArgument}), "-R 5 " + std::string(200000, 'A'));
}

// The command line as the user typed it, what the console shows and what the generator holds.
struct SeedRow {
  std::vector<std::string_view> arguments;
  std::string echo;  // empty: nothing shown and the clock seed stays
  float seed;
};

TEST(SeedOption, CommandLinesSeedAndEcho) {
  const SeedRow rows[] = {
      {{"-r", "279"}, " 279 ", 279},
      {{"-R", "279"}, " 279 ", 279},
      {{"-r279"}, " 279 ", 279},  // no marker: the seed text starts at the third character
      {{"x", "-r", "5"}, " 5 ", 5},
      {{"279"}, " 9 ", 9},
      {{"-r"}, " 0 ", 0},
      {{"-r", "abc"}, " 0 ", 0},
      {{"-r", "12", "34"}, " 1234 ", 1234},
      {{"-r", "5", "-x", "7"}, " 5 ", 5},
      {{"-r", "-5"}, "-5 ", -5},
      {{"-r", "2.5"}, " 2.5 ", 2.5F},
      {{"-r", "1e3"}, " 1000 ", 1000},
      {{"-r", "&h1f"}, " 31 ", 31},
      {{"-r", "12345678"}, " 1.234568E+07 ", 12345678},
      {{"-r", "0.1"}, " .1 ", 0.1F},
      {{"1"}, " 0 ", 0},
      {{"  ", "   "}, "", 0},
  };
  for (const SeedRow& row : rows) {
    const std::string option = optionOf(row.arguments);
    RandomSource source;
    source.state = 0xABCDEF;  // stands for the clock seed
    Console console;
    applySeedOption(source, console, option);
    if (row.echo.empty()) {
      EXPECT_EQ(console.bytes, "") << option;
      EXPECT_EQ(source.state, 0xABCDEFU) << option;
      continue;
    }
    EXPECT_EQ(console.bytes, "\r\n" + row.echo + "\r\n") << option;
    RandomSource expected;
    expected.state = 0xABCDEF;
    seedFromValue(expected, row.seed);
    EXPECT_EQ(source.state, expected.state) << option;
  }
}

TEST(SeedOption, SeedTextAfterTheMarkerOrTheSecondCharacter) {
  EXPECT_EQ(seedText("-R 279"), "279");
  EXPECT_EQ(seedText("X -R 5"), "5");
  EXPECT_EQ(seedText("-R"), "");
  EXPECT_EQ(seedText("-R "), "");
  EXPECT_EQ(seedText("AB"), "");
  EXPECT_EQ(seedText("ABC"), "C");
  EXPECT_EQ(seedText("-R 1 -R 2"), "1 -R 2");  // the first marker counts
}

TEST(SeedOption, ZeroSeedGivesStateZero) {
  RandomSource source;
  Console console;
  applySeedOption(source, console, "-R");
  EXPECT_EQ(source.state, 0U);
}

TEST(SeedOption, BadNumberStopsTheRun) {
  RandomSource source;
  Console console;
  EXPECT_EXIT(applySeedOption(source, console, "-R 1E39"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(applySeedOption(source, console, "-R 1.5%"), ::testing::ExitedWithCode(1), "");
}

}  // namespace
