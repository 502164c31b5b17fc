// Limits over the benchmarks' 10000-frame log with every channel limited:
// the levels a frame step works out for the frame shown, and the counts of
// the whole log (the Limits summary, pelix3-export --limits).

#include <benchmark/benchmark.h>

#include "bench/bench_log.h"
#include "bench/busy_limits.h"
#include "limits/limit_levels.h"
#include "limits/limit_tallies.h"

namespace pelix3 {
namespace {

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
