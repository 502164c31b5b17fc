#pragma once
// A trend folded to the pixels of a chart: each bucket covers an equal span
// of time and summarises the passes that begin in it, so that a chart of a
// decade costs one pass over the index and its buckets, not one point per pass.

#include <cstdint>
#include <functional>
#include <vector>

#include "archive/mission_archive.h"
#include "limits/limit_levels.h"

namespace pelix3 {

struct TrendBucket {
  int64_t firstPass = 0;  // the bucket's first pass in time order
  int64_t passCount = 0;
  int64_t firstObt = 0;  // first OBT.time of its first and last pass
  int64_t lastObt = 0;
  int64_t frameCount = 0;
  double min = 0.0;
  double max = 0.0;
  double mean = 0.0;      // over all its frames
  int64_t redPasses = 0;  // of its passes, those at red and at yellow level (see ThinTrend)
  int64_t yellowPasses = 0;

  // The highest level of its passes.
  LimitLevel Level() const {
    return redPasses > 0      ? LimitLevel::Red
           : yellowPasses > 0 ? LimitLevel::Yellow
                              : LimitLevel::None;
  }
};

// The trend of channel for passes beginning in [fromObt, toObt] in at most
// pixelCount buckets (at least one); buckets without passes are left out.
// levelOf, when given, tells each pass's level for the bucket's counts of
// passes at red and at yellow level.
std::vector<TrendBucket> ThinTrend(MissionArchive& archive, int channel, int64_t fromObt,
                                   int64_t toObt, int pixelCount,
                                   const std::function<LimitLevel(int64_t pass)>& levelOf = {});

}  // namespace pelix3
