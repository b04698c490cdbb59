#include "making/seed_option.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bit_pattern.h"
#include "output/quoted_text.h"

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
      {"5\r6", 5, Failure::None},    // cut at the CR, as a command line is
      {"-r 5", 0, Failure::None},    // the marker is not looked for: "-" then "r" ends the number
      {" \t\n5", 5, Failure::None},  // blanks before the number are the reader's to skip
      {"1E39", 0, Failure::Overflow},
  };
  for (const Row& row : rows) {
    const SeedChoice choice = seedChoiceOfSeedText(row.text);
    EXPECT_FALSE(choice.useClock) << row.text;
    EXPECT_EQ(choice.failure, row.failure) << row.text;
    EXPECT_EQ(choice.seed, row.seed) << row.text;
  }
}

// The two ways into the seed reading: the command line's (`kravo -r TEXT`, its arguments joined
// as a POSIX host joins them) and a seed box's; and the box's text as its address carries it.
SeedChoice ofCommandLine(std::string_view text) {
  return seedChoiceOfOption(optionText("-r " + std::string(text)));
}
SeedChoice ofSeedBox(std::string_view text) { return seedChoiceOfSeedText(text); }
SeedChoice ofAddress(std::string_view text) { return seedChoiceOfSeedText(carriedSeedText(text)); }

// What a person sees of a choice: the seed's bits (so that -0 and +0 differ), or the failure
// and its line.
std::string outcome(const SeedChoice& choice) {
  if (choice.failure != Failure::None) {
    return seedFailureDetail(choice);
  }
  return "seed bits " + std::to_string(bitPattern<std::uint32_t>(choice.seed));
}

// The number reader looks at the first 255 characters of the seed text, its leading blanks and
// tabs among them: the rows put a number on either side of that limit.
TEST(SeedOption, LeadingBlanksCountTowardsTheReadLimitOnEveryEntry) {
  struct Row {
    std::size_t blanks;
    char blank;
    std::string_view number;
    float seed;
    Failure failure;
  };
  const Row rows[] = {
      {0, ' ', "123456789", 123456789.0F, Failure::None},
      {249, ' ', "123456789", 123456, Failure::None},
      {250, ' ', "123456789", 12345, Failure::None},
      {255, ' ', "123456789", 0, Failure::None},
      {256, ' ', "123456789", 0, Failure::None},
      {300, ' ', "123456789", 0, Failure::None},
      {0, ' ', "1E39", 0, Failure::Overflow},
      {251, ' ', "1E39", 0, Failure::Overflow},  // 255 characters: the whole exponent is read
      {252, ' ', "1E39", 1000, Failure::None},
      {253, ' ', "1E39", 1, Failure::None},  // "1E": the letter without digits is exponent 0
      {300, ' ', "1E39", 0, Failure::None},
      {251, ' ', "1.5%", 0, Failure::TypeMismatch},
      {252, ' ', "1.5%", 1.5F, Failure::None},  // the mark is past the limit
      {254, '\t', "7", 7, Failure::None},
      {255, '\t', "7", 0, Failure::None},
      {254, ' ', "-5", 0, Failure::None},  // "-" alone: no digits read as +0
  };
  for (const Row& row : rows) {
    const std::string text = std::string(row.blanks, row.blank) + std::string(row.number);
    SCOPED_TRACE(std::to_string(row.blanks) + (row.blank == ' ' ? " blanks, " : " tabs, ") +
                 std::string(row.number));
    for (const SeedChoice& choice : {ofCommandLine(text), ofSeedBox(text), ofAddress(text)}) {
      EXPECT_EQ(choice.failure, row.failure);
      EXPECT_EQ(bitPattern<std::uint32_t>(choice.seed), bitPattern<std::uint32_t>(row.seed));
      EXPECT_FALSE(choice.useClock);
    }
  }
  const std::string blanked = std::string(251, ' ') + "1E39";
  EXPECT_EQ(seedFailureDetail(ofSeedBox(blanked)), "seed number out of range: 1E39");
}

// A random seed text of the shapes where the entries could part: a run of blanks, tabs and line
// feeds that mostly ends near the reader's limit, then pieces of numbers, marks, the characters
// that cut a command line, and characters of several UTF-8 bytes.
std::string randomSeedText(std::mt19937& random) {
  const auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  constexpr std::string_view kLeading[] = {" ", " ", " ", "\t", "\n"};
  constexpr std::string_view kPieces[] = {"0",
                                          "1",
                                          "7",
                                          "9",
                                          "123456789",
                                          "-",
                                          "+",
                                          ".",
                                          "E",
                                          "D",
                                          "e",
                                          "d",
                                          "E+",
                                          "E-",
                                          "39",
                                          "400",
                                          "%",
                                          "&",
                                          "#",
                                          "!",
                                          "&H",
                                          "&h",
                                          "&O",
                                          "fF",
                                          " ",
                                          "\t",
                                          "\n",
                                          "\r",
                                          {"\0", 1},
                                          "x",
                                          "-r ",
                                          "\xC3\xA9",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x8E\xAF"};
  std::string text;
  const std::size_t leading = pick(4) == 0 ? pick(8) : 235 + pick(30);
  for (std::size_t i = 0; i < leading; ++i) {
    text += kLeading[pick(std::size(kLeading))];
  }
  const std::size_t pieces = pick(10);
  for (std::size_t i = 0; i < pieces; ++i) {
    text += kPieces[pick(std::size(kPieces))];
  }
  return text;
}

// The command line and the page each call their own entry; both, and the page's address, must
// make the same choice and say the same of a failure, for any text.
TEST(SeedOption, CommandLineSeedBoxAndAddressAgreeOnRandomTexts) {
  constexpr std::uint32_t kSeed = 37;
  std::mt19937 random(kSeed);
  for (int i = 0; i < 200000; ++i) {
    const std::string text = randomSeedText(random);
    const std::string cli = outcome(ofCommandLine(text));
    ASSERT_EQ(outcome(ofSeedBox(text)), cli) << "text " << i << ": " << quotedText(text);
    ASSERT_EQ(outcome(ofAddress(text)), cli) << "text " << i << ": " << quotedText(text);
  }
}

// An address holds the characters the reader looks at and no half character.
TEST(SeedOption, AnAddressCarriesTheReadCharactersAndWholeCharacters) {
  struct Row {
    std::string text;
    std::size_t carried;  // bytes
  };
  const std::string euro = "\xE2\x82\xAC";
  const Row rows[] = {
      {"", 0},
      {"279", 3},
      {std::string(255, ' '), 255},
      {std::string(256, ' ') + "5", 255},
      {std::string(100000, '7'), 255},
      {std::string(254, ' ') + euro + "5", 257},  // the euro sign's three bytes stay together
      {std::string(255, ' ') + euro, 255},        // a character that starts after the limit goes
      {std::string(253, ' ') + "\xC3\xA9" + "1", 255},  // one that ends on the limit stays
  };
  for (const Row& row : rows) {
    EXPECT_EQ(carriedSeedText(row.text), std::string_view(row.text).substr(0, row.carried))
        << quotedText(row.text);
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
