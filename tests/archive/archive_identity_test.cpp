// A pass is known by its frame lines: adding the same lines again, from any
// path, adds nothing; more lines after them extend the pass; other lines at a
// known path are a new pass.

#include <gtest/gtest.h>

#include "archive/back_fill.h"
#include "archive/mission_archive.h"
#include "archive_test_support.h"

namespace pelix3 {
namespace {

// Each test gets its own scratch folder and a fresh read-write archive inside it, so pass numbers
// and counts never carry over between tests.
class ArchiveIdentity : public ::testing::Test {
 protected:
  void SetUp() override {
    // If Open fails, the ASSERT ends SetUp and gtest skips the test body, so no test runs with a
    // null archive_ and Open's error text is shown.
    auto opened = MissionArchive::Open(folder_.PathOf("mission.sqlite"), ArchiveAccess::ReadWrite);
    ASSERT_TRUE(opened.archive) << opened.error;
    archive_ = std::move(opened.archive);
  }

  AddOutcome Add(const std::string& name, const std::string& log) {
    // The log text is written to a file named name in the folder, and the path that Make returns
    // becomes the record's path, so tests can add the same frames under different paths.
    return archive_->Add(MakePassRecord(folder_.Make(name, log), log));
  }

  ScratchFolder folder_;
  std::unique_ptr<MissionArchive> archive_;
};

TEST_F(ArchiveIdentity, SameFrameLinesAddNothingWhereverTheyLie) {
  const std::string log = SpacedLog(80, 31);
  // This pass is the reference: every case below must resolve to its number.
  const AddOutcome first = Add("pass.log", log);
  ASSERT_EQ(first.result, AddResult::Added) << first.error;

  struct Case {
    const char* name;
    std::string path;
    std::string log;
  };
  // Unspaced, with other lines between: the same frames all the same.
  const Case cases[] = {
      {"the same log again", "pass.log", log},
      {"a copy in another folder", "copy/pass.log", log},
      {"the same frames written otherwise", "other.log",
       GenerateLog({.frameCount = 80, .seed = 31})},
      {"its first lines only", "early.log", SpacedLog(50, 31)},
  };
  // The subfolder must exist before Make writes copy/pass.log into it.
  std::filesystem::create_directory(folder_.Path() / "copy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AddOutcome again = Add(c.path, c.log);
    // Each case must be Kept, not Added or Extended, and it must report the first pass's number.
    EXPECT_EQ(again.result, AddResult::Kept) << again.error;
    EXPECT_EQ(again.pass, first.pass);
  }
  const std::vector<PassSummary> passes = archive_->Passes();
  // After four more adds there is still one pass. It keeps its 80 frames even though the 50-frame
  // prefix was added, and it keeps the path it was first added from.
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].frameCount, 80);
  EXPECT_EQ(passes[0].logPath, folder_.PathOf("pass.log"));
}

TEST_F(ArchiveIdentity, LongerLogExtendsItsPassUnderTheSameNumber) {
  // Passes with other seeds on either side show that the extension keeps its number instead of
  // taking the next one.
  const AddOutcome before = Add("a.log", SpacedLog(10, 41));
  const AddOutcome first = Add("pass.log", SpacedLog(60, 42));
  const AddOutcome after = Add("b.log", SpacedLog(10, 43));
  ASSERT_EQ(first.result, AddResult::Added);

  // Seed 42 with 150 frames starts with the 60 stored frame lines, so it is the same pass made
  // longer.
  const std::string longer = SpacedLog(150, 42);
  const AddOutcome extended = Add("pass.log", longer);
  EXPECT_EQ(extended.result, AddResult::Extended) << extended.error;
  EXPECT_EQ(extended.pass, first.pass);

  std::vector<int64_t> numbers;
  for (const PassSummary& p : archive_->Passes()) {
    numbers.push_back(p.pass);
    if (p.pass == first.pass) {
      EXPECT_EQ(p.frameCount, 150);
    }
  }
  // Sorting makes the check depend only on which numbers exist: exactly the three added, with no
  // fourth number for the extension.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int64_t>{before.pass, first.pass, after.pass}));
  // Its figures are the longer log's, once.
  int points = 0;
  archive_->Trend(28, [&](const TrendPoint& point) {
    if (point.pass == first.pass) {
      ++points;
      EXPECT_EQ(point.figures.count, 150);
    }
  });
  // Exactly one trend point for the pass means the extension replaced its figures instead of
  // adding a second point.
  EXPECT_EQ(points, 1);
  FrameTable table;
  ASSERT_TRUE(archive_->LoadPass(first.pass, table));
  // The stored frames give the same CSV as the longer log itself.
  EXPECT_EQ(CsvOfTable(table), CsvOfLog(longer));
}

TEST_F(ArchiveIdentity, OtherLinesAtAKnownPathAreANewPass) {
  const AddOutcome first = Add("today.log", SpacedLog(40, 51));
  const AddOutcome second = Add("today.log", SpacedLog(40, 52));
  // The path is already known but the frames differ, so this is a second pass with its own number.
  EXPECT_EQ(second.result, AddResult::Added);
  EXPECT_NE(second.pass, first.pass);
  EXPECT_EQ(archive_->PassCount(), 2);
}

TEST_F(ArchiveIdentity, RemovedPassIsGoneAndItsNumberNotReused) {
  const AddOutcome first = Add("one.log", SpacedLog(30, 61));
  const AddOutcome second = Add("two.log", SpacedLog(30, 62));
  std::string error;
  ASSERT_TRUE(archive_->Remove(second.pass, error)) << error;
  // Removing the same number twice fails, and the error names the missing pass.
  EXPECT_FALSE(archive_->Remove(second.pass, error));
  EXPECT_NE(error.find("no pass"), std::string::npos) << error;

  FrameTable table;
  EXPECT_FALSE(archive_->LoadPass(second.pass, table));
  int points = 0;
  // Only the remaining pass shows up in the trend.
  archive_->Trend(0, [&](const TrendPoint& point) {
    ++points;
    EXPECT_EQ(point.pass, first.pass);
  });
  EXPECT_EQ(points, 1);
  // Added again, it is a new pass with a new number.
  const AddOutcome again = Add("two.log", SpacedLog(30, 62));
  EXPECT_EQ(again.result, AddResult::Added);
  // The number is greater than the removed one, so removed numbers are not handed out again.
  EXPECT_GT(again.pass, second.pass);
}

TEST_F(ArchiveIdentity, LogWithoutFramesAddsNothing) {
  const AddOutcome outcome =
      Add("beacons.log", GenerateLog({.frameCount = 0, .otherLineCount = 5}));
  EXPECT_EQ(outcome.result, AddResult::NoFrames);
  EXPECT_EQ(archive_->PassCount(), 0);
}

TEST_F(ArchiveIdentity, BackFillStoresInListOrderAndReportsUnreadableLogs) {
  std::vector<std::string> paths;
  // Six logs of 25 frames each, with seeds 70 to 75.
  for (uint32_t seed = 70; seed < 76; ++seed) {
    paths.push_back(folder_.Make("log" + std::to_string(seed) + ".log", SpacedLog(25, seed)));
  }
  // The list now holds 8 entries: the unreadable path at index 2, the six logs around it, and a
  // repeat of the first log at the end.
  paths.insert(paths.begin() + 2, folder_.PathOf("missing.log"));
  paths.push_back(paths[0]);  // the same log twice
  std::vector<BackFillStep> steps;
  std::vector<int64_t> frames;
  BackFill(*archive_, paths, 2, [&](const BackFillStep& step) {
    steps.push_back(step);
    frames.push_back(step.record->frameCount);
  });
  ASSERT_EQ(steps.size(), paths.size());
  // Each step's index equals its position, so steps reach the callback in list order even with two
  // workers.
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].index, i);
  EXPECT_EQ(steps[2].outcome.result, AddResult::Failed);
  EXPECT_NE(steps[2].outcome.error.find("missing.log could not be read"), std::string::npos)
      << steps[2].outcome.error;
  EXPECT_EQ(steps.back().outcome.result, AddResult::Kept);
  // The repeat at the end is recognised as the first entry's pass.
  EXPECT_EQ(steps.back().outcome.pass, steps[0].outcome.pass);
  EXPECT_EQ(frames[0], 25);
  // Six passes: neither the missing log nor the repeat adds one.
  EXPECT_EQ(archive_->PassCount(), 6);

  // A caller that gives up stops the back-fill: the workers end, nothing hangs.
  const std::vector<std::string> more(40, paths[1]);
  size_t seen = 0;
  EXPECT_THROW(BackFill(*archive_, more, 2,
                        [&](const BackFillStep&) {
                          // The exception must pass out of BackFill, and no further steps may be
                          // delivered after the throw, which is why seen stays at 2.
                          if (++seen == 2) throw std::runtime_error("cancelled");
                        }),
               std::runtime_error);
  EXPECT_EQ(seen, 2u);
}

}  // namespace
}  // namespace pelix3
