#include "line_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/bit_conversions.h"

namespace pelix3 {
namespace {

// GatherNonSpaces against the plain definition: drop spaces, stop after limit
// characters; and it must not write past limit.
void ExpectGatherMatchesDefinition(const std::string& line, size_t from, int limit) {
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
      << line.size() << "/" << limit;
  ASSERT_EQ(out[static_cast<size_t>(limit)], '#') << "wrote past the limit";
  ASSERT_EQ(reached, stop) << line.size() << "/" << limit;
}

// Random texts of every length around the 16-byte blocks, rich in spaces.
TEST(GatherNonSpaces, MatchesDroppingSpacesAtEveryLengthAndLimit) {
  std::mt19937 rng(3);
  const std::string alphabet = "  0123456789abcdefABCDEF\r\t\x80\xff";
  for (int length = 0; length < 80; ++length) {
    for (int limit : {0, 1, 15, 16, 17, 28, 40, 278}) {
      std::string line;
      for (int i = 0; i < length; ++i) line.push_back(alphabet[rng() % alphabet.size()]);
      const size_t from = length > 3 ? rng() % 3 : 0;
      ExpectGatherMatchesDefinition(line, from, limit);
    }
  }
}

// A line of hex bytes "HH HH ..." that keeps that layout for a while and then
// breaks it: a double space, a lone digit, a tab, a byte run together.
std::string EvenlySpacedLineWithBreaks(std::mt19937& rng) {
  std::string line;
  const int pairs = static_cast<int>(rng() % 140);
  for (int p = 0; p < pairs; ++p) {
    line += "0123456789ABCDEF"[rng() % 16];
    line += "0123456789abcdeG"[rng() % 16];
    switch (rng() % 24) {
      case 0:
        line += "  ";
        break;
      case 1:
        line += " 7 ";
        break;
      case 2:
        line += "\t";
        break;
      case 3:
        break;  // run together with the next byte
      default:
        line += ' ';
    }
  }
  return line;
}

// Evenly spaced bytes take a faster step in the gather too.
TEST(GatherNonSpaces, EvenlySpacedRunsWithBreaksMatchTheDefinition) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 400; ++trial) {
    const std::string line = EvenlySpacedLineWithBreaks(rng);
    for (int limit : {28, 100, 278}) ExpectGatherMatchesDefinition(line, rng() % 3, limit);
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
