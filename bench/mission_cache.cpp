/*
 * Supplies the archive benchmarks with simulated missions. Their pass counts and folder depend on
 * whether PELIX3_BENCH_CACHE names a non-empty folder. A missing archive is built under a
 * ".partial" name, filled with generated passes and only then renamed, so an interrupted build
 * leaves no file under the final name.
 */
#include "bench/mission_cache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <vector>

#include "archive/mission_archive.h"
#include "archive/pass_record.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

const char* CacheFolder() {
  const char* cache = std::getenv("PELIX3_BENCH_CACHE");
  // An empty value counts as unset.
  return cache && *cache ? cache : nullptr;
}

}  // namespace

LogOptions PassOptions(uint32_t seed) {
  return {.frameCount = kPassFrames, .seed = seed, .spaced = true};
}

void RemoveArchive(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

int MissionPasses(int64_t which) {
  const bool full = CacheFolder() != nullptr;
  return which == 0 ? (full ? 1500 : 15) : (full ? 15000 : 150);
}

std::string MissionArchivePath(int passCount) {
  // Being static, it gives every call in a run the same folder, so later calls find archives
  // already built.
  static const ScratchFolder scratch;
  const std::filesystem::path folder = CacheFolder() ? CacheFolder() : scratch.Path();
  std::filesystem::create_directories(folder);
  const std::string path = folder / ("mission-" + std::to_string(passCount) + ".sqlite");
  if (std::filesystem::exists(path)) return path;
  const std::string partial = path + ".partial";
  // Clears any leftover of an earlier, interrupted build, together with its WAL and shared-memory
  // files.
  RemoveArchive(partial);
  {
    auto opened = MissionArchive::Open(partial, ArchiveAccess::ReadWrite);
    // Passes made in parallel batches, stored one by one.
    constexpr int kBatch = 32;
    for (int first = 0; first < passCount; first += kBatch) {
      std::vector<std::future<PassRecord>> batch;
      for (int i = first; i < std::min(passCount, first + kBatch); ++i) {
        // Seed 100000 + i makes pass i the same in every build.
        batch.push_back(std::async(std::launch::async, [i] {
          return MakePassRecord("mission/pass.log",
                                GenerateLog(PassOptions(static_cast<uint32_t>(100000 + i))));
        }));
      }
      // get() waits for each pass in turn, so passes are stored in index order from this thread
      // only.
      for (auto& made : batch) opened.archive->Add(made.get());
    }
  }
  std::filesystem::rename(partial, path);
  return path;
}

}  // namespace pelix3
