/*
 * Provides the benchmarks' shared log, written once into a scratch folder with kBenchFrameCount
 * spaced frames, seed 42 and 20 other lines, and its decoded frame table.
 */
#include "bench/bench_log.h"

#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

const ScratchFolder& Folder() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace

const std::string& BenchLogPath() {
  static const std::string path = Folder().Make(
      "bench.log",
      GenerateLog(
          {.frameCount = kBenchFrameCount, .seed = 42, .spaced = true, .otherLineCount = 20}));
  return path;
}

std::string BenchOutputPath(const std::string& name) {
  return Folder().PathOf(name);
}

const FrameTable& BenchFrameTable() {
  // Decoded on first call only, which also writes the log if it was not written yet.
  static const FrameTable table = [] {
    FrameTable decoded;
    DecodeLogFile(BenchLogPath(), decoded);
    return decoded;
  }();
  return table;
}

}  // namespace pelix3
