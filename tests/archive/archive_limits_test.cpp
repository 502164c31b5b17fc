// The archive's limit counts: equal to those of every frame of a pass and of
// its CSV, made anew when (and only when) the limits mean something else,
// in step with added, extended and removed passes, kept through the upgrade
// of an older archive, and answered without writing by a read-only one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "archive/mission_archive.h"
#include "archive/mission_limits.h"
#include "archive_test_support.h"
#include "limits/limit_levels.h"
#include "limits/limit_tallies.h"
#include "tests/support/limits_reference.h"

namespace pelix3 {
namespace {

// EXPECT rather than ASSERT, so the helper can still return; the result is null when Open fails.
std::unique_ptr<MissionArchive> OpenArchive(const std::string& path, ArchiveAccess access) {
  auto opened = MissionArchive::Open(path, access);
  EXPECT_TRUE(opened.archive) << opened.error;
  return std::move(opened.archive);
}

int64_t AddLog(MissionArchive& archive, const std::string& log) {
  // Every record gets the same path, "pass.log". Passes are told apart by their frame lines, so
  // different logs still become separate passes. The pass number is returned.
  const AddOutcome added = archive.Add(MakePassRecord("pass.log", log));
  EXPECT_NE(added.result, AddResult::Failed) << added.error;
  return added.pass;
}

// A limits file of every channel whose bounds come from the log's own values,
// so that plenty of frames reach a level.
std::string LimitsTextFor(const std::string& log) {
  // Bounds are built from the log's own columns, one line per channel.
  return LimitsFileFor(ColumnsOf(CsvOfLog(log)));
}

LimitsFile ParsedLimits(const std::string& text) {
  LimitsFile limits = ParseLimitsFile(text);
  // Text that parses to no limits at all fails here, so no case can pass without counting
  // anything.
  EXPECT_FALSE(limits.LimitsNothing());
  return limits;
}

// Numbers of frames whose highest level is red, or yellow.
struct FramesAtLevels {
  int64_t red = 0;
  int64_t yellow = 0;
};

// The stored frames of table at their highest level over all channels, from
// the levels one frame at a time.
FramesAtLevels HighestLevels(const LimitsFile& limits, const FrameTable& table) {
  FramesAtLevels frames;
  // Frames are numbered from 1. The min keeps k within the frames the table can hold.
  for (int32_t k = 1; k <= std::min(table.FrameCount(), kFrameCapacity); ++k) {
    const FrameLevels levels = LevelsOfFrame(limits, table, k);
    // This takes the highest level by the enum's order, and counting below assumes Red ranks above
    // Yellow above None.
    const LimitLevel highest = *std::max_element(levels.begin(), levels.end());
    frames.red += highest == LimitLevel::Red;
    frames.yellow += highest == LimitLevel::Yellow;
  }
  return frames;
}

// The archive's counts of pass under limits equal those an Open of log gives.
void ExpectCountsOfLog(MissionArchive& archive, int64_t pass, const LimitsFile& limits,
                       const std::string& log) {
  const std::optional<PassLimitCounts> counts = archive.LimitCountsOf(pass, limits);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->pass, pass);
  FrameTable table;
  // The log is decoded afresh, independent of the archive.
  DecodeLogText(log, table);
  // The whole log must fit in the table, or comparing with counts of the full pass would not hold.
  ASSERT_LE(table.FrameCount(), kFrameCapacity);
  // Per-channel tallies are compared as a whole.
  EXPECT_TRUE(counts->tallies.channels == CountLimitLevels(limits, table).channels);
  const FramesAtLevels frames = HighestLevels(limits, table);
  EXPECT_EQ(counts->redFrames, frames.red);
  EXPECT_EQ(counts->yellowFrames, frames.yellow);
}

// The limits of every eighth channel whose values vary (a constant value
// lies beyond the bounds made from it), out of a file of every channel.
std::string FewVaryingChannels(const std::string& text, const std::vector<Column>& columns) {
  std::string kept;
  int varying = 0;
  // Each line of text must start with a channel number and end with '\n'.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start) + 1;
    // stoi reads the leading channel number, which indexes columns.
    const Column& column = columns[static_cast<size_t>(std::stoi(text.substr(start)))];
    const bool varies =
        std::adjacent_find(column.begin(), column.end(), std::not_equal_to<>()) != column.end();
    // Varying channels are numbered 0, 1, 2, … and numbers 0, 8, 16, … are kept, so the 1st, 9th
    // and 17th varying channels keep their lines.
    if (varies && varying++ % 8 == 0) kept += text.substr(start, end - start);
    start = end;
  }
  return kept;
}

TEST(ArchiveLimits, CountsEqualThoseOfEveryFrameAndOfTheCsv) {
  ScratchFolder folder;
  auto archive = OpenArchive(folder.PathOf("mission.sqlite"), ArchiveAccess::ReadWrite);
  // Two passes of different lengths, 3000 and 500 frames.
  const std::string log = SpacedLog(3000, 19);
  const std::string other = SpacedLog(500, 20);
  // A few channels, so that yellow is the highest level of some frames.
  const std::vector<Column> columns = ColumnsOf(CsvOfLog(log));
  const LimitsFile limits = ParsedLimits(FewVaryingChannels(LimitsFileFor(columns), columns));
  const int64_t pass = AddLog(*archive, log);
  const int64_t otherPass = AddLog(*archive, other);

  const LimitCountUpdate update = archive->UpdateLimitCounts(limits);
  EXPECT_EQ(update.error, "");
  // The first update counts both passes.
  EXPECT_EQ(update.passesCounted, 2);
  ExpectCountsOfLog(*archive, pass, limits, log);
  ExpectCountsOfLog(*archive, otherPass, limits, other);
  // A number past the last pass has no counts.
  EXPECT_FALSE(archive->LimitCountsOf(otherPass + 1, limits));

  // The same counts from the CSV's columns by the rules worked out plainly.
  const std::optional<PassLimitCounts> counts = archive->LimitCountsOf(pass, limits);
  ASSERT_TRUE(counts);
  // Each frame's highest level starts at None and is raised channel by channel.
  std::vector<LimitLevel> highest(columns[0].size(), LimitLevel::None);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    // Channels without limits add nothing.
    if (!limits.channels[static_cast<size_t>(channel)]) continue;
    const ChannelLimits& channelLimits = *limits.channels[static_cast<size_t>(channel)];
    const ReferenceCount expected =
        CountByTheRules(channelLimits, columns[static_cast<size_t>(channel)]);
    for (size_t i = 0; i < highest.size(); ++i)
      highest[i] = std::max(highest[i], expected.levels[i]);
    // Slot 0 is yellow and slot 1 is red.
    for (const int slot : {0, 1}) {
      SCOPED_TRACE("channel " + std::to_string(channel) + (slot == 1 ? " red" : " yellow"));
      const ReferenceTally& want = expected.tallies[static_cast<size_t>(slot)];
      const LevelTally& got =
          counts->tallies.channels[static_cast<size_t>(channel)][static_cast<size_t>(slot)];
      EXPECT_EQ(got.frameCount, want.count);
      EXPECT_EQ(got.firstFrame, want.first);
      // Rounding to hundredths may favour another value about as far beyond.
      if (want.count > 0) {
        // The worst value is checked by its distance beyond the bound, not by equality.
        EXPECT_NEAR(ReferenceBounds(channelLimits).Distance(slot, got.worstValue),
                    want.worstDistance, 0.0051);
      }
    }
  }
  EXPECT_EQ(counts->redFrames, std::count(highest.begin(), highest.end(), LimitLevel::Red));
  EXPECT_EQ(counts->yellowFrames, std::count(highest.begin(), highest.end(), LimitLevel::Yellow));
  // Both levels must occur, so both frame counts are really tested.
  EXPECT_GT(counts->redFrames, 0);
  EXPECT_GT(counts->yellowFrames, 0);

  // Every pass in time order, with the counts asked for one by one.
  std::vector<int64_t> listed;
  archive->ForEachPassLimitCounts(limits, [&](const PassLimitCounts& each) {
    listed.push_back(each.pass);
    // Counts listed for all passes must equal those asked for one pass at a time.
    EXPECT_TRUE(each.tallies.channels ==
                archive->LimitCountsOf(each.pass, limits)->tallies.channels);
  });
  std::vector<int64_t> passes;
  for (const PassSummary& summary : archive->Passes()) passes.push_back(summary.pass);
  // The listing follows the order of Passes().
  EXPECT_EQ(listed, passes);
}

// The worst value of a level over two runs of frames, the earlier and the
// later: the later's only when it lies strictly further beyond.
double WorstOfTwo(const ChannelLimits& limits, size_t slot, const LevelTally& earlier,
                  const LevelTally& later) {
  // A run with no frames at a level contributes no worst value.
  if (earlier.frameCount == 0) return later.worstValue;
  if (later.frameCount == 0) return earlier.worstValue;
  const ReferenceBounds bounds(limits);
  const int level = static_cast<int>(slot);
  // Ties keep the earlier value. With distances 2.0 and 2.0 the earlier wins; with 2.0 and 2.5 the
  // later wins.
  return bounds.Distance(level, later.worstValue) > bounds.Distance(level, earlier.worstValue)
             ? later.worstValue
             : earlier.worstValue;
}

TEST(ArchiveLimits, PassBeyondTheTableCapacityIsCountedWhole) {
  ScratchFolder folder;
  auto archive = OpenArchive(folder.PathOf("mission.sqlite"), ArchiveAccess::ReadWrite);
  const int extra = 2500;
  // The pass holds 2500 frames more than a table can.
  const std::string log = SpacedLog(kFrameCapacity + extra, 21);
  FrameTable head;  // the first kFrameCapacity frames
  DecodeLogText(log, head);
  FrameTable tail;  // the frames beyond
  size_t tailStart = 0;
  // Skips the first kFrameCapacity lines; the ASSERT below confirms exactly extra frames follow.
  for (int line = 0; line < kFrameCapacity; ++line) tailStart = log.find('\n', tailStart) + 1;
  DecodeLogText(std::string_view(log).substr(tailStart), tail);
  ASSERT_EQ(tail.FrameCount(), extra);
  // With "after 1" the frames beyond count on their own, as their own Open.
  LimitsFile limits = ParsedLimits(LimitsFileFor(ColumnsOf(CsvOfTable(head))));
  // Every channel must have limits here, since each optional is dereferenced.
  for (std::optional<ChannelLimits>& channelLimits : limits.channels) channelLimits->after = 1;

  const int64_t pass = AddLog(*archive, log);
  ASSERT_EQ(archive->UpdateLimitCounts(limits).passesCounted, 1);
  const std::optional<PassLimitCounts> counts = archive->LimitCountsOf(pass, limits);
  ASSERT_TRUE(counts);
  const LimitTallies inHead = CountLimitLevels(limits, head);
  const LimitTallies inTail = CountLimitLevels(limits, tail);
  int tailLevels = 0;
  for (size_t channel = 0; channel < kChannelCount; ++channel) {
    for (const size_t slot : {0u, 1u}) {
      SCOPED_TRACE("channel " + std::to_string(channel) + (slot == 1 ? " red" : " yellow"));
      const LevelTally& h = inHead.channels[channel][slot];
      const LevelTally& t = inTail.channels[channel][slot];
      const LevelTally& got = counts->tallies.channels[channel][slot];
      // Counts the channel levels reached in the tail. More than 20 are required so that the
      // frames beyond capacity really matter.
      tailLevels += t.frameCount > 0;
      EXPECT_EQ(got.frameCount, h.frameCount + t.frameCount);
      // The head's first frame if it reached the level; otherwise the tail's first frame shifted
      // past the head, so tail frame 3 becomes kFrameCapacity + 3; otherwise 0.
      EXPECT_EQ(got.firstFrame, h.frameCount > 0   ? h.firstFrame
                                : t.frameCount > 0 ? kFrameCapacity + t.firstFrame
                                                   : 0);
      if (got.frameCount > 0) {
        // The worst value must match exactly the one WorstOfTwo picks from head and tail.
        EXPECT_EQ(got.worstValue, WorstOfTwo(*limits.channels[channel], slot, h, t));
      }
    }
  }
  EXPECT_GT(tailLevels, 20);
  const FramesAtLevels headFrames = HighestLevels(limits, head);
  const FramesAtLevels tailFrames = HighestLevels(limits, tail);
  // Frame counts of the whole pass are the head's plus the tail's.
  EXPECT_EQ(counts->redFrames, headFrames.red + tailFrames.red);
  EXPECT_EQ(counts->yellowFrames, headFrames.yellow + tailFrames.yellow);
}

TEST(ArchiveLimits, MissionTalliesFoldThePassesInTimeOrder) {
  ScratchFolder folder;
  auto archive = OpenArchive(folder.PathOf("mission.sqlite"), ArchiveAccess::ReadWrite);
  // Logs are keyed by pass number so they can be looked up in the order Passes() lists them.
  std::map<int64_t, std::string> logs;  // by pass
  for (const uint32_t seed : {101u, 102u, 103u}) {
    const std::string log = SpacedLog(400, seed);
    logs[AddLog(*archive, log)] = log;
  }
  // Limits come from the log of the lowest pass number.
  const LimitsFile limits = ParsedLimits(LimitsTextFor(logs.begin()->second));
  ASSERT_EQ(archive->UpdateLimitCounts(limits).passesCounted, 3);

  // Fold each pass's counts by hand in time order.
  using Totals = std::array<std::array<MissionLevelTally, 2>, kChannelCount>;
  Totals expected{};
  for (const PassSummary& pass : archive->Passes()) {
    FrameTable table;
    DecodeLogText(logs.at(pass.pass), table);
    const LimitTallies tallies = CountLimitLevels(limits, table);
    for (size_t channel = 0; channel < kChannelCount; ++channel) {
      for (const size_t slot : {0u, 1u}) {
        const LevelTally& tally = tallies.channels[channel][slot];
        MissionLevelTally& total = expected[channel][slot];
        // Passes that never reach the level are skipped, so firstPass becomes the first pass in
        // time order that does.
        if (tally.frameCount == 0) continue;
        // The running total is turned into a LevelTally so that WorstOfTwo can compare it with
        // this pass.
        const LevelTally sofar{.firstFrame = total.firstFrame,
                               .frameCount = static_cast<int32_t>(total.frameCount),
                               .worstValue = total.worstValue};
        total.worstValue = WorstOfTwo(*limits.channels[channel], slot, sofar, tally);
        // First pass and first frame are set only when the level is first reached.
        if (total.frameCount == 0) {
          total.firstPass = pass.pass;
          total.firstFrame = tally.firstFrame;
        }
        total.frameCount += tally.frameCount;
      }
    }
  }
  const MissionLimitTallies mission = CountMissionLimits(*archive, limits);
  int reached = 0;
  bool anyRed = false;
  for (size_t channel = 0; channel < kChannelCount; ++channel) {
    for (const size_t slot : {0u, 1u}) {
      SCOPED_TRACE("channel " + std::to_string(channel) + (slot == 1 ? " red" : " yellow"));
      const MissionLevelTally& want = expected[channel][slot];
      const MissionLevelTally& got = mission.channels[channel][slot];
      EXPECT_EQ(got.frameCount, want.frameCount);
      EXPECT_EQ(got.firstPass, want.firstPass);
      EXPECT_EQ(got.firstFrame, want.firstFrame);
      EXPECT_EQ(got.worstValue, want.worstValue);
      reached += want.frameCount > 0;
      anyRed = anyRed || (slot == 1 && want.frameCount > 0);
    }
  }
  // More than 60 channel levels must be reached, so the fold is tested on many tallies.
  EXPECT_GT(reached, 60);
  // AnyRed must be true exactly when some channel's red slot was reached.
  EXPECT_EQ(mission.AnyRed(), anyRed);
}

std::string ReplacedAll(std::string text, std::string_view from, std::string_view to) {
  // Searching again after the inserted text means a replacement containing from is never replaced
  // twice.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Every bound of the text (all end in ".dd5") with one more digit, "0".
std::string LongerBounds(std::string text) {
  // Scanning from the end means each insertion only shifts text already checked. at never drops
  // below 3, so at - 3 stays inside the text.
  for (size_t at = text.size(); at-- > 3;) {
    // A bound end is a '.', two digits and a '5', followed by a space or newline. For example,
    // "1.235 " becomes "1.2350 ".
    const bool boundEnd = text[at] == '5' && text[at - 3] == '.' && std::isdigit(text[at - 1]) &&
                          std::isdigit(text[at - 2]) && at + 1 < text.size() &&
                          (text[at + 1] == ' ' || text[at + 1] == '\n');
    if (boundEnd) text.insert(at + 1, "0");
  }
  return text;
}

// The first bound of the text a thousandth higher (every bound ends in 5).
std::string BoundMoved(std::string text) {
  // The first '5' followed by a space becomes '6', as in "1.235 " becoming "1.236 ".
  text[text.find("5 ")] = '6';
  return text;
}

TEST(ArchiveLimits, CountsAreMadeAnewOnlyWhenTheLimitsMeanSomethingElse) {
  ScratchFolder folder;
  auto archive = OpenArchive(folder.PathOf("mission.sqlite"), ArchiveAccess::ReadWrite);
  const std::string log = SpacedLog(600, 41);
  const std::string base = LimitsTextFor(log);
  const int64_t pass = AddLog(*archive, log);
  AddLog(*archive, SpacedLog(200, 42));
  // The caption of channel 57 lets one case name that channel by caption instead of by number.
  const std::string battery(kChannelTable[57].caption);

  struct Case {
    const char* name;
    std::string text;
    bool countedAnew;
  };
  const Case cases[] = {
      {"the same file", base, false},
      {"comments, blank lines and spacing",
       "# bounds of the pass\n\n" + ReplacedAll(base, " = ", "\t=   ") + "\n# end\n", false},
      {"bounds written with more digits", LongerBounds(base), false},
      {"a caption for its channel number", ReplacedAll(base, "\n57 = ", "\n" + battery + " = "),
       false},
      {"bad lines", base + "NO.such = 1 2 3 4\n12 = 4 3 2 1\n", false},
      {"a bound moved", BoundMoved(base), true},
      {"\"after\" changed", ReplacedAll(base, "after 2\n", "after 3\n"), true},
      {"a channel's line gone", base.substr(base.find('\n') + 1), true},
  };
  // Counts under base, the standard every case is judged against.
  ASSERT_EQ(archive->UpdateLimitCounts(ParsedLimits(base)).passesCounted, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first case's text equals base, so every other case really changes the text.
    EXPECT_EQ(c.text == base, c.name == std::string("the same file"));
    const LimitsFile limits = ParsedLimits(c.text);
    const LimitCountUpdate update = archive->UpdateLimitCounts(limits);
    EXPECT_EQ(update.error, "");
    // 2 when both passes are counted again, 0 when the stored counts still hold.
    EXPECT_EQ(update.passesCounted, c.countedAnew ? 2 : 0);
    // Either way, the counts must match the log under this case's limits.
    ExpectCountsOfLog(*archive, pass, limits, log);
    // Restores the base counts, so the next case starts from them.
    archive->UpdateLimitCounts(ParsedLimits(base));
  }
}

TEST(ArchiveLimits, CountsFollowAddedExtendedAndRemovedPasses) {
  ScratchFolder folder;
  auto archive = OpenArchive(folder.PathOf("mission.sqlite"), ArchiveAccess::ReadWrite);
  const std::string log = SpacedLog(300, 51);
  const LimitsFile limits = ParsedLimits(LimitsTextFor(log));
  const int64_t pass = AddLog(*archive, log);
  ASSERT_EQ(archive->UpdateLimitCounts(limits).passesCounted, 1);

  const int64_t added = AddLog(*archive, SpacedLog(100, 52));
  // After adding a pass, only that new pass is counted.
  EXPECT_EQ(archive->UpdateLimitCounts(limits).passesCounted, 1);
  const std::string longer = SpacedLog(700, 51);
  // The same seed with more frames extends the pass under its number, and only it is counted
  // again.
  ASSERT_EQ(AddLog(*archive, longer), pass);
  EXPECT_EQ(archive->UpdateLimitCounts(limits).passesCounted, 1);
  ExpectCountsOfLog(*archive, pass, limits, longer);

  std::string error;
  ASSERT_TRUE(archive->Remove(added, error)) << error;
  std::vector<int64_t> listed;
  archive->ForEachPassLimitCounts(limits,
                                  [&](const PassLimitCounts& c) { listed.push_back(c.pass); });
  EXPECT_EQ(listed, std::vector<int64_t>{pass});
  // Removing the pass also removed its row of counts, read straight from the file.
  EXPECT_EQ(QueryFile(archive->Path(), "SELECT count(*) FROM pass_limits"), "1");
}

TEST(ArchiveLimits, StoppedCountGoesOnWhereItStopped) {
  ScratchFolder folder;
  auto archive = OpenArchive(folder.PathOf("mission.sqlite"), ArchiveAccess::ReadWrite);
  const int passCount = 100;
  // A hundred small passes, so a stop can fall part way through.
  for (int i = 0; i < passCount; ++i)
    AddLog(*archive, SpacedLog(5, static_cast<uint32_t>(600 + i)));
  const LimitsFile limits = ParsedLimits(LimitsTextFor(SpacedLog(300, 60)));

  std::vector<std::pair<int64_t, int64_t>> progress;
  const LimitCountUpdate stopped =
      archive->UpdateLimitCounts(limits, [&](int64_t done, int64_t all) {
        progress.emplace_back(done, all);
        return false;
      });
  EXPECT_EQ(stopped.error, "");
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], std::make_pair(stopped.passesCounted, int64_t{passCount}));
  // The stop must come before the end, or the second run would test nothing.
  ASSERT_LT(stopped.passesCounted, passCount);

  progress.clear();
  const LimitCountUpdate rest = archive->UpdateLimitCounts(limits, [&](int64_t done, int64_t all) {
    progress.emplace_back(done, all);
    return true;
  });
  // The second run counts only the passes left over.
  EXPECT_EQ(rest.passesCounted, passCount - stopped.passesCounted);
  ASSERT_FALSE(progress.empty());
  // In the second run, all is the number still to count, not 100.
  EXPECT_EQ(progress.back(), std::make_pair(rest.passesCounted, rest.passesCounted));
}

// An archive as the version before limit counts wrote it: the same tables
// without pass_limits.
std::string OlderArchive(const ScratchFolder& folder, const std::vector<std::string>& logs) {
  const std::string path = folder.PathOf("older.sqlite");
  {
    // The scope closes the archive before the file is altered directly.
    auto archive = OpenArchive(path, ArchiveAccess::ReadWrite);
    for (const std::string& log : logs) AddLog(*archive, log);
  }
  EXPECT_EQ(QueryFile(path, "DROP TABLE pass_limits; PRAGMA user_version = 1; PRAGMA user_version"),
            "1");
  return path;
}

TEST(ArchiveLimits, OlderArchiveIsUpgradedWhenOpenedForWriting) {
  ScratchFolder folder;
  const std::vector<std::string> logs = {SpacedLog(300, 71), SpacedLog(400, 72)};
  const std::string path = OlderArchive(folder, logs);
  const LimitsFile limits = ParsedLimits(LimitsTextFor(logs[0]));

  // Read only: answered from the frames, the file left as it was.
  const auto before = Fingerprint(folder);
  {
    auto reader = OpenArchive(path, ArchiveAccess::ReadOnly);
    ASSERT_TRUE(reader);
    const std::vector<PassSummary> passes = reader->Passes();
    ASSERT_EQ(passes.size(), 2u);
    for (size_t i = 0; i < passes.size(); ++i)
      ExpectCountsOfLog(*reader, passes[i].pass, limits, logs[i]);
  }
  EXPECT_EQ(Fingerprint(folder), before);

  auto writer = OpenArchive(path, ArchiveAccess::ReadWrite);
  ASSERT_TRUE(writer);
  // Opening for writing raises the version to the current schema.
  EXPECT_EQ(QueryFile(path, "PRAGMA user_version"), std::to_string(kArchiveSchemaVersion));
  const std::vector<PassSummary> passes = writer->Passes();
  ASSERT_EQ(passes.size(), 2u);
  // Both passes are counted after the upgrade, and their frames come through unchanged.
  EXPECT_EQ(writer->UpdateLimitCounts(limits).passesCounted, 2);
  for (size_t i = 0; i < passes.size(); ++i) {
    FrameTable table;
    ASSERT_TRUE(writer->LoadPass(passes[i].pass, table));
    EXPECT_EQ(CsvOfTable(table), CsvOfLog(logs[i]));
    ExpectCountsOfLog(*writer, passes[i].pass, limits, logs[i]);
  }
  EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
}

TEST(ArchiveLimits, FailedUpgradeLeavesTheOlderArchiveAsItWas) {
  ScratchFolder folder;
  const std::string path = OlderArchive(folder, {SpacedLog(50, 81)});
  // A table in the way of the upgrade makes it fail half way.
  ASSERT_EQ(QueryFile(path, "CREATE TABLE pass_limits(x); PRAGMA user_version"), "1");
  const std::string tables = "SELECT group_concat(name) FROM sqlite_schema";
  const std::string tablesBefore = QueryFile(path, tables);

  const auto opened = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
  EXPECT_FALSE(opened.archive);
  // Open fails and names the table in its error.
  EXPECT_NE(opened.error.find("pass_limits"), std::string::npos) << opened.error;
  // Version, tables and stored pass are all unchanged.
  EXPECT_EQ(QueryFile(path, "PRAGMA user_version"), "1");
  EXPECT_EQ(QueryFile(path, tables), tablesBefore);
  EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM passes"), "1");
}

TEST(ArchiveLimits, ReadOnlyArchiveCountsWithoutWriting) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("mission.sqlite");
  const std::string log = SpacedLog(400, 91);
  const std::string stored = LimitsTextFor(log);
  // Other limits, which the archive has not counted.
  const std::string other =
      ReplacedAll(ReplacedAll(stored, "after 2", "after 4"), "after 3", "after 4");
  int64_t pass = 0;
  {
    auto writer = OpenArchive(path, ArchiveAccess::ReadWrite);
    pass = AddLog(*writer, log);
    // Counts are stored under the first limits only.
    ASSERT_EQ(writer->UpdateLimitCounts(ParsedLimits(stored)).passesCounted, 1);
  }
  const auto before = Fingerprint(folder);
  auto reader = OpenArchive(path, ArchiveAccess::ReadOnly);
  ASSERT_TRUE(reader);
  for (const std::string& text : {stored, other}) {
    const LimitsFile limits = ParsedLimits(text);
    // A read-only archive counts nothing and says why, yet it still answers for both limits, even
    // those never stored.
    const LimitCountUpdate update = reader->UpdateLimitCounts(limits);
    EXPECT_EQ(update.passesCounted, 0);
    EXPECT_NE(update.error.find("read-only"), std::string::npos) << update.error;
    ExpectCountsOfLog(*reader, pass, limits, log);
  }
  // Closes the reader before the folder is compared.
  reader.reset();
  EXPECT_EQ(Fingerprint(folder), before);
}

}  // namespace
}  // namespace pelix3
