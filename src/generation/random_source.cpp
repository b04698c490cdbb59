#include "generation/random_source.h"

#include <bit>
#include <cmath>

namespace {

// state <- (state * 0xFD43FD + 0xC39EC3) mod 2^24. The product fits 48 bits.
constexpr std::uint64_t kMultiplier = 0xFD43FD;
constexpr std::uint64_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kStateMask = 0xFFFFFF;
constexpr float kStateScale = 16777216.0F;  // 2^24

}  // namespace

void seedFromValue(RandomSource& source, float x) {
  // The two most significant 16-bit words of the double: sign, exponent and top fraction bits.
  const auto pattern = std::bit_cast<std::uint64_t>(static_cast<double>(x));
  const auto w2 = static_cast<std::uint32_t>((pattern >> 32) & 0xFFFF);
  const auto w3 = static_cast<std::uint32_t>(pattern >> 48);
  source.state = (source.state & 0xFF) | ((w2 ^ w3) << 8);
}

float clockSeconds(const TimeOfDay& time) {
  const int hundredths =
      ((60 * time.hours + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
  // Both operands are exact singles (a day has fewer than 2^24 hundredths), so the single
  // division is the correctly rounded quotient.
  return static_cast<float>(hundredths) / 100.0F;
}

void seedFromClock(RandomSource& source, const TimeOfDay& time) {
  seedFromValue(source, clockSeconds(time));
}

float nextFraction(RandomSource& source) {
  source.state = static_cast<std::uint32_t>((source.state * kMultiplier + kIncrement) & kStateMask);
  return static_cast<float>(source.state) / kStateScale;
}

int drawInt(RandomSource& source, int range, int offset) {
  const double product = static_cast<double>(nextFraction(source)) * range;
  return static_cast<int>(std::floor(product)) + offset;
}
