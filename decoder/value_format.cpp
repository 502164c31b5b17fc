#include "decoder/value_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pelix3 {
namespace {

// Above this magnitude value * 100 no longer has a fractional part to round;
// such values take the slow, exact printf path.
constexpr double kFastLimit = 1e13;

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Hundredths of value, exact halves away from zero. value * 100 is rounded to a
// double first; only when that product lands exactly on a half does the sign
// of the rounding error (recovered with fma) decide which way it goes.
// Values arrive in no order, so the common path compares without branching.
int64_t RoundHundredths(double value) {
  const double scaled = value * 100.0;
  const auto truncated = static_cast<int64_t>(scaled);              // exact: |scaled| < 2^63
  const double fraction = scaled - static_cast<double>(truncated);  // exact, in (-1, 1)
  if (std::fabs(fraction) == 0.5) [[unlikely]] {
    const double error = std::fma(value, 100.0, -scaled);
    const bool awayFromZero = error == 0 || (error > 0) == (fraction > 0);
    return truncated + (awayFromZero ? (fraction > 0 ? 1 : -1) : 0);
  }
  return truncated + static_cast<int64_t>(fraction > 0.5) - static_cast<int64_t>(fraction < -0.5);
}

// Huge values and non-numbers, which decoding never produces.
char* WriteFixed2Slowly(char* out, double value, char decimalPoint) {
  if (std::isnan(value)) return std::copy_n("NaN", 3, out);
  if (std::isinf(value)) {
    return value > 0 ? std::copy_n("Infinity", 8, out) : std::copy_n("-Infinity", 9, out);
  }
  const int length = std::snprintf(out, kFixed2MaxLength, "%.2f", value);
  // printf writes the C locale's point, or the process locale's: either way
  // the one character that is neither digit nor sign.
  for (int i = 0; i < length; ++i) {
    if (out[i] != '-' && (out[i] < '0' || out[i] > '9')) out[i] = decimalPoint;
  }
  return out + length;
}

// The digits of magnitude written backwards, two at a time, ending at end.
template <typename Unsigned>
char* WriteDigitsBackwards(char* end, Unsigned magnitude) {
  char* p = end;
  while (magnitude >= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * static_cast<size_t>(magnitude % 100)], 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * static_cast<size_t>(magnitude)], 2);
  } else {
    *--p = static_cast<char>('0' + magnitude);
  }
  return p;
}

}  // namespace

char* WriteFixed2(char* out, double value, char decimalPoint) {
  if (!(std::fabs(value) < kFastLimit)) return WriteFixed2Slowly(out, value, decimalPoint);
  const int64_t hundredths = RoundHundredths(value);
  const auto magnitude = static_cast<uint64_t>(hundredths < 0 ? -hundredths : hundredths);
  // The text is built backwards in the first half of a scratch buffer; a
  // fixed-size copy of its tail then avoids a variable-length memcpy call.
  constexpr size_t kTextRoom = 24;
  char buffer[2 * kTextRoom];
  char* const end = buffer + kTextRoom;
  char* p = end - 2;
  std::memcpy(p, &kDigitPairs[2 * (magnitude % 100)], 2);
  *--p = decimalPoint;
  p = magnitude / 100 <= UINT32_MAX
          ? WriteDigitsBackwards(p, static_cast<uint32_t>(magnitude / 100))
          : WriteDigitsBackwards(p, magnitude / 100);
  // A negative value that rounds to zero is still negative ("-0.00"); the
  // negative zero -0.0 is zero and is not.
  if (value < 0) *--p = '-';
  std::memcpy(out, p, kTextRoom);
  return out + (end - p);
}

std::string FormatFixed2(double value, char decimalPoint) {
  char buffer[kFixed2MaxLength];
  return std::string(buffer, WriteFixed2(buffer, value, decimalPoint));
}

std::optional<int32_t> RoundToInt32(double value) {
  const double rounded = std::nearbyint(value);  // default mode: halves to even
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

std::optional<std::string> RenderValue(double value, DisplayFormat format, char decimalPoint) {
  switch (format) {
    case DisplayFormat::Boolean:
      return std::string(value != 0.0 ? "True" : "False");
    case DisplayFormat::Fixed2:
      return FormatFixed2(value, decimalPoint);
    case DisplayFormat::Hex:
    case DisplayFormat::Integer: {
      const auto whole = RoundToInt32(value);
      if (!whole) return std::nullopt;
      char buffer[16];
      const auto result =
          format == DisplayFormat::Hex
              ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint32_t>(*whole), 16)
              : std::to_chars(buffer, buffer + sizeof buffer, *whole);
      std::string text(buffer, result.ptr);
      if (format == DisplayFormat::Hex) {
        for (char& c : text) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
      }
      return text;
    }
  }
  return std::nullopt;
}

}  // namespace pelix3
