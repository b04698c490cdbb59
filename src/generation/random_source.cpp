#include "generation/random_source.h"

#include "bit_pattern.h"

namespace kravo {

void seedFromValue(RandomSource& source, float x) {
  // The two most significant 16-bit words of the double: sign, exponent and top fraction bits.
  const auto pattern = bitPattern<std::uint64_t>(static_cast<double>(x));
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

}  // namespace kravo
