#pragma once
// The fixed definition of the 111 telemetry channels: where each field lies in
// a frame's bits, how it becomes an integer, how that integer is calibrated
// and how the value is shown.

#include <array>
#include <cstdint>
#include <string_view>

namespace pelix3 {

inline constexpr int kChannelCount = 111;
// Channels 0..109 are cut from the frame; 110 is computed from 100..102.
inline constexpr int kCutChannelCount = 110;
inline constexpr int kMagnitudeChannel = 110;
// Bits 1..kFrameBitsUsed of a frame's bit string carry the 110 fields.
inline constexpr int kFrameBitsUsed = 997;

// How a field's bits become the raw integer: U reads them as a whole number
// (a set 32nd bit giving a negative one); S16 and S8 then subtract 65535 or
// 255 from a number of at least 32768 or 127 (not two's complement).
enum class Conversion { U, S8, S16, None };

enum class DisplayFormat { Boolean, Fixed2, Hex, Integer };

// The calibration formula, evaluated in double precision in exactly this
// order: Linear = scale * raw + offset (scale carries the formula's sign),
// Scale = scale * raw, Power = scale * pow(raw, exponent).
enum class CalibrationKind { Raw, Linear, Scale, Power, Magnitude };

struct Calibration {
  CalibrationKind kind = CalibrationKind::Raw;
  double scale = 0.0;
  double offset = 0.0;
  double exponent = 0.0;
};

struct ChannelSpec {
  std::string_view caption;
  std::string_view unit;  // may be empty
  int start;              // first bit position, counted from 1; 0 for channel 110
  int width;              // bits; 0 for channel 110
  Conversion conversion;
  Calibration calibration;
  DisplayFormat display;
};

extern const std::array<ChannelSpec, kChannelCount> kChannelTable;

using ChannelCaptions = std::array<std::string_view, kChannelCount>;

// The captions of kChannelTable in channel order, as the window's option
// buttons show them at start-up.
ChannelCaptions ChannelTableCaptions();

// The stored value of a cut channel for its raw integer.
double Calibrate(const Calibration& calibration, int32_t raw);

// Channel 110: the field magnitude from the stored values of 100, 101 and 102,
// squares added in that order.
double FieldMagnitude(double x, double y, double z);

}  // namespace pelix3
