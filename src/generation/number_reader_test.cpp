/*
 * Fixed tables pin down the accepted forms, the marks and the limits of readNumber and readSeed.
 * Two further tests take strtod as the reference, over random decimals and around the border
 * between the exact shortcut and the full conversion. Since the full conversion calls strtod
 * itself, there they mainly prove that digits, point and exponent were gathered into the right
 * digits and power.
 */
#include "generation/number_reader.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <random>
#include <string>

namespace kravo {

namespace {

TEST(NumberReader, ReadsTheAcceptedForms) {
  struct Row {
    std::string text;
    double value;
  };
  // In radix form the width decides the sign: &HFFFF fits 16 bits and reads as -1, while the mark
  // in &HFFFF& makes it 32 bits wide and gives 65535. In decimal form, leading zeros after the
  // point only move the scale: 0.001 becomes the digit 1 with power -3.
  const Row rows[] = {
      {"279", 279},
      {"", 0},
      {"ABC", 0},
      {"-", 0},
      {".", 0},
      {"+.E", 0},
      {"  \t\n42", 42},
      {"1 2 3", 123},
      {"12 34", 1234},
      {"5 -X 7", 5},  // a sign after the digits ends the number
      {"-5", -5},
      {"2.5", 2.5},
      {"2.5.7", 2.5},  // a second point ends it
      {"1E3", 1000},
      {"1e3", 1000},
      {"1D3", 1000},
      {"1E", 1},
      {"1E+", 1},
      {"1E-2", 0.01},
      {"1 E - 2", 0.01},
      {"1E2.5", 100},
      {".5", 0.5},
      {"007", 7},
      {"0.001", 0.001},
      {"123456789012345678", 123456789012345678.0},
      {"1234567890123456789", 123456789012345678e1},  // 19th digit dropped, still scales
      {"1234567890123456789.9", 123456789012345678e1},
      {"0.1234567890123456789", 0.123456789012345678},
      {"1E-400", 0},
      {"1" + std::string(300, '0') + "E-300", 1E254},  // cut after 255 characters
      {"1E" + std::string(400, '0') + "5", 1},         // exponent digits beyond the read limit
      {"5#", 5},
      {"5!", 5},
      {"5X", 5},
      {"32767%", 32767},
      {"-32768%", -32768},
      {"2147483647&", 2147483647},
      {"-2147483648&", -2147483648.0},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&HFFFF&", 65535},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H1FFFFFFFF", -1},  // higher bits are lost
      {"&O17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&9", 0},
      {"&", 0},
      {"&H", 0},
      {"&H-1", -1},
      {"&H+10", 16},
      {"&-5", -5},
      {"&H 1", 0},  // no blanks in the radix form
      {"&HFFFF%", -1},
      {"  &H10", 16},
      {"-0", 0},
  };
  for (const Row& row : rows) {
    const NumberReading reading = readNumber(row.text);
    EXPECT_EQ(reading.failure, Failure::None) << row.text;
    // Equality does not tell -0 from +0, so the sign of a zero is left to the next test.
    EXPECT_EQ(reading.value, row.value) << row.text;
  }
}

TEST(NumberReader, ZeroMantissaIsPositiveZero) {
  // The first three have no significant digit, so the value keeps its initial zero. The last has
  // an order of 1 - 400 = -399, below the cut-off of -330, and is not converted at all.
  for (const char* text : {"-0", "-", "-0.000E5", "-1E-400"}) {
    EXPECT_FALSE(std::signbit(readNumber(text).value)) << text;
  }
}

TEST(NumberReader, RejectsMarksAndOverflowOnTheirLimits) {
  struct Row {
    std::string text;
    Failure failure;
  };
  // A written point or exponent rules out a mark even when the value is whole, as in 1.0% and
  // 1E2%. Overflow is found in two ways: 1E400 has order 401 and stops at the cut-off of 310,
  // while 1.8E308 has order 309 and is found only after conversion. In the row of 250 nines the
  // exponent grows to 999999 and then stays there, so it cannot wrap.
  const Row rows[] = {
      {"32768%", Failure::TypeMismatch},       {"-32769%", Failure::TypeMismatch},
      {"1.5%", Failure::TypeMismatch},         {"1.0%", Failure::TypeMismatch},
      {"1E2%", Failure::TypeMismatch},         {"2147483648&", Failure::TypeMismatch},
      {"-2147483649&", Failure::TypeMismatch}, {"1.5&", Failure::TypeMismatch},
      {"&H10000%", Failure::TypeMismatch},     {"1E400", Failure::Overflow},
      {"-1E400", Failure::Overflow},           {"1E308", Failure::None},
      {"1.8E308", Failure::Overflow},          {"1E" + std::string(250, '9'), Failure::Overflow},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(readNumber(row.text).failure, row.failure) << row.text;
  }
}

TEST(SeedReading, RoundsToSingleAndOverflowsPastItsRange) {
  struct Row {
    std::string text;
    float seed;
    Failure failure;
  };
  // The bound 2^128 - 2^103 lies halfway between the largest single and 2^128, so values under it
  // still round down to the largest single.
  const Row rows[] = {
      {"12345678", 12345678.0F, Failure::None},
      {"0.1", 0.1F, Failure::None},
      {"3.4028234663852886E38", FLT_MAX, Failure::None},  // the largest single itself
      {"3.4028235E38", FLT_MAX, Failure::None},           // above it, still below the bound
      {"3.40282356E38", FLT_MAX, Failure::None},          // just below 2^128 - 2^103
      {"340282356779733661637539395458142568447", 0, Failure::Overflow},  // rounds to the bound
      {"3.40282357E38", 0, Failure::Overflow},                            // beyond 2^128 - 2^103
      {"1E39", 0, Failure::Overflow},
      {"-1E39", 0, Failure::Overflow},
      {"-3.4028235E38", -FLT_MAX, Failure::None},
  };
  for (const Row& row : rows) {
    const SeedReading reading = readSeed(row.text);
    EXPECT_EQ(reading.failure, row.failure) << row.text;
    // A failed reading returns before the seed is set, so the 0 in the overflow rows is not
    // compared.
    if (reading.failure == Failure::None) {
      EXPECT_EQ(reading.seed, row.seed) << row.text;
    }
  }
}

TEST(NumberReader, EqualsCorrectlyRoundedConversionForPlainDecimals) {
  // The fixed seed repeats the same texts on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(279);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int i = 0; i < 200000; ++i) {
    // No more than the 18 digits the reader keeps; a 19th would be dropped there but still count
    // for strtod.
    const int digits = pick(1, 18);
    std::string text;
    if (pick(0, 3) == 0) {
      text += '-';
    }
    // Both -1 and a position equal to digits leave the point out, since d reaches neither; 0 puts
    // it in front of the first digit.
    const int pointAt = pick(0, 3) == 0 ? -1 : pick(0, digits);
    for (int d = 0; d < digits; ++d) {
      if (d == pointAt) {
        text += '.';
      }
      text += static_cast<char>('0' + (d == 0 ? pick(1, 9) : pick(0, 9)));
    }
    if (pick(0, 1) == 0) {
      text += 'E';
      // With the digits before the point added, the order runs from -330, which is still
      // converted, to 18 + 310 = 328, which is past the overflow cut-off.
      text += std::to_string(pick(-330, 310));
    }
    const NumberReading reading = readNumber(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    // The reader counts the largest double itself as overflow, so a finite result of that size
    // belongs here too.
    if (std::isinf(expected) || std::fabs(expected) >= DBL_MAX) {
      EXPECT_EQ(reading.failure, Failure::Overflow) << text;
    } else {
      ASSERT_EQ(reading.failure, Failure::None) << text;
      ASSERT_EQ(reading.value, expected) << text;
    }
  }
}

TEST(NumberReader, ExactShortcutAndFullConversionAgreeAtTheirBorder) {
  // Up to 15 digits and powers of ten up to 22 take one exact operation; one more digit or one
  // more power goes the long way. Both must equal the correctly rounded conversion.
  for (const std::string mantissa : {"9", "123456789012345", "999999999999999", "1234567890123456",
                                     "9007199254740993", "314159265358979", "100000000000000000"}) {
    // The powers cross 22 on both sides, and the mantissas of 16 and 18 digits go the long way
    // even at power 0. Among them 9007199254740993 is 2^53 + 1, the first whole number a double
    // cannot hold.
    for (int power = -24; power <= 24; ++power) {
      const std::string text = mantissa + "E" + std::to_string(power);
      ASSERT_EQ(readNumber(text).value, std::strtod(text.c_str(), nullptr)) << text;
    }
  }
}

TEST(NumberReader, LooksAtNoMoreThanTheFirst255Characters) {
  const std::string digits255(255, '1');
  EXPECT_EQ(readNumber(digits255 + "E-300").value, readNumber(digits255).value);
  // The 7 is character 255 here and still counts; one more blank pushes it out of reach.
  EXPECT_EQ(readNumber(std::string(254, ' ') + "7").value, 7);
  EXPECT_EQ(readNumber(std::string(255, ' ') + "7").value, 0);
  EXPECT_EQ(readNumber(std::string(254, '5') + "%").failure, Failure::TypeMismatch);
  EXPECT_EQ(readNumber(std::string(255, '5') + "%").failure,
            Failure::None);  // the mark is not looked at
  const NumberReading nines = readNumber(std::string(200000, '9'));
  EXPECT_EQ(nines.failure, Failure::None);
  // 255 nines are looked at: 18 are kept and the other 237 each raise the power by one.
  EXPECT_EQ(nines.value, 999999999999999999E237);
}

}  // namespace

}  // namespace kravo
