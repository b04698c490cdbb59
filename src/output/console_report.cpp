#include "output/console_report.h"

#include <cstdint>
#include <cstring>

#include "output/number_text.h"

namespace {

constexpr char kArrow = 26;  // code page 437 shows this code as a right-pointing arrow
constexpr std::string_view kUtf8Arrow = "\u2192";
// A terminal that takes no UTF-8 shows nothing for the raw code 26, and the text after it would
// move one column left; every terminal shows this one-column stand-in.
constexpr char kArrowStandIn = '>';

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
  if (c == kArrow && !console.redirected) {
    if (console.utf8Glyphs) {
      console.bytes += kUtf8Arrow;
    } else {
      console.bytes += kArrowStandIn;
    }
  } else {
    console.bytes += c;
  }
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

// Whether s holds a code below 32, where line ends, the tab and the arrow live. Eight bytes at a
// time: the console's texts are scanned on every print.
bool hasControlCode(std::string_view s) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, s.data() + i, 8);
    // Sets a byte's high bit where that byte is below 32 (and its own high bit is clear).
    if (((chunk - kOnes * 32) & ~chunk & kHighBits) != 0) {
      return true;
    }
  }
  for (; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) < 32) {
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

Console openConsole(const StreamInfo& streams) {
  constexpr std::size_t kReportBytes = 512;  // the whole report fits without growing
  Console console;
  console.bytes.reserve(kReportBytes);
  console.redirected = !streams.outputIsTerminal;
  if (!console.redirected) {
    console.width = streams.columns;
    console.utf8Glyphs = streams.utf8Glyphs;
    console.colours = streams.colours;
    beginInteractiveOutput(streams);
    if (console.colours) {
      console.bytes += colourSequence(console.colour);
    }
  }
  return console;
}

void setColour(Console& console, int colour) {
  if (console.colours && colour != console.colour) {
    console.bytes += colourSequence(colour);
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

void flushConsole(Console& console) {
  writeStandardOutput(console.bytes);
  console.bytes.clear();
}

void closeConsole(Console& console) {
  flushConsole(console);
  if (!console.redirected) {
    endInteractiveOutput();
  }
}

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

void showFileName(Console& console, const WeaponName& name) {
  constexpr int kFileName = 15;  // bright white
  printText(console, "");
  lineBreak(console);
  setColour(console, kFileName);
  printText(console, name.fileName);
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
