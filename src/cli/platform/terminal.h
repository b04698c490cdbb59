// Host console: what the standard streams are, writes to standard output and standard error,
// the cursor and colours of an interactive terminal, and the key presses the program waits for.
// The command line's alone: the core never includes it.
#pragma once

#include <string>
#include <string_view>

namespace kravo {

struct StreamInfo {
  bool outputIsTerminal = false;
  bool inputIsTerminal = false;
  int columns = 80;            // where the terminal wraps, 80 when it cannot be told
  bool utf8Glyphs = false;     // the terminal shows UTF-8 text (from the locale variables)
  bool colours = false;        // colour sequences are welcome: a terminal, and no NO_COLOR
  bool cursorControl = false;  // the cursor may be hidden: a terminal that is not "dumb"
  bool unseen = false;         // a console nobody can see (Windows: one without a window), where
                               // nothing may wait for a key
};

// Run first in every mode: a file size limit (ulimit -f) becomes a write error that the mode
// reports like a full disk, and a pipe whose reader has gone one that the mode answers, instead
// of signals that end the program without a word.
void catchOutputSignals();

// Run first by a weapon run: reopens a closed standard stream on the null device, so that the
// plugin file can never take its place; and makes the interrupt key and a closed pipe harmless.
void prepareStandardStreams();

StreamInfo probeStandardStreams();

// Whether standard output is the very file at the path (kravo RPSJL.QWX >> RPSJL.QWX), however
// it is named. Only looks; opens nothing for writing.
bool standardOutputIs(const std::string& path);

// What writeStandardOutput returns when standard output is a pipe whose reader has closed it.
inline constexpr std::string_view kReaderGone = "the reader of the pipe has gone";

// Writes all bytes as far as standard output accepts them. Returns the host's reason when it
// does not take them all (kReaderGone for a pipe nobody reads any more), else an empty text; a
// weapon run ignores it.
std::string writeStandardOutput(std::string_view bytes);

// Writes one line, with the host's line end, to standard error; failures are ignored.
void writeErrorLine(std::string_view text);

// writeErrorLine for plain ASCII text, allocating nothing: the line a run that is out of
// memory ends with.
void writeFixedErrorLine(std::string_view asciiText);

// Writes a console report (output/console_report.h) as this host shows it: redirected, its bytes
// exactly; on a terminal, each colour mark as this host's colour change (none where colours are
// unwelcome) and the arrow as the terminal can show it. Returns what writeStandardOutput would.
std::string writeReport(std::string_view report, const StreamInfo& streams);

// Hides the cursor (where the streams allow it) until endInteractiveOutput, which also resets
// the colours and every console mode the program changed. Until then a signal that ends the
// program (termination, hang-up, quit) first gives the terminal back as it was found and then
// ends the program by that same signal. Both are idempotent, so the normal end and a fatal stop
// may each call the second.
void beginInteractiveOutput(const StreamInfo& streams);
void endInteractiveOutput();

// A short pause, type-ahead discarded, then one key read without echo; the interrupt key
// counts as a key. The terminal's settings are restored afterwards.
void waitForKeyPress();

// Whether the program runs in a window of its own that a person sees and that closes with the
// program (a console started from the desktop): never on POSIX, where a terminal outlives the
// programs run in it, nor in a console that nobody can see.
bool windowClosesWithProgram();

// Where the window closes with the program, waits for one key first; elsewhere nothing.
void holdWindowOpen();

}  // namespace kravo
