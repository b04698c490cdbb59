#include "output/number_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

constexpr int kExpansionDigits = 16;  // the expansion is first rounded to this many digits
constexpr int kShownDigits = 7;       // then to this many, by the next digit alone
constexpr float kLargestPlainWhole = 9999999.0F;

// Significant decimal digits, most significant first, times 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Exact decimal expansion of a finite, non-zero magnitude m * 2^e (m < 2^24).
Decimal exactExpansion(float magnitude) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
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

void appendPlain(std::string& out, const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  const int before = d.exponent + n;  // digits before the point
  if (before >= n) {
    out += d.digits;
    out.append(static_cast<std::size_t>(before - n), '0');
  } else if (before > 0) {
    out.append(d.digits, 0, static_cast<std::size_t>(before));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(before));
  } else {
    out += '.';
    out.append(static_cast<std::size_t>(-before), '0');
    out += d.digits;
  }
}

void appendExponent(std::string& out, const Decimal& d) {
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  const int e = d.exponent + static_cast<int>(d.digits.size()) - 1;
  out += e < 0 ? "E-" : "E+";
  const int magnitude = e < 0 ? -e : e;
  if (magnitude < 10) {
    out += '0';
  }
  out += std::to_string(magnitude);
}

}  // namespace

std::string valueText(float x) {
  std::string out(1, std::signbit(x) && x != 0 ? '-' : ' ');
  if (std::isnan(x)) {
    return " NaN";
  }
  if (std::isinf(x)) {
    return out + "Inf";
  }
  const float magnitude = std::fabs(x);
  if (magnitude == 0) {
    return out + "0";
  }
  // Whole numbers up to seven digits are already exact and short: every plugin value lands here.
  if (magnitude <= kLargestPlainWhole && magnitude == std::floor(magnitude)) {
    return out + std::to_string(static_cast<std::int32_t>(magnitude));
  }
  Decimal d = exactExpansion(magnitude);
  roundToDigits(d, kExpansionDigits);
  roundToDigits(d, kShownDigits);
  stripTrailingZeros(d);
  const int n = static_cast<int>(d.digits.size());
  if (std::abs(d.exponent) <= kShownDigits && d.exponent + n <= kShownDigits) {
    appendPlain(out, d);
  } else {
    appendExponent(out, d);
  }
  return out;
}

std::string printedNumber(float x) { return valueText(x) + ' '; }
