// DecodeLogFile against a baseline that only reads the same file and splits
// it into lines: the decoder's own work is the difference.

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_log.h"
#include "decoder/log_decoder.h"

namespace pelix3 {
namespace {

// Each iteration counts the file's lines and finds the longest one, so the decoder's time can be
// compared with what reading and splitting alone cost.
void BM_ReadAndSplitLines(benchmark::State& state) {
  const std::string& path = BenchLogPath();
  for (auto _ : state) {
    const ReadOutcome file = ReadWholeFile(path);
    const std::string_view text = file.text;
    size_t lines = 0;
    size_t longest = 0;
    // The loop runs while start <= size, so a text ending in a newline yields one last empty line.
    // Example: "a\n" gives "a" and then "" (memchr over zero bytes finds nothing, end = 2), after
    // which start = 3 and the loop stops.
    for (size_t start = 0; start <= text.size();) {
      const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
      const size_t end =
          found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
      std::string_view line = text.substr(start, end - start);
      benchmark::DoNotOptimize(line);
      longest = std::max(longest, line.size());
      ++lines;
      start = end + 1;
    }
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(longest);
    // Adding one file's size per iteration lets the library report a throughput.
    state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(text.size()));
  }
}
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);

void BM_DecodeLogFile(benchmark::State& state) {
  const std::string& path = BenchLogPath();
  FrameTable table;
  for (auto _ : state) {
    // Resetting the count makes each iteration decode into an emptied table, which the frame count
    // checked after the loop relies on.
    table.ResetCount();
    const DecodeSummary summary = DecodeLogFile(path, table);
    benchmark::DoNotOptimize(summary.frameLineCount);
  }
  // This checks only the last decode, and it runs after the timed loop.
  if (table.FrameCount() != kBenchFrameCount)
    state.SkipWithError("the log did not decode to its frames");
}
BENCHMARK(BM_DecodeLogFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
