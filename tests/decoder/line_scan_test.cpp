#include "decoder/line_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "decoder/bit_conversions.h"

namespace pelix3 {
namespace {

// Random texts of every length around the 16-byte blocks, rich in spaces,
// against the plain definition: drop spaces, stop after limit characters.
TEST(GatherNonSpaces, MatchesDroppingSpacesAtEveryLengthAndLimit) {
  std::mt19937 rng(3);
  const std::string alphabet = "  0123456789abcdefABCDEF\r\t\x80\xff";
  for (int length = 0; length < 80; ++length) {
    for (int limit : {0, 1, 15, 16, 17, 28, 40, 278}) {
      std::string line;
      for (int i = 0; i < length; ++i) line.push_back(alphabet[rng() % alphabet.size()]);
      const size_t from = length > 3 ? rng() % 3 : 0;
      std::string expected;
      size_t stop = from;
      while (stop < line.size() && static_cast<int>(expected.size()) < limit) {
        if (line[stop] != ' ') expected.push_back(line[stop]);
        ++stop;
      }
      std::vector<char> out(static_cast<size_t>(limit) + 1, '#');
      int count = 0;
      const size_t reached = GatherNonSpaces(line, from, out.data(), count, limit);
      ASSERT_EQ(std::string(out.data(), static_cast<size_t>(count)), expected)
          << length << "/" << limit;
      ASSERT_EQ(out[static_cast<size_t>(limit)], '#') << "wrote past the limit";
      ASSERT_EQ(reached, stop) << length << "/" << limit;
    }
  }
}

TEST(PackHexDigits, MatchesTheDigitValuesOfEveryCharacter) {
  std::string digits;
  for (int c = 0; c < 256; ++c) digits.push_back(static_cast<char>(c));
  digits += "0123456789ABCDEFabcdef";
  for (int n : {0, 1, 15, 16, 17, 33, static_cast<int>(digits.size())}) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n + 1) / 2 + 1, 0xEE);
    PackHexDigits(digits.data(), n, bytes.data());
    for (int i = 0; i < n; ++i) {
      const int nibble = (i % 2 == 0) ? bytes[static_cast<size_t>(i / 2)] >> 4
                                      : bytes[static_cast<size_t>(i / 2)] & 0xF;
      ASSERT_EQ(nibble, HexDigitValue(std::string(1, digits[static_cast<size_t>(i)])))
          << "character " << i;
    }
    if (n % 2 == 1) {
      EXPECT_EQ(bytes[static_cast<size_t>(n / 2)] & 0xF, 0);
    }
    EXPECT_EQ(bytes[static_cast<size_t>(n + 1) / 2], 0xEE) << "wrote past the end";
  }
}

}  // namespace
}  // namespace pelix3
