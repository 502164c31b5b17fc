// pelix3-export end to end on the 10000-frame log: start, decode, build the
// CSV, write it durably, exit. Wall time, since the work is the child's.

#include <benchmark/benchmark.h>

#include "bench/bench_log.h"
#include "tests/support/program_runner.h"

namespace pelix3 {
namespace {

void BM_ExportToolCsv(benchmark::State& state) {
  const std::vector<std::string> args = {"--quiet", "--csv", BenchOutputPath("bench.csv"),
                                         BenchLogPath()};
  double childCpu = 0;
  for (auto _ : state) {
    const ProgramResult run = RunProgram(PELIX3_EXPORT_TOOL, args);
    if (run.exitCode != 0) state.SkipWithError(("pelix3-export failed: " + run.err).c_str());
    childCpu += run.cpuSeconds;
  }
  // The tool's own processor time, apart from waiting for a busy machine.
  state.counters["tool_cpu_ms"] =
      benchmark::Counter(childCpu * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ExportToolCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelix3
