// The console report: the 14-column zone layout, fitting of items on a line, colours, and the
// report's blocks. Operations only append bytes to the console's buffer; flushConsole hands
// them to standard output through the platform layer.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal.h"
#include "records.h"

inline constexpr int kDefaultColour = 7;  // light grey
inline constexpr int kZoneWidth = 14;     // print zones start at columns 1, 15, 29, 43, 57
inline constexpr int kTabWidth = 8;       // tab stops at columns 9, 17, 25, ...
inline constexpr int kLongestItem = 256;  // an item this long always starts a new line

struct Console {
  int colour = kDefaultColour;
  int width = 80;           // W: the line width the rules fit items into
  int column0 = 0;          // columns already used on the line; on a terminal, width means the
                            // cursor is pending just right of the last column
  bool redirected = true;   // plain bytes with CR LF breaks, no colours, no wrap
  bool colours = false;     // terminal only: colour changes are sent
  bool utf8Glyphs = false;  // terminal only: the arrow as UTF-8, else as a ">" stand-in
  std::string bytes;        // produced and not yet written
};

// A console for the standard output described; on a terminal the cursor is hidden from now on
// where the terminal allows it.
Console openConsole(const StreamInfo& streams);

// Later text is in colour n (0 to 15); on redirected output, or a terminal that takes no
// colours, this leaves no bytes.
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

// Writes the buffered bytes to standard output; write errors are ignored.
void flushConsole(Console& console);

// Flushes, then on a terminal resets the colours and shows the cursor again.
void closeConsole(Console& console);

// The report's blocks, in the order the run shows them.
void showSeedEcho(Console& console, float seed);
void showSummary(Console& console, const SummaryValues& summary);
void showFileName(Console& console, const WeaponName& name);
void showClosingHint(Console& console);
