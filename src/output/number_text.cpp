#include "output/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "bit_pattern.h"

namespace kravo {

namespace {

constexpr int kExpansionDigits = 16;  // the expansion is first rounded to this many digits
constexpr int kShownDigits = 7;       // then to this many, by the next digit alone
constexpr std::uint32_t kLargestPlainWhole = 9999999;

// Significant decimal digits, most significant first, times 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Exact decimal expansion of a finite, non-zero magnitude m * 2^e (m < 2^24).
Decimal exactExpansion(float magnitude) {
  const auto bits = bitPattern<std::uint32_t>(magnitude);
  const int biased = static_cast<int>(bits >> 23);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int binaryExponent = -149;  // subnormal scale
  if (biased != 0) {
    mantissa |= 0x800000;
    binaryExponent = biased - 150;
  }
  // Little-endian decimal digits. m * 2^e for e >= 0 has at most 39 digits; for e < 0 the value
  // is m * 5^-e / 10^-e, and m * 5^149 has at most 112 digits.
  std::array<std::uint8_t, 128> digits{};
  int length = 0;
  for (std::uint32_t m = mantissa; m != 0; m /= 10) {
    digits[length++] = static_cast<std::uint8_t>(m % 10);
  }
  const int factor = binaryExponent >= 0 ? 2 : 5;
  const int times = binaryExponent >= 0 ? binaryExponent : -binaryExponent;
  for (int t = 0; t < times; ++t) {
    int carry = 0;
    for (int i = 0; i < length; ++i) {
      const int value = digits[i] * factor + carry;
      digits[i] = static_cast<std::uint8_t>(value % 10);
      carry = value / 10;
    }
    if (carry != 0) {
      digits[length++] = static_cast<std::uint8_t>(carry);
    }
  }
  Decimal result;
  result.exponent = binaryExponent >= 0 ? 0 : binaryExponent;
  for (int i = length - 1; i >= 0; --i) {
    result.digits.push_back(static_cast<char>('0' + digits[i]));
  }
  return result;
}

// Keeps `count` significant digits, adding one to the last kept digit when the digit right after
// it is 5 or more; a carry out of the top digit turns the run of nines into a single 1.
void roundToDigits(Decimal& d, int count) {
  if (static_cast<int>(d.digits.size()) <= count) {
    return;
  }
  const bool up = d.digits[count] >= '5';
  d.exponent += static_cast<int>(d.digits.size()) - count;
  d.digits.resize(count);
  if (!up) {
    return;
  }
  int i = count - 1;
  while (i >= 0 && d.digits[i] == '9') {
    d.digits[i] = '0';
    --i;
  }
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  }
}

void stripTrailingZeros(Decimal& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
}

char* writeDigits(char* out, std::string_view digits) {
  for (const char c : digits) {
    *out++ = c;
  }
  return out;
}

char* writeZeros(char* out, int count) {
  for (int i = 0; i < count; ++i) {
    *out++ = '0';
  }
  return out;
}

char* writePlain(char* out, const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  const int before = d.exponent + n;  // digits before the point
  const std::string_view digits = d.digits;
  if (before >= n) {
    return writeZeros(writeDigits(out, digits), before - n);
  }
  if (before > 0) {
    out = writeDigits(out, digits.substr(0, static_cast<std::size_t>(before)));
    *out++ = '.';
    return writeDigits(out, digits.substr(static_cast<std::size_t>(before)));
  }
  *out++ = '.';
  return writeDigits(writeZeros(out, -before), digits);
}

char* writeExponent(char* out, const Decimal& d) {
  *out++ = d.digits[0];
  if (d.digits.size() > 1) {
    *out++ = '.';
    out = writeDigits(out, std::string_view(d.digits).substr(1));
  }
  const int e = d.exponent + static_cast<int>(d.digits.size()) - 1;
  *out++ = 'E';
  *out++ = e < 0 ? '-' : '+';
  const int magnitude = e < 0 ? -e : e;  // at most 45
  *out++ = static_cast<char>('0' + magnitude / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

// Everything but the small whole numbers. Kept out of line so that the whole-number path, which
// every plugin value takes, needs no stack frame: that halved the cost of a number, and --list
// formats two million of them.
[[gnu::noinline]] char* writeGeneralValueText(char* out, float x) {
  const auto bits = bitPattern<std::uint32_t>(x);
  const bool negative = (bits >> 31) != 0;
  const float magnitude = bitPattern<float>(bits & 0x7FFFFFFF);
  if (std::isnan(x)) {
    return writeDigits(out, " NaN");
  }
  *out++ = negative ? '-' : ' ';
  if (std::isinf(x)) {
    return writeDigits(out, "Inf");
  }
  Decimal d = exactExpansion(magnitude);
  roundToDigits(d, kExpansionDigits);
  roundToDigits(d, kShownDigits);
  stripTrailingZeros(d);
  const int n = static_cast<int>(d.digits.size());
  if (std::abs(d.exponent) <= kShownDigits && d.exponent + n <= kShownDigits) {
    return writePlain(out, d);
  }
  return writeExponent(out, d);
}

}  // namespace

char* writeValueText(char* out, float x) {
  // Every plugin value is a whole number of at most seven digits, which is exact and written in
  // full. NaN fails the comparisons and takes the general path.
  const float magnitude = std::fabs(x);
  if (magnitude <= static_cast<float>(kLargestPlainWhole) && magnitude == std::floor(magnitude)) {
    *out++ = x < 0 ? '-' : ' ';
    return std::to_chars(out, out + kShownDigits, static_cast<std::uint32_t>(magnitude)).ptr;
  }
  return writeGeneralValueText(out, x);
}

std::string valueText(float x) {
  char text[kValueTextMax];
  return {text, writeValueText(text, x)};
}

std::string printedNumber(float x) { return valueText(x) + ' '; }

}  // namespace kravo
