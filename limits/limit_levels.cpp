/*
 * Gives the level one channel reaches in one stored frame, and the bound or distance a tooltip or
 * tally needs, all through EffectiveBounds, so a missing yellow bound acts as the red one. LevelOf
 * reads at most after frames back and keeps nothing between calls.
 */
#include "limits/limit_levels.h"

#include "effective_bounds.h"

namespace pelix3 {

LimitLevel LevelOf(const LimitsFile& limits, const FrameTable& table, int32_t k, int channel) {
  if (channel < 0 || channel >= kChannelCount) return LimitLevel::None;
  const auto index = static_cast<size_t>(channel);
  const int32_t stored = std::min(table.FrameCount(), kFrameCapacity);
  if (!limits.channels[index] || k < 1 || k > stored) return LimitLevel::None;
  const ChannelLimits& channelLimits = *limits.channels[index];
  // Returning here whenever k < after keeps j >= 1 in the loop below, so Entry is only asked for
  // frames 1..stored.
  if (k < channelLimits.after) return LimitLevel::None;  // too few frames for a run
  // The lowest level of the last N frames; the newest first, as it most
  // often ends the search.
  const EffectiveBounds bounds(channelLimits);
  // Starting at Red and taking the minimum gives Red only when every frame of the window is red.
  // With after 2, Red then Yellow gives Yellow.
  LimitLevel lowest = LimitLevel::Red;
  for (int32_t j = k; j > k - channelLimits.after && lowest != LimitLevel::None; --j) {
    lowest = std::min(lowest, bounds.Beyond(table.Entry(j)->values[index]));
  }
  return lowest;
}

FrameLevels LevelsOfFrame(const LimitsFile& limits, const FrameTable& table, int32_t k) {
  FrameLevels levels{};
  for (size_t channel = 0; channel < levels.size(); ++channel) {
    levels[channel] = LevelOf(limits, table, k, static_cast<int>(channel));
  }
  return levels;
}

std::optional<double> BoundBeyond(const ChannelLimits& limits, LimitLevel level, double value) {
  const EffectiveBounds bounds(limits);
  const bool red = level == LimitLevel::Red;
  const double low = red ? bounds.redLow : bounds.yellowLow;
  const double high = red ? bounds.redHigh : bounds.yellowHigh;
  // A NaN fails both tests and gets nullopt.
  if (value < low) return low;
  if (value > high) return high;
  return std::nullopt;
}

double DistanceBeyond(const ChannelLimits& limits, LimitLevel level, double value) {
  return EffectiveBounds(limits).Distance(level, value);
}

}  // namespace pelix3
