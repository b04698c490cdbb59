#include "output/console_report.h"

#include "ascii.h"
#include "output/number_text.h"

namespace kravo {

namespace {

void emitLineBreak(Console& console) {
  console.bytes += "\r\n";
  console.column0 = 0;
}

// One character of text: a line break, a tab, or a glyph that takes one column.
void emitCharacter(Console& console, char c) {
  if (c == '\r' || c == '\n') {
    emitLineBreak(console);
    return;
  }
  if (c == '\t') {
    const int blanks = kTabWidth - console.column0 % kTabWidth;
    for (int i = 0; i < blanks; ++i) {
      emitCharacter(console, ' ');
    }
    return;
  }
  if (!console.redirected && console.column0 >= console.width) {
    console.column0 = 0;  // the terminal wraps the pending line itself before this glyph
  }
  console.bytes += c;
  ++console.column0;
}

// A line break first when the item does not fit the rest of the line. An empty item always fits,
// even where redirected text has run past the line width.
void fitItem(Console& console, std::size_t length) {
  const auto room = static_cast<std::ptrdiff_t>(console.width - console.column0);
  if (console.column0 > 0 && length > 0 &&
      (static_cast<std::ptrdiff_t>(length) > room || length >= kLongestItem)) {
    emitLineBreak(console);
  }
}

// Text known to hold only one-column glyphs: in one piece unless the terminal wraps inside it.
void emitPlainText(Console& console, std::string_view s) {
  if (console.redirected || console.column0 + static_cast<int>(s.size()) <= console.width) {
    console.bytes += s;
    console.column0 += static_cast<int>(s.size());
    return;
  }
  for (const char c : s) {
    emitCharacter(console, c);
  }
}

// Whether s holds a code below 32, where line ends, the tab and the arrow live.
bool hasControlCode(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) < 32) {
      return true;
    }
  }
  return false;
}

void emitText(Console& console, std::string_view s) {
  if (!hasControlCode(s)) {
    emitPlainText(console, s);
    return;
  }
  for (const char c : s) {
    emitCharacter(console, c);
  }
}

}  // namespace

namespace {

void addColourMark(Console& console, int colour) {
  console.bytes += kColourMark;
  console.bytes += hexDigit(static_cast<unsigned>(colour));
}

}  // namespace

Console openConsole(const ConsoleShape& shape) {
  constexpr std::size_t kReportBytes = 512;  // the whole report fits without growing
  Console console;
  console.bytes.reserve(kReportBytes);
  console.width = shape.width;
  console.redirected = shape.redirected;
  if (!console.redirected) {
    addColourMark(console, console.colour);
  }
  return console;
}

void setColour(Console& console, int colour) {
  if (!console.redirected && colour != console.colour) {
    addColourMark(console, colour);
  }
  console.colour = colour;
}

void printText(Console& console, std::string_view s) {
  fitItem(console, s.size());
  emitText(console, s);
}

void printValue(Console& console, float x) {
  char text[kValueTextMax + 1];
  char* end = writeValueText(text, x);
  *end++ = ' ';  // the blank belongs to the number
  const std::string_view printed(text, static_cast<std::size_t>(end - text));
  fitItem(console, printed.size());
  emitPlainText(console, printed);
}

void zoneStep(Console& console) {
  const int blanks = kZoneWidth - console.column0 % kZoneWidth;
  if (console.width - console.column0 >= blanks + kZoneWidth) {
    console.bytes.append(static_cast<std::size_t>(blanks), ' ');
    console.column0 += blanks;
  } else if (console.column0 > 0) {
    emitLineBreak(console);
  }
}

void lineBreak(Console& console) { emitLineBreak(console); }

void showSeedEcho(Console& console, float seed) {
  printText(console, "");
  lineBreak(console);
  printValue(console, seed);
  lineBreak(console);
}

void showSummary(Console& console, const SummaryValues& summary) {
  constexpr int kNumbers = 11;  // light cyan
  constexpr int kReload = 14;   // yellow
  const std::string_view arrow(&kArrow, 1);
  printText(console, "");
  lineBreak(console);
  setColour(console, kNumbers);
  printText(console, "ammo");
  printValue(console, summary.ammo);
  zoneStep(console);
  setColour(console, kDefaultColour);
  printText(console, "&    ");
  setColour(console, kNumbers);
  printText(console, "numobj");
  printValue(console, summary.numobj);
  lineBreak(console);
  setColour(console, kDefaultColour);
  printText(console, "tbs");
  printValue(console, summary.tbs);
  zoneStep(console);
  printText(console, arrow);
  printText(console, "    temp");
  printValue(console, summary.temp);
  lineBreak(console);
  printText(console, "temp2");
  printValue(console, summary.temp2);
  zoneStep(console);
  printText(console, arrow);
  setColour(console, kReload);
  printText(console, "    reload");
  printValue(console, summary.reload);
  lineBreak(console);
  setColour(console, kDefaultColour);
}

void showFileName(Console& console, std::string_view fileName) {
  constexpr int kFileName = 15;  // bright white
  printText(console, "");
  lineBreak(console);
  setColour(console, kFileName);
  printText(console, fileName);
  lineBreak(console);
  setColour(console, kDefaultColour);
}

void showClosingHint(Console& console) {
  constexpr int kExample = 12;  // light red
  printText(console, "");
  lineBreak(console);
  printText(console, "You can set the random seed by -r (number)");
  lineBreak(console);
  setColour(console, kExample);
  printText(console, "EXAMPLE:");
  setColour(console, kDefaultColour);
  printText(console, " c:\\tesmo\\kravo -r 279");
  lineBreak(console);
  printText(console, "");
  lineBreak(console);
}

}  // namespace kravo
