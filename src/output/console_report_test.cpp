#include "output/console_report.h"

#include <gtest/gtest.h>

#include <string>

#include "seed279.h"

namespace kravo {

namespace {

// A terminal-shaped console without the default colour's mark it starts with.
Console terminal(int width) {
  Console console = openConsole({width, false});
  console.bytes.clear();
  return console;
}

// The report's text without its colour marks.
std::string withoutMarks(std::string bytes) {
  for (std::size_t at; (at = bytes.find(kColourMark)) != std::string::npos;) {
    bytes.erase(at, 2);
  }
  return bytes;
}

TEST(ConsoleReport, Seed279RunRedirectedBytes) {
  Console console;
  showSeedEcho(console, 279);
  showSummary(console, seed279::weapon().summary);
  showFileName(console, "RPSJL.QWX");
  EXPECT_EQ(console.bytes, seed279::reportBeforeFile());
  console.bytes.clear();
  showClosingHint(console);
  EXPECT_EQ(console.bytes, seed279::closingHint());
}

TEST(ConsoleReport, ArrowsStandInColumn15ForTheWidestSummary) {
  Console console;
  showSummary(console, {28, 100, 49, 17, 28000, 55999});
  EXPECT_EQ(console.bytes,
            "\r\n"
            "ammo 28       &    numobj 100 \r\n"
            "tbs 49        \x1a    temp 17 \r\n"
            "temp2 28000   \x1a    reload 55999 \r\n");
}

TEST(ConsoleRules, ItemsThatDoNotFitStartANewLine) {
  struct Row {
    int startColumn0;
    std::string item;
    std::string expected;  // bytes after the start padding
  };
  const Row rows[] = {
      {75, "abcde", "abcde"},                           // exactly fills the line
      {76, "abcde", "\r\nabcde"},                       // one column short
      {0, std::string(90, 'x'), std::string(90, 'x')},  // never a break at column 1
      {79, "", ""},                                     // an empty item always fits
      {1, std::string(256, 'y'), "\r\n" + std::string(256, 'y')},
  };
  for (const Row& row : rows) {
    Console console;
    console.width = 80;
    console.column0 = row.startColumn0;
    printText(console, row.item);
    EXPECT_EQ(console.bytes, row.expected) << "from column0 " << row.startColumn0;
  }
}

TEST(ConsoleRules, PrintedNumberFitCountsItsTrailingBlank) {
  Console console;
  console.column0 = 76;  // four columns left: " 279" fits, " 279 " does not
  printValue(console, 279);
  EXPECT_EQ(console.bytes, "\r\n 279 ");
  EXPECT_EQ(console.column0, 5);
}

TEST(ConsoleRules, ZoneStepWritesBlanksOrBreaks) {
  struct Row {
    int column0;
    std::string expected;
    int after;
  };
  const Row rows[] = {
      {0, std::string(14, ' '), 14},  // from column 1 a whole zone
      {7, std::string(7, ' '), 14},
      {14, std::string(14, ' '), 28},
      {42, std::string(14, ' '), 56},  // to column 57: still a zone left after it
      {52, std::string(4, ' '), 56},
      {56, "\r\n", 0},  // from column 57 the line breaks instead
      {70, "\r\n", 0},
  };
  for (const Row& row : rows) {
    Console console;
    console.column0 = row.column0;
    zoneStep(console);
    EXPECT_EQ(console.bytes, row.expected) << "from column0 " << row.column0;
    EXPECT_EQ(console.column0, row.after) << "from column0 " << row.column0;
  }
}

TEST(ConsoleRules, RedirectedOutputHasNoColoursAndNoWrap) {
  Console console;
  setColour(console, 14);
  printText(console, std::string(85, 'z'));
  EXPECT_EQ(console.bytes, std::string(85, 'z'));
  EXPECT_EQ(console.column0, 85);
  printText(console, "");  // an empty item fits even here
  EXPECT_EQ(console.bytes, std::string(85, 'z'));
  printText(console, "a");  // past the width: the next item starts a new line
  EXPECT_EQ(console.bytes, std::string(85, 'z') + "\r\na");
  EXPECT_EQ(console.colour, 14);
}

TEST(ConsoleRules, TabsMoveToTheNextEighthColumnAndLineEndsBecomeCrLf) {
  Console console;
  printText(console, "ab\tc\t\td\ne\rf");
  EXPECT_EQ(console.bytes, "ab      c               d\r\ne\r\nf");
  EXPECT_EQ(console.column0, 1);
}

TEST(ConsoleRules, LineEndsAreFoundAnywhereInALongText) {
  // A line end in any position must become CR LF and reset the column.
  for (std::size_t at = 0; at < 21; ++at) {
    std::string text(21, 'q');
    text[at] = '\n';
    Console console;
    printText(console, text);
    EXPECT_EQ(console.bytes, text.substr(0, at) + "\r\n" + text.substr(at + 1)) << "at " << at;
    EXPECT_EQ(console.column0, static_cast<int>(20 - at)) << "at " << at;
  }
  Console console;
  printText(console, "\xe9\xa0\x80\xff high bytes are glyphs\x1f");
  EXPECT_EQ(console.column0, 27);
}

TEST(ConsoleRules, TerminalDefersTheWrapAtTheLastColumn) {
  Console console = terminal(80);
  printText(console, std::string(80, 'w'));
  EXPECT_EQ(console.column0, 80);  // pending just right of column 80
  lineBreak(console);              // breaks only once
  EXPECT_EQ(console.bytes, std::string(80, 'w') + "\r\n");
  EXPECT_EQ(console.column0, 0);

  Console wrapping = terminal(10);
  printText(wrapping, std::string(12, 'w'));  // the terminal wraps on its own
  EXPECT_EQ(wrapping.bytes, std::string(12, 'w'));
  EXPECT_EQ(wrapping.column0, 2);
}

TEST(ConsoleColourMarks, ATerminalReportStartsInTheDefaultColour) {
  EXPECT_EQ(openConsole({80, false}).bytes,
            "\x1b"
            "7");
  EXPECT_EQ(openConsole({80, true}).bytes, "");
}

TEST(ConsoleColourMarks, OneMarkPerChangeAndNoneOnRedirectedOutput) {
  Console console = terminal(80);
  setColour(console, 7);  // already the colour: no mark
  setColour(console, 11);
  printText(console,
            "\x1a"
            "x");
  setColour(console, 12);
  setColour(console, 15);
  EXPECT_EQ(console.bytes,
            "\x1b"
            "B\x1ax\x1b"
            "C\x1b"
            "F");
  EXPECT_EQ(console.column0, 2);  // marks take no column; the arrow takes one
  for (const char digit : std::string_view("0123456789ABCDEF")) {
    EXPECT_EQ(markColour(digit), std::string_view("0123456789ABCDEF").find(digit));
  }

  Console redirected;
  setColour(redirected, 11);
  printText(redirected, "\x1a");
  EXPECT_EQ(redirected.bytes, "\x1a");
}

TEST(ConsoleColourMarks, NarrowTerminalBreaksTheSummaryWhereItMust) {
  Console console = terminal(20);
  showSummary(console, {4, 97, 20, 7, 554, 746});
  // Width 20: no zone step fits, so each one breaks the line; the rest of each line fits.
  EXPECT_EQ(console.bytes,
            "\r\n\x1b"
            "Bammo 4 \r\n\x1b"
            "7&    \x1b"
            "Bnumobj 97 \r\n\x1b"
            "7tbs 20 \r\n\x1a    temp 7 \r\n"
            "temp2 554 \r\n\x1a\x1b"
            "E    reload 746 \r\n\x1b"
            "7");
}

TEST(ConsoleColourMarks, MarksAreAllThatATerminalReportAdds) {
  Console screen = openConsole({80, false});
  Console redirected = openConsole({80, true});
  for (Console* console : {&screen, &redirected}) {
    showSeedEcho(*console, 279);
    showSummary(*console, {4, 97, 20, 7, 554, 746});
    showFileName(*console, "RPSJL.QWX");
    showClosingHint(*console);
  }
  EXPECT_NE(screen.bytes, redirected.bytes);
  EXPECT_EQ(withoutMarks(screen.bytes), redirected.bytes);
  EXPECT_EQ(screen.column0, redirected.column0);
}

}  // namespace

}  // namespace kravo
