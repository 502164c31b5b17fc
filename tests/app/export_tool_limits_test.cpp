// pelix3-export --limits: the report, the bad lines named, and the exit code
// a cron job alarms on.

#include <optional>

#include "export_tool_fixture.h"

namespace pelix3 {
namespace {

// The first line of every report, with ";"-closed fields and a CR LF end; it appears even when no
// channel reaches a level, while runs that fail or are refused expect an empty standard output.
constexpr std::string_view kHeader = "channel;caption;level;first frame;frames;worst value;\r\n";

// One run of --limits. The cases show the exit codes: 0 when no level is reached or only yellow
// is, 3 when any channel reaches red, 1 when a file cannot be read (even if red was reached), and
// 2 for a usage error.
struct LimitsRunCase {
  const char* name;
  std::optional<std::string_view> limits;  // absent: no such file
  std::vector<std::string> extraArgs;
  std::vector<std::string> logs;  // pass.log is there, missing.log is not
  int exitCode;
  std::string report;      // standard output
  // An empty string is found in any text, so a case with nothing named passes whatever standard
  // error holds.
  std::string_view named;  // in standard error
};

// The log holds two frames whose fields are all zero: channel 28 is
// 4428.10071, channel 57 9.798896.
const LimitsRunCase kRunCases[] = {
    {"no level reached", "28 = - - 5000 6000\n", {}, {"pass.log"}, 0, std::string(kHeader), ""},
    {"yellow alone exits 0",
     "28 = - - 4000 5000\n",
     {},
     {"pass.log"},
     0,
     std::string(kHeader) + "28;EPS.Curr 3v3;yellow;1;2;4428.10;\r\n",
     ""},
    {"red exits 3; yellow before red, channel by channel",
     "57 = - - 9 -\n28 = - - - 4428.1\n",
     {},
     {"pass.log"},
     3,
     std::string(kHeader) + "28;EPS.Curr 3v3;red;1;2;4428.10;\r\n" +
         "57;BAT.battery0Voltage;yellow;1;2;9.80;\r\n",
     ""},
    {"after 2: the second frame",
     "28 = - - - 4000 after 2\n",
     {},
     {"pass.log"},
     3,
     std::string(kHeader) + "28;EPS.Curr 3v3;red;2;1;4428.10;\r\n",
     ""},
    {"the decimal point of the CSV",
     "28 = - - - 4000\n",
     {"--decimal-point", ","},
     {"pass.log"},
     3,
     std::string(kHeader) + "28;EPS.Curr 3v3;red;1;2;4428,10;\r\n",
     ""},
    {"a bad line is named and the others apply",
     "# limits\nED.lastEvent = - - - 5\n28 = - - - 4000\n",
     {},
     {"pass.log"},
     3,
     std::string(kHeader) + "28;EPS.Curr 3v3;red;1;2;4428.10;\r\n",
     "limits.ini, line 2: \"ED.lastEvent\" names channels 3, 4, 5, 6"},
    {"an unreadable log wins over red",
     "28 = - - - 4000\n",
     {},
     {"pass.log", "missing.log"},
     1,
     "",
     "cannot read"},
    {"a missing limits file fails", std::nullopt, {}, {"pass.log"}, 1, "", "cannot read"},
    {"no log is a usage error", "28 = - - - 4000\n", {}, {}, 2, "", "no log file given"},
    {"--frame does not go with --limits",
     "28 = - - - 4000\n",
     {"--frame", "1"},
     {"pass.log"},
     2,
     "",
     "--frame goes with --tlm"},
    {"one export per run",
     "28 = - - - 4000\n",
     {"--csv", "out.csv"},
     {"pass.log"},
     2,
     "",
     "only one export per run"},
};

using ExportToolLimitsTest = ExportToolTest;

TEST_F(ExportToolLimitsTest, ReportsAndExitCodes) {
  // Made once, with two frames, so the frames column reads 2 when both reach a level. In the
  // "after 2" case the level counts only from frame 2, so the report shows first frame 2 and 1
  // frame.
  Make("pass.log", ZeroFrameLog() + ZeroFrameLog());
  for (const LimitsRunCase& c : kRunCases) {
    // limits.ini is rewritten for each case; for an absent file the path none.ini is given, which
    // no case ever makes.
    const std::string limits = c.limits ? Make("limits.ini", *c.limits) : PathOf("none.ini");
    // Every run is quiet and starts with the limits file; extra options come before the logs,
    // whose paths all lie in the scratch folder.
    std::vector<std::string> args = {"--quiet", "--limits", limits};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    for (const std::string& name : c.logs) args.push_back(PathOf(name));
    const ProgramResult run = Run(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
    EXPECT_EQ(run.out, c.report) << c.name;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.name << "\n" << run.err;
  }
}

}  // namespace
}  // namespace pelix3
