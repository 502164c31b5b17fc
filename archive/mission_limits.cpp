/*
 * Folds every pass's per-channel yellow and red limit tallies into mission-wide totals, and tells
 * whether any channel reached red at all. Each channel's pair of totals holds yellow at index 0
 * and red at index 1. Passes arrive in ForEachPassLimitCounts order, by first time and then pass
 * number.
 */
#include "archive/mission_limits.h"

#include <algorithm>

namespace pelix3 {

bool MissionLimitTallies::AnyRed() const {
  return std::any_of(channels.begin(), channels.end(),
                     [](const auto& tallies) { return tallies[1].frameCount > 0; });
}

MissionLimitTallies CountMissionLimits(MissionArchive& archive, const LimitsFile& limits) {
  MissionLimitTallies mission;
  archive.ForEachPassLimitCounts(limits, [&](const PassLimitCounts& pass) {
    for (size_t channel = 0; channel < mission.channels.size(); ++channel) {
      for (const LimitLevel level : {LimitLevel::Yellow, LimitLevel::Red}) {
        const LevelTally& tally = pass.tallies.Of(static_cast<int>(channel), level);
        if (tally.frameCount == 0) continue;
        MissionLevelTally& total = mission.channels[channel][level == LimitLevel::Red ? 1 : 0];
        const ChannelLimits& channelLimits = *limits.channels[channel];
        // The first pass with frames at this level sets the first pass, first frame and worst
        // value. Later passes only replace the worst value when DistanceBeyond puts theirs further
        // past the limit.
        if (total.frameCount == 0) {
          total.firstPass = pass.pass;
          total.firstFrame = tally.firstFrame;
          total.worstValue = tally.worstValue;
        } else if (DistanceBeyond(channelLimits, level, tally.worstValue) >
                   DistanceBeyond(channelLimits, level, total.worstValue)) {
          total.worstValue = tally.worstValue;
        }
        // Frame counts add up across passes whichever branch ran.
        total.frameCount += tally.frameCount;
      }
    }
  });
  return mission;
}

}  // namespace pelix3
