// pelix3-export --tlm OUT --frame K: the report of one frame of the logs,
// rendered as the window renders it, and the frame numbers it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
#include "export/tlm_report.h"
#include "export_tool_fixture.h"
#include "tests/support/numbered_frames.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

// count frames numbered from first, frame n carrying OBT.time 100 + n.
std::string NumberedLog(int first, int count) {
  return "pass header, not a frame\n" +
         NumberedFrames("FRAME", first, count, [](int number, RawFields& fields) {
           fields[0] = static_cast<uint32_t>(100 + number);
           fields[28] = static_cast<uint32_t>(number);
           fields[38] = 1023;  // -0.00176 mA: negative, rounds to zero
         });
}

std::string Line(const std::string& text, int number) {
  size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

TEST_F(ExportToolTest, TlmReportsFrameKOfTheLogsNumberedOn) {
  const std::string a = Make("a.log", NumberedLog(1, 2));
  const std::string b = Make("b.log", NumberedLog(3, 3));
  const std::string out = Make("out.tlm", "earlier report\r\n");

  const ProgramResult run = Run({"--tlm", out, "--frame", "4", "--decimal-point", ",", a, b});

  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.starts_with(a + ": 2 frame lines, 1 other line skipped")) << run.err;
  EXPECT_TRUE(run.err.ends_with("\n" + out + " has been written\n")) << run.err;
  const std::string report = ReadFile(out);
  FrameTable expected;
  DecodeLogFile(a, expected);
  DecodeLogFile(b, expected);
  EXPECT_EQ(report, BuildTlmReport(ReportRowsForFrame(*expected.Entry(4), ',')));
  // Frame 4 is b's second: OBT.time 104; EPS.Curr 3v3 at raw 4 is
  // 4428.10071 - 4 x 4.55051, shown with the decimal comma.
  EXPECT_EQ(Line(report, 4).substr(0, 42),
            std::string("OBT.time") + std::string(24, ' ') + "104" + std::string(7, ' '));
  EXPECT_EQ(Line(report, 4 + 14).substr(32, 10), "4409,90   ");
  EXPECT_EQ(Line(report, 4 + 19).substr(32, 10), "-0,00     ");

  EXPECT_EQ(Run({"--quiet", "--tlm", out, "--frame", "1", a}).err, "");
  EXPECT_NE(ReadFile(out).find("101"), std::string::npos);
}

// Usage errors, a frame the logs do not hold among them, exit 2, say why and
// write nothing.
TEST_F(ExportToolTest, TlmFrameOutsideTheLogsIsAUsageError) {
  const std::string log = Make("three.log", NumberedLog(1, 3));
  const std::string none = Make("none.log", "no frames here\n");
  const std::string out = PathOf("out.tlm");
  ExpectUsageErrors({
      {{"--tlm", out, "--frame", "0", log}, "--frame 0 is outside 1..3, the frames the logs hold"},
      {{"--tlm", out, "--frame", "4", log}, "--frame 4 is outside 1..3"},
      {{"--tlm", out, "--frame", "-1", log}, "--frame -1 is outside 1..3"},
      {{"--tlm", out, "--frame", "99999999999", log}, "--frame 99999999999 is outside 1..3"},
      {{"--tlm", out, "--frame", "1", none}, "--frame 1: the logs hold no frames"},
      {{"--tlm", out, "--frame", "x1", log}, "--frame needs a frame number, not x1"},
      {{"--tlm", out, "--frame", "1.5", log}, "--frame needs a frame number, not 1.5"},
      {{"--tlm", out, "--frame", "", log}, "--frame needs a frame number, not "},
      {{"--tlm", out, log, "--frame"}, "--frame needs a value"},
      {{"--tlm", out, log}, "--tlm needs --frame K"},
      {{"--csv", out, "--frame", "1", log}, "--frame goes with --tlm"},
      {{"--tlm", out, "--frame", "1", "--frame", "2", log}, "only one --frame per run"},
      {{"--tlm", log, "--frame", "1", log}, "is one of the logs"},
  });
}

// Frames counted past the table's capacity have no values to report.
TEST_F(ExportToolTest, TlmFramesBeyondTheCapacityAreRefused) {
  const std::string log = Make("big.log", GenerateLog({.frameCount = kFrameCapacity + 3}));
  const std::string out = PathOf("out.tlm");
  const ProgramResult beyond = Run({"--tlm", out, "--frame", "10001", log});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_EQ(beyond.err,
            "pelix3-export: --frame 10001 is outside 1..10000, the frames stored (3 frames beyond "
            "the capacity of 10000 not stored); nothing written\n");
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(Run({"--quiet", "--tlm", out, "--frame", "10000", log}).exitCode, 0);
  EXPECT_TRUE(fs::is_regular_file(out));
}

// A log that cannot be read, or an output that cannot be written: exit 1,
// the reason named, the earlier report kept.
TEST_F(ExportToolTest, TlmFailuresKeepTheEarlierReport) {
  const std::string log = Make("a.log", NumberedLog(1, 1));
  const std::string out = Make("out.tlm", "earlier report\r\n");
  Make("plain", "a file, not a folder");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--tlm", out, "--frame", "1", log, PathOf("missing.log")},
       "cannot read " + PathOf("missing.log") + ": No such file or directory"},
      {{"--tlm", PathOf("plain/out.tlm"), "--frame", "1", log},
       "cannot write " + PathOf("plain/out.tlm") + ": Not a directory"},
      {{"--tlm", "/dev/full", "--frame", "1", log}, "cannot write /dev/full: Not a regular file"},
  };
  const auto before = scratch_.Snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ProgramResult run = Run(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("pelix3-export: " + c.message + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(scratch_.Snapshot(), before);
  }
}

}  // namespace
}  // namespace pelix3
