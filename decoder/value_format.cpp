#include "decoder/value_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pelix3 {
namespace {

// Above this magnitude value * 100 no longer has a fractional part to round;
// such values take the slow, exact printf path.
constexpr double kFastLimit = 1e13;

// Hundredths of value, exact halves away from zero. value * 100 is rounded to a
// double first; only when that product lands exactly on a half does the sign
// of the rounding error (recovered with fma) decide which way it goes.
int64_t RoundHundredths(double value) {
  const double scaled = value * 100.0;
  const double floor = std::floor(scaled);
  const double fraction = scaled - floor;  // exact below 2^52
  auto whole = static_cast<int64_t>(floor);
  if (fraction > 0.5) return whole + 1;
  if (fraction < 0.5) return whole;
  const double error = std::fma(value, 100.0, -scaled);
  if (error > 0) return whole + 1;
  if (error < 0) return whole;
  return value > 0 ? whole + 1 : whole;
}

}  // namespace

void AppendFixed2(std::string& out, double value, char decimalPoint) {
  if (!(std::fabs(value) < kFastLimit)) {
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", value);
    for (int i = 0; i < length; ++i) out.push_back(buffer[i] == '.' ? decimalPoint : buffer[i]);
    return;
  }
  const int64_t hundredths = RoundHundredths(value);
  uint64_t magnitude =
      hundredths < 0 ? static_cast<uint64_t>(-hundredths) : static_cast<uint64_t>(hundredths);
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = decimalPoint;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (hundredths < 0) *--p = '-';
  out.append(p, end);
}

std::string FormatFixed2(double value, char decimalPoint) {
  std::string text;
  AppendFixed2(text, value, decimalPoint);
  return text;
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
