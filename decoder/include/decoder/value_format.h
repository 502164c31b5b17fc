#pragma once
// Text renderings of channel values, shared by the window, the CSV file and
// the report. The decimal separator is a parameter: callers take it from the
// user's regional settings.

#include <optional>
#include <string>

#include "decoder/channel_table.h"

namespace pelix3 {

// The "0.00" picture: rounded to hundredths (an exact half away from zero), at
// least one digit before the separator, no grouping, '-' for every negative
// value, also one that rounds to zero (-0.004 is "-0.00"); zero and the
// negative zero -0.0 are "0.00".
std::string FormatFixed2(double value, char decimalPoint);

// Room that WriteFixed2 may need: the largest double has 309 digits.
inline constexpr size_t kFixed2MaxLength = 320;
// The same text written to out, which has room for kFixed2MaxLength
// characters; returns the end of what was written. The CSV writer's hot path.
char* WriteFixed2(char* out, double value, char decimalPoint);

// Rounded to the nearest 32-bit integer, halves to even; nullopt outside the
// signed 32-bit range (and for NaN).
std::optional<int32_t> RoundToInt32(double value);

// The text a value field shows for value in the given format; nullopt when an
// Integer or Hex value does not fit in 32 bits (the field then keeps its text).
std::optional<std::string> RenderValue(double value, DisplayFormat format, char decimalPoint);

}  // namespace pelix3
