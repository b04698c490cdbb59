// The two text forms of a single-precision number: the value text the plugin file carries and
// the printed form the console shows. Pure; touches nothing.
#pragma once

#include <string>

namespace kravo {

// Sign position ("-" or a blank) and up to 7 significant digits of |x|: the exact decimal
// expansion rounded half-up to 16 digits, then to 7 by the 8th digit alone, trailing zeros
// stripped. Plain notation (".5", "279") while the digits fit 7 places, else "1.234568E+07".
// Infinities and NaN, which no run produces, give " Inf", "-Inf" and " NaN".
std::string valueText(float x);

// Longest valueText: sign, seven digits, point, "E", exponent sign and two digits.
inline constexpr std::size_t kValueTextMax = 13;

// Writes valueText(x) at out, which has room for kValueTextMax characters; returns the end.
// The plugin file and the console build their bytes this way, without strings of their own.
char* writeValueText(char* out, float x);

// valueText(x) followed by one blank, which belongs to the number when the console fits it.
std::string printedNumber(float x);

}  // namespace kravo
