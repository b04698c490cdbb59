#include "making/seed_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kravo {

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
      shown.append("[").append(a).append("]");
    }
    EXPECT_EQ(optionOf(row.arguments), row.option == " " ? "" : row.option) << shown;
  }
}

TEST(OptionText, HandlesAVeryLongCommandLine) {
  const std::string longArgument(200000, 'a');
  EXPECT_EQ(optionOf({"-r", "5", longArgument}), "-R 5 " + std::string(200000, 'A'));
}

// The command line as the user typed it and the seed it chooses.
struct SeedRow {
  std::vector<std::string_view> arguments;
  bool useClock;
  float seed;
};

TEST(SeedOption, CommandLinesChooseTheirSeed) {
  const SeedRow rows[] = {
      {{"-r", "279"}, false, 279},
      {{"-R", "279"}, false, 279},
      {{"-r279"}, false, 279},  // no marker: the seed text starts at the third character
      {{"x", "-r", "5"}, false, 5},
      {{"279"}, false, 9},
      {{"-r"}, false, 0},
      {{"-r", "abc"}, false, 0},
      {{"-r", "12", "34"}, false, 1234},
      {{"-r", "5", "-x", "7"}, false, 5},
      {{"-r", "-5"}, false, -5},
      {{"-r", "2.5"}, false, 2.5F},
      {{"-r", "1e3"}, false, 1000},
      {{"-r", "&h1f"}, false, 31},
      {{"-r", "12345678"}, false, 12345678},
      {{"-r", "0.1"}, false, 0.1F},
      {{"1"}, false, 0},
      {{"  ", "   "}, true, 0},  // blanks only: the clock stays
      {{}, true, 0},
  };
  for (const SeedRow& row : rows) {
    const std::string option = optionOf(row.arguments);
    const SeedChoice choice = seedChoiceOfOption(option);
    EXPECT_EQ(choice.failure, Failure::None) << option;
    EXPECT_EQ(choice.useClock, row.useClock) << option;
    EXPECT_EQ(choice.seed, row.seed) << option;
  }
}

TEST(SeedOption, BadNumbersAreFailuresWithTheSeedTextInTheirLine) {
  struct Row {
    std::string_view option;
    Failure failure;
    std::string detail;
  };
  const Row rows[] = {
      {"-R 1E39", Failure::Overflow, "seed number out of range: 1E39"},
      {"-R   1E400  ", Failure::Overflow, "seed number out of range: 1E400"},
      {"-R 1.5%", Failure::TypeMismatch,
       "seed number does not fit its type mark (% takes a 16-bit, & a 32-bit whole number): "
       "1.5%"},
      // A control sequence after the number reaches the terminal only as visible text.
      {"-R 1E39\x1B]2;X\a", Failure::Overflow, "seed number out of range: $'1E39\\e]2;X\\a'"},
  };
  for (const Row& row : rows) {
    const SeedChoice choice = seedChoiceOfOption(row.option);
    EXPECT_EQ(choice.failure, row.failure) << row.option;
    EXPECT_EQ(seedFailureDetail(choice), row.detail) << row.option;
  }
}

TEST(SeedOption, SeedBoxTextReadsAsWhatFollowsTheMarker) {
  struct Row {
    std::string_view text;
    float seed;
    Failure failure;
  };
  const Row rows[] = {
      {"279", 279, Failure::None},    {"&h1f", 31, Failure::None},
      {"1e3", 1000, Failure::None},   {"", 0, Failure::None},  // never the clock
      {"   ", 0, Failure::None},      {"12 34", 1234, Failure::None},
      {"5\r6", 5, Failure::None},  // cut at the CR, as a command line is
      {"-r 5", 0, Failure::None},  // the marker is not looked for: "-" then "r" ends the number
      {"1E39", 0, Failure::Overflow},
  };
  for (const Row& row : rows) {
    const SeedChoice choice = seedChoiceOfSeedText(row.text);
    EXPECT_FALSE(choice.useClock) << row.text;
    EXPECT_EQ(choice.failure, row.failure) << row.text;
    EXPECT_EQ(choice.seed, row.seed) << row.text;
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

}  // namespace

}  // namespace kravo
