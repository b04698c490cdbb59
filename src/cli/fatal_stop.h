// The one way a command-line run ends early: the fatal report on standard output and the line a
// person can act on on standard error, every open file closed, a key awaited on an interactive
// console, and ExitStatus::Failed.
#pragma once

#include <string_view>

#include "output/fatal_report.h"

namespace kravo {

// Writes the report, closes every open file, says "kravo: DETAIL" on standard error (on a
// terminal too: the report's words alone never tell which input or which file it was), then
// the text of madeAgain on standard output if any (in a window that closes with the program,
// how to make the weapon again), waits for a key when neither standard input nor standard
// output is redirected and the console can be seen, restores the terminal and exits.
[[noreturn]] void fatalStop(const FatalFailure& failure, std::string_view madeAgain = {});

}  // namespace kravo
