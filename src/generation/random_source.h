// The program's only source of chance: a 24-bit linear congruential generator and its seeding.
// Pure arithmetic; touches nothing outside the state it is given.
#pragma once

#include <cstdint>

#include "records.h"

namespace kravo {

// State at program start. Seeding replaces bits 8 to 23 only, so the low byte stays 0.
inline constexpr std::uint32_t kInitialState = 0x050000;

// One step: state <- (state * 0xFD43FD + 0xC39EC3) mod 2^24. The product fits 48 bits, so the
// arithmetic is exact in 64-bit integers.
inline constexpr std::uint64_t kMultiplier = 0xFD43FD;
inline constexpr std::uint64_t kIncrement = 0xC39EC3;
inline constexpr std::uint32_t kStateMask = 0xFFFFFF;
inline constexpr float kStateScale = 16777216.0F;  // 2^24: a state over it is an exact fraction

struct RandomSource {
  std::uint32_t state = kInitialState;  // 24 bits, 0 to 0xFFFFFF
};

// Mixes the upper 32 bits of x widened to a double into bits 8 to 23; keeps bits 0 to 7.
// Values that differ only in lower double bits (2097152 and 2097153) give the same state.
void seedFromValue(RandomSource& source, float x);

// Seconds since local midnight with hundredths, rounded to the nearest single
// (13:05:42.37 gives 47142.37109375).
float clockSeconds(const TimeOfDay& time);

// seedFromValue of clockSeconds(time).
void seedFromClock(RandomSource& source, const TimeOfDay& time);

// Advances the state one step; returns state / 2^24, exact, in [0, 1).
inline float nextFraction(RandomSource& source) {
  source.state = static_cast<std::uint32_t>((source.state * kMultiplier + kIncrement) & kStateMask);
  return static_cast<float>(source.state) / kStateScale;
}

// floor(fraction * range) + offset for a fresh fraction; one step per call. Defined here because
// a weapon makes dozens of draws.
// REQUIRES: 0 < range < 2^29, so the product is exact in double precision.
inline int drawInt(RandomSource& source, int range, int offset) {
  const double product = static_cast<double>(nextFraction(source)) * range;
  // The product is never negative, so truncation is the floor (and much cheaper than a call).
  return static_cast<int>(product) + offset;
}

}  // namespace kravo
