#include "analysis/frame_statistics.h"

#include <algorithm>
#include <cmath>

namespace pelix3 {

std::optional<FrameStatistics> StatisticsOf(std::span<const double> values, FrameRun run) {
  run.first = std::max(run.first, 1);
  run.last = std::min(run.last, static_cast<int32_t>(values.size()));
  if (run.Count() == 0) return std::nullopt;
  const std::span<const double> frames =
      values.subspan(static_cast<size_t>(run.first - 1), static_cast<size_t>(run.Count()));

  FrameStatistics statistics;
  statistics.count = run.Count();
  const auto [low, high] = std::minmax_element(frames.begin(), frames.end());
  statistics.minimum = *low;
  statistics.minimumFrame = run.first + static_cast<int32_t>(low - frames.begin());
  statistics.maximum = *high;
  // minmax_element finds the last of equal maxima; the first is named.
  const auto firstHigh = std::find(frames.begin(), frames.end(), *high);
  statistics.maximumFrame = run.first + static_cast<int32_t>(firstHigh - frames.begin());

  // Two passes: the squares are summed around the mean, which keeps the
  // deviation exact for values far from zero (a time stamp, a raw counter).
  double sum = 0;
  for (const double value : frames) sum += value;
  statistics.mean = sum / statistics.count;
  double squares = 0;
  for (const double value : frames) {
    const double deviation = value - statistics.mean;
    squares += deviation * deviation;
  }
  statistics.standardDeviation = std::sqrt(squares / statistics.count);
  return statistics;
}

FrameRun FramesWithin(std::span<const double> positions, double lower, double upper) {
  const auto first = std::lower_bound(positions.begin(), positions.end(), lower);
  const auto end = std::upper_bound(first, positions.end(), upper);
  return {static_cast<int32_t>(first - positions.begin()) + 1,
          static_cast<int32_t>(end - positions.begin())};
}

}  // namespace pelix3
