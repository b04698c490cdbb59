// Holding back the signals that end a program while the plugin file is being made and put in
// place, so that none can leave a temporary file behind or end the run between the file taking
// its name and the run saying so. POSIX only: Windows ends a program by other means.
#pragma once

#include <string_view>

namespace kravo {

// Holds back every signal that can be held, real-time ones and those the C library keeps for
// itself included, and remembers the mask that was there before. Holding twice is holding once.
void holdEndingSignals();

// Whether a signal that ends the program came while it was held. Signals that were already
// blocked before the hold do not count, whatever waits among them (a parent may hand down a
// blocked, pending signal that was never meant for this run); nor do those that are ignored, or
// ignored unless caught (a child's end, a window's new size, the stop keys).
bool endingSignalCame();

// Gives back the mask from before the hold; a signal held meanwhile arrives now and ends the
// program as it would have. lastWords, when not empty, go to standard error first if such a
// signal is waiting, so that the run that ends says what it had already done.
void releaseEndingSignals(std::string_view lastWords = {});

}  // namespace kravo
