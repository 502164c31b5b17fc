#include "decoder/line_scan.h"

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

// The shortcut packs exactly what gathering and packing the same characters
// gives, uses only those characters, and stops within maxBytes.
// PackEvenlySpacedPairs against gathering and packing the characters it used;
// returns how many bytes it packed.
int ExpectPackMatchesDefinition(const std::string& line, size_t from, int maxBytes) {
  std::vector<uint8_t> bytes(static_cast<size_t>(maxBytes) + 8, 0xEE);
  size_t at = from;
  const int packed = PackEvenlySpacedPairs(line, at, maxBytes, bytes.data());
  EXPECT_EQ(packed % 4, 0);
  EXPECT_LE(packed, maxBytes);
  EXPECT_LE(at, line.size());
  std::string used;
  for (size_t i = from; i < std::min(at, line.size()); ++i)
    if (line[i] != ' ') used.push_back(line[i]);
  EXPECT_EQ(used.size(), static_cast<size_t>(2 * packed)) << line;
  if (used.size() != static_cast<size_t>(2 * packed)) return packed;
  std::vector<uint8_t> expected(static_cast<size_t>(packed) + 1, 0);
  PackHexDigits(used.data(), 2 * packed, expected.data());
  for (int b = 0; b < packed; ++b)
    EXPECT_EQ(bytes[static_cast<size_t>(b)], expected[static_cast<size_t>(b)]) << line;
  EXPECT_EQ(bytes[static_cast<size_t>(packed)], 0xEE) << "wrote past what it packed";
  return packed;
}

// The shortcut packs exactly what gathering and packing the same characters
// gives, uses only those characters, and stops within maxBytes.
TEST(PackEvenlySpacedPairs, PacksWhatGatherAndPackWouldFromTheCharactersItUses) {
  std::mt19937 rng(6);
  int packedSomething = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const std::string line = EvenlySpacedLineWithBreaks(rng);
    const size_t from = std::min<size_t>(rng() % 4, line.size());
    const int maxBytes = trial % 3 == 0 ? 125 : static_cast<int>(rng() % 40);
    packedSomething += ExpectPackMatchesDefinition(line, from, maxBytes) > 0;
  }
#if defined(__x86_64__)
  if (__builtin_cpu_supports("ssse3")) {
    EXPECT_GT(packedSomething, 50);
  }
#endif
}

// Unbroken lines of every length up to a frame's, ending in nothing, a CR or
// spaces. A whole payload of 125 bytes leaves only its last byte to the
// general path: the last group of four is read back from the line's end.
TEST(PackEvenlySpacedPairs, LinesOfEveryLengthAndEnd) {
  std::string line = "A5";
  for (int pairs = 1; pairs <= 139; ++pairs, line += " 5A") {
    for (const std::string end : {"", "\r", " ", "  "}) {
      const int packed = ExpectPackMatchesDefinition(line + end, 0, 125);
#if defined(__x86_64__)
      if (pairs == 125 && __builtin_cpu_supports("ssse3")) {
        EXPECT_EQ(packed, 124) << "ending \"" << end << "\"";
      }
#else
      (void)packed;
#endif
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
