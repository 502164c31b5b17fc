/*
 * Thins one channel's per-pass trend points to buckets, one per chart pixel, each holding pass and
 * frame counts, min, max, a frame-weighted mean and, when levelOf is given, red and yellow pass
 * counts. A new bucket starts whenever a point's pixel differs from the last one. Points of one
 * pixel therefore share a bucket only when they arrive one after another.
 */
#include "archive/trend_thinning.h"

#include <algorithm>

namespace pelix3 {

std::vector<TrendBucket> ThinTrend(MissionArchive& archive, int channel, int64_t fromObt,
                                   int64_t toObt, int pixelCount,
                                   const std::function<LimitLevel(int64_t pass)>& levelOf) {
  std::vector<TrendBucket> buckets;
  if (toObt < fromObt) return buckets;
  // A pixelCount below 1 counts as 1. The 128-bit product of offset and pixels cannot overflow.
  const auto pixels = static_cast<__int128>(std::max(1, pixelCount));
  // The span is inclusive. From 0 to 999 across 1000 pixels gives a span of 1000, so time 500 maps
  // to pixel 500 and time 999 to pixel 999.
  const auto span = static_cast<__int128>(toObt) - fromObt + 1;
  int64_t currentPixel = -1;
  double weightedSum = 0.0;
  // Sets the finished bucket's mean from the running weighted sum.
  const auto closeBucket = [&] {
    if (!buckets.empty()) {
      buckets.back().mean = weightedSum / static_cast<double>(buckets.back().frameCount);
    }
  };
  archive.Trend(channel, fromObt, toObt, [&](const TrendPoint& point) {
    const auto pixel = static_cast<int64_t>((point.firstObt - fromObt) * pixels / span);
    const ChannelFigures& figures = point.figures;
    if (pixel != currentPixel) {
      closeBucket();
      currentPixel = pixel;
      weightedSum = 0.0;
      buckets.push_back({.firstPass = point.pass,
                         .passCount = 0,
                         .firstObt = point.firstObt,
                         .lastObt = point.firstObt,
                         .frameCount = 0,
                         .min = figures.min,
                         .max = figures.max,
                         .mean = 0.0,
                         .redPasses = 0,
                         .yellowPasses = 0});
    }
    TrendBucket& bucket = buckets.back();
    ++bucket.passCount;
    bucket.lastObt = point.firstObt;
    bucket.frameCount += figures.count;
    bucket.min = std::min(bucket.min, figures.min);
    bucket.max = std::max(bucket.max, figures.max);
    // Weighting by frame count gives the mean over all frames: a 100-frame pass with mean 2 and a
    // 300-frame pass with mean 4 make 3.5.
    weightedSum += figures.mean * static_cast<double>(figures.count);
    if (levelOf) {
      const LimitLevel level = levelOf(point.pass);
      bucket.redPasses += level == LimitLevel::Red;
      bucket.yellowPasses += level == LimitLevel::Yellow;
    }
  });
  closeBucket();
  return buckets;
}

}  // namespace pelix3
