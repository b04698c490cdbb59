#include "platform/terminal.h"

// The page draws the console report itself, from the bytes the report builds: a colour change
// is the byte 0x1B followed by the colour number as one hexadecimal digit, which the page's
// script turns into the console's 16 colours. There is no standard output, no cursor and no key
// wait.

namespace {

constexpr std::string_view kColourMarks[16] = {
    "\x1b"
    "0",
    "\x1b"
    "1",
    "\x1b"
    "2",
    "\x1b"
    "3",
    "\x1b"
    "4",
    "\x1b"
    "5",
    "\x1b"
    "6",
    "\x1b"
    "7",
    "\x1b"
    "8",
    "\x1b"
    "9",
    "\x1b"
    "A",
    "\x1b"
    "B",
    "\x1b"
    "C",
    "\x1b"
    "D",
    "\x1b"
    "E",
    "\x1b"
    "F",
};

}  // namespace

void prepareStandardStreams() {}

// The page's console: 80 columns, the 16 colours and the arrow glyph; no cursor to hide.
StreamInfo probeStandardStreams() {
  StreamInfo info;
  info.outputIsTerminal = true;
  info.inputIsTerminal = true;
  info.columns = 80;
  info.utf8Glyphs = true;
  info.colours = true;
  return info;
}

std::string writeStandardOutput(std::string_view /*bytes*/) { return {}; }

void writeErrorLine(std::string_view /*text*/) {}

std::string_view colourSequence(int colour) { return kColourMarks[colour & 15]; }

void beginInteractiveOutput(const StreamInfo& /*streams*/) {}

void endInteractiveOutput() {}

void waitForKeyPress() {}

void holdWindowOpen() {}
