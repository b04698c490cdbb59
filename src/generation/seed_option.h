// The seed option: the command-line text, the "-r" marker and the reseed with its echo. Shows
// the echo through the console report and stops a bad number through fatalStop.
#pragma once

#include <string>
#include <string_view>

#include "generation/random_source.h"

struct Console;

// The command-line text after the program's name with leading blanks removed, cut at the first
// CR or NUL, letters a to z turned upper case. Trailing blanks and tabs are kept.
std::string optionText(std::string_view commandTail);

// What follows the first "-R " marker, or from the third character on when there is none;
// empty when the text is shorter than that.
std::string_view seedText(std::string_view option);

// Empty option text keeps the clock seed and shows nothing. Otherwise reads the seed, echoes an
// empty line and the printed seed, and reseeds. A bad number ends the run before any echo.
void applySeedOption(RandomSource& source, Console& console, std::string_view option);

// The echo and the reseed of a seed that was read: what applySeedOption does with a good one.
void applySeed(RandomSource& source, Console& console, float seed);
