#include "limits/limit_tallies.h"

#include <algorithm>
#include <vector>

#include "effective_bounds.h"

namespace pelix3 {

// One limited channel while the frames go by: its bounds and the runs of
// frames beyond them so far, which give the same levels as LevelOf without
// looking back.
struct LimitCounter::ChannelRun {
  size_t channel;
  EffectiveBounds bounds;
  int32_t after;
  int32_t yellowRun = 0;
  int32_t redRun = 0;
  // How far the worst value of each level so far lies beyond its bounds.
  std::array<double, 2> worstDistance{};
};

namespace {

void TallyFrame(LevelTally& tally, double& worstDistance, int32_t k, double value,
                double distance) {
  if (tally.frameCount++ == 0) {
    tally.firstFrame = k;
  } else if (distance <= worstDistance) {
    return;
  }
  tally.worstValue = value;
  worstDistance = distance;
}

}  // namespace

bool LimitTallies::AnyRed() const {
  return std::any_of(channels.begin(), channels.end(),
                     [](const auto& tallies) { return tallies[1].frameCount > 0; });
}

LimitCounter::LimitCounter(const LimitsFile& limits) {
  for (size_t channel = 0; channel < limits.channels.size(); ++channel) {
    if (const auto& channelLimits = limits.channels[channel]) {
      runs_.push_back({channel, EffectiveBounds(*channelLimits), channelLimits->after});
    }
  }
}

LimitCounter::~LimitCounter() = default;

LimitLevel LimitCounter::CountFrame(const FrameValues& values) {
  ++frame_;
  LimitLevel highest = LimitLevel::None;
  for (ChannelRun& run : runs_) {
    const double value = values[run.channel];
    const LimitLevel beyond = run.bounds.Beyond(value);
    run.redRun = beyond == LimitLevel::Red ? run.redRun + 1 : 0;
    run.yellowRun = beyond != LimitLevel::None ? run.yellowRun + 1 : 0;
    if (run.yellowRun < run.after) continue;  // no red run that long either
    const LimitLevel level = run.redRun >= run.after ? LimitLevel::Red : LimitLevel::Yellow;
    const size_t slot = level == LimitLevel::Red ? 1 : 0;
    TallyFrame(tallies_.channels[run.channel][slot], run.worstDistance[slot], frame_, value,
               run.bounds.Distance(level, value));
    highest = std::max(highest, level);
  }
  return highest;
}

LimitTallies CountLimitLevels(const LimitsFile& limits, const FrameTable& table) {
  LimitCounter counter(limits);
  const int32_t stored = std::min(table.FrameCount(), kFrameCapacity);
  for (int32_t k = 1; k <= stored && !counter.LimitsNothing(); ++k) {
    counter.CountFrame(table.Entry(k)->values);
  }
  return counter.Tallies();
}

}  // namespace pelix3
