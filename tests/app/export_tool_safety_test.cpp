// pelix3-export against what the system refuses it: memory for a log too
// large, and files or folders the user may not write. Each failure is
// reported and exits 1, leaving the earlier files as they were.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/export_tool_failures.h"
#include "export/file_writer.h"
#include "export_tool_fixture.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

// GCC says so by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// A log of 4 GiB that takes no disk: a hole the size of the file.
std::string MakeSparseLog(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "";
  const bool sized = ::ftruncate(fd, size) == 0;
  ::close(fd);
  return sized ? path : "";
}

// The log cannot be held in the 2 GB of address space the tool gets (the
// limit is set in the child, by prlimit, before the tool starts).
TEST_F(ExportToolTest, LogTooLargeForMemoryIsAReadFailure) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer needs more address space than the limit";
  const std::string big = MakeSparseLog(PathOf("big.log"), off_t{4} << 30);
  ASSERT_FALSE(big.empty());
  const std::string good = Make("good.log", ZeroFrameLog());
  const std::string out = Make("out.csv", "earlier export\r\n");

  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{"--csv", out}, {"--tlm", out, "--frame", "1"}}) {
    std::vector<std::string> args = {"--as=2048000000", PELIX3_EXPORT_TOOL};
    args.insert(args.end(), mode.begin(), mode.end());
    args.insert(args.end(), {good, big});
    const ProgramResult run = RunProgram("prlimit", args);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "pelix3-export: cannot read " + big +
                           ": too large (4.0 GB)\npelix3-export: nothing written\n");
    EXPECT_EQ(ReadFile(out), "earlier export\r\n");
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch_.Path())) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.log", "good.log", "out.csv"}));
}

// An export is a new file renamed over the old one, which the folder's
// permission alone would allow: the file's own permission must hold too. A
// writable file in a folder that takes no new file is refused as well,
// naming the folder, rather than rewritten in place, which a failure part
// way would leave half done.
TEST_F(ExportToolTest, ExportsRespectPermissionsOfFileAndFolder) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms writable =
      readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::path open = scratch_.Path() / "open";
  const fs::path closed = scratch_.Path() / "closed";
  fs::create_directories(open);
  fs::create_directories(closed);
  fs::permissions(scratch_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  fs::permissions(open, fs::perms::all);
  fs::permissions(closed, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const std::string log = Make("a.log", ZeroFrameLog());
  const std::string readOnlyOut = Make("open/out.csv", "earlier export\r\n");
  fs::permissions(readOnlyOut, readOnly);
  const std::string writableOut = Make("closed/o.csv", "earlier export\r\n");
  fs::permissions(writableOut, writable);
  const std::string folderReason =
      "the folder " + closed.string() + " takes no new file: Permission denied";

  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--csv", readOnlyOut, log}, "cannot write " + readOnlyOut + ": Permission denied"},
      {{"--tlm", readOnlyOut, "--frame", "1", log},
       "cannot write " + readOnlyOut + ": Permission denied"},
      {{"--csv", writableOut, log}, "cannot write " + writableOut + ": " + folderReason},
      {{"--tlm", writableOut, "--frame", "1", log},
       "cannot write " + writableOut + ": " + folderReason},
  };
  const auto before = scratch_.Snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ProgramResult run = RunUnprivileged(c.args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "pelix3-export: " + c.message + "\n");
    EXPECT_EQ(scratch_.Snapshot(), before);
  }
  EXPECT_EQ(fs::status(readOnlyOut).permissions(), readOnly);
  EXPECT_EQ(fs::status(writableOut).permissions(), writable);
  struct stat info {};
  ASSERT_EQ(::stat(readOnlyOut.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, ::geteuid());

  // Where both allow it, the file is replaced and keeps its permissions.
  fs::permissions(readOnlyOut, writable);
  const ProgramResult run = RunUnprivileged({"--quiet", "--csv", readOnlyOut, log});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(ReadFile(readOnlyOut).starts_with("OBT.time;"));
  EXPECT_EQ(fs::status(readOnlyOut).permissions(), writable);
}

// Whatever escapes a run is reported as the run's failure, exit code 1, and
// an export under way is abandoned with its output as it was.
TEST_F(ExportToolTest, FailureEscapingARunIsReportedAndLeavesTheOutput) {
  const std::string out = Make("out.csv", "earlier export\r\n");
  const struct {
    std::function<void()> fail;
    std::string reason;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "out of memory"},
      {[] { throw std::system_error(EACCES, std::generic_category()); }, "Permission denied"},
      {[] { throw std::runtime_error("the parts disagree"); }, "the parts disagree"},
      {[] { throw 42; }, "an unexpected failure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::FILE* messages = std::tmpfile();
    ASSERT_NE(messages, nullptr);
    const int exitCode = RunReportingFailures(
        [&] {
          ReplacingFile file(out);
          file.Append("half an export");
          c.fail();
          return 0;
        },
        messages);
    EXPECT_EQ(exitCode, 1);
    std::rewind(messages);
    char text[200] = {};
    const size_t got = std::fread(text, 1, sizeof text - 1, messages);
    std::fclose(messages);
    EXPECT_EQ(std::string(text, got), "pelix3-export: stopped: " + c.reason + "\n");
    EXPECT_EQ(ReadFile(out), "earlier export\r\n");
  }
  EXPECT_EQ(RunReportingFailures([] { return 2; }, stderr), 2);
  EXPECT_EQ(scratch_.Snapshot().size(), 1u);
}

}  // namespace
}  // namespace pelix3
