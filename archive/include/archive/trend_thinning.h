#pragma once
// A trend folded to the pixels of a chart: each bucket covers an equal span
// of time and summarises the passes that begin in it, so that a chart of a
// decade costs one pass over the index and its buckets, not one point per pass.

#include <cstdint>
#include <vector>

#include "archive/mission_archive.h"

namespace pelix3 {

struct TrendBucket {
  int64_t firstPass = 0;  // the bucket's first pass in time order
  int64_t passCount = 0;
  int64_t firstObt = 0;  // first OBT.time of its first and last pass
  int64_t lastObt = 0;
  int64_t frameCount = 0;
  double min = 0.0;
  double max = 0.0;
  double mean = 0.0;  // over all its frames
};

// The trend of channel for passes beginning in [fromObt, toObt] in at most
// pixelCount buckets (at least one); buckets without passes are left out.
std::vector<TrendBucket> ThinTrend(MissionArchive& archive, int channel, int64_t fromObt,
                                   int64_t toObt, int pixelCount);

}  // namespace pelix3
