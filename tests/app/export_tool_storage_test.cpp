// pelix3-export when the disk gives out in the middle of writing the CSV.
// A full disk is provoked with the file size limit, which binds root too and
// is inherited by the program: its writes fail part way with EFBIG, as they
// would with ENOSPC. Refused paths (missing folder, a path through a file,
// /dev/full) are covered with the tool's other tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/log_generator.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

constexpr rlim_t kFileSizeLimit = 64 * 1024;

// Runs pelix3-export with files limited to limit bytes; the program inherits
// the limit.
ProgramResult RunWithFileSizeLimit(rlim_t limit, const std::vector<std::string>& args) {
  const FileSizeLimit limited(limit);
  return RunProgram(PELIX3_EXPORT_TOOL, args);
}

TEST(ExportToolStorageTest, WriteFailingPartWayReportsItAndKeepsTheEarlierExport) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const std::string small = scratch.Make("small.log", GenerateLog({.frameCount = 2}));
  const std::string large = scratch.Make("large.log", GenerateLog({.frameCount = 500}));
  const std::string out = scratch.PathOf("pass.csv");
  ASSERT_EQ(RunProgram(PELIX3_EXPORT_TOOL, {"--csv", out, small}).exitCode, 0);
  ASSERT_LT(std::filesystem::file_size(out), kFileSizeLimit);
  const auto before = scratch.Snapshot();

  const ProgramResult failed = RunWithFileSizeLimit(kFileSizeLimit, {"--csv", out, large});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("pelix3-export: cannot write " + out + ": File too large\n"),
            std::string::npos)
      << failed.err;
  EXPECT_EQ(failed.err.find("has been written"), std::string::npos) << failed.err;
  // The earlier export byte for byte, and no partial temporary file beside it.
  EXPECT_EQ(scratch.Snapshot(), before);

  // Without the limit the same run succeeds: the failure was the disk's.
  EXPECT_EQ(RunProgram(PELIX3_EXPORT_TOOL, {"--csv", out, large}).exitCode, 0);
  EXPECT_GT(std::filesystem::file_size(out), kFileSizeLimit);
}

}  // namespace
}  // namespace pelix3
