#pragma once
// What the whole mission reached under a limits file: per channel and level,
// over every pass, the first frame (pass and frame), the frames and the worst
// value, from the archive's limit counts. Each pass counts as its own Open:
// "after N" runs do not reach from one pass into the next.

#include <array>
#include <cstdint>

#include "archive/mission_archive.h"

namespace pelix3 {

struct MissionLevelTally {
  int64_t firstPass = 0;    // the first pass in time order that reached the level; 0 for none
  int32_t firstFrame = 0;   // its first frame at the level, from 1 within the pass
  int64_t frameCount = 0;   // over all passes
  double worstValue = 0.0;  // furthest beyond the level's bounds (of equally far, the earlier)
};

struct MissionLimitTallies {
  // Indexed by channel, then [0] Yellow and [1] Red, as LimitTallies.
  std::array<std::array<MissionLevelTally, 2>, kChannelCount> channels{};

  const MissionLevelTally& Of(int channel, LimitLevel level) const {
    return channels[static_cast<size_t>(channel)][level == LimitLevel::Red ? 1 : 0];
  }
  // True when some frame of some pass reached Red.
  bool AnyRed() const;
};

// Folds the counts of every pass of archive under limits, in time order
// (ForEachPassLimitCounts: stored counts where they are up to date).
MissionLimitTallies CountMissionLimits(MissionArchive& archive, const LimitsFile& limits);

}  // namespace pelix3
