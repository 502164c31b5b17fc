#pragma once
// What the History window colours passes by: per pass, how its frames stood
// under the window's limits file, folded from the archive's limit counts.
// Only passes that reached a level are kept, so a mission within its limits
// costs nothing and a decade of passes a few hundred kilobytes at most.

#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "archive/mission_archive.h"
#include "limits/limit_levels.h"

namespace pelix3 {

struct PassLevels {
  // The frames at each level, each frame counted once at its highest.
  int64_t redFrames = 0;
  int64_t yellowFrames = 0;
  // The channels that reached red in some frame, and those whose highest
  // level was yellow.
  std::bitset<kChannelCount> redChannels;
  std::bitset<kChannelCount> yellowChannels;

  // The highest level any frame of the pass reached.
  LimitLevel Highest() const;
  // The highest level channel reached in the pass.
  LimitLevel Of(int channel) const;
};

PassLevels LevelsOfPass(const PassLimitCounts& counts);

// By pass number; a pass that reached no level is absent.
using MissionPassLevels = std::unordered_map<int64_t, PassLevels>;

// The levels of pass in levels (null: none counted); null when it reached none.
const PassLevels* FindPassLevels(const MissionPassLevels* levels, int64_t pass);

}  // namespace pelix3
