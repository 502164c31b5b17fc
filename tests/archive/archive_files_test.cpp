// The archive file under bad conditions: files that are not archives, a
// newer program's archive, read-only files and folders, two writers at once
// and a writer killed at any moment (also while it counts limit levels).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <random>
#include <thread>

#include "archive/mission_archive.h"
#include "archive_test_support.h"
#include "limits/limit_tallies.h"
#include "tests/support/limits_reference.h"

namespace pelix3 {
namespace {

std::string ArchiveWithPasses(const ScratchFolder& folder, int passCount) {
  const std::string path = folder.PathOf("mission.sqlite");
  auto opened = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
  for (int i = 0; i < passCount; ++i) {
    opened.archive->Add(MakePassRecord("p.log", SpacedLog(300, static_cast<uint32_t>(100 + i))));
  }
  return path;
}

TEST(ArchiveFiles, FilesThatAreNoUsableArchiveAreRefusedUntouched) {
  ScratchFolder folder;
  const std::string whole = ReadFile(ArchiveWithPasses(folder, 3));
  ASSERT_GT(whole.size(), 8192u);
  const std::string newer = folder.PathOf("newer.sqlite");
  std::filesystem::copy_file(folder.PathOf("mission.sqlite"), newer);
  ASSERT_EQ(QueryFile(newer, "PRAGMA user_version = 99; PRAGMA user_version"), "99");
  const std::string foreign = folder.PathOf("foreign.sqlite");
  ASSERT_EQ(QueryFile(foreign, "CREATE TABLE t(x); PRAGMA journal_mode"), "delete");

  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"text", folder.Make("notes.sqlite", "pass notes\n"), "not a mission archive"},
      {"garbage", folder.Make("garbage.sqlite", std::string(4096, '\x5a')),
       "not a mission archive"},
      {"cut in a page", folder.Make("cut.sqlite", whole.substr(0, whole.size() - 1000)),
       "cut short"},
      {"cut at a page", folder.Make("half.sqlite", whole.substr(0, 4096)), "cut short"},
      {"newer version", newer, "newer version"},
      {"another program's database", foreign, "not a mission archive"},
      {"a folder", folder.Path() / "", "not a regular file"},
  };
  for (const Case& c : cases) {
    for (const ArchiveAccess access : {ArchiveAccess::ReadOnly, ArchiveAccess::ReadWrite}) {
      SCOPED_TRACE(std::string(c.name) + (access == ArchiveAccess::ReadOnly ? " read" : " write"));
      const auto before = Fingerprint(folder);
      const auto opened = MissionArchive::Open(c.path, access);
      EXPECT_FALSE(opened.archive);
      EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;
      EXPECT_EQ(opened.error.rfind(c.path, 0), 0u) << opened.error;
      EXPECT_EQ(Fingerprint(folder), before);
    }
  }
}

TEST(ArchiveFiles, EmptyFileBecomesAnArchiveAndMissingOnesAreNamed) {
  ScratchFolder folder;
  const std::string empty = folder.Make("empty.sqlite", "");
  EXPECT_FALSE(MissionArchive::Open(empty, ArchiveAccess::ReadOnly).archive);
  auto opened = MissionArchive::Open(empty, ArchiveAccess::ReadWrite);
  ASSERT_TRUE(opened.archive) << opened.error;
  EXPECT_EQ(opened.archive->Add(MakePassRecord("a.log", SpacedLog(5, 1))).result, AddResult::Added);

  const auto missing = MissionArchive::Open(folder.PathOf("none.sqlite"), ArchiveAccess::ReadOnly);
  EXPECT_FALSE(missing.archive);
  EXPECT_NE(missing.error.find("no such archive"), std::string::npos) << missing.error;
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("none.sqlite")));
  const auto noFolder =
      MissionArchive::Open(folder.PathOf("no/mission.sqlite"), ArchiveAccess::ReadWrite);
  EXPECT_FALSE(noFolder.archive);
  EXPECT_NE(noFolder.error.find("folder does not exist"), std::string::npos) << noFolder.error;
}

TEST(ArchiveFiles, ReadingLeavesNoJournalFilesBehind) {
  ScratchFolder folder;
  const std::string path = ArchiveWithPasses(folder, 1);
  const auto before = Fingerprint(folder);
  {
    auto reader = MissionArchive::Open(path, ArchiveAccess::ReadOnly);
    ASSERT_TRUE(reader.archive) << reader.error;
    EXPECT_EQ(reader.archive->PassCount(), 1);
    EXPECT_EQ(reader.archive->Add(MakePassRecord("x.log", SpacedLog(3, 9))).result,
              AddResult::Failed);
  }
  EXPECT_EQ(Fingerprint(folder), before);
}

// Exit codes of the read-only checks, so that the parent names the failure.
enum ReadOnlyCheck { kAllHeld = 0, kNotOpened = 1, kWrongPasses = 2, kAddAccepted = 3 };

TEST(ArchiveFiles, ReadOnlyArchiveAnswersQueriesAndRefusesAdds) {
  for (const bool folderReadOnly : {false, true}) {
    SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
    ScratchFolder folder;
    const std::string path = ArchiveWithPasses(folder, 2);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    ::chmod(path.c_str(), 0444);
    if (folderReadOnly) ::chmod(folder.Path().c_str(), 0555);
    const auto before = Fingerprint(folder);

    const int result = RunInChild(
        [&path] {
          auto reader = MissionArchive::Open(path, ArchiveAccess::ReadOnly);
          if (!reader.archive) return int{kNotOpened};
          if (reader.archive->Passes().size() != 2) return int{kWrongPasses};
          FrameTable table;
          if (!reader.archive->LoadPass(reader.archive->Passes()[0].pass, table) ||
              table.FrameCount() != 300) {
            return int{kWrongPasses};
          }
          if (reader.archive->Add(MakePassRecord("x.log", SpacedLog(3, 9))).result !=
              AddResult::Failed) {
            return int{kAddAccepted};
          }
          const auto writer = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
          if (writer.archive || writer.error.find("read-only") == std::string::npos) {
            return int{kAddAccepted};
          }
          return int{kAllHeld};
        },
        /*unprivileged=*/true);
    EXPECT_EQ(result, kAllHeld);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(Fingerprint(folder), before);
  }
}

TEST(ArchiveFiles, TwoProcessesAddingAtOnceBothSucceed) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("mission.sqlite");
  const int perWriter = 12;
  std::vector<std::thread> writers;
  std::vector<int> results(2, -1);
  for (int w = 0; w < 2; ++w) {
    // Each process has its own connection; the threads only wait for them.
    writers.emplace_back([&, w] {
      results[static_cast<size_t>(w)] = RunInChild([&] {
        auto opened = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
        if (!opened.archive) return 1;
        for (int i = 0; i < perWriter; ++i) {
          const auto seed = static_cast<uint32_t>(1000 * (w + 1) + i);
          if (opened.archive->Add(MakePassRecord("w.log", SpacedLog(200, seed))).result !=
              AddResult::Added) {
            return 2;
          }
        }
        return 0;
      });
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(results, (std::vector<int>{0, 0}));
  EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM passes"), std::to_string(2 * perWriter));
}

// Two processes creating the same new archive and adding to it at once: the
// one that comes second may find the file being written in its write-ahead
// log while it switches to it, and must wait, not fail. The window is short,
// so the race is run many times.
TEST(ArchiveFiles, ProcessesCreatingOneArchiveAtOnceBothAddToIt) {
  ScratchFolder folder;
  const int rounds = 40;
  std::vector<int> failures;
  for (int round = 0; round < rounds; ++round) {
    const std::string path = folder.PathOf("mission" + std::to_string(round) + ".sqlite");
    std::vector<std::thread> openers;
    std::vector<int> results(2, -1);
    for (int w = 0; w < 2; ++w) {
      openers.emplace_back([&, w] {
        results[static_cast<size_t>(w)] = RunInChild(
            [&] { return MissionArchive::Open(path, ArchiveAccess::ReadWrite).archive ? 0 : 1; });
      });
    }
    for (std::thread& opener : openers) opener.join();
    if (results != std::vector<int>{0, 0}) failures.push_back(round);
  }
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << rounds << " rounds failed";
}

// Two limits files that count differently (one channel's "after" apart).
using LimitsPair = std::array<LimitsFile, 2>;

// Every pass stored whole: its frame records, figures and frame count agree
// with the log it came from, no figures belong to a pass not listed, and its
// limit counts under either limits file, stored or not, are those of its frames.
void ExpectEveryPassWhole(const std::string& path, const std::map<std::string, int>& frameCounts,
                          const LimitsPair& limitsFiles) {
  EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
  auto opened = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
  ASSERT_TRUE(opened.archive) << opened.error;
  std::map<int64_t, int64_t> frames;  // by pass
  for (const PassSummary& pass : opened.archive->Passes()) {
    SCOPED_TRACE(pass.logPath);
    ASSERT_TRUE(frameCounts.contains(pass.logPath));
    EXPECT_EQ(pass.frameCount, frameCounts.at(pass.logPath));
    FrameTable table;
    ASSERT_TRUE(opened.archive->LoadPass(pass.pass, table));
    EXPECT_EQ(table.FrameCount(), pass.frameCount);
    frames[pass.pass] = pass.frameCount;
    for (const LimitsFile& limits : limitsFiles) {
      const std::optional<PassLimitCounts> counts =
          opened.archive->LimitCountsOf(pass.pass, limits);
      ASSERT_TRUE(counts);
      EXPECT_TRUE(counts->tallies.channels == CountLimitLevels(limits, table).channels);
    }
  }
  std::map<int64_t, int> channels;  // channels whose figures count the pass's frames
  for (int c = 0; c < kChannelCount; ++c) {
    opened.archive->Trend(c, [&](const TrendPoint& point) {
      EXPECT_TRUE(frames.contains(point.pass)) << point.pass;
      channels[point.pass] += point.figures.count == frames[point.pass];
    });
  }
  for (const auto& [pass, count] : frames) EXPECT_EQ(channels[pass], kChannelCount) << pass;
}

TEST(ArchiveFiles, WriterKilledAtAnyMomentLeavesEachLogWholeOrAbsent) {
  ScratchFolder folder;
  std::map<std::string, int> frameCounts;
  std::vector<std::string> logs;
  for (uint32_t seed = 0; seed < 8; ++seed) {
    const int frames = 1500 + 500 * static_cast<int>(seed);
    logs.push_back(folder.Make("log" + std::to_string(seed) + ".log", SpacedLog(frames, seed)));
    frameCounts[logs.back()] = frames;
  }
  LimitsPair limitsFiles;
  limitsFiles[0] = limitsFiles[1] =
      ParseLimitsFile(LimitsFileFor(ColumnsOf(CsvOfLog(ReadFile(logs[0])))));
  limitsFiles[1].channels[1]->after += 1;
  const std::string path = folder.PathOf("mission.sqlite");
  // Adds the logs, then counts them under the limits file.
  const auto addAll = [&](const LimitsFile& limits) {
    auto opened = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
    if (!opened.archive) return 1;
    for (const std::string& log : logs) {
      if (opened.archive->Add(ReadPassRecord(log)).result == AddResult::Failed) return 2;
    }
    return opened.archive->UpdateLimitCounts(limits).error.empty() ? 0 : 3;
  };
  // How long an uninterrupted run takes, so that the kills spread over it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunInChild([&] { return addAll(limitsFiles[0]); }), 0);
  const auto whole = std::chrono::steady_clock::now() - start;

  const unsigned seed = std::random_device()();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  for (int kill = 0; kill < 20; ++kill) {
    // Every other run starts from no archive at all, so kills also land
    // while the file is being created; the runs between count the passes
    // there anew under the other limits file.
    if (kill % 2 == 0) {
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    }
    const pid_t child = ::fork();
    if (child == 0) ::_exit(addAll(limitsFiles[static_cast<size_t>(kill % 2)]));
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    SCOPED_TRACE("kill " + std::to_string(kill));
    if (std::filesystem::exists(path)) ExpectEveryPassWhole(path, frameCounts, limitsFiles);
  }
  // The archive goes on taking logs after the kills.
  ASSERT_EQ(RunInChild([&] { return addAll(limitsFiles[1]); }), 0);
  ExpectEveryPassWhole(path, frameCounts, limitsFiles);
  EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM pass_limits"), std::to_string(logs.size()));
  EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM passes"), std::to_string(logs.size()));
}

}  // namespace
}  // namespace pelix3
