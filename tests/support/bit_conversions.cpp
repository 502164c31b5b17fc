/*
 * Converts hexadecimal and binary text to 32-bit integers and back, step by step. BitsToUnsigned
 * builds on PowerOfTwo and both signed readings on BitsToUnsigned, so a bad character or a '1' too
 * far left gives nullopt throughout.
 */
#include "tests/support/bit_conversions.h"

#include <algorithm>
#include <array>

#include "files/ascii.h"

namespace pelix3 {
namespace {

// Entry 31 is the top bit's pattern, as 2^31 does not fit an int32_t.
constexpr std::array<int32_t, 32> kPowerTable = [] {
  std::array<int32_t, 32> table{};
  table[0] = 1;
  for (size_t i = 1; i <= 30; ++i) table[i] = 2 * table[i - 1];
  table[31] = INT32_MIN;
  return table;
}();

}  // namespace

int32_t HexDigitValue(std::string_view text) {
  if (text.size() >= 2) {
    const char a = AsciiUpper(text[0]);
    const char b = AsciiUpper(text[1]);
    if ((a == '0' && b == 'X') || (a == '&' && b == 'H')) text.remove_prefix(2);
  }
  uint32_t value = 0;
  for (const char c : text) {
    const int d = HexDigitOf(c);
    // Reading stops at the first character HexDigitOf rejects, so "0x1G" gives 1.
    if (d < 0) break;
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(value);
}

std::string ToBinaryText(int32_t value, int16_t& width) {
  // Widths beyond 62 bits are never reached by a 32-bit value; the bound only
  // keeps the shift below defined.
  while (width < 62 &&
         static_cast<int64_t>(value) > (int64_t{1} << std::max<int16_t>(width, 0)) - 1) {
    // With width 4 and value 20: 20 > 15 widens to 12, then 20 <= 4095 stops. Negative values keep
    // the width passed.
    width = static_cast<int16_t>(width + 8);
  }
  std::string text;
  if (width <= 0) return text;
  text.reserve(static_cast<size_t>(width));
  const int64_t wide = value;
  for (int bit = width - 1; bit >= 0; --bit) {
    // Shifts of 63 or more are undefined, so such bits repeat the sign.
    const int64_t set = bit >= 63 ? (wide < 0) : ((wide >> bit) & 1);
    text.push_back(set ? '1' : '0');
  }
  return text;
}

std::optional<int32_t> PowerOfTwo(int32_t index) {
  if (index < 0 || index > 31) return std::nullopt;
  return kPowerTable[static_cast<size_t>(index)];
}

std::optional<int32_t> BitsToUnsigned(std::string_view bits) {
  int32_t result = 0;
  int64_t i = 0;
  for (auto it = bits.rbegin(); it != bits.rend(); ++it, ++i) {
    if (*it == '0') continue;
    if (*it != '1') return std::nullopt;
    const auto power = PowerOfTwo(i > 31 ? -1 : static_cast<int32_t>(i));
    if (!power) return std::nullopt;
    result |= *power;
  }
  return result;
}

std::optional<int32_t> BitsToSigned16(std::string_view bits) {
  const auto u = BitsToUnsigned(bits);
  if (!u) return std::nullopt;
  // For example u = 40000 gives -25535.
  return *u >= 32768 ? *u - 65535 : *u;
}

std::optional<int32_t> BitsToSigned8(std::string_view bits) {
  const auto u = BitsToUnsigned(bits);
  if (!u) return std::nullopt;
  return *u >= 127 ? *u - 255 : *u;
}

}  // namespace pelix3
