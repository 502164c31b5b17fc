#pragma once
// The decoding rules written out literally: normalise the line, build the
// BitString as text, cut each field as a substring and convert it with the
// text conversions. Slow on purpose; the fast decoder must agree with it bit
// for bit. Shared by the decoder tests and the decoder's fuzz target. The
// arithmetic (calibrations, the field magnitude) is written out here rather
// than borrowed from the decoder, so a change of its order shows.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/channel_table.h"
#include "tests/support/bit_conversions.h"

namespace pelix3::reference {

struct ReferenceFrame {
  bool isFrame = false;
  std::string label;
  std::array<double, kChannelCount> values{};
};

// Every space removed, letters a-z upper-cased, everything else kept.
inline std::string NormaliseLine(std::string_view line) {
  std::string normalised;
  for (char c : line) {
    if (c == ' ') continue;
    normalised.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c);
  }
  return normalised;
}

// The lines of a log: split at every line feed, empty lines kept; a text
// ending with a line feed has an empty last line, the empty text none.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The stored value for raw: products first, then the addition, in double
// precision.
inline double CalibrateRaw(const Calibration& calibration, int32_t raw) {
  const double x = raw;
  switch (calibration.kind) {
    case CalibrationKind::Linear: {
      const double product = calibration.scale * x;
      return product + calibration.offset;
    }
    case CalibrationKind::Scale:
      return calibration.scale * x;
    case CalibrationKind::Power: {
      const double power = std::pow(x, calibration.exponent);
      return calibration.scale * power;
    }
    default:
      return x;
  }
}

// Channel 110: the square of X plus the square of Y first, then the square
// of Z.
inline double Magnitude(double x, double y, double z) {
  const double xy = x * x + y * y;
  const double sum = xy + z * z;
  return std::sqrt(sum);
}

inline ReferenceFrame DecodeLine(std::string_view line) {
  const std::string normalised = NormaliseLine(line);
  std::string bitString;
  for (size_t p = 28; p < normalised.size(); ++p) {
    int16_t width = 4;
    bitString += ToBinaryText(HexDigitValue(std::string_view(&normalised[p], 1)), width);
  }
  ReferenceFrame frame;
  if (normalised.size() < 28 || normalised.substr(26, 2) != "F0") return frame;
  frame.isFrame = true;
  frame.label = normalised.substr(0, 5);
  for (int c = 0; c < kCutChannelCount; ++c) {
    const ChannelSpec& spec = kChannelTable[static_cast<size_t>(c)];
    const size_t first = static_cast<size_t>(spec.start - 1);
    const std::string field =
        first < bitString.size() ? bitString.substr(first, static_cast<size_t>(spec.width)) : "";
    const auto raw = spec.conversion == Conversion::S16  ? BitsToSigned16(field)
                     : spec.conversion == Conversion::S8 ? BitsToSigned8(field)
                                                         : BitsToUnsigned(field);
    frame.values[static_cast<size_t>(c)] = CalibrateRaw(spec.calibration, raw.value());
  }
  frame.values[110] = Magnitude(frame.values[100], frame.values[101], frame.values[102]);
  return frame;
}

}  // namespace pelix3::reference
