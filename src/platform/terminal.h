// Host console: what the standard streams are, raw writes to standard output, the cursor and
// colours of an interactive terminal, and the one key press a fatal stop waits for.
#pragma once

#include <string_view>

struct StreamInfo {
  bool outputIsTerminal = false;
  bool inputIsTerminal = false;
  int columns = 80;         // the terminal's width, 80 when it cannot be told
  bool utf8Glyphs = false;  // the terminal takes UTF-8 text (from the locale variables)
};

// Run first: reopens a closed standard stream on the null device, so that the plugin file can
// never take its place; makes the interrupt key and a closed pipe harmless; and turns a file
// size limit into a write error that the run reports, instead of a signal that kills it.
void prepareStandardStreams();

StreamInfo probeStandardStreams();

// Writes all bytes as far as standard output accepts them; failures are ignored.
void writeStandardOutput(std::string_view bytes);

// The byte sequence that selects text colour 0 to 15 on a black background.
std::string_view colourSequence(int colour);

// Hides the cursor until endInteractiveOutput, which also resets the colours. Both are
// idempotent, so the normal end and a fatal stop may each call the second.
void beginInteractiveOutput();
void endInteractiveOutput();

// A short pause, type-ahead discarded, then one key read without echo; the interrupt key
// counts as a key. The terminal's settings are restored afterwards.
void waitForKeyPress();
