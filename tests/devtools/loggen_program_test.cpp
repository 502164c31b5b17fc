// pelix3-loggen as a user runs it: it writes exactly what the generator makes
// for its options, to a file or to standard output, and refuses what it does
// not know.

#include <gtest/gtest.h>

#include "devtools/log_generator.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

// Each program option maps to one GenerateLog field. The same options run twice: once with
// --output naming a file that already holds older text, and once without it.
TEST(LoggenProgram, WritesTheGeneratedLogToTheOutputFileOrStandardOutput) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  // The older text must be gone: the file ends up holding exactly the generated log.
  const std::string out = scratch.Make("pass.log", "an older log, replaced whole");
  const std::string expected = GenerateLog({.frameCount = 3,
                                            .seed = 2,
                                            .spaced = true,
                                            .crlf = true,
                                            .otherLineCount = 2,
                                            .shortFrameCount = 1});
  const std::vector<std::string> options = {
      "--frames", "3", "--seed", "2", "--spaced", "--crlf", "--other-lines", "2", "--short", "1"};

  std::vector<std::string> toFile = options;
  toFile.insert(toFile.end(), {"--output", out});
  const ProgramResult written = RunProgram(PELIX3_LOGGEN, toFile);
  EXPECT_EQ(written.exitCode, 0) << written.err;
  // With --output set, nothing goes to standard output.
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(ReadFile(out), expected);

  const ProgramResult printed = RunProgram(PELIX3_LOGGEN, options);
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_EQ(printed.out, expected);
}

// An unknown option gives exit code 2 and a message naming it that points to --help. Snapshot
// staying empty shows that the file named by the later --output was never created.
TEST(LoggenProgram, UnknownOptionIsAUsageErrorAndWritesNothing) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const ProgramResult run =
      RunProgram(PELIX3_LOGGEN, {"--frames", "3", "--bogus", "--output", scratch.PathOf("a.log")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "pelix3-loggen: unknown option: --bogus\nTry 'pelix3-loggen --help'.\n");
  EXPECT_TRUE(scratch.Snapshot().empty());
}

}  // namespace
}  // namespace pelix3
