#pragma once
// One channel's bounds as the level rules compare them: every missing bound
// filled in, a yellow one by the red bound of its side (so a value beyond a
// red bound is always beyond the yellow one too), a red one by infinity.

#include <algorithm>
#include <limits>

#include "limits/limit_levels.h"
#include "limits/limits_file.h"

namespace pelix3 {

struct EffectiveBounds {
  double redLow;
  double yellowLow;
  double yellowHigh;
  double redHigh;

  explicit EffectiveBounds(const ChannelLimits& limits)
      : redLow(limits.redLow.value_or(-std::numeric_limits<double>::infinity())),
        yellowLow(limits.yellowLow.value_or(redLow)),
        yellowHigh(limits.yellowHigh.value_or(
            limits.redHigh.value_or(std::numeric_limits<double>::infinity()))),
        redHigh(limits.redHigh.value_or(std::numeric_limits<double>::infinity())) {}

  // The level value reaches on its own, strictly beyond a bound (a NaN is
  // beyond none).
  LimitLevel Beyond(double value) const {
    if (value < redLow || value > redHigh) return LimitLevel::Red;
    if (value < yellowLow || value > yellowHigh) return LimitLevel::Yellow;
    return LimitLevel::None;
  }

  // How far value lies beyond the bounds of level (Yellow or Red).
  double Distance(LimitLevel level, double value) const {
    return level == LimitLevel::Red ? std::max(redLow - value, value - redHigh)
                                    : std::max(yellowLow - value, value - yellowHigh);
  }
};

}  // namespace pelix3
