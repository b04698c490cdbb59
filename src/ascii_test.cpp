#include "ascii.h"

#include <gtest/gtest.h>

namespace kravo {

namespace {

TEST(Ascii, OnlyTheAsciiLettersBecomeCapitals) {
  EXPECT_EQ(asciiUpper("rpsjl.qwx"), "RPSJL.QWX");
  EXPECT_EQ(asciiUpper("-r 1e3 &h1f"), "-R 1E3 &H1F");
  EXPECT_EQ(asciiUpper("`az{"), "`AZ{");                    // the bytes either side of a to z
  EXPECT_EQ(asciiUpper("\xC3\xA9t\xE9"), "\xC3\xA9T\xE9");  // UTF-8 and Latin-1 bytes stay
  EXPECT_EQ(asciiUpper(""), "");
}

TEST(Ascii, HexDigitsAreCapitalsOfTheLowFourBits) {
  EXPECT_EQ(hexDigit(0), '0');
  EXPECT_EQ(hexDigit(9), '9');
  EXPECT_EQ(hexDigit(10), 'A');
  EXPECT_EQ(hexDigit(15), 'F');
  EXPECT_EQ(hexDigit(0x1A), 'A');  // only the low four bits count
}

}  // namespace

}  // namespace kravo
