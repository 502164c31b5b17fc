// pelix3-export --archive as a user runs it: logs added once, passes listed
// in UTC, a channel's trend against the CSV it summarises, a pass's CSV
// byte for byte as exporting its log gives it, and archives that cannot be
// used refused with the file left as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/utc_time.h"
#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
#include "export_tool_fixture.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

class ExportToolArchiveTest : public ExportToolTest {
 protected:
  void SetUp() override {
    ExportToolTest::SetUp();
    a_ = Make("a.log", GenerateLog({.frameCount = 120, .seed = 11, .spaced = true}));
    b_ = Make("b.log", GenerateLog({.frameCount = 80, .seed = 12, .spaced = true, .crlf = true}));
    db_ = PathOf("mission.sqlite");
  }

  // Adds the logs and expects success.
  void Add(const std::vector<std::string>& logs) {
    std::vector<std::string> args = {"--archive", db_};
    args.insert(args.end(), logs.begin(), logs.end());
    const ProgramResult run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }

  // The CSV that exporting log with --csv gives.
  std::string CsvOf(const std::string& log, const std::string& decimalPoint = ".") {
    const std::string out = PathOf("expected.csv");
    const ProgramResult run = Run({"--quiet", "--decimal-point", decimalPoint, "--csv", out, log});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadFile(out);
  }

  std::string a_, b_, db_;
};

TEST_F(ExportToolArchiveTest, AddsLogsOnceAndListsThemInUtc) {
  const ProgramResult added = Run({"--archive", db_, a_, b_});
  EXPECT_EQ(added.exitCode, 0) << added.err;
  EXPECT_EQ(added.out, "");
  // Not a terminal: the summary lines alone, without a progress line.
  EXPECT_EQ(added.err,
            a_ +
                ": 120 frame lines, 0 other lines skipped, 0 short frames (payload under 250 "
                "digits); pass 1 added\n" +
                b_ +
                ": 80 frame lines, 0 other lines skipped, 0 short frames (payload under 250 "
                "digits); pass 2 added\n");

  // The same log again, and a copy of it in another folder, add nothing.
  fs::create_directory(PathOf("copy"));
  fs::copy_file(a_, PathOf("copy/a.log"));
  const ProgramResult again = Run({"--archive", db_, a_, PathOf("copy/a.log")});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.err.find(a_ + ": 120 frame lines"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("; already kept as pass 1\n" + PathOf("copy/a.log")), std::string::npos)
      << again.err;
  EXPECT_TRUE(again.err.ends_with("; already kept as pass 1\n")) << again.err;

  const int64_t epoch = *ParseUtcTime(kDefaultObtEpoch);
  std::string expected = "pass;log file;first UTC;last UTC;frames;\r\n";
  // In time order: b's frames are older than a's.
  for (const auto& [pass, log] : {std::pair{2, b_}, {1, a_}}) {
    FrameTable table;
    DecodeLogFile(log, table);
    const auto obt = [&table](int32_t k) {
      return static_cast<int64_t>(table.Entry(k)->values[0]);
    };
    expected += std::to_string(pass) + ";" + log + ";" + ObtToUtc(obt(1), epoch) + ";" +
                ObtToUtc(obt(table.FrameCount()), epoch) + ";" +
                std::to_string(table.FrameCount()) + ";\r\n";
  }
  const ProgramResult listed = Run({"--archive", db_, "--passes"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out, expected);
  EXPECT_EQ(listed.err, "");
}

// On a terminal a progress line counts the logs stored and is erased
// before each summary line and at the end, so that none is left behind.
TEST_F(ExportToolArchiveTest, ProgressLineShowsOnATerminal) {
  const std::string command =
      std::string(PELIX3_EXPORT_TOOL) + " --archive '" + db_ + "' '" + a_ + "' '" + b_ + "'";
  const ProgramResult run = RunProgram("script", {"-qec", command, "/dev/null"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string erase = "\r\033[K";
  const std::string progress = "adding to " + db_ + ": ";
  EXPECT_NE(run.out.find(progress + "1 of 2 logs" + erase + b_ + ": 80 frame lines"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(run.out.ends_with(progress + "2 of 2 logs" + erase)) << run.out;
}

// The oracle: a pass's CSV is the CSV of its log, byte for byte, to a file
// or to standard output, with either decimal separator.
TEST_F(ExportToolArchiveTest, PassCsvIsTheCsvOfItsLog) {
  Add({a_, b_});
  for (const auto& [pass, log] : {std::pair{"1", a_}, {"2", b_}}) {
    for (const std::string point : {".", ","}) {
      SCOPED_TRACE(log + " " + point);
      const std::string expected = CsvOf(log, point);
      const std::string out = PathOf("pass.csv");
      const ProgramResult toFile =
          Run({"--archive", db_, "--pass", pass, "--decimal-point", point, "--csv", out});
      EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
      EXPECT_EQ(toFile.err, out + " has been written\n");
      EXPECT_EQ(ReadFile(out), expected);
      const ProgramResult toOutput = Run({"--archive=" + db_, "--pass=" + std::string(pass),
                                          "--decimal-point=" + point, "--csv=-"});
      EXPECT_EQ(toOutput.exitCode, 0) << toOutput.err;
      EXPECT_EQ(toOutput.out, expected);
      EXPECT_EQ(toOutput.err, "");
    }
  }
  EXPECT_FALSE(fs::exists(PathOf("-")));
}

// Trend min and max of a pass are those of its CSV column; the mean is that
// of the pass's values to the written two decimals.
TEST_F(ExportToolArchiveTest, TrendAgreesWithTheCsvOfEachPass) {
  Add({b_, a_});
  const int64_t epoch = *ParseUtcTime(kDefaultObtEpoch);
  for (const auto& [name, column] : {std::pair{"57", 57},
                                     {"BAT.battery0Voltage", 57},
                                     {"bat.battery0voltage", 57},
                                     {"28", 28}}) {
    SCOPED_TRACE(name);
    const ProgramResult run = Run({"--archive", db_, "--trend", name});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "pass;first UTC;frames;min;max;mean;");
    // Pass 1 is b, added first; the lines are in time order.
    EXPECT_LT(Fields(lines[1])[1], Fields(lines[2])[1]);
    for (const std::string& line : {lines[1], lines[2]}) {
      const std::vector<std::string> fields = Fields(line);
      ASSERT_EQ(fields.size(), 6u) << line;
      const std::string& log = fields[0] == "1" ? b_ : a_;
      std::vector<double> values;
      for (const std::string& csvLine : Lines(CsvOf(log))) {
        if (csvLine.starts_with("OBT.time;")) continue;
        values.push_back(std::stod(Fields(csvLine)[static_cast<size_t>(column)]));
      }
      const std::string firstObt = Fields(Lines(CsvOf(log))[1])[0];
      EXPECT_EQ(fields[1], ObtToUtc(static_cast<int64_t>(std::stod(firstObt)), epoch));
      EXPECT_EQ(fields[2], std::to_string(values.size()));
      EXPECT_EQ(std::stod(fields[3]), *std::min_element(values.begin(), values.end()));
      EXPECT_EQ(std::stod(fields[4]), *std::max_element(values.begin(), values.end()));
      // The mean of the stored values, not of their rounded CSV texts.
      FrameTable table;
      DecodeLogFile(log, table);
      double sum = 0;
      for (int32_t k = 1; k <= table.FrameCount(); ++k) {
        sum += table.Entry(k)->values[static_cast<size_t>(column)];
      }
      EXPECT_NEAR(std::stod(fields[5]), sum / table.FrameCount(), 0.005);
    }
  }
}

// A name that is no one channel is a usage error: a shared caption lists its
// channels, an unknown one offers the close captions. Nothing is written.
TEST_F(ExportToolArchiveTest, TrendOfANameThatIsNoOneChannelIsAUsageError) {
  Add({a_});
  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {"ED.lastEvent",
       "--trend ED.lastEvent: the caption names 4 channels (3, 4, 5, 6); give one by its number"},
      {"BAT.battery0Voltag",
       "--trend BAT.battery0Voltag: no channel of that number or caption; close: "
       "BAT.battery0Voltage (57)"},
      {"111", "--trend 111: no channel of that number or caption"},
      {"-1", "--trend -1: no channel of that number or caption"},
  };
  const auto before = scratch_.Snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult run = Run({"--archive", db_, "--trend", c.name, "--csv", PathOf("t.csv")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("pelix3-export: " + c.message)) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(scratch_.Snapshot(), before);
  }
}

TEST_F(ExportToolArchiveTest, RemovesAPassAndRefusesOnesItDoesNotHold) {
  Add({a_, b_});
  const ProgramResult removed = Run({"--archive", db_, "--remove", "1"});
  EXPECT_EQ(removed.exitCode, 0) << removed.err;
  EXPECT_EQ(removed.err, "pass 1 removed from " + db_ + "\n");
  const std::vector<std::string> passes = Lines(Run({"--archive", db_, "--passes"}).out);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_TRUE(passes[1].starts_with("2;" + b_ + ";")) << passes[1];

  const auto before = scratch_.Snapshot();
  for (const auto& [args, message] :
       {std::pair<std::vector<std::string>, std::string>{{"--remove", "1"}, "nothing removed"},
        {{"--pass", "1", "--csv", PathOf("p.csv")}, "nothing written"},
        {{"--pass", "7", "--csv", "-"}, "nothing written"}}) {
    std::vector<std::string> full = {"--archive", db_};
    full.insert(full.end(), args.begin(), args.end());
    const ProgramResult run = Run(full);
    SCOPED_TRACE(::testing::PrintToString(full));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "pelix3-export: " + db_ + " holds no pass " + args[1] + "; " + message + "\n");
    EXPECT_EQ(scratch_.Snapshot(), before);
  }
  // Adding the removed log makes it a pass again, under a new number.
  const ProgramResult readded = Run({"--archive", db_, a_});
  EXPECT_TRUE(readded.err.ends_with("; pass 3 added\n")) << readded.err;
}

TEST_F(ExportToolArchiveTest, ArchiveOptionsOutOfPlaceAreUsageErrors) {
  ExpectUsageErrors({
      {{"--passes"}, "need --archive DB"},
      {{"--archive", "m.sqlite"}, "--archive needs logs to add"},
      {{"--archive", "m.sqlite", "--passes", "a.log"},
       "logs are added by --archive DB LOG... alone"},
      {{"--archive", "m.sqlite", "--pass", "1"}, "--pass N needs --csv OUT"},
      {{"--archive", "m.sqlite", "--pass", "0", "--csv", "o.csv"}, "--pass needs a pass number"},
      {{"--archive", "m.sqlite", "--remove", "x"}, "--remove needs a pass number"},
      {{"--archive", "m.sqlite", "--passes", "--trend", "5"}, "one archive action per run"},
      {{"--archive", "m.sqlite", "--csv", "o.csv", "a.log"}, "--archive goes with --csv only"},
      {{"--archive", "m.sqlite", "--tlm", "o.tlm", "--passes"}, "--archive goes with --csv only"},
      {{"--archive="}, "--archive needs a file name"},
      {{"--quiet=yes", "--archive", "m.sqlite", "a.log"}, "--quiet takes no value"},
  });
}

// An archive that is not one, or that a newer program wrote, is refused for
// every action and left byte for byte as it was.
TEST_F(ExportToolArchiveTest, UnusableArchivesAreRefusedUntouched) {
  Add({a_});
  std::string newer = ReadFile(db_);
  ASSERT_GT(newer.size(), 100u);
  newer[63] = 99;  // the file header's user version, where the schema version lives
  const struct {
    std::string path;
    std::string reason;
  } files[] = {
      {Make("garbage.sqlite", std::string(4096, '\x5a')), "not a mission archive"},
      {Make("notes.sqlite", "pass notes\n"), "not a mission archive"},
      {Make("newer.sqlite", newer), "newer version"},
  };
  for (const auto& file : files) {
    for (const std::vector<std::string>& action : {std::vector<std::string>{b_},
                                                   {"--passes"},
                                                   {"--trend", "5"},
                                                   {"--remove", "1"},
                                                   {"--pass", "1", "--csv", PathOf("p.csv")}}) {
      std::vector<std::string> args = {"--archive", file.path};
      args.insert(args.end(), action.begin(), action.end());
      SCOPED_TRACE(::testing::PrintToString(args));
      const auto before = scratch_.Snapshot();
      const ProgramResult run = Run(args);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(run.err.starts_with("pelix3-export: " + file.path)) << run.err;
      EXPECT_NE(run.err.find(file.reason), std::string::npos) << run.err;
      EXPECT_EQ(scratch_.Snapshot(), before);
    }
  }
}

// A read-only archive still answers; adding to it or removing from it is
// refused with the reason, and the file stays as it was.
TEST_F(ExportToolArchiveTest, ReadOnlyArchiveAnswersAndRefusesChanges) {
  Add({a_});
  fs::permissions(scratch_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  fs::permissions(db_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(b_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto before = scratch_.Snapshot();

  const ProgramResult listed = RunUnprivileged({"--archive", db_, "--passes"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(Lines(listed.out).size(), 2u) << listed.out;
  for (const std::vector<std::string>& action : {std::vector<std::string>{b_}, {"--remove", "1"}}) {
    std::vector<std::string> args = {"--archive", db_};
    args.insert(args.end(), action.begin(), action.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const ProgramResult run = RunUnprivileged(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.starts_with("pelix3-export: " + db_)) << run.err;
    EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
  }
  EXPECT_EQ(scratch_.Snapshot(), before);
}

// OBT_EPOCH in the settings file beside the program moves every UTC time.
TEST_F(ExportToolArchiveTest, ObtEpochOfTheSettingsFileSetsTheUtcTimes) {
  Add({a_});
  const std::string defaultList = Run({"--archive", db_, "--passes"}).out;
  const ToolCopyForAnyUser tool;
  ASSERT_FALSE(tool.Command().empty());
  tool.Folder().Make("conf.ini", "OBT_EPOCH=2010-01-01T00:00:00Z\n");
  std::vector<std::string> args(tool.Command().begin() + 1, tool.Command().end());
  args.insert(args.end(), {"--archive", db_, "--passes"});
  const ProgramResult moved = RunProgram(tool.Command().front(), args);
  EXPECT_EQ(moved.exitCode, 0) << moved.err;

  const std::vector<std::string> before = Fields(Lines(defaultList)[1]);
  const std::vector<std::string> after = Fields(Lines(moved.out)[1]);
  const int64_t shift = *ParseUtcTime("2010-01-01T00:00:00Z") - *ParseUtcTime(kDefaultObtEpoch);
  EXPECT_EQ(*ParseUtcTime(after[2]) - *ParseUtcTime(before[2]), shift);
  EXPECT_EQ(*ParseUtcTime(after[3]) - *ParseUtcTime(before[3]), shift);
}

}  // namespace
}  // namespace pelix3
