// pelix3-decoder's command line as a user meets it: --help and --version
// (also where no display is available) and the usage errors that open no
// window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pelix3/version.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

// Runs the program offscreen unless env says otherwise, with a runtime
// folder of its own so that the toolkit has nothing to say about it.
ProgramResult RunDecoder(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
  const ScratchFolder runtime;
  env.insert(env.begin(),
             {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime.Path().string()});
  return RunProgram(PELIX3_DECODER, args, env);
}

// Where no window could be shown at all.
const std::vector<std::string> kNoDisplay = {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="};

TEST(DecoderWindowCommandLine, VersionNamesTheProjectVersion) {
  for (const auto& [args, env] :
       {std::pair<std::vector<std::string>, std::vector<std::string>>{{"--version"}, kNoDisplay},
        {{"a.log", "--version", "--bogus"}, kNoDisplay},
        {{"-platform", "offscreen", "--version"}, {}}}) {
    const ProgramResult run = RunDecoder(args, env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "pelix3-decoder " + std::string(kProgramVersion) + "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(DecoderWindowCommandLine, HelpShowsTheUsage) {
  for (const std::string help : {"--help", "-h"}) {
    const ProgramResult run = RunDecoder({help}, kNoDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("usage: pelix3-decoder [LOG...]\n")) << run.out;
    EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// The command line names logs only: any option the toolkit does not take is
// refused before a window opens (one would keep the program running), and
// before the toolkit starts, so also where no display is available.
TEST(DecoderWindowCommandLine, UnknownOptionsExitTwoWithTheUsage) {
  for (const std::vector<std::string>& env : {std::vector<std::string>{}, kNoDisplay}) {
    for (const std::string option : {"--bogus", "-x", "--csv"}) {
      SCOPED_TRACE(option + (env.empty() ? " offscreen" : " without a display"));
      const ProgramResult run =
          RunDecoder({"-platform", "offscreen", "a.log", option, "b.log"}, env);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(run.err.starts_with("pelix3-decoder: unknown option " + option + "\n"))
          << run.err;
      EXPECT_NE(run.err.find("usage: pelix3-decoder [LOG...]"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace pelix3
