// What the terminal implementations share: the ANSI sequences a POSIX terminal is sent for the
// report's colour marks and the cursor, and the key wait's pause.
#pragma once

#include <string_view>

namespace kravo {

// Text colours in the console's numbering (0 black ... 7 light grey, 8 to 15 their bright
// forms) as ANSI foreground codes, always on a black background.
inline constexpr std::string_view kColourSequences[16] = {
    "\x1b[30;40m", "\x1b[34;40m", "\x1b[32;40m", "\x1b[36;40m", "\x1b[31;40m", "\x1b[35;40m",
    "\x1b[33;40m", "\x1b[37;40m", "\x1b[90;40m", "\x1b[94;40m", "\x1b[92;40m", "\x1b[96;40m",
    "\x1b[91;40m", "\x1b[95;40m", "\x1b[93;40m", "\x1b[97;40m",
};
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kResetColours = "\x1b[0m";

// How long a key wait pauses before it discards type-ahead and waits for a key.
inline constexpr int kKeyWaitPauseMilliseconds = 300;

}  // namespace kravo
