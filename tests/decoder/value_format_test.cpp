#include "decoder/value_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace pelix3 {
namespace {

TEST(FormatFixed2, RoundsToHundredthsWithTheGivenSeparator) {
  const struct {
    double value;
    char point;
    const char* expected;
  } cases[] = {
      {2, '.', "2.00"},
      {3.146, '.', "3.15"},
      {-1.5, '.', "-1.50"},
      {12.348, '.', "12.35"},
      {0.004, '.', "0.00"},
      {-0.004, '.', "-0.00"},
      {-1e-300, ',', "-0,00"},
      {0.0, '.', "0.00"},
      {-0.0, '.', "0.00"},
      {5, '.', "5.00"},
      {0.125, '.', "0.13"},
      {-0.125, '.', "-0.13"},
      {3.14, ',', "3,14"},
      {-4428.10071, ',', "-4428,10"},
      {4294967295.0, '.', "4294967295.00"},
      {0.995, '.', "0.99"},
      {1e15, '.', "1000000000000000.00"},
      {-2147483648.0, '.', "-2147483648.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed2(c.value, c.point), c.expected) << c.value;
}

TEST(FormatFixed2, AgreesWithCorrectlyRoundedPrintfAwayFromExactHalves) {
  // printf rounds the exact binary value; only exact halves (k + 0.5 hundredths
  // representable in binary) may differ, and those go away from zero here.
  // Magnitudes spread evenly over every digit count the fast path handles,
  // and a little beyond it.
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> exponent(-4.0, 15.0);
  for (int i = 0; i < 300000; ++i) {
    const double magnitude =
        i % 2 == 0 ? std::pow(10.0, exponent(rng)) : std::floor(std::pow(10.0, exponent(rng)));
    const double value = rng() % 2 == 0 ? magnitude : -magnitude;
    const double scaled = value * 100.0;
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5 && std::fma(value, 100.0, -scaled) == 0)
      continue;  // an exact half: the test below covers those
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.2f", value);
    // printf writes the negative zero -0.0 as "-0.00"; it is zero here.
    ASSERT_EQ(FormatFixed2(value, '.'), value == 0 ? "0.00" : std::string(expected)) << value;
  }
}

TEST(FormatFixed2, ProductsThatLandOnAHalfFollowTheTrueValue) {
  // value * 100 rounds to exactly k + 0.5 for many values that are not
  // halves themselves; the true value decides, as printf's exact rounding
  // does. Exact binary halves go away from zero.
  int landed = 0;
  for (int k = 0; k < 200000; ++k) {
    for (const double sign : {1.0, -1.0}) {
      const double value = sign * (k + 0.5) / 100.0;
      if (value * 100.0 != sign * (k + 0.5)) continue;
      ++landed;
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.2f", value);
      std::string want = expected;
      if (std::fma(value, 100.0, -value * 100.0) == 0) {  // an exact half
        const long hundredths = static_cast<long>(k) + 1;
        std::snprintf(expected, sizeof expected, "%s%ld.%02ld", sign < 0 ? "-" : "",
                      hundredths / 100, hundredths % 100);
        want = expected;
      }
      ASSERT_EQ(FormatFixed2(value, '.'), want) << value;
    }
  }
  EXPECT_GT(landed, 1000);
}

TEST(RenderValue, AllFourFormats) {
  const struct {
    double value;
    DisplayFormat format;
    const char* expected;
  } cases[] = {
      {26, DisplayFormat::Hex, "1A"},
      {255, DisplayFormat::Hex, "FF"},
      {0, DisplayFormat::Hex, "0"},
      {65535, DisplayFormat::Hex, "FFFF"},
      {-1, DisplayFormat::Hex, "FFFFFFFF"},
      {3.5, DisplayFormat::Integer, "4"},
      {2.5, DisplayFormat::Integer, "2"},
      {-2.5, DisplayFormat::Integer, "-2"},
      {-0.5, DisplayFormat::Integer, "0"},
      {0.5, DisplayFormat::Integer, "0"},
      {1.5, DisplayFormat::Integer, "2"},
      {-2147483648.0, DisplayFormat::Integer, "-2147483648"},
      {2147483647.4, DisplayFormat::Integer, "2147483647"},
      {0, DisplayFormat::Boolean, "False"},
      {0.25, DisplayFormat::Boolean, "True"},
      {-1, DisplayFormat::Boolean, "True"},
      {12.348, DisplayFormat::Fixed2, "12.35"},
      {-0.54312 * 1023 + 555.61, DisplayFormat::Fixed2, "-0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(RenderValue(c.value, c.format, '.'), c.expected) << c.value;
}

TEST(RenderValue, OutOfRangeIntegersGiveNoText) {
  for (double value : {2147483647.5, -2147483649.0, 4294967295.0, 1e300}) {
    EXPECT_EQ(RenderValue(value, DisplayFormat::Integer, '.'), std::nullopt) << value;
    EXPECT_EQ(RenderValue(value, DisplayFormat::Hex, '.'), std::nullopt) << value;
  }
  EXPECT_EQ(RenderValue(2147483646.5, DisplayFormat::Integer, '.'), "2147483646");
}

}  // namespace
}  // namespace pelix3
