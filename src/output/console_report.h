// The console report: the 14-column zone layout, fitting of items on a line, colours, and the
// report's blocks. Operations only append bytes to the console's buffer; flushConsole hands
// them to standard output through the platform layer.
#pragma once

#include <string>
#include <string_view>

#include "records.h"

namespace kravo {

inline constexpr int kDefaultColour = 7;  // light grey
inline constexpr int kZoneWidth = 14;     // print zones start at columns 1, 15, 29, 43, 57
inline constexpr int kTabWidth = 8;       // tab stops at columns 9, 17, 25, ...
inline constexpr int kLongestItem = 256;  // an item this long always starts a new line

inline constexpr char kColourMark = '\x1b';
inline constexpr char kArrow = 26;  // code page 437 shows this code as a right-pointing arrow

// The colour number of the digit that follows a kColourMark.
constexpr int markColour(char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; }

// What the report is laid out for.
struct ConsoleShape {
  int width = 80;          // W: where a terminal wraps; redirected text is fitted to it too
  bool redirected = true;  // plain bytes; else a terminal's deferred wrap and colour marks
};

struct Console {
  int colour = kDefaultColour;
  int width = 80;          // W: the line width the rules fit items into
  int column0 = 0;         // columns already used on the line; on a terminal, width means the
                           // cursor is pending just right of the last column
  bool redirected = true;  // plain bytes with CR LF breaks, no colours, no wrap
  std::string bytes;       // the report so far
};

// An empty console of that shape; a terminal's starts with the default colour's mark.
Console openConsole(const ConsoleShape& shape);

// Later text is in colour n (0 to 15): a colour mark on a terminal when the colour changes,
// nothing on redirected output.
void setColour(Console& console, int colour);

// Fit check (a line break first when the item does not fit the rest of the line), then s.
// REQUIRES: s holds no control characters other than CR, LF, TAB and 26 (the arrow).
void printText(Console& console, std::string_view s);

// Fit check for printedNumber(x), its trailing blank included, then that text.
void printValue(Console& console, float x);

// Blanks to the start of the next 14-column zone, or a line break when fewer than the blanks
// plus a whole zone remain.
void zoneStep(Console& console);

// To column 1 of the next line; at a pending wrap the line breaks only once.
void lineBreak(Console& console);

// The report's blocks, in the order the run shows them.
void showSeedEcho(Console& console, float seed);
void showSummary(Console& console, const SummaryValues& summary);
void showFileName(Console& console, std::string_view fileName);
void showClosingHint(Console& console);

}  // namespace kravo
