// The one way a command-line run ends early: the fatal report on standard output (and a line a
// person can act on, on standard error, when that is not a terminal), every open file closed, a
// key awaited on an interactive console, and ExitStatus::Failed.
#pragma once

#include "output/fatal_report.h"

namespace kravo {

// Writes the report, closes every open file, waits for a key when neither standard input nor
// standard output is redirected and the console can be seen, restores the terminal and exits.
// With standard output redirected the report is not on the screen, so the failure's detail
// also goes to standard error as "kravo: DETAIL"; on a terminal too when the report's words
// alone cannot tell why (detailOnTerminal).
[[noreturn]] void fatalStop(const FatalFailure& failure);

}  // namespace kravo
