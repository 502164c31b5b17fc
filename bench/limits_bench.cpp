// Limits over the benchmarks' 10000-frame log with every channel limited:
// the levels a frame step works out for the frame shown, and the counts of
// the whole log (the Limits summary, pelix3-export --limits).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/bench_log.h"
#include "limits/limit_levels.h"
#include "limits/limit_tallies.h"

namespace pelix3 {
namespace {

// Bounds 5% and 15% inside each channel's range over the log, every third
// channel with "after 2": a busy file, many frames beyond some bound.
const LimitsFile& AllChannelsLimited() {
  static const LimitsFile limits = [] {
    const FrameTable& table = BenchFrameTable();
    std::string text;
    for (int channel = 0; channel < kChannelCount; ++channel) {
      double low = table.Entry(1)->values[channel];
      double high = low;
      for (int32_t k = 2; k <= table.FrameCount(); ++k) {
        low = std::min(low, table.Entry(k)->values[channel]);
        high = std::max(high, table.Entry(k)->values[channel]);
      }
      const double span = high - low;
      char line[200];
      std::snprintf(line, sizeof line, "%d = %.17g %.17g %.17g %.17g%s\n", channel,
                    low + 0.05 * span, low + 0.15 * span, high - 0.15 * span, high - 0.05 * span,
                    channel % 3 == 0 ? " after 2" : "");
      text += line;
    }
    return ParseLimitsFile(text);
  }();
  return limits;
}

void BM_CountLimitLevels(benchmark::State& state) {
  const FrameTable& table = BenchFrameTable();
  const LimitsFile& limits = AllChannelsLimited();
  if (!limits.badLines.empty()) state.SkipWithError("the limits file has bad lines");
  int64_t beyond = 0;
  for (auto _ : state) {
    const LimitTallies tallies = CountLimitLevels(limits, table);
    beyond = 0;
    for (int channel = 0; channel < kChannelCount; ++channel) {
      beyond += tallies.Of(channel, LimitLevel::Yellow).frameCount +
                tallies.Of(channel, LimitLevel::Red).frameCount;
    }
    benchmark::DoNotOptimize(beyond);
  }
  state.counters["frames_beyond"] = static_cast<double>(beyond);
}
BENCHMARK(BM_CountLimitLevels)->Unit(benchmark::kMillisecond);

// What a frame step adds: the 111 levels of the frame shown.
void BM_LevelsOfFrame(benchmark::State& state) {
  const FrameTable& table = BenchFrameTable();
  const LimitsFile& limits = AllChannelsLimited();
  int32_t k = 0;
  for (auto _ : state) {
    k = k % table.FrameCount() + 1;
    const FrameLevels levels = LevelsOfFrame(limits, table, k);
    benchmark::DoNotOptimize(levels.data());
  }
}
BENCHMARK(BM_LevelsOfFrame)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pelix3
