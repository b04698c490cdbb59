#include "generation/number_reader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ascii.h"

namespace kravo {

namespace {

constexpr std::size_t kSignificantDigits = 18;
// Exponent digits beyond this size cannot change the outcome (overflow or zero), so the
// accumulator stops growing there instead of wrapping.
constexpr int kExponentCap = 100'000;
// Decimal orders of magnitude past which a value is certainly out of (or below) double range.
constexpr int kBeyondDouble = 310;
constexpr int kBelowDouble = -330;
// The first magnitude that rounds to infinity as a single: 2^128 - 2^103.
constexpr double kSingleOverflow = 0x1p128 - 0x1p103;

// Every power of ten up to 10^22 is exact in double precision.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t kExactDigits = 15;  // any 15-digit whole number is exact in a double

// digits * 10^power rounded to the nearest double. With both factors exact, one IEEE
// multiplication or division is the correctly rounded result, which covers every ordinary
// seed; the rest goes to the C library's conversion, which is correctly rounded too (with no
// decimal point in the literal, the locale cannot change it). Out of range it gives infinity
// or a tiny value.
double correctlyRounded(const std::string& digits, int power) {
  constexpr int kLargestExactPower = 22;
  if (digits.size() <= kExactDigits && power >= -kLargestExactPower &&
      power <= kLargestExactPower) {
    double mantissa = 0;
    for (const char c : digits) {
      mantissa = mantissa * 10 + (c - '0');
    }
    return power < 0 ? mantissa / kExactPowersOfTen[-power] : mantissa * kExactPowersOfTen[power];
  }
  const std::string literal = digits + 'e' + std::to_string(power);
  return std::strtod(literal.c_str(), nullptr);
}

bool isIgnoredInDecimal(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int digitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return 99;
}

// Passes over a "+" or "-" at `at`, if there is one; true for a "-".
bool readSign(std::string_view text, std::size_t& at) {
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    return text[at++] == '-';
  }
  return false;
}

Failure checkMark(std::string_view text, std::size_t at, double value, bool writtenWhole,
                  bool radix) {
  if (at >= text.size()) {
    return Failure::None;
  }
  if (text[at] == '%') {
    if (!writtenWhole || value < -32768 || value > 32767) {
      return Failure::TypeMismatch;
    }
  } else if (text[at] == '&' && !radix) {
    if (!writtenWhole || value < -2147483648.0 || value > 2147483647.0) {
      return Failure::TypeMismatch;
    }
  }
  return Failure::None;
}

// "&H" hexadecimal, "&O" octal, or "&" octal starting at the next character. `at` is just past
// the "&". Digits accumulate modulo 2^32; no blanks are skipped.
NumberReading readRadix(std::string_view text, std::size_t at) {
  int base = 8;
  if (at < text.size() && asciiUpper(text[at]) == 'H') {
    base = 16;
    ++at;
  } else if (at < text.size() && asciiUpper(text[at]) == 'O') {
    ++at;
  }
  const bool negative = readSign(text, at);
  std::uint32_t accumulated = 0;
  while (at < text.size() && digitValue(text[at]) < base) {
    accumulated = accumulated * static_cast<std::uint32_t>(base) +
                  static_cast<std::uint32_t>(digitValue(text[at]));
    ++at;
  }
  if (negative) {
    accumulated = 0U - accumulated;
  }
  const bool longMark = at < text.size() && text[at] == '&';
  NumberReading reading;
  if (accumulated < 0x10000 && !longMark) {
    reading.value = static_cast<std::int16_t>(accumulated);
  } else {
    reading.value = static_cast<std::int32_t>(accumulated);
  }
  reading.failure = checkMark(text, at, reading.value, true, true);
  return reading;
}

NumberReading readDecimal(std::string_view text, std::size_t at) {
  const auto skipIgnored = [&] {
    while (at < text.size() && isIgnoredInDecimal(text[at])) {
      ++at;
    }
  };
  skipIgnored();
  const bool negative = readSign(text, at);
  std::string digits;  // significant digits, at most kSignificantDigits
  int scale = 0;       // the value is digits * 10^(scale + exponent)
  bool point = false;
  for (;;) {
    skipIgnored();
    if (at >= text.size()) {
      break;
    }
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      if (digits.empty() && c == '0') {
        scale -= point ? 1 : 0;
      } else if (digits.size() < kSignificantDigits) {
        digits += c;
        scale -= point ? 1 : 0;
      } else if (!point) {
        ++scale;  // dropped, but it still makes the number ten times larger
      }
      ++at;
    } else if (c == '.' && !point) {
      point = true;
      ++at;
    } else {
      break;
    }
  }
  bool exponentWritten = false;
  int exponent = 0;
  if (at < text.size() && (asciiUpper(text[at]) == 'E' || asciiUpper(text[at]) == 'D')) {
    exponentWritten = true;
    ++at;
    skipIgnored();
    const bool exponentNegative = readSign(text, at);
    for (;;) {
      skipIgnored();
      if (at >= text.size() || text[at] < '0' || text[at] > '9') {
        break;
      }
      if (exponent < kExponentCap) {
        exponent = exponent * 10 + (text[at] - '0');
      }
      ++at;
    }
    exponent = exponentNegative ? -exponent : exponent;
  }

  NumberReading reading;
  if (!digits.empty()) {
    const int power = scale + exponent;
    const int order = static_cast<int>(digits.size()) + power;
    if (order > kBeyondDouble) {
      reading.failure = Failure::Overflow;
      return reading;
    }
    if (order >= kBelowDouble) {
      const double value = correctlyRounded(digits, power);
      if (value >= DBL_MAX) {
        reading.failure = Failure::Overflow;
        return reading;
      }
      // A magnitude too small for a double reads as +0 whatever its sign; the cut-off above
      // only saves the conversion, so it must not decide the sign.
      reading.value = negative && value != 0 ? -value : value;
    }
  }
  reading.failure = checkMark(text, at, reading.value, !point && !exponentWritten, false);
  return reading;
}

}  // namespace

NumberReading readNumber(std::string_view text) {
  text = text.substr(0, kReadLimit);
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) {
    ++at;
  }
  if (at < text.size() && text[at] == '&') {
    return readRadix(text, at + 1);
  }
  return readDecimal(text, at);
}

SeedReading readSeed(std::string_view text) {
  const NumberReading reading = readNumber(text);
  SeedReading seed;
  seed.failure = reading.failure;
  if (seed.failure != Failure::None) {
    return seed;
  }
  const double magnitude = std::fabs(reading.value);
  if (magnitude >= kSingleOverflow) {
    seed.failure = Failure::Overflow;
    return seed;
  }
  // Between the largest single and the overflow bound the nearest single is the largest one;
  // clamping first keeps the conversion inside the single range.
  const double clamped = magnitude > FLT_MAX
                             ? std::copysign(static_cast<double>(FLT_MAX), reading.value)
                             : reading.value;
  seed.seed = static_cast<float>(clamped);
  return seed;
}

}  // namespace kravo
