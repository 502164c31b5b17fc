// What the archive keeps of a log: its frames give back the log's CSV byte
// for byte, and its per-channel figures agree with that CSV.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include "archive/mission_archive.h"
#include "archive/trend_thinning.h"
#include "archive_test_support.h"
#include "decoder/value_format.h"

namespace pelix3 {
namespace {

struct LogCase {
  const char* name;
  LogOptions options;
};

// Logs as receivers write them, and the odd lines they hold.
const LogCase kLogCases[] = {
    {"spaced", {.frameCount = 300, .seed = 11, .spaced = true}},
    {"unspaced CR LF", {.frameCount = 120, .seed = 12, .crlf = true}},
    {"other lines and short frames",
     {.frameCount = 200, .seed = 13, .spaced = true, .otherLineCount = 40, .shortFrameCount = 25}},
    {"one frame", {.frameCount = 1, .seed = 14}},
};

std::unique_ptr<MissionArchive> OpenForWriting(const std::string& path) {
  auto opened = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
  EXPECT_TRUE(opened.archive) << opened.error;
  return std::move(opened.archive);
}

// Channel c's values in the CSV's lines (header left out), as numbers.
std::vector<double> CsvColumn(const std::string& csv, int channel) {
  std::vector<double> column;
  size_t lineStart = csv.find("\r\n") + 2;
  while (lineStart < csv.size()) {
    const size_t lineEnd = csv.find("\r\n", lineStart);
    size_t field = lineStart;
    for (int c = 0; c < channel; ++c) field = csv.find(';', field) + 1;
    column.push_back(std::strtod(csv.c_str() + field, nullptr));
    lineStart = lineEnd + 2;
  }
  return column;
}

double Rounded(double value) {
  return std::strtod(FormatFixed2(value, '.').c_str(), nullptr);
}

TEST(ArchiveContents, PassGivesBackTheCsvOfItsLogAndFiguresAgreeWithIt) {
  ScratchFolder folder;
  auto archive = OpenForWriting(folder.PathOf("mission.sqlite"));
  for (const LogCase& logCase : kLogCases) {
    SCOPED_TRACE(logCase.name);
    const std::string log = GenerateLog(logCase.options);
    const AddOutcome added = archive->Add(MakePassRecord(folder.PathOf("a.log"), log));
    ASSERT_EQ(added.result, AddResult::Added) << added.error;

    FrameTable table;
    ASSERT_TRUE(archive->LoadPass(added.pass, table));
    const std::string csv = CsvOfLog(log);
    EXPECT_EQ(CsvOfTable(table), csv);

    std::map<int, ChannelFigures> figures;
    for (int channel = 0; channel < kChannelCount; ++channel) {
      archive->Trend(channel, [&](const TrendPoint& point) {
        if (point.pass == added.pass) figures[channel] = point.figures;
      });
      const std::vector<double> column = CsvColumn(csv, channel);
      ASSERT_EQ(column.size(), static_cast<size_t>(logCase.options.frameCount));
      const ChannelFigures& f = figures[channel];
      double sum = 0;
      for (const double v : column) sum += v;
      EXPECT_EQ(f.count, logCase.options.frameCount) << channel;
      EXPECT_EQ(Rounded(f.min), *std::min_element(column.begin(), column.end())) << channel;
      EXPECT_EQ(Rounded(f.max), *std::max_element(column.begin(), column.end())) << channel;
      EXPECT_NEAR(f.mean, sum / static_cast<double>(column.size()), 0.005) << channel;
    }
  }
}

TEST(ArchiveContents, PassBeyondTheTableCapacityKeepsEveryFrame) {
  ScratchFolder folder;
  auto archive = OpenForWriting(folder.PathOf("mission.sqlite"));
  const int extra = 30;
  const std::string log = SpacedLog(kFrameCapacity + extra, 21);
  const AddOutcome added = archive->Add(MakePassRecord("long.log", log));
  ASSERT_EQ(added.result, AddResult::Added) << added.error;

  FrameTable table;
  ASSERT_TRUE(archive->LoadPass(added.pass, table));
  EXPECT_EQ(table.FrameCount(), kFrameCapacity + extra);
  EXPECT_EQ(CsvOfTable(table), CsvOfLog(log));

  // The frames past the capacity count in the figures: the last ones decoded
  // on their own give the pass's last OBT.time and take part in its maximum.
  size_t tailStart = log.size();
  for (int n = 0; n < extra; ++n) tailStart = log.rfind('\n', tailStart - 2) + 1;
  const std::string tailCsv = CsvOfLog(log.substr(tailStart));
  const std::vector<double> tailTimes = CsvColumn(tailCsv, ObtTimeChannel());
  ASSERT_EQ(tailTimes.size(), static_cast<size_t>(extra));
  const std::vector<PassSummary> passes = archive->Passes();
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].frameCount, kFrameCapacity + extra);
  EXPECT_EQ(static_cast<double>(passes[0].lastObt), tailTimes.back());
  archive->Trend(ObtTimeChannel(),
                 [&](const TrendPoint& point) { EXPECT_EQ(point.figures.max, tailTimes.back()); });
}

// New passes' figures wait in one row per pass and are moved into the
// per-channel index in batches; a trend reads both, in one time order, also
// after passes in either place are extended or removed.
TEST(ArchiveContents, TrendReadsFiguresWhereverTheyWait) {
  ScratchFolder folder;
  auto archive = OpenForWriting(folder.PathOf("mission.sqlite"));
  std::map<int64_t, PassRecord> records;  // by pass
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    PassRecord record = MakePassRecord("p.log", SpacedLog(3 + static_cast<int>(seed % 5), seed));
    const AddOutcome added = archive->Add(record);
    ASSERT_EQ(added.result, AddResult::Added) << added.error;
    records[added.pass] = std::move(record);
  }
  // An early (moved) pass and the last (waiting) one extended, two removed.
  for (const uint32_t seed : {1u, 150u}) {
    PassRecord longer = MakePassRecord("p.log", SpacedLog(40, seed));
    const AddOutcome extended = archive->Add(longer);
    ASSERT_EQ(extended.result, AddResult::Extended);
    records[extended.pass] = std::move(longer);
  }
  std::string error;
  for (const int64_t pass : {int64_t{2}, int64_t{149}}) {
    ASSERT_TRUE(archive->Remove(pass, error)) << error;
    records.erase(pass);
  }

  for (const int channel : {0, 57, 110}) {
    std::vector<TrendPoint> points;
    archive->Trend(channel, [&](const TrendPoint& point) { points.push_back(point); });
    ASSERT_EQ(points.size(), records.size());
    for (size_t i = 0; i < points.size(); ++i) {
      const PassRecord& record = records.at(points[i].pass);
      const ChannelFigures& expected = record.figures[static_cast<size_t>(channel)];
      EXPECT_EQ(points[i].firstObt, record.firstObt);
      EXPECT_EQ(points[i].figures.count, expected.count);
      EXPECT_EQ(points[i].figures.min, expected.min);
      EXPECT_EQ(points[i].figures.max, expected.max);
      EXPECT_EQ(points[i].figures.mean, expected.mean);
      if (i > 0) {
        EXPECT_LE(points[i - 1].firstObt, points[i].firstObt);
      }
    }
  }
}

TEST(ArchiveContents, ThinnedTrendSummarisesThePassesOfEachPixel) {
  ScratchFolder folder;
  auto archive = OpenForWriting(folder.PathOf("mission.sqlite"));
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    ASSERT_EQ(
        archive->Add(MakePassRecord("p.log", SpacedLog(20 + static_cast<int>(seed), seed))).result,
        AddResult::Added);
  }
  const int channel = 57;
  std::vector<TrendPoint> points;
  archive->Trend(channel, [&](const TrendPoint& point) { points.push_back(point); });
  ASSERT_EQ(points.size(), 12u);
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                             [](const auto& a, const auto& b) { return a.firstObt < b.firstObt; }));
  const int64_t from = points.front().firstObt, to = points.back().firstObt;

  // One pixel: the whole trend in one bucket.
  const std::vector<TrendBucket> one = ThinTrend(*archive, channel, from, to, 1);
  ASSERT_EQ(one.size(), 1u);
  double min = std::numeric_limits<double>::infinity(), max = -min, weighted = 0;
  int64_t frames = 0;
  for (const TrendPoint& p : points) {
    min = std::min(min, p.figures.min);
    max = std::max(max, p.figures.max);
    weighted += p.figures.mean * static_cast<double>(p.figures.count);
    frames += p.figures.count;
  }
  EXPECT_EQ(one[0].passCount, 12);
  EXPECT_EQ(one[0].firstPass, points.front().pass);
  EXPECT_EQ(one[0].frameCount, frames);
  EXPECT_EQ(one[0].min, min);
  EXPECT_EQ(one[0].max, max);
  EXPECT_NEAR(one[0].mean, weighted / static_cast<double>(frames), 1e-9);

  // As many pixels as seconds: every pass alone, in time order; no bucket
  // for a pixel without a pass.
  const std::vector<TrendBucket> each =
      ThinTrend(*archive, channel, from, to, static_cast<int>(to - from + 1));
  ASSERT_EQ(each.size(), points.size());
  for (size_t i = 0; i < each.size(); ++i) {
    EXPECT_EQ(each[i].firstPass, points[i].pass);
    EXPECT_EQ(each[i].min, points[i].figures.min);
    EXPECT_EQ(each[i].mean, points[i].figures.mean);
  }

  // The pass list in the same time order, and a window of it.
  const std::vector<PassSummary> passes = archive->Passes();
  ASSERT_EQ(passes.size(), points.size());
  for (size_t i = 0; i < passes.size(); ++i) EXPECT_EQ(passes[i].pass, points[i].pass);
  const std::vector<PassSummary> window = archive->Passes(4, 3);
  ASSERT_EQ(window.size(), 3u);
  EXPECT_EQ(window[0].pass, passes[4].pass);
  EXPECT_EQ(window[2].pass, passes[6].pass);

  // A range leaves out the passes that begin outside it.
  EXPECT_EQ(ThinTrend(*archive, channel, points[3].firstObt, points[5].firstObt, 1)[0].passCount,
            3);
}

}  // namespace
}  // namespace pelix3
