#include "generation/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kravo {

namespace {

RandomSource seeded(float x) {
  RandomSource source;
  seedFromValue(source, x);
  return source;
}

// A source nobody seeds steps from the program's start state 0x050000, worked by hand:
// 0x050000 * 0xFD43FD + 0xC39EC3 mod 2^24, twice.
TEST(RandomSource, AnUnseededSourceStepsFromTheStartState) {
  RandomSource source;
  nextFraction(source);
  EXPECT_EQ(source.state, 0xB49EC3U);
  nextFraction(source);
  EXPECT_EQ(source.state, 0x888E7AU);
}

TEST(RandomSource, SeedingWith279GivesTheWorkedSequence) {
  RandomSource source = seeded(279);
  EXPECT_EQ(source.state, 0x307100U);
  for (const std::uint32_t expected :
       {3558339U, 16222074U, 7041109U, 5824964U, 6621559U, 11738718U}) {
    nextFraction(source);
    EXPECT_EQ(source.state, expected);
  }
}

TEST(RandomSource, FractionsAreTheStateOver2To24) {
  RandomSource source = seeded(279);
  // 3558339 / 2^24, 16222074 / 2^24 and 7041109 / 2^24, each exact in a single.
  EXPECT_EQ(nextFraction(source), 0x1.b25e18p-3F);
  EXPECT_NEAR(nextFraction(source), 0.96691095, 1e-8);
  EXPECT_NEAR(nextFraction(source), 0.41968280, 1e-8);
}

TEST(RandomSource, SeedingKeepsOnlyTheUpperDoubleBits) {
  struct Row {
    float seed;
    std::uint32_t state;
  };
  const Row rows[] = {
      {2097152, 0x414000},
      {2097153, 0x414000},  // differ only below the top 20 fraction bits
      {1048576, 0x413000},
      {1048577, 0x413100},  // still differ
      {-279, 0xB07100},
      {279, 0x307100},  // the sign bit lies in the top word
      {0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(seeded(row.seed).state, row.state) << "seed " << row.seed;
  }
}

TEST(RandomSource, SeedingKeepsTheLowByteAndOnlyTheLastMix) {
  RandomSource source;
  source.state = 0x1234AB;
  seedFromValue(source, 1048576);
  seedFromValue(source, 279);
  EXPECT_EQ(source.state, 0x3071ABU);
}

TEST(RandomSource, ZeroSeedGivesTheIncrementFirst) {
  RandomSource source = seeded(0);
  EXPECT_EQ(nextFraction(source), 12820163.0F / 16777216.0F);
}

TEST(RandomSource, StateWrapsModulo2To24) {
  RandomSource source;
  source.state = 0xFFFFFF;
  nextFraction(source);
  EXPECT_EQ(source.state, 12999366U);  // (0xFFFFFF * 0xFD43FD + 0xC39EC3) mod 2^24, by hand
}

TEST(RandomSource, DrawIntStaysInsideItsRange) {
  // The largest state gives the fraction closest to 1; the floor must not reach the range.
  RandomSource source;
  int lowest = 1000;
  int highest = -1000;
  for (int i = 0; i < 1 << 24; ++i) {
    const int drawn = drawInt(source, 25, 65);
    lowest = std::min(lowest, drawn);
    highest = std::max(highest, drawn);
  }
  EXPECT_EQ(lowest, 65);
  EXPECT_EQ(highest, 89);
}

TEST(RandomSource, DrawIntFloorsTheDoubleProduct) {
  RandomSource source;
  source.state = 0;                              // next state is the increment, 0.764131...
  EXPECT_EQ(drawInt(source, 2001, -1000), 529);  // floor(1529.026...) - 1000
  source.state = 0;
  EXPECT_EQ(drawInt(source, 2, 0), 1);
}

TEST(ClockSeconds, FormsSecondsSinceMidnightAsASingle) {
  struct Row {
    TimeOfDay time;
    float seconds;
  };
  const Row rows[] = {
      {{13, 5, 42, 37}, 47142.37109375F},
      {{0, 0, 0, 0}, 0.0F},
      {{0, 0, 0, 1}, 0.01F},
      {{23, 59, 59, 99}, 86399.99F},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(clockSeconds(row.time), row.seconds) << row.time.hours << ":" << row.time.minutes;
  }
}

// 13:05:42.37 is 47142.37109375, the double 0x40E704CBE0000000: its two top words 0x40E7 and
// 0x04CB give 0x442C, which lands in bits 8 to 23 over the start state's low byte 0.
TEST(ClockSeconds, AClockSeedIsTheSeedOfItsSeconds) {
  RandomSource source;
  seedFromClock(source, {13, 5, 42, 37});
  EXPECT_EQ(source.state, 0x442C00U);
}

TEST(ClockSeconds, NeighbouringHundredthsCanShareAWeapon) {
  RandomSource a;
  RandomSource b;
  seedFromClock(a, {13, 5, 42, 36});
  seedFromClock(b, {13, 5, 42, 37});
  EXPECT_EQ(a.state, b.state);
}

}  // namespace

}  // namespace kravo
