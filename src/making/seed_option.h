// The seed option: from the command-line text to the seed it asks for, the clock, or a failure.
// Pure: text in, a value out.
#pragma once

#include <string>
#include <string_view>

#include "records.h"

namespace kravo {

// The command-line text after the program's name with leading blanks removed, cut at the first
// CR or NUL, letters a to z turned upper case. Trailing blanks and tabs are kept.
std::string optionText(std::string_view commandTail);

// What follows the first "-R " marker, or from the third character on when there is none;
// empty when the text is shorter than that.
std::string_view seedText(std::string_view option);

// What a command line asks of the generator.
struct SeedChoice {
  bool useClock = false;            // no option text: the clock seeds it and nothing is shown
  float seed = 0;                   // else the seed read, which the run echoes and mixes in
  Failure failure = Failure::None;  // or Overflow, TypeMismatch: the run stops before any echo
  std::string seedText;             // the text the seed was read from
};

// The choice of an option text (optionText's result): the clock when it is empty, else the
// number read from its seedText.
SeedChoice seedChoiceOfOption(std::string_view option);

// The choice of a text that stands where "-r " ends, as a seed box holds it: exactly what
// `kravo -r TEXT` reads, blanks and all (leading blanks count towards the 255 characters the
// number reader looks at), cut at a CR or NUL; never the clock (no digits read as 0).
SeedChoice seedChoiceOfSeedText(std::string_view text);

// The part of a seed text that an address needs to carry: its first 255 bytes, the ones the
// number reader looks at, and the rest of a UTF-8 character the cut would split (an address
// cannot hold half of one). It makes the same choice and the same failure line as the whole.
std::string_view carriedSeedText(std::string_view text);

// The line a person reads about a failed choice: what is wrong, then the seed text as the reader
// saw it (its first 255 characters, without surrounding blanks), shown by quotedText:
// "seed number out of range: 1E39", "... range: $'1E39\e[2J'".
// REQUIRES: choice.failure is not Failure::None.
std::string seedFailureDetail(const SeedChoice& choice);

}  // namespace kravo
