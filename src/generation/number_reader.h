// Reads the seed number from text: decimal with blanks ignored, or the radix forms "&H", "&O"
// and "&". Pure: text in, value or failure out, whatever the text holds.
#pragma once

#include <string_view>

#include "records.h"

namespace kravo {

// Only this many characters of the text are looked at.
inline constexpr std::size_t kReadLimit = 255;

struct NumberReading {
  double value = 0;
  Failure failure = Failure::None;  // or Overflow, TypeMismatch
};

// Reads a number from the start of text and ignores whatever follows it. No digits read as +0.
// The decimal form keeps 18 significant digits and rounds correctly to the nearest double;
// "%" and "&" marks fail with "Type mismatch" on a value outside 16 or 32 bits, or on a point
// or exponent; a magnitude reaching the largest double fails with "Overflow".
NumberReading readNumber(std::string_view text);

struct SeedReading {
  float seed = 0;
  Failure failure = Failure::None;  // or Overflow, TypeMismatch
};

// readNumber rounded to the nearest single. From the largest single up to 2^128 - 2^103 the
// result is the largest single; beyond that, "Overflow".
SeedReading readSeed(std::string_view text);

}  // namespace kravo
