/*
 * Reduces a pass's limit counts to what the pass list shows: the frames at each level and, for
 * each channel, the highest level it reached. FindPassLevels looks a pass up in a mission-wide
 * map, and yields null when the map or the pass is missing.
 */
#include "ui/pass_levels.h"

namespace pelix3 {

LimitLevel PassLevels::Highest() const {
  // Red outranks yellow, and a pass with neither is None.
  return redFrames > 0 ? LimitLevel::Red : yellowFrames > 0 ? LimitLevel::Yellow : LimitLevel::None;
}

LimitLevel PassLevels::Of(int channel) const {
  const auto i = static_cast<size_t>(channel);
  return redChannels[i]      ? LimitLevel::Red
         : yellowChannels[i] ? LimitLevel::Yellow
                             : LimitLevel::None;
}

PassLevels LevelsOfPass(const PassLimitCounts& counts) {
  PassLevels levels;
  levels.redFrames = counts.redFrames;
  levels.yellowFrames = counts.yellowFrames;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const auto i = static_cast<size_t>(channel);
    // A channel with frames at both levels is marked red only, so the two sets never overlap and
    // Of reports one level.
    levels.redChannels[i] = counts.tallies.Of(channel, LimitLevel::Red).frameCount > 0;
    levels.yellowChannels[i] =
        !levels.redChannels[i] && counts.tallies.Of(channel, LimitLevel::Yellow).frameCount > 0;
  }
  return levels;
}

const PassLevels* FindPassLevels(const MissionPassLevels* levels, int64_t pass) {
  if (levels == nullptr) return nullptr;
  const auto found = levels->find(pass);
  return found == levels->end() ? nullptr : &found->second;
}

}  // namespace pelix3
