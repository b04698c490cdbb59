// The two ASCII rules the program's texts share: a letter in capitals, and a hexadecimal digit.
// Plain characters in, characters out, whatever the host's locale; touches nothing.
#pragma once

#include <string>
#include <string_view>

namespace kravo {

// 'a' to 'z' as 'A' to 'Z'; every other byte as it is.
constexpr char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with asciiUpper applied to each byte.
inline std::string asciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = asciiUpper(c);
  }
  return upper;
}

// The capital hexadecimal digit of the low four bits: 0 to 9, A to F.
constexpr char hexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }

}  // namespace kravo
