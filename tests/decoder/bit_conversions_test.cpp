/*
 * Pins the bit and hex helpers used in decoding: hex text to a 32-bit value, a value to binary
 * text, powers of two, and binary text to unsigned and signed numbers.
 */
#include "tests/support/bit_conversions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelix3 {
namespace {

TEST(HexDigitValue, ReadsDigitsAndGivesZeroForAnythingElse) {
  // Parsing stops at the first character that is no hex digit ('3G7' gives 3), and a '0x' or '&H'
  // prefix is skipped. The sum wraps at 32 bits, so eight F's give -1 and a ninth digit pushes
  // every set bit out.
  const struct {
    std::string text;
    int32_t expected;
  } cases[] = {
      {"7", 7},   {"C", 12}, {"c", 12},        {"F", 15},  {"G", 0},         {"-", 0},
      {"\t", 0},  {"\r", 0}, {"", 0},          {"1A", 26}, {"0x1f", 31},     {"&HFF", 255},
      {"3G7", 3}, {"&H", 0}, {"FFFFFFFF", -1}, {"zz", 0},  {"100000000", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HexDigitValue(c.text), c.expected) << c.text;
}

TEST(ToBinaryText, WritesWidthBitsMostSignificantFirstAndWidensBy8) {
  // When the value needs more than width bits, width grows by 8 until it fits: 5000 needs 13 bits,
  // so 4 becomes 12 and then 20.
  const struct {
    int32_t value;
    int16_t width;
    std::string expected;
    int16_t widthAfter;
  } cases[] = {
      {0, 4, "0000", 4},  {9, 4, "1001", 4},           {10, 4, "1010", 4},
      {15, 4, "1111", 4}, {16, 4, "000000010000", 12}, {5000, 4, "00000001001110001000", 20},
  };
  for (const auto& c : cases) {
    int16_t width = c.width;
    EXPECT_EQ(ToBinaryText(c.value, width), c.expected) << c.value;
    EXPECT_EQ(width, c.widthAfter) << c.value;
  }
}

TEST(PowerOfTwo, CoversAllThirtyTwoBitsAndRejectsTheRest) {
  EXPECT_EQ(PowerOfTwo(0), 1);
  EXPECT_EQ(PowerOfTwo(1), 2);
  EXPECT_EQ(PowerOfTwo(30), 1073741824);
  // Bit 31 comes back as the int32_t sign bit.
  EXPECT_EQ(PowerOfTwo(31), INT32_MIN);
  EXPECT_EQ(PowerOfTwo(32), std::nullopt);
  EXPECT_EQ(PowerOfTwo(-1), std::nullopt);
}

TEST(BitsToUnsigned, ReadsLastCharacterAsLeastSignificant) {
  const struct {
    std::string bits;
    std::optional<int32_t> expected;
  } cases[] = {
      {"", 0},
      {"1", 1},
      {"0110", 6},
      {std::string("1").append(31, '0'), INT32_MIN},
      {std::string(32, '1'), -1},
      {std::string(40, '0') + "101", 5},                 // zeros beyond bit 31 change nothing
      {std::string("1").append(32, '0'), std::nullopt},  // a '1' at bit 32 fails
      {"2", std::nullopt},
      {"10 1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BitsToUnsigned(c.bits), c.expected) << c.bits;
}

// Writes the low width bits of value, most significant first.
std::string Bits(uint32_t value, int width) {
  std::string text;
  for (int bit = width - 1; bit >= 0; --bit) text.push_back((value >> bit) & 1 ? '1' : '0');
  return text;
}

TEST(BitsToSigned16, UsesThreshold32768AndSubtracts65535) {
  // Fields above 32767 have 65535 subtracted: 32768 gives -32767 and 65535 gives 0.
  const struct {
    uint32_t field;
    int32_t expected;
  } cases[] = {{0, 0}, {1, 1}, {32767, 32767}, {32768, -32767}, {65534, -1}, {65535, 0}};
  for (const auto& c : cases) EXPECT_EQ(BitsToSigned16(Bits(c.field, 16)), c.expected) << c.field;
  EXPECT_EQ(BitsToSigned16("x"), std::nullopt);
}

TEST(BitsToSigned8, UsesThreshold127AndSubtracts255) {
  // The whole field is compared, not only its low 8 bits: a 10-bit 1023 gives 1023 - 255 = 768.
  const struct {
    uint32_t field;
    int width;
    int32_t expected;
  } cases[] = {{126, 8, 126},   {127, 8, -128},  {128, 8, -127}, {255, 8, 0},
               {127, 10, -128}, {1023, 10, 768}, {0, 8, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(BitsToSigned8(Bits(c.field, c.width)), c.expected) << c.field;
  EXPECT_EQ(BitsToSigned8(std::string("1").append(32, '0')), std::nullopt);
}

}  // namespace
}  // namespace pelix3
