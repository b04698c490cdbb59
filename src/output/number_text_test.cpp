#include "output/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace kravo {

namespace {

struct Row {
  float x;
  const char* text;
};

TEST(NumberText, KnownForms) {
  const Row rows[] = {
      {0.0F, " 0"},
      {-0.0F, " 0"},
      {5, " 5"},
      {-5, "-5"},
      {279, " 279"},
      {32000, " 32000"},
      {-1000, "-1000"},
      {894, " 894"},
      {-12, "-12"},
      {55999, " 55999"},
      {0.5F, " .5"},
      {-0.25F, "-.25"},
      {2.5F, " 2.5"},
      {1.0F / 3.0F, " .3333333"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},
      {0.00001F, " .00001"},
      {1E-8F, " 1E-08"},
      {0.01234567F, " 1.234567E-02"},
      {0.1234567F, " .1234567"},
      {3.4E38F, " 3.4E+38"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {10000000, " 1E+07"},
      {9999999, " 9999999"},
      {16777216, " 1.677722E+07"},
      {1234566.5F, " 1234567"},  // an exact half rounds away from zero
      {8388607.5F, " 8388608"},
      {1.0000001F, " 1"},  // not whole, but shown as one
      {1.5E-7F, " 1.5E-07"},
      {1E-7F, " .0000001"},
      {100, " 100"},
      {12345680, " 1.234568E+07"},
      {0.01F, " .01"},  // 9.999999776...E-03: the carry ripples into a new leading digit
      {0.099999994F, " 9.999999E-02"},  // eight places after the point: exponent form
      {1E11F, " 1E+11"},
      {0x1p-149F, " 1.401298E-45"},
      {0x1p-126F, " 1.175494E-38"},
      {std::numeric_limits<float>::infinity(), " Inf"},
      {-std::numeric_limits<float>::infinity(), "-Inf"},
      {std::numeric_limits<float>::quiet_NaN(), " NaN"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(valueText(row.x), row.text) << "x = " << row.x;
    EXPECT_EQ(printedNumber(row.x), std::string(row.text) + " ") << "x = " << row.x;
  }
}

TEST(NumberText, EveryPluginValueIsPlainDigits) {
  for (int i = -1000; i <= 55999; ++i) {
    std::string expected(1, i < 0 ? '-' : ' ');
    expected += std::to_string(std::abs(i));
    ASSERT_EQ(valueText(static_cast<float>(i)), expected);
  }
}

// An independent reference: the C library's exact expansion (glibc prints every digit asked
// for), rounded half-up to 16 digits and then by the 8th digit, in decimal strings.
std::string referenceText(float x) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(static_cast<double>(x)));
  const std::string all(buffer);
  const std::size_t e = all.find('e');
  std::string digits = all.substr(0, 1) + all.substr(2, e - 2);  // 121 digits
  int exponent = std::stoi(all.substr(e + 1));                   // of the first digit
  const auto roundAt = [&](std::size_t keep) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t i = keep;
      while (i > 0 && digits[i - 1] == '9') {
        digits[--i] = '0';
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
  };
  roundAt(16);
  digits.push_back('0');
  roundAt(7);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  const int n = static_cast<int>(digits.size());
  const int x10 = exponent - n + 1;  // value = digits * 10^x10
  std::string out = std::signbit(x) ? "-" : " ";
  if (std::abs(x10) <= 7 && x10 + n <= 7) {
    const int before = x10 + n;
    if (before >= n) {
      out += digits + std::string(static_cast<std::size_t>(before - n), '0');
    } else if (before > 0) {
      out += digits.substr(0, before) + "." + digits.substr(before);
    } else {
      out += '.';
      out.append(static_cast<std::size_t>(-before), '0');
      out += digits;
    }
  } else {
    char e10[16];
    std::snprintf(e10, sizeof e10, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += digits.substr(0, 1);
    if (n > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += e10;
  }
  return out;
}

TEST(NumberText, MatchesTheExactExpansionForAnySingle) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::uint32_t> bits;
  int checked = 0;
  while (checked < 100000) {
    const float x = std::bit_cast<float>(bits(random));
    if (!std::isfinite(x) || x == 0) {
      continue;
    }
    ASSERT_EQ(valueText(x), referenceText(x)) << std::hexfloat << x;
    ++checked;
  }
}

TEST(NumberText, MatchesTheExactExpansionNearRoundingEdges) {
  // Values around every power of ten and near halves of the 7th digit, where carries and the
  // choice between the two notations happen.
  for (int p = -45; p <= 38; ++p) {
    for (const double m : {1.0, 9.9999995, 9.999999, 1.2345665, 5.0, 9.5}) {
      float x = static_cast<float>(m * std::pow(10.0, p));
      for (int step = 0; step < 8 && std::isfinite(x) && x > 0; ++step) {
        ASSERT_EQ(valueText(x), referenceText(x)) << std::hexfloat << x;
        x = std::nextafter(x, 0.0F);
      }
    }
  }
}

}  // namespace

}  // namespace kravo
