#pragma once
// The level rules worked out once more, plainly, on the columns of a CSV
// file, and a limits file whose bounds come from those columns: what the
// counts of the limits library and of the archive are checked against.
//
// Every bound lies halfway between two hundredths, so a value and its
// rounded CSV text are on the same side of it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/channel_table.h"
#include "limits/limit_levels.h"
#include "limits/limits_file.h"

namespace pelix3 {

using Column = std::vector<double>;

// The CSV's value lines as one column of numbers per channel.
inline std::vector<Column> ColumnsOf(std::string_view csv) {
  std::vector<Column> columns(kChannelCount);
  size_t start = csv.find("\r\n") + 2;  // after the header
  while (start < csv.size()) {
    const size_t end = csv.find("\r\n", start);
    const std::string line(csv.substr(start, end - start));
    const char* field = line.c_str();
    for (Column& column : columns) {
      char* next = nullptr;
      column.push_back(std::strtod(field, &next));
      field = next + 1;  // past the ";"
    }
    start = end + 2;
  }
  return columns;
}

// The bound halfway between the hundredth at or below x and the next one
// away from zero, as a limits file writes it.
inline std::string HalfwayBound(double x) {
  const long long hundredths = static_cast<long long>(std::floor(x * 100));
  const long long magnitude = std::llabs(hundredths);
  const long long cents = magnitude % 100;
  return std::string(hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         (cents < 10 ? "0" : "") + std::to_string(cents) + "5";
}

// Bounds at the column's 3rd, 10th, 90th and 97th percentiles; some left out
// and some with "after", varying from channel to channel.
inline std::string LineFor(int channel, Column column) {
  std::sort(column.begin(), column.end());
  const auto at = [&](double share) {
    return HalfwayBound(
        column[static_cast<size_t>(share * static_cast<double>(column.size() - 1))]);
  };
  std::string line = std::to_string(channel) + " = ";
  line += (channel % 4 == 1 ? "-" : at(0.03)) + " ";
  line += (channel % 4 == 2 ? "-" : at(0.10)) + " ";
  line += (channel % 4 == 3 ? "-" : at(0.90)) + " ";
  line += (channel % 5 == 4 ? "-" : at(0.97));
  if (channel % 3 != 0) line += " after " + std::to_string(1 + channel % 3);
  return line + "\n";
}

// The rules once more, on a column of CSV values for one channel.
struct ReferenceTally {
  int32_t first = 0;
  int32_t count = 0;
  double worstDistance = -1.0;
};

struct ReferenceCount {
  std::vector<LimitLevel> levels;         // of frames 1, 2, ...
  std::array<ReferenceTally, 2> tallies;  // yellow, red
};

struct ReferenceBounds {
  double rl, yl, yh, rh;

  explicit ReferenceBounds(const ChannelLimits& limits)
      : rl(limits.redLow.value_or(-INFINITY)),
        yl(limits.yellowLow.value_or(rl)),
        yh(limits.yellowHigh.value_or(limits.redHigh.value_or(INFINITY))),
        rh(limits.redHigh.value_or(INFINITY)) {}

  // How far v lies beyond the bounds of level 1 (red) or 0 (yellow).
  double Distance(int level, double v) const {
    return level == 1 ? std::max(rl - v, v - rh) : std::max(yl - v, v - yh);
  }
};

inline ReferenceCount CountByTheRules(const ChannelLimits& limits, const Column& column) {
  const ReferenceBounds b(limits);
  ReferenceCount result;
  int32_t yellowRun = 0;
  int32_t redRun = 0;
  for (size_t i = 0; i < column.size(); ++i) {
    const double v = column[i];
    yellowRun = (v < b.yl || v > b.yh) ? yellowRun + 1 : 0;
    redRun = (v < b.rl || v > b.rh) ? redRun + 1 : 0;
    const int level = redRun >= limits.after ? 1 : yellowRun >= limits.after ? 0 : -1;
    result.levels.push_back(static_cast<LimitLevel>(level + 1));
    if (level < 0) continue;
    const double distance = b.Distance(level, v);
    ReferenceTally& tally = result.tallies[static_cast<size_t>(level)];
    if (tally.count++ == 0) tally.first = static_cast<int32_t>(i + 1);
    tally.worstDistance = std::max(tally.worstDistance, distance);
  }
  return result;
}

// A limits file of every channel, as LineFor writes them, for the columns.
inline std::string LimitsFileFor(const std::vector<Column>& columns) {
  std::string text;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    text += LineFor(channel, columns[static_cast<size_t>(channel)]);
  }
  return text;
}

}  // namespace pelix3
