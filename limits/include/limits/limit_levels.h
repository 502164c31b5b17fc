#pragma once
// The level a channel's value reaches in one frame under a limits file.
//
// Rules:
// - A value is beyond a bound when it is strictly above a high bound or
//   strictly below a low one; a value equal to a bound is not beyond it. The
//   stored double is compared, not its rounded text.
// - A missing yellow bound is taken to be the red bound of its side, so a
//   value beyond a red bound is always beyond the yellow bound as well.
// - With "after N" a frame is red when it and the N-1 frames before it are
//   all beyond a red bound, and yellow when it and the N-1 frames before it
//   are all beyond a yellow bound (red frames among them count); the first
//   N-1 frames of an Open reach no level.
// - A frame takes the highest level it reaches.
//
// The window asks for the frame on screen only: a frame is worked out from
// its own values and, with "after N", at most N-1 frames before it, so
// nothing is computed or held per Open.

#include <array>
#include <cstdint>
#include <optional>

#include "decoder/frame_table.h"
#include "limits/limits_file.h"

namespace pelix3 {

enum class LimitLevel : uint8_t { None = 0, Yellow = 1, Red = 2 };

// The level of channel in frame k of table; None for a channel without
// limits and for a frame outside 1..min(FrameCount, kFrameCapacity).
LimitLevel LevelOf(const LimitsFile& limits, const FrameTable& table, int32_t k, int channel);

using FrameLevels = std::array<LimitLevel, kChannelCount>;

// LevelOf for all channels of frame k.
FrameLevels LevelsOfFrame(const LimitsFile& limits, const FrameTable& table, int32_t k);

// The bound of level (Yellow or Red) that value lies beyond, for a field's
// tooltip: the low one for a value below it, the high one for a value above
// it, a missing yellow bound read as the red one; nullopt when value is
// beyond neither.
std::optional<double> BoundBeyond(const ChannelLimits& limits, LimitLevel level, double value);

// How far value lies beyond the bounds of level (Yellow or Red), by which
// the worst value of a level is chosen; negative when it lies within them.
double DistanceBeyond(const ChannelLimits& limits, LimitLevel level, double value);

}  // namespace pelix3
