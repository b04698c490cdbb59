#include "cli/modes/usage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kravo {

namespace {

TEST(Usage, ModesStartOnlyFromTheirExactCommandLines) {
  struct Row {
    std::vector<std::string> arguments;
    bool slashOptions;
    Mode mode;
  };
  const Row rows[] = {
      {{}, false, Mode::Run},
      {{"-r", "279"}, false, Mode::Run},
      {{"--help"}, false, Mode::Help},
      {{"-h"}, false, Mode::Help},
      {{"--version"}, false, Mode::Version},
      {{"-h", "x"}, false, Mode::Refused},  // only as the whole command line
      {{"-r", "5", "--help"}, false, Mode::Run},
      {{"--HELP"}, false, Mode::Refused},  // no option in another case
      {{"/?"}, false, Mode::Run},          // seed text where the host writes no slash options
      {{"/?"}, true, Mode::Help},
      {{"/?", "x"}, true, Mode::Run},
      // The Windows words for help, in any case, where the host writes options that way.
      {{"-?"}, true, Mode::Help},
      {{"/h"}, true, Mode::Help},
      {{"/H"}, true, Mode::Help},
      {{"-H"}, true, Mode::Help},
      {{"/help"}, true, Mode::Help},
      {{"/Help"}, true, Mode::Help},
      {{"-help"}, true, Mode::Help},
      {{"-HELP"}, true, Mode::Help},
      {{"/help", "x"}, true, Mode::Refused},
      {{"/hel"}, true, Mode::Refused},
      {{"/helps"}, true, Mode::Refused},
      {{"/-?"}, true, Mode::Run},
      {{"--HELP"}, true, Mode::Refused},  // the program's own long options keep their case
      // ... and seed text everywhere else.
      {{"-?"}, false, Mode::Run},
      {{"/h"}, false, Mode::Run},
      {{"/help"}, false, Mode::Run},
      {{"-help"}, false, Mode::Refused},  // a single-dash word, none of this host's options
      {{"-H"}, false, Mode::Refused},
      {{"--list"}, false, Mode::List},
      {{"--list", "extra"}, false, Mode::List},  // the mode itself rejects what follows
      {{"-r", "5", "--list"}, false, Mode::Run},
      {{"--seed-of"}, false, Mode::SeedOf},
      {{"--seed-of", "RPSJL.QWX", "X"}, false, Mode::SeedOf},
      {{" --list"}, false, Mode::Run},
      // A word that reads as a long option but is none is refused, never taken as seed text.
      {{"--seed-off", "X"}, false, Mode::Refused},
      {{"--lits"}, false, Mode::Refused},
      {{"--r", "5"}, false, Mode::Refused},
      {{"--z"}, false, Mode::Refused},
      {{"--A"}, false, Mode::Refused},
      {{"--list=x"}, false, Mode::Refused},
      {{"--help", "x"}, false, Mode::Refused},  // refused rather than read as seed text
      {{"--version", "--help"}, false, Mode::Refused},
      {{"--5"}, false, Mode::Run},  // digits after "--" are still seed text
      {{"--"}, false, Mode::Run},
      {{"---x"}, false, Mode::Run},
      {{"--\xC3\xA9"}, false, Mode::Run},    // not an ASCII letter
      {{"-r", "--lits"}, false, Mode::Run},  // only the first word counts
      // The Windows spellings of the other options, in any case, only where the host has them.
      {{"/list"}, true, Mode::List},
      {{"-LIST"}, true, Mode::List},
      {{"/List", "x"}, true, Mode::List},  // the mode itself rejects what follows
      {{"/seed-of", "RPSJL.QWX"}, true, Mode::SeedOf},
      {{"-Seed-Of"}, true, Mode::SeedOf},
      {{"/version"}, true, Mode::Version},
      {{"-VERSION"}, true, Mode::Version},
      {{"/version", "x"}, true, Mode::Refused},
      {{"/seedof"}, true, Mode::Refused},
      {{"/x"}, true, Mode::Refused},
      {{"-v"}, true, Mode::Refused},
      {{"/list"}, false, Mode::Run},  // a slash is no option mark here: seed text
      {{"-list"}, false, Mode::Refused},
      {{"-version"}, false, Mode::Refused},
      {{"-seed-of", "X"}, false, Mode::Refused},
      {{"-v"}, false, Mode::Refused},
      {{"-l"}, false, Mode::Refused},
      {{"-x"}, false, Mode::Refused},
      {{"-Z", "5"}, false, Mode::Refused},
      // The seed option's marker and what follows it stay seed text, as they always were.
      {{"-r"}, false, Mode::Run},
      {{"-r5"}, false, Mode::Run},
      {{"-R", "5"}, false, Mode::Run},
      {{"-rx"}, false, Mode::Run},
      {{"-random"}, false, Mode::Run},
      {{"/r", "279"}, true, Mode::Run},
      {{"/R279"}, true, Mode::Run},
      {{"-r5"}, true, Mode::Run},
      {{"-5"}, false, Mode::Run},
      {{"-5"}, true, Mode::Run},
      {{"-"}, false, Mode::Run},
      {{"-.5"}, false, Mode::Run},
      {{"/5"}, true, Mode::Run},
      {{"/"}, true, Mode::Run},
      {{"-\xC3\xA9"}, false, Mode::Run},  // not an ASCII letter
      {{"279"}, false, Mode::Run},
      {{"x", "-v"}, false, Mode::Run},
  };
  for (const Row& row : rows) {
    std::string shown;
    for (const std::string& a : row.arguments) {
      shown += "[" + a + "]";
    }
    EXPECT_EQ(chooseMode(row.arguments, row.slashOptions), row.mode) << shown;
  }
}

TEST(Usage, ARefusalNamesTheWordAndWhereToLook) {
  struct Row {
    std::vector<std::string> arguments;
    bool slashOptions;
    std::string line;
  };
  const Row rows[] = {
      {{"--seed-off", "X"}, false, "kravo: unknown option --seed-off (see kravo --help)"},
      {{"--lits"}, false, "kravo: unknown option --lits (see kravo --help)"},
      {{"--seed-of=rpsjl"},
       false,
       "kravo: unknown option --seed-of=rpsjl: put a space after --seed-of, not \"=\" (see kravo "
       "--help)"},
      {{"--list=x"},
       true,
       "kravo: unknown option --list=x: put a space after --list, not \"=\" (see kravo --help)"},
      {{"--help=\x1B"},
       false,
       "kravo: unknown option $'--help=\\e': put a space after --help, not \"=\" (see kravo "
       "--help)"},
      {{"--lits=5"}, false, "kravo: unknown option --lits=5 (see kravo --help)"},
      {{"--x\x1B[2J"}, false, "kravo: unknown option $'--x\\e[2J' (see kravo --help)"},
      {{"--help", "me"}, false, "kravo: --help takes nothing after it: me"},
      {{"--version", "\n"}, false, "kravo: --version takes nothing after it: $'\\n'"},
      {{"-v"}, false, "kravo: unknown option -v (see kravo --help)"},
      {{"-list"}, false, "kravo: unknown option -list (see kravo --help)"},
      {{"-h", "x"}, false, "kravo: -h takes nothing after it: x"},
      {{"-help"}, false, "kravo: unknown option -help (see kravo --help)"},
      {{"/x"}, true, "kravo: unknown option /x (see kravo --help)"},
      {{"/Version", "x"}, true, "kravo: /Version takes nothing after it: x"},
      {{"-HELP", "x"}, true, "kravo: -HELP takes nothing after it: x"},
      {{"-x\x07"}, true, "kravo: unknown option $'-x\\a' (see kravo --help)"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(refusalText(row.arguments, row.slashOptions), row.line) << row.line;
  }
}

TEST(Usage, OnlyAbsolutePathsAndPluginFileNamesCanBeDroppedFiles) {
  struct Row {
    std::vector<std::string> arguments;
    bool windowsPaths;
    bool dropped;
  };
  const Row rows[] = {
      {{"RPSJL.QWX"}, false, true},
      {{"C:\\Games\\weapons\\rpsjl.qwx"}, true, true},
      {{"/home/ana/My Weapons/A.Qwx"}, false, true},
      {{"A.QWX", "B.qwx", "c/C.QWX"}, false, true},
      {{"/home/ana/notes.txt"}, false, true},
      {{"/home/ana/weapons"}, false, true},
      {{"/home/ana/A.QWX", "/home/ana/notes.txt"}, false, true},
      {{"C:\\Users\\ana\\notes.txt"}, true, true},
      {{"c:/Users/ana/notes.txt"}, true, true},
      {{"\\\\server\\share\\notes.txt"}, true, true},
      {{"C:\\Users\\ana\\A.QWX", "C:\\Users\\ana\\Desktop"}, true, true},
      {{}, false, false},
      {{".QWX"}, false, false},  // an extension alone names no weapon's file
      {{"A.QWX", "279"}, false, false},
      {{"279"}, false, false},
      {{"-r", "A.QWX"}, false, false},
      {{"-r", "x"}, false, false},
      {{"A.QWX.txt"}, false, false},
      {{"AQWX"}, false, false},
      {{"A.QW"}, false, false},
      {{"weapons/notes.txt"}, false, false},  // relative: what a person types
      {{"A.QWX", "notes.txt"}, false, false},
      {{"C:\\notes.txt"}, false, false},  // no absolute path here
      {{"/notes.txt"}, true, false},      // the current drive's root: typed, not dropped
      {{"/r", "279"}, true, false},
      {{"C:notes.txt"}, true, false},  // relative to C:'s current folder
      {{"\\\\"}, true, false},
  };
  for (const Row& row : rows) {
    std::string shown;
    for (const std::string& a : row.arguments) {
      shown += "[" + a + "]";
    }
    EXPECT_EQ(couldBeDroppedPaths(row.arguments, row.windowsPaths), row.dropped)
        << shown << (row.windowsPaths ? " on Windows" : "");
  }
}

// One 24-line screen of 80 columns, the prompt included; the rest is the man page's.
TEST(Usage, HelpFitsOneScreenAndPointsToTheManPage) {
  const std::string help(helpText());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(help.substr(start, end - start));
    EXPECT_LE(lines.back().size(), 80U) << lines.back();
  }
  EXPECT_EQ(start, help.size());  // ends with a line end
  EXPECT_LT(lines.size(), 24U);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("See man kravo")) << lines.back();
  EXPECT_NE(help.find("Anything else is read as seed text"), std::string::npos);
}

// The status line names all three statuses in words that stay true as failures are added: 2 for
// a refused command line (--help x included), 1 for every other failure.
TEST(Usage, HelpNamesEveryExitStatus) {
  const std::string help(helpText());
  EXPECT_NE(help.find("Exit status: 2 for a wrong command line, 1 for any other failure, else 0."),
            std::string::npos);
}

TEST(Usage, VersionNamesTheLicenceAndItsWarranty) {
  const std::string version(versionText());
  EXPECT_EQ(version.substr(0, 6), "kravo ");
  EXPECT_NE(version.find("\nBuilt from commit "), std::string::npos);
  EXPECT_NE(version.find("Copyright (c) 2026 the kravo authors\n"), std::string::npos);
  EXPECT_NE(version.find("MIT"), std::string::npos);
  EXPECT_NE(version.find("There is NO WARRANTY, to the extent permitted by law.\n"),
            std::string::npos);
}

}  // namespace

}  // namespace kravo
