// The mission archive: back-fill speed and size, and trends over a simulated
// mission. Missions are a tenth of a decade (1 500 passes of 600 frames) and
// a decade (15 000), built once into the folder PELIX3_BENCH_CACHE names; a
// run without it (as CTest's) uses missions of 15 and 150 passes instead.
//   PELIX3_BENCH_CACHE=$HOME/.cache/pelix3-bench build/dev/bench/archive_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>

#include "archive/back_fill.h"
#include "archive/mission_archive.h"
#include "archive/trend_thinning.h"
#include "bench/bench_log.h"
#include "bench/busy_limits.h"
#include "bench/mission_cache.h"
#include "bench/resident_memory.h"
#include "devtools/log_generator.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

// The channel the trends read: a battery voltage.
constexpr int kTrendChannel = 57;

const ScratchFolder& Folder() {
  static const ScratchFolder folder;
  return folder;
}

// The first count back-fill logs, written once per run.
std::vector<std::string> BackFillLogs(int count) {
  std::vector<std::string> paths;
  for (uint32_t seed = 1; seed <= static_cast<uint32_t>(count); ++seed) {
    const std::string name = "pass" + std::to_string(seed) + ".log";
    paths.push_back(std::filesystem::exists(Folder().PathOf(name))
                        ? Folder().PathOf(name)
                        : Folder().Make(name, GenerateLog(PassOptions(seed))));
  }
  return paths;
}

int64_t FileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<int64_t>(size);
}

// Logs of 600 frames back-filled into a new archive. The peak resident
// memory after 50 and after 200 logs shows it flat in the number of logs.
void BM_BackFill(benchmark::State& state) {
  const std::vector<std::string> logs = BackFillLogs(static_cast<int>(state.range(0)));
  int64_t logBytes = 0;
  for (const std::string& log : logs) logBytes += FileSize(log);
  const std::string archivePath = Folder().PathOf("backfill.sqlite");
  int64_t archiveBytes = 0;
  for (auto _ : state) {
    RemoveArchive(archivePath);
    {
      auto opened = MissionArchive::Open(archivePath, ArchiveAccess::ReadWrite);
      if (!opened.archive) state.SkipWithError(opened.error.c_str());
      BackFill(*opened.archive, logs, DefaultBackFillWorkers(), [&](const BackFillStep& step) {
        if (step.outcome.result != AddResult::Added) state.SkipWithError("a log was not added");
      });
    }
    // What stays on disk once the writer has closed the archive.
    archiveBytes = FileSize(archivePath) + FileSize(archivePath + "-wal");
  }
  const double frames = static_cast<double>(logs.size()) * kPassFrames;
  state.counters["frames_per_s"] = benchmark::Counter(
      frames * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["archive_share_of_logs"] =
      static_cast<double>(archiveBytes) / static_cast<double>(logBytes);
  state.counters["log_bytes_per_frame"] = static_cast<double>(logBytes) / frames;
  state.counters["peak_rss_mb"] = PeakResidentKb() / 1024;
}
BENCHMARK(BM_BackFill)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// pelix3-export --csv of one 10000-frame log, per frame, to set the back-fill
// against.
void BM_ExportCsvPerFrame(benchmark::State& state) {
  const std::vector<std::string> args = {"--quiet", "--csv", BenchOutputPath("archive_bench.csv"),
                                         BenchLogPath()};
  for (auto _ : state) {
    const ProgramResult run = RunProgram(PELIX3_EXPORT_TOOL, args);
    if (run.exitCode != 0) state.SkipWithError(("pelix3-export failed: " + run.err).c_str());
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(double{kBenchFrameCount} * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportCsvPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Trend(benchmark::State& state) {
  const int passes = MissionPasses(state.range(0));
  auto opened = MissionArchive::Open(MissionArchivePath(passes), ArchiveAccess::ReadOnly);
  if (!opened.archive) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  int64_t points = 0;
  for (auto _ : state) {
    points = 0;
    opened.archive->Trend(kTrendChannel,
                          [&](const TrendPoint& point) { points += point.figures.count > 0; });
  }
  state.counters["passes"] = static_cast<double>(points);
}
BENCHMARK(BM_Trend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The trend folded to a chart 1000 pixels wide.
void BM_ThinTrend(benchmark::State& state) {
  const int passes = MissionPasses(state.range(0));
  auto opened = MissionArchive::Open(MissionArchivePath(passes), ArchiveAccess::ReadOnly);
  if (!opened.archive) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  int64_t from = INT64_MAX, to = INT64_MIN;
  opened.archive->Trend(kTrendChannel, [&](const TrendPoint& point) {
    from = std::min(from, point.firstObt);
    to = std::max(to, point.firstObt);
  });
  size_t buckets = 0;
  for (auto _ : state) {
    buckets = ThinTrend(*opened.archive, kTrendChannel, from, to, 1000).size();
  }
  state.counters["buckets"] = static_cast<double>(buckets);
}
BENCHMARK(BM_ThinTrend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A copy of the mission of passCount passes that the limit counts may write
// to (the cached mission stays as it was built), opened once per run.
MissionArchive* LimitsMission(int passCount, std::string& error) {
  static std::map<int, std::unique_ptr<MissionArchive>> missions;
  std::unique_ptr<MissionArchive>& mission = missions[passCount];
  if (!mission) {
    const std::string copy = Folder().PathOf("limits-" + std::to_string(passCount) + ".sqlite");
    RemoveArchive(copy);
    std::filesystem::copy_file(MissionArchivePath(passCount), copy);
    auto opened = MissionArchive::Open(copy, ArchiveAccess::ReadWrite);
    error = opened.error;
    mission = std::move(opened.archive);
  }
  return mission.get();
}

// The busy limits file, and the same with one channel's "after" changed:
// counts made under one are made anew under the other.
const std::array<LimitsFile, 2>& TwoLimitsFiles() {
  static const std::array<LimitsFile, 2> files = [] {
    std::array<LimitsFile, 2> made = {AllChannelsLimited(), AllChannelsLimited()};
    made[1].channels[0]->after += 1;
    return made;
  }();
  return files;
}

// Every pass counted anew after the limits file changed: what the first
// listing after the change waits for.
void BM_RecountLimits(benchmark::State& state) {
  std::string error;
  MissionArchive* const mission = LimitsMission(MissionPasses(state.range(0)), error);
  if (!mission) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Across repetitions too, so that every run counts anew.
  static size_t round = 0;
  int64_t counted = 0;
  for (auto _ : state) {
    const LimitCountUpdate update = mission->UpdateLimitCounts(TwoLimitsFiles()[round++ % 2]);
    if (!update.error.empty()) state.SkipWithError(update.error.c_str());
    counted = update.passesCounted;
  }
  state.counters["passes"] = static_cast<double>(counted);
  state.counters["frames_per_s"] = benchmark::Counter(
      static_cast<double>(counted * kPassFrames) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecountLimits)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The mission with its counts up to date under the busy limits file.
MissionArchive* CountedMission(benchmark::State& state) {
  std::string error;
  MissionArchive* const mission = LimitsMission(MissionPasses(state.range(0)), error);
  if (!mission) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  const LimitCountUpdate update = mission->UpdateLimitCounts(TwoLimitsFiles()[0]);
  if (!update.error.empty()) state.SkipWithError(update.error.c_str());
  return mission;
}

// The check that finds every pass counted under the limits file already.
void BM_LimitCountsUpToDate(benchmark::State& state) {
  MissionArchive* const mission = CountedMission(state);
  if (!mission) return;
  for (auto _ : state) {
    if (mission->UpdateLimitCounts(TwoLimitsFiles()[0]).passesCounted != 0) {
      state.SkipWithError("counts were not up to date");
    }
  }
}
BENCHMARK(BM_LimitCountsUpToDate)->Arg(0)->Unit(benchmark::kMillisecond);

// The counts of every pass read as a listing reads them.
void BM_ReadLimitCounts(benchmark::State& state) {
  MissionArchive* const mission = CountedMission(state);
  if (!mission) return;
  int64_t redFrames = 0;
  for (auto _ : state) {
    redFrames = 0;
    mission->ForEachPassLimitCounts(
        TwoLimitsFiles()[0], [&](const PassLimitCounts& counts) { redFrames += counts.redFrames; });
  }
  state.counters["red_frames"] = static_cast<double>(redFrames);
}
BENCHMARK(BM_ReadLimitCounts)->Arg(0)->Unit(benchmark::kMillisecond);

// pelix3-export --trend of one channel end to end, as an operator's script
// runs it: start, open the archive read-only, write one line per pass to
// standard output, exit. Wall time, since the work is the child's.
void BM_ExportToolTrend(benchmark::State& state) {
  const int passes = MissionPasses(state.range(0));
  const std::vector<std::string> args = {"--archive", MissionArchivePath(passes), "--trend",
                                         std::to_string(kTrendChannel)};
  size_t lines = 0;
  double childCpu = 0;
  for (auto _ : state) {
    const ProgramResult run = RunProgram(PELIX3_EXPORT_TOOL, args);
    if (run.exitCode != 0) state.SkipWithError(("pelix3-export failed: " + run.err).c_str());
    lines = static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
    childCpu += run.cpuSeconds;
  }
  state.counters["passes"] = static_cast<double>(lines > 0 ? lines - 1 : 0);
  // The tool's own processor time, apart from waiting for a busy machine.
  state.counters["tool_cpu_ms"] =
      benchmark::Counter(childCpu * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ExportToolTrend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelix3
