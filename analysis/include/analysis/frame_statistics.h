#pragma once
// Statistics of one channel over a run of frames, and which frames a view of
// an axis holds. Frame k is element k - 1 of a channel's values.

#include <cstdint>
#include <optional>
#include <span>

namespace pelix3 {

// A run of frames first..last (1-based, both counted).
struct FrameRun {
  int32_t first = 1;
  int32_t last = 0;
  int32_t Count() const { return last >= first ? last - first + 1 : 0; }
  bool operator==(const FrameRun&) const = default;
};

struct FrameStatistics {
  int32_t count = 0;
  double minimum = 0;
  int32_t minimumFrame = 0;  // the first frame holding the minimum
  double maximum = 0;
  int32_t maximumFrame = 0;  // the first frame holding the maximum
  double mean = 0;
  // Of the frames in the run themselves (divided by count, not count - 1):
  // the run is everything the operator looks at, not a sample of it.
  double standardDeviation = 0;
};

// The statistics of values over run, which is cut to the frames values holds;
// nothing for an empty run.
std::optional<FrameStatistics> StatisticsOf(std::span<const double> values, FrameRun run);

// The frames whose axis positions lie within [lower, upper]; positions[k - 1]
// is frame k's and they never decrease.
FrameRun FramesWithin(std::span<const double> positions, double lower, double upper);

}  // namespace pelix3
