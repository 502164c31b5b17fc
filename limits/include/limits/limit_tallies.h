#pragma once
// Per channel and level, the frames of an Open that reached it: the first,
// how many, and the worst value. For the Limits summary, pelix3-export
// --limits and the archive; one pass over the stored frames.
//
// Each frame is counted once, at the level LevelOf gives it. The worst value
// of a level is the value of its frame furthest beyond that level's bounds
// (of equally far ones, the first).

#include <array>
#include <cstdint>
#include <vector>

#include "decoder/frame_table.h"
#include "decoder/log_decoder.h"
#include "limits/limit_levels.h"
#include "limits/limits_file.h"

namespace pelix3 {

// The frames of one channel at one level.
struct LevelTally {
  int32_t firstFrame = 0;  // 0 when no frame reached the level
  int32_t frameCount = 0;
  double worstValue = 0.0;  // meaningful when frameCount > 0

  friend bool operator==(const LevelTally&, const LevelTally&) = default;
};

struct LimitTallies {
  // Indexed by channel, then [0] Yellow and [1] Red.
  std::array<std::array<LevelTally, 2>, kChannelCount> channels{};

  // The tally of channel at level (Yellow or Red).
  const LevelTally& Of(int channel, LimitLevel level) const {
    return channels[static_cast<size_t>(channel)][level == LimitLevel::Red ? 1 : 0];
  }
  // True when some frame of some channel reached Red.
  bool AnyRed() const;
};

// Counts frames one after another, however many: for frames beyond a frame
// table's capacity, as the archive holds them.
class LimitCounter {
 public:
  explicit LimitCounter(const LimitsFile& limits);
  ~LimitCounter();
  LimitCounter(const LimitCounter&) = delete;
  LimitCounter& operator=(const LimitCounter&) = delete;
  // Counts the next frame (numbered 1, 2, ... in the order given) and
  // returns the highest level any channel reaches in it.
  LimitLevel CountFrame(const FrameValues& values);
  // True when no channel has limits: no frame can reach a level.
  bool LimitsNothing() const { return runs_.empty(); }
  const LimitTallies& Tallies() const { return tallies_; }

 private:
  struct ChannelRun;
  std::vector<ChannelRun> runs_;
  LimitTallies tallies_;
  int32_t frame_ = 0;
};

// Counts frames 1..min(FrameCount, kFrameCapacity) of table under limits.
LimitTallies CountLimitLevels(const LimitsFile& limits, const FrameTable& table);

}  // namespace pelix3
