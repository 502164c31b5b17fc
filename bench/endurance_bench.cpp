// Opening the same 10000-frame log again and again, as File/Open does (reset
// the count, decode into the one frame table), must hold memory flat: nothing
// a decode allocates may stay behind. Reports the peak resident set
// (getrusage) and the current resident set before and after 200 opens.

#include <benchmark/benchmark.h>

#include "bench/bench_log.h"
#include "bench/resident_memory.h"
#include "decoder/log_decoder.h"

namespace pelix3 {
namespace {

constexpr int kOpenCount = 200;

void Open(const std::string& path, FrameTable& table, benchmark::State& state) {
  table.ResetCount();
  const DecodeSummary summary = DecodeLogFile(path, table);
  if (table.FrameCount() != kBenchFrameCount || !summary.readError.empty()) {
    state.SkipWithError("the log did not decode to its frames");
  }
}

void BM_OpenSameLogRepeatedly(benchmark::State& state) {
  const std::string& path = BenchLogPath();
  FrameTable table;
  // The first open brings the table's labels, the decoder's lookup tables and
  // the allocator's pools to their working size; growth is counted after it.
  Open(path, table, state);
  const double peakBefore = PeakResidentKb();
  const double currentBefore = CurrentResidentKb();
  for (auto _ : state) Open(path, table, state);
  state.counters["opens"] = static_cast<double>(state.iterations());
  state.counters["peak_rss_kb"] = PeakResidentKb();
  state.counters["peak_rss_growth_kb"] = PeakResidentKb() - peakBefore;
  state.counters["rss_growth_kb"] = CurrentResidentKb() - currentBefore;
}
BENCHMARK(BM_OpenSameLogRepeatedly)->Iterations(kOpenCount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
