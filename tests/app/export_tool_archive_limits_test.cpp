// pelix3-export --limits FILE --archive DB and --passes under a limits file:
// the report over every pass agrees with checking each pass's log on its
// own, the exit code a cron job alarms on, counts kept for the next run and
// made anew when the limits change, and the pass list that gains its level
// columns only where a limits file applies.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "devtools/log_generator.h"
#include "export_tool_fixture.h"
#include "tests/support/limits_reference.h"
#include "tests/support/numbered_frames.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "channel;caption;level;first frame;frames;worst value;\r\n";

// Frames whose fields are all zero but OBT.time, which counts on from
// firstObt: channel 28 is then 4428.10071 and channel 57 9.798896 in each.
std::string ZeroFrames(std::string_view prefix, int count, uint32_t firstObt) {
  return NumberedFrames(prefix, 1, count, [firstObt](int number, RawFields& fields) {
    fields[0] = firstObt + static_cast<uint32_t>(number);
  });
}

class ExportToolArchiveLimitsTest : public ExportToolTest {
 protected:
  // Pass 1 holds two frames, pass 2 three; pass 2 is the earlier in time.
  void SetUp() override {
    ExportToolTest::SetUp();
    db_ = PathOf("mission.sqlite");
    const ProgramResult added = Run({"--archive", db_, Make("a.log", ZeroFrames("PA", 2, 5000)),
                                     Make("b.log", ZeroFrames("PB", 3, 100))});
    ASSERT_EQ(added.exitCode, 0) << added.err;
  }

  std::string db_;
};

struct ArchiveRunCase {
  const char* name;
  std::optional<std::string_view> limits;  // absent: no such file
  std::vector<std::string> extraArgs;
  std::string archive;  // mission.sqlite, or one made by the case
  int exitCode;
  std::string report;      // standard output
  std::string_view named;  // in standard error
};

// Run one after another on one archive, each with its own limits file: a
// count kept from the case before would show in the next one's report.
TEST_F(ExportToolArchiveLimitsTest, ReportsEveryPassAndExitsOnRed) {
  Make("garbage.sqlite", std::string(4096, '\x5a'));
  const ArchiveRunCase cases[] = {
      {"no level reached",
       "28 = - - 5000 6000\n",
       {},
       "mission.sqlite",
       0,
       std::string(kHeader),
       ""},
      {"yellow alone exits 0; the first frame is in the earlier pass",
       "28 = - - 4000 5000\n",
       {},
       "mission.sqlite",
       0,
       std::string(kHeader) + "28;EPS.Curr 3v3;yellow;2:1;5;4428.10;\r\n",
       ""},
      {"after 3 is reached only in the pass of three frames",
       "28 = - - - 4000 after 3\n",
       {},
       "mission.sqlite",
       3,
       std::string(kHeader) + "28;EPS.Curr 3v3;red;2:3;1;4428.10;\r\n",
       ""},
      {"after 2 in each pass; yellow before red, channel by channel",
       "57 = - - 9 -\n28 = - - - 4428.1 after 2\n",
       {},
       "mission.sqlite",
       3,
       std::string(kHeader) + "28;EPS.Curr 3v3;red;2:2;3;4428.10;\r\n" +
           "57;BAT.battery0Voltage;yellow;2:1;5;9.80;\r\n",
       ""},
      {"the decimal point of the CSV",
       "28 = - - - 4000\n",
       {"--decimal-point", ","},
       "mission.sqlite",
       3,
       std::string(kHeader) + "28;EPS.Curr 3v3;red;2:1;5;4428,10;\r\n",
       ""},
      {"a bad line is named and the others apply",
       "ED.lastEvent = - - - 5\n28 = - - - 4000\n",
       {},
       "mission.sqlite",
       3,
       std::string(kHeader) + "28;EPS.Curr 3v3;red;2:1;5;4428.10;\r\n",
       "limits.ini, line 1: \"ED.lastEvent\" names channels 3, 4, 5, 6"},
      {"a missing limits file fails", std::nullopt, {}, "mission.sqlite", 1, "", "cannot read"},
      {"a missing archive fails and is not made",
       "28 = - - - 4000\n",
       {},
       "none.sqlite",
       1,
       "",
       "no such archive"},
      {"an archive that is none fails over red",
       "28 = - - - 4000\n",
       {},
       "garbage.sqlite",
       1,
       "",
       "not a mission archive"},
  };
  for (const ArchiveRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string limits = c.limits ? Make("limits.ini", *c.limits) : PathOf("none.ini");
    std::vector<std::string> args = {"--limits", limits, "--archive", PathOf(c.archive)};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    const ProgramResult run = Run(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.report);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(PathOf("none.sqlite")));
  EXPECT_EQ(ReadFile(PathOf("garbage.sqlite")), std::string(4096, '\x5a'));
}

// A report that cannot be written is a failure, which wins over red.
TEST_F(ExportToolArchiveLimitsTest, AFailureToWriteTheReportWinsOverRed) {
  const std::string limits = Make("limits.ini", "28 = - - - 4000\n");
  const std::string command = std::string(PELIX3_EXPORT_TOOL) + " --limits '" + limits +
                              "' --archive '" + db_ + "' >/dev/full";
  const ProgramResult run = RunProgram("sh", {"-c", command});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("cannot write the limits report"), std::string::npos) << run.err;
}

// A writable archive keeps the counts it made, so a second run under the
// same limits changes nothing; a read-only archive is counted as it is read,
// with the same report, and stays as it was.
TEST_F(ExportToolArchiveLimitsTest, CountsAreKeptAndAReadOnlyArchiveAnswersAlike) {
  const std::string limits = Make("limits.ini", "57 = - - 9 -\n28 = - - - 4000 after 2\n");
  const std::vector<std::string> args = {"--limits", limits, "--archive", db_};
  const std::string before = ReadFile(db_);
  const ProgramResult first = Run(args);
  EXPECT_EQ(first.exitCode, 3) << first.err;
  const std::string counted = ReadFile(db_);
  EXPECT_NE(counted, before);
  const ProgramResult second = Run(args);
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(ReadFile(db_), counted);

  // Other limits, on a read-only copy of the archive as it was before any count.
  const std::string other = Make("other.ini", "28 = - - 4000 5000\n");
  const std::string copy = Make("copy.sqlite", before);
  fs::permissions(scratch_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  for (const std::string& path : {copy, other}) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const auto untouched = scratch_.Snapshot();
  const ProgramResult readOnly = RunUnprivileged({"--limits", other, "--archive", copy});
  EXPECT_EQ(readOnly.exitCode, 0) << readOnly.err;
  EXPECT_EQ(readOnly.out, std::string(kHeader) + "28;EPS.Curr 3v3;yellow;2:1;5;4428.10;\r\n");
  EXPECT_EQ(readOnly.err, "");
  EXPECT_EQ(scratch_.Snapshot(), untouched);
}

// Where --passes finds its limits file: --limits FILE, else the one the
// window reads (LIMITS of conf.ini, taken from its folder, else limits.ini
// beside it). Without one the list is as it always was.
TEST_F(ExportToolArchiveLimitsTest, PassesGainLevelColumnsWhereALimitsFileApplies) {
  const std::string plain = Run({"--archive", db_, "--passes"}).out;
  ASSERT_EQ(Lines(plain).size(), 3u) << plain;
  // The plain list with each pass's red and yellow frames: pass 2 first.
  const auto withLevels = [&plain](const std::string& pass2, const std::string& pass1) {
    const std::vector<std::string> lines = Lines(plain);
    return lines[0] + "red frames;yellow frames;\r\n" + lines[1] + pass2 + "\r\n" + lines[2] +
           pass1 + "\r\n";
  };
  const std::string red = "28 = - - - 4000\n";
  const std::string yellow = "28 = - - 4000 5000\n";
  const std::string given = Make("given.ini", yellow);
  const struct {
    const char* name;
    std::map<std::string, std::string> besideTool;  // files beside the program
    std::vector<std::string> extraArgs;
    int exitCode;
    std::string list;
    std::string_view named;
  } cases[] = {
      {"no settings at all", {}, {}, 0, plain, ""},
      {"settings without a limits file",
       {{"conf.ini", "OBT_EPOCH=2000-01-01T00:00:00Z\n"}},
       {},
       0,
       plain,
       ""},
      {"limits.ini beside the settings",
       {{"limits.ini", red}},
       {},
       0,
       withLevels("3;0;", "2;0;"),
       ""},
      {"LIMITS names another file",
       {{"conf.ini", "LIMITS=mine.ini\n"}, {"limits.ini", red}, {"mine.ini", yellow}},
       {},
       0,
       withLevels("0;3;", "0;2;"),
       ""},
      {"a file that limits nothing still adds the columns",
       {{"limits.ini", "# nothing yet\n"}},
       {},
       0,
       withLevels("0;0;", "0;0;"),
       ""},
      {"LIMITS that cannot be read is named and passed over",
       {{"conf.ini", "LIMITS=gone.ini\n"}},
       {},
       0,
       plain,
       "gone.ini: No such file or directory; passes listed without limit counts"},
      {"--limits wins over the window's file",
       {{"limits.ini", red}},
       {"--limits", given},
       0,
       withLevels("0;3;", "0;2;"),
       ""},
      {"--limits that cannot be read fails",
       {},
       {"--limits", PathOf("gone.ini")},
       1,
       "",
       "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolCopyForAnyUser tool;
    ASSERT_FALSE(tool.Command().empty());
    for (const auto& [name, text] : c.besideTool) tool.Folder().Make(name, text);
    std::vector<std::string> args(tool.Command().begin() + 1, tool.Command().end());
    args.insert(args.end(), {"--archive", db_, "--passes"});
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    const ProgramResult run = RunProgram(tool.Command().front(), args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.list);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    if (c.named.empty()) {
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST_F(ExportToolArchiveLimitsTest, LimitsOutOfPlaceAreUsageErrors) {
  ExpectUsageErrors({
      {{"--limits", "l.ini", "--archive", "m.sqlite", "a.log"},
       "logs are added by --archive DB LOG... alone"},
      {{"--limits", "l.ini", "--archive", "m.sqlite", "--trend", "5"},
       "--limits goes with --archive DB alone or with --passes"},
      {{"--archive", "m.sqlite", "--remove", "1", "--limits", "l.ini"},
       "--limits goes with --archive DB alone or with --passes"},
      {{"--limits", "l.ini", "--archive", "m.sqlite", "--csv", "o.csv"},
       "--archive goes with --csv only"},
      {{"--limits", "l.ini", "--limits", "k.ini", "--archive", "m.sqlite"},
       "only one export per run"},
      {{"--tlm", "o.tlm", "--frame", "1", "--limits", "l.ini", "a.log"}, "only one export per run"},
      {{"--limits", "l.ini", "--passes"}, "need --archive DB"},
  });
}

// A report's lines by "channel;level", each as its fields.
std::map<std::string, std::vector<std::string>> ReportLines(const std::string& report) {
  std::map<std::string, std::vector<std::string>> lines;
  const std::vector<std::string> all = Lines(report);
  EXPECT_EQ(all.at(0) + "\r\n", kHeader);
  for (size_t i = 1; i < all.size(); ++i) {
    std::vector<std::string> fields = Fields(all[i]);
    EXPECT_EQ(fields.size(), 6u) << all[i];
    lines[fields.at(0) + ";" + fields.at(2)] = std::move(fields);
  }
  return lines;
}

// The oracle: generated passes, limits made from the first one's values,
// the report over the archive against the report of each pass's log folded
// by hand in time order, and the --passes columns against the level rules
// worked out once more on each log's CSV.
TEST_F(ExportToolArchiveLimitsTest, ReportAgreesWithEachPassCheckedOnItsOwn) {
  const std::string db = PathOf("generated.sqlite");
  std::vector<std::string> logs;
  for (const uint32_t seed : {21u, 22u, 23u, 24u}) {
    logs.push_back(Make(
        "pass" + std::to_string(seed) + ".log",
        GenerateLog(
            {.frameCount = 300 + 50 * static_cast<int>(seed % 4), .seed = seed, .spaced = true})));
  }
  std::vector<std::string> addArgs = {"--quiet", "--archive", db};
  addArgs.insert(addArgs.end(), logs.begin(), logs.end());
  ASSERT_EQ(Run(addArgs).exitCode, 0);

  const auto csvOf = [&](const std::string& log) {
    const ProgramResult run = Run({"--quiet", "--csv", "-", log});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  };
  const std::string limitsText = LimitsFileFor(ColumnsOf(csvOf(logs[0])));
  const std::string limitsPath = Make("limits.ini", limitsText);
  const LimitsFile limits = ParseLimitsFile(limitsText);
  ASSERT_TRUE(limits.badLines.empty());

  const ProgramResult mission = Run({"--limits", limitsPath, "--archive", db});
  const std::map<std::string, std::vector<std::string>> got = ReportLines(mission.out);
  const ProgramResult listed = Run({"--limits", limitsPath, "--archive", db, "--passes"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  const std::vector<std::string> passes = Lines(listed.out);
  ASSERT_EQ(passes.size(), logs.size() + 1);
  EXPECT_EQ(passes[0], "pass;log file;first UTC;last UTC;frames;red frames;yellow frames;");

  // What each level's lines must say, folded pass by pass in time order;
  // of the worst values, the texts whose distance beyond the bounds is
  // within rounding (0.01) of the furthest, since the texts are rounded.
  struct Folded {
    std::string first;
    int64_t frames = 0;
    std::vector<std::pair<double, std::string>> worst;  // distance, text
  };
  std::map<std::string, Folded> expected;
  bool anyRed = false;
  for (size_t row = 1; row < passes.size(); ++row) {
    const std::vector<std::string> fields = Fields(passes[row]);
    ASSERT_EQ(fields.size(), 7u) << passes[row];
    const std::string& pass = fields[0];
    const std::string& log = fields[1];
    SCOPED_TRACE(log);
    const ProgramResult own = Run({"--quiet", "--limits", limitsPath, log});
    for (const auto& [key, line] : ReportLines(own.out)) {
      Folded& folded = expected[key];
      if (folded.frames == 0) folded.first = pass + ":" + line[3];
      folded.frames += std::stoll(line[4]);
      const int level = line[2] == "red" ? 1 : 0;
      const ReferenceBounds bounds(*limits.channels[std::stoul(line[0])]);
      folded.worst.emplace_back(bounds.Distance(level, std::stod(line[5])), line[5]);
      anyRed = anyRed || level == 1;
    }
    // The frames at each level, each at the highest any channel reaches.
    const std::vector<Column> columns = ColumnsOf(csvOf(log));
    std::vector<LimitLevel> highest(columns[0].size(), LimitLevel::None);
    for (int channel = 0; channel < kChannelCount; ++channel) {
      const auto& channelLimits = limits.channels[static_cast<size_t>(channel)];
      if (!channelLimits) continue;
      const ReferenceCount count =
          CountByTheRules(*channelLimits, columns[static_cast<size_t>(channel)]);
      for (size_t k = 0; k < highest.size(); ++k)
        highest[k] = std::max(highest[k], count.levels[k]);
    }
    EXPECT_EQ(fields[5],
              std::to_string(std::count(highest.begin(), highest.end(), LimitLevel::Red)));
    EXPECT_EQ(fields[6],
              std::to_string(std::count(highest.begin(), highest.end(), LimitLevel::Yellow)));
  }
  EXPECT_EQ(mission.exitCode, anyRed ? 3 : 0) << mission.err;
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(got.size(), expected.size());
  for (const auto& [key, folded] : expected) {
    SCOPED_TRACE(key);
    const auto line = got.find(key);
    ASSERT_NE(line, got.end());
    EXPECT_EQ(line->second[3], folded.first);
    EXPECT_EQ(line->second[4], std::to_string(folded.frames));
    double furthest = -INFINITY;
    for (const auto& [distance, text] : folded.worst) furthest = std::max(furthest, distance);
    std::vector<std::string> worstTexts;
    for (const auto& [distance, text] : folded.worst) {
      if (distance >= furthest - 0.01) worstTexts.push_back(text);
    }
    EXPECT_NE(std::find(worstTexts.begin(), worstTexts.end(), line->second[5]), worstTexts.end())
        << line->second[5] << " is not among " << ::testing::PrintToString(worstTexts);
  }
}

}  // namespace
}  // namespace pelix3
