// The CSV file of 10000 frames (1.11 million values) built in memory.

#include <benchmark/benchmark.h>

#include "bench/bench_log.h"
#include "export/csv_writer.h"

namespace pelix3 {
namespace {

void BM_BuildCsv(benchmark::State& state) {
  const FrameTable& table = BenchFrameTable();
  const ChannelCaptions captions = ChannelTableCaptions();
  for (auto _ : state) {
    const std::string csv = BuildCsv(table, captions, '.');
    benchmark::DoNotOptimize(csv.data());
    state.counters["bytes"] = static_cast<double>(csv.size());
  }
}
BENCHMARK(BM_BuildCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
