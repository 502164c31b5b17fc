#pragma once
// What the tests of pelix3-export share: a scratch folder for the logs and
// outputs of one test, and the tool run as a user runs it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "devtools/frame_encoder.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {

class ExportToolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }

  std::string Make(const std::string& name, std::string_view bytes) const {
    return scratch_.Make(name, bytes);
  }
  std::string PathOf(const std::string& name) const { return scratch_.PathOf(name); }

  static ProgramResult Run(const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {}) {
    return RunProgram(PELIX3_EXPORT_TOOL, args, env);
  }

  ScratchFolder scratch_;
};

// A single frame whose fields are all zero: channel 28 is then 4428.10071.
inline std::string ZeroFrameLog() {
  return EncodeFrameLine("ZERO1", EncodePayload(RawFields{})) + "\n";
}

}  // namespace pelix3
