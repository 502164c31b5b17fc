// pelix3-export as a user runs it: exit codes, messages, the file it writes
// and, above all, that a failed run leaves an existing output as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
#include "export/csv_writer.h"
#include "export_tool_fixture.h"
#include "pelix3/version.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

// Both logs are decoded into one table, in the order they are given, so the frames of b carry on
// from those of a.
TEST_F(ExportToolTest, WritesTheFramesOfAllLogsNumberedOnAndSummarisesEachLog) {
  // a holds 3 frame lines, 2 other lines and 1 short frame, and b holds 1 frame with CR LF ends;
  // the different seeds give the two logs different contents.
  const std::string a =
      Make("a.log",
           GenerateLog({.frameCount = 3, .seed = 1, .otherLineCount = 2, .shortFrameCount = 1}));
  const std::string b = Make("b.log", GenerateLog({.frameCount = 1, .seed = 2, .crlf = true}));
  const std::string out = PathOf("out.csv");

  // The separator is named so that the file does not depend on the test machine's locale, which
  // otherwise supplies it.
  const ProgramResult run = Run({"--csv", out, "--decimal-point", ".", a, b});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // There is one summary per log, in command-line order, with "line" and "frame" singular or
  // plural to match the count, and then the written line last.
  EXPECT_EQ(
      run.err,
      a + ": 3 frame lines, 2 other lines skipped, 1 short frame (payload under 250 digits)\n" + b +
          ": 1 frame line, 0 other lines skipped, 0 short frames (payload under 250 digits)\n" +
          out + " has been written\n");
  // The expected CSV is built the way the tool builds it: both logs are decoded into one
  // FrameTable in order (4 frames in all), and the same captions and '.' are used. The file must
  // match it byte for byte.
  FrameTable expected;
  DecodeLogFile(a, expected);
  DecodeLogFile(b, expected);
  ASSERT_EQ(expected.FrameCount(), 4);
  EXPECT_EQ(ReadFile(out), std::string_view(BuildCsv(expected, ChannelTableCaptions(), '.')));
}

// Quiet silences the summaries and the written line, yet the file is still written; its first
// field is the caption OBT.time.
TEST_F(ExportToolTest, QuietRunSaysNothing) {
  const std::string log = Make("a.log", ZeroFrameLog());
  const ProgramResult run = Run({"--quiet", "--csv", PathOf("out.csv"), log});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(ReadFile(PathOf("out.csv")).starts_with("OBT.time;"));
}

// Help goes to standard output and exits 0, and it shows the usage of both the --csv run and the
// --tlm run.
TEST_F(ExportToolTest, HelpPrintsUsageOfBothRuns) {
  const ProgramResult run = Run({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("usage: pelix3-export --csv OUT.csv")) << run.out;
  EXPECT_NE(run.out.find("pelix3-export --tlm OUT.tlm --frame K"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

// In the second case, --csv has no value, which alone exits 2 with "--csv needs a value";
// --version still wins and exits 0.
TEST_F(ExportToolTest, VersionPrintsTheProjectVersionWhateverElseIsGiven) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, {"--quiet", "--version", "--csv"}}) {
    const ProgramResult run = Run(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "pelix3-export " + std::string(kProgramVersion) + "\n");
    EXPECT_EQ(run.err, "");
  }
}

// Each case must exit 2 with its message and leave the scratch folder unchanged. The decimal point
// must be one character: ";" (the CSV's field closer), a digit and two characters are all refused.
// An option with no value is an error even after the logs.
TEST_F(ExportToolTest, UsageErrorsExitTwoAndWriteNothing) {
  const std::string log = Make("a.log", ZeroFrameLog());
  const std::string out = PathOf("out.csv");
  ExpectUsageErrors({
      {{}, "no export chosen"},
      {{log}, "no export chosen"},
      {{"--csv"}, "--csv needs a value"},
      {{"--csv", out}, "no log file given"},
      {{"--csv", "", log}, "--csv needs a file name"},
      {{"--csv", out, "--bogus", log}, "unknown option --bogus"},
      {{"--csv", out, "--csv", PathOf("other.csv"), log}, "only one export per run"},
      {{"--csv", out, "--decimal-point", ";", log}, "--decimal-point needs one character"},
      {{"--csv", out, "--decimal-point", "ab", log}, "--decimal-point needs one character"},
      {{"--csv", out, "--decimal-point", "5", log}, "--decimal-point needs one character"},
      {{"--csv", out, log, "--decimal-point"}, "--decimal-point needs a value"},
      // Writing the export over a log would lose the log.
      {{"--csv", log, log}, "is one of the logs"},
  });
}

// An output named differently from every log may still be one of them: a
// hard or symbolic link to a log. Writing it would replace that log (through
// the symbolic link) or cut the link apart (the hard one).
TEST_F(ExportToolTest, RefusesAnOutputThatIsALinkToALog) {
  // other.log comes first, so the link points at the second log; the check covers every log, not
  // only the first.
  const std::string other = Make("other.log", ZeroFrameLog());
  const std::string log = Make("pass.log", ZeroFrameLog());
  const std::string hardCsv = PathOf("hard.csv");
  const std::string hardTlm = PathOf("hard.tlm");
  const std::string symbolicCsv = PathOf("symbolic.csv");
  const std::string symbolicTlm = PathOf("symbolic.tlm");
  // The hard links share the file of pass.log. The symbolic links hold the relative name pass.log,
  // which resolves beside them in the scratch folder.
  fs::create_hard_link(log, hardCsv);
  fs::create_hard_link(log, hardTlm);
  fs::create_symlink("pass.log", symbolicCsv);
  fs::create_symlink("pass.log", symbolicTlm);
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--csv", hardCsv, other, log}, hardCsv},
      {{"--csv", symbolicCsv, other, log}, symbolicCsv},
      {{"--tlm", hardTlm, "--frame", "1", other, log}, hardTlm},
      {{"--tlm", symbolicTlm, "--frame", "1", other, log}, symbolicTlm},
  };
  // The snapshot is taken after the links are made, so each refused run must leave both the links
  // and the logs in place.
  const auto before = scratch_.Snapshot();
  for (const auto& c : cases) {
    const ProgramResult run = Run(c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // A link to a log is refused like a usage error, exiting 2 and not 1.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "pelix3-export: the output " + c.out + " is one of the logs; nothing written\n");
    // The log's bytes are checked as well, since a write through a symbolic link would change
    // pass.log itself.
    EXPECT_EQ(ReadFile(log), ZeroFrameLog());
    EXPECT_EQ(scratch_.Snapshot(), before);
  }
}

// With "--" before the log, the run is accepted and exits 0.
TEST_F(ExportToolTest, OptionsEndAtDoubleDash) {
  const std::string log = Make("-odd.log", ZeroFrameLog());
  const ProgramResult run = Run({"--csv", PathOf("out.csv"), "--", log});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// Every failure names the file and the reason, exits 1 and leaves every file
// (an existing output above all) exactly as it was, with no temporary file.
TEST_F(ExportToolTest, FailedRunsLeaveEverythingAsItWas) {
  // "plain" is a file, so plain/out.csv is a path through a file; "sub" is a folder, used both as
  // a log and as an output.
  const std::string good = Make("good.log", ZeroFrameLog());
  const std::string out = Make("out.csv", "earlier export\r\n");
  Make("plain", "a file, not a folder");
  fs::create_directory(PathOf("sub"));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--csv", out, good, PathOf("missing.log")},
       "cannot read " + PathOf("missing.log") + ": No such file or directory"},
      {{"--csv", out, PathOf("sub"), good}, "cannot read " + PathOf("sub") + ": Is a directory"},
      {{"--csv", out, good, "/dev/null"}, "cannot read /dev/null: Not a regular file"},
      {{"--csv", PathOf("missing/out.csv"), good},
       "cannot write " + PathOf("missing/out.csv") + ": No such file or directory"},
      {{"--csv", PathOf("plain/out.csv"), good},
       "cannot write " + PathOf("plain/out.csv") + ": Not a directory"},
      {{"--csv", PathOf("sub"), good}, "cannot write " + PathOf("sub") + ": Is a directory"},
      {{"--csv", "/dev/full", good}, "cannot write /dev/full: Not a regular file"},
  };
  // One snapshot serves all cases, so every failed run must leave out.csv with its earlier bytes
  // and leave no temporary file behind.
  const auto before = scratch_.Snapshot();
  for (const auto& c : cases) {
    const ProgramResult run = Run(c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("pelix3-export: " + c.message + "\n"), std::string::npos) << run.err;
    // No failed run may claim that it wrote its output, even after it has read some logs.
    EXPECT_EQ(run.err.find("has been written"), std::string::npos) << run.err;
    EXPECT_EQ(scratch_.Snapshot(), before);
  }
  // This confirms that /dev/full is a character device here, so the "Not a regular file" case
  // tests what it names.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(ExportToolTest, FramesBeyondTheCapacityAreReportedEvenWhenQuiet) {
  // Three more frames than the table holds, so the overflow message must count exactly 3.
  const std::string log = Make("big.log", GenerateLog({.frameCount = kFrameCapacity + 3}));
  const std::string out = PathOf("out.csv");
  const ProgramResult run = Run({"--quiet", "--csv", out, log});
  EXPECT_EQ(run.exitCode, 0);
  // The overflow is reported despite --quiet, because the CSV would otherwise silently carry empty
  // lines.
  EXPECT_EQ(run.err,
            "pelix3-export: 3 frames beyond the capacity of 10000 not stored; their CSV lines are "
            "empty\n");
  const std::string csv = ReadFile(out);
  // One header line plus one line per frame, including the 3 unstored frames: 10004 newlines for a
  // capacity of 10000.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + kFrameCapacity + 3);
  // The last stored frame ends with ";\r\n", and each of the 3 unstored frames adds an empty
  // "\r\n".
  EXPECT_TRUE(csv.ends_with(";\r\n\r\n\r\n\r\n"));
}

// The separator comes from the locale unless --decimal-point names one. A
// locale with a decimal comma is compiled for the test, since a fresh
// machine has none installed.
class ExportToolLocaleTest : public ExportToolTest {
 protected:
  // Runs once for the suite. localedef compiles de_DE into a scratch folder, and its result is
  // kept so that each test skips, rather than fails, where it cannot be compiled.
  static void SetUpTestSuite() {
    locales_ = std::make_unique<ScratchFolder>();
    compiled_ =
        RunProgram("localedef", {"-i", "de_DE", "-f", "UTF-8", locales_->PathOf("de_DE.UTF-8")});
  }
  static void TearDownTestSuite() { locales_.reset(); }

  // The folder is held static through a pointer so that it outlives every test of the suite, and
  // it is released in TearDownTestSuite.
  static inline std::unique_ptr<ScratchFolder> locales_;
  static inline ProgramResult compiled_;
};

TEST_F(ExportToolLocaleTest, DecimalSeparatorFromLocaleOrOption) {
  if (compiled_.exitCode != 0) GTEST_SKIP() << "cannot compile a de_DE locale: " << compiled_.err;
  // LOCPATH points the C library at the compiled locale, and LC_ALL selects it for every category.
  const std::vector<std::string> german = {"LOCPATH=" + locales_->Path().string(),
                                           "LC_ALL=de_DE.UTF-8"};
  const std::string log = Make("a.log", ZeroFrameLog());
  const std::string out = PathOf("out.csv");
  const struct {
    std::vector<std::string> env;
    std::vector<std::string> options;
    std::string field;
  } cases[] = {
      {{}, {}, ";4428.10;"},
      {german, {}, ";4428,10;"},
      {{"LOCPATH=" + locales_->Path().string(), "LC_ALL=", "LANG=de_DE.UTF-8"}, {}, ";4428,10;"},
      {german, {"--decimal-point", "."}, ";4428.10;"},
      {{}, {"--decimal-point", ","}, ";4428,10;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.env) + " " + ::testing::PrintToString(c.options));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--csv", out, log});
    const ProgramResult run = Run(args, c.env);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string csv = ReadFile(out);
    // Only the field of channel 28 is looked for, and the first 400 bytes of the CSV are shown on
    // failure.
    EXPECT_NE(csv.find(c.field), std::string::npos) << csv.substr(0, 400);
  }
}

// The program's messages are English, and so are the reasons inside them,
// whatever language the locale gives the system's own messages.
TEST_F(ExportToolLocaleTest, ReasonsAreEnglishInAnyLocale) {
  if (compiled_.exitCode != 0) GTEST_SKIP() << "cannot compile a de_DE locale: " << compiled_.err;
  const std::vector<std::string> german = {"LOCPATH=" + locales_->Path().string(),
                                           "LC_ALL=de_DE.UTF-8"};
  // Without the system's German messages the locale cannot show the fault.
  const ProgramResult probe = RunProgram("ls", {PathOf("missing")}, german);
  if (probe.err.find("nicht gefunden") == std::string::npos) {
    GTEST_SKIP() << "no German system messages installed: " << probe.err;
  }
  const std::string log = Make("a.log", ZeroFrameLog());
  const std::string missing = PathOf("missing.log");
  // The folder "missing" does not exist, so writing there fails with ENOENT in both modes.
  const std::string out = PathOf("missing/x.csv");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--csv", out, log}, "cannot write " + out + ": No such file or directory"},
      {{"--csv", PathOf("out.csv"), missing},
       "cannot read " + missing + ": No such file or directory"},
      {{"--tlm", out, "--frame", "1", log}, "cannot write " + out + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ProgramResult run = Run(c.args, german);
    EXPECT_EQ(run.exitCode, 1);
    // The reasons must stay English although the same errors come back in German from ls.
    EXPECT_NE(run.err.find("pelix3-export: " + c.message + "\n"), std::string::npos) << run.err;
  }
}

// A log given where OUT belongs would be replaced by an export and lost: an
// existing OUT that looks like a log is kept unless --force is given.
TEST_F(ExportToolTest, OutputThatLooksLikeALogIsKeptUnlessForced) {
  const std::string log = Make("pass.log", ZeroFrameLog());
  // A frame line like those of a log, used as the content that makes an output look like a log.
  const std::string frameLine = EncodeFrameLine("LOG01", EncodePayload(RawFields{}), true);
  const struct {
    std::string name;
    std::string content;
    std::string why;  // empty: not a log, replaced without --force
  } cases[] = {
      {"old.log", "notes\n", "its name ends in .log"},
      {"old.kss", "", "its name ends in .kss"},
      {"frames.csv", "\r\n\n" + frameLine + "\r\n", "its first line is a frame line"},
      {"frames", frameLine, "its first line is a frame line"},
      {"earlier.csv", "OBT.time;\r\n" + frameLine + "\r\n", ""},
      {"empty.csv", "", ""},
  };
  // Each case runs in both modes; Make rewrites the file first, so the second mode starts from the
  // original content again.
  for (const auto& c : cases) {
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--csv"}, {"--tlm", "--frame", "1", "--quiet"}}) {
      SCOPED_TRACE(c.name + " " + mode.front());
      const std::string out = Make(c.name, c.content);
      std::vector<std::string> args = mode;
      // The output goes right after --csv or --tlm, giving "--csv OUT log" or "--tlm OUT --frame 1
      // --quiet log".
      args.insert(args.begin() + 1, out);
      args.push_back(log);
      // The snapshot is taken after Make, since Make has just changed the folder.
      const auto before = scratch_.Snapshot();
      const ProgramResult run = Run(args);
      if (c.why.empty()) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(ReadFile(out), c.content);
        continue;
      }
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.err, "pelix3-export: " + out + " looks like a log (" + c.why +
                             "); nothing written (--force replaces it)\n");
      EXPECT_EQ(scratch_.Snapshot(), before);
      // --force is appended after the log and is still taken as an option.
      args.push_back("--force");
      EXPECT_EQ(Run(args).exitCode, 0);
      EXPECT_NE(ReadFile(out), c.content);
    }
  }
}

// "-" is standard output: the same bytes as the file, the summaries still on
// standard error, and no file named "-". A value may follow its option
// after "=".
TEST_F(ExportToolTest, DashWritesToStandardOutputAndValuesMayFollowAnEqualsSign) {
  const std::string log = Make("a.log", GenerateLog({.frameCount = 5, .seed = 3}));
  const std::string csv = PathOf("a.csv");
  const std::string tlm = PathOf("a.tlm");
  // Reference outputs are written to files first, so that each case can compare its standard
  // output with them byte for byte.
  ASSERT_EQ(Run({"--quiet", "--csv", csv, "--decimal-point", ",", log}).exitCode, 0);
  ASSERT_EQ(Run({"--quiet", "--tlm", tlm, "--frame", "2", "--decimal-point", ",", log}).exitCode,
            0);
  // The summary of the five-frame log. Runs writing to "-" print no written line after it, and the
  // quiet --tlm run prints nothing.
  const std::string summary =
      log + ": 5 frame lines, 0 other lines skipped, 0 short frames (payload under 250 digits)\n";
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string file;  // the file the run writes, if any
    std::string err;
  } cases[] = {
      {{"--csv", "-", "--decimal-point", ",", log}, ReadFile(csv), "", summary},
      {{"--csv=-", "--decimal-point=,", log}, ReadFile(csv), "", summary},
      {{"--tlm=-", "--frame=2", "--decimal-point=,", "--quiet", log}, ReadFile(tlm), "", ""},
      {{"--csv=" + PathOf("b.csv"), "--decimal-point=,", log},
       "",
       PathOf("b.csv"),
       summary + PathOf("b.csv") + " has been written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ProgramResult run = Run(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    // The "=" form writing to a file must give the same bytes as the reference written with
    // separate values.
    if (!c.file.empty()) {
      EXPECT_EQ(ReadFile(c.file), ReadFile(csv));
    }
  }
  // No run may create a file named "-" in the scratch folder.
  EXPECT_FALSE(fs::exists(PathOf("-")));
}

// File names are bytes: a name that is not UTF-8 (Latin-1 here) is read,
// written and reported as the file system spells it.
TEST_F(ExportToolTest, Latin1FileNamesAreKeptByteForByte) {
  // The names hold bytes that are not valid UTF-8 on their own; they must pass through to the file
  // system and to messages unchanged.
  const std::string log = Make("d\xe9part.log", ZeroFrameLog());
  const std::string out = PathOf("d\xe9part.csv");
  const ProgramResult run = Run({"--csv", out, log});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.ends_with(out + " has been written\n")) << run.err;
  EXPECT_TRUE(ReadFile(out).starts_with("OBT.time;"));
  const std::string archive = PathOf("m\xfcnchen.sqlite");
  // The log is stored into an archive whose own name is not UTF-8, and then --passes lists what it
  // holds.
  EXPECT_EQ(Run({"--archive", archive, log}).exitCode, 0);
  const ProgramResult listed = Run({"--archive", archive, "--passes"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  // The first listed pass follows the header line, numbered 1, and it must carry the log's path
  // byte for byte.
  EXPECT_NE(listed.out.find("\r\n1;" + log + ";"), std::string::npos) << listed.out;
}

}  // namespace
}  // namespace pelix3
