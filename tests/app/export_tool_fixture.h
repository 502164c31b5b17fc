#pragma once
// What the tests of pelix3-export share: a scratch folder for the logs and
// outputs of one test, and the tool run as a user runs it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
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

  // A command line the tool must refuse as a usage error, and a part of
  // what it says on standard error.
  struct UsageError {
    std::vector<std::string> args;
    std::string message;
  };
  // Each command line exits 2, says its message and leaves the scratch
  // folder as it was.
  void ExpectUsageErrors(const std::vector<UsageError>& cases) const {
    const auto before = scratch_.Snapshot();
    for (const UsageError& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.args));
      const ProgramResult run = Run(c.args);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      EXPECT_EQ(scratch_.Snapshot(), before);
    }
  }

  ScratchFolder scratch_;
};

// The tool for a test that runs it as another user. The build folder may sit
// where only its owner can enter (a clone in a folder of mode 700, as root's
// home or a mktemp -d folder), so that user runs a copy of the program in a
// folder every user can enter; in a cross build the emulator, a system
// program, starts the copy.
class ToolCopyForAnyUser {
 public:
  ToolCopyForAnyUser() {
    if (folder_.Path().empty()) return;
    namespace fs = std::filesystem;
    const fs::path copy = folder_.Path() / "pelix3-export";
    fs::copy_file(PELIX3_EXPORT_TOOL_FILE, copy);
    const fs::perms enterable = fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec;
    fs::permissions(folder_.Path(), enterable);
    fs::permissions(copy, enterable);
    std::istringstream emulator(PELIX3_EMULATOR);
    for (std::string word; emulator >> word;) command_.push_back(word);
    command_.push_back(copy);
  }
  // The emulator's words, if any, then the copy; empty when no copy was made.
  const std::vector<std::string>& Command() const { return command_; }
  // The copy's folder, where its settings file conf.ini belongs.
  const ScratchFolder& Folder() const { return folder_; }

 private:
  ScratchFolder folder_;
  std::vector<std::string> command_;
};

// Runs the tool as user and group 65534 when this is root, since root
// ignores permissions; as this user otherwise.
inline ProgramResult RunUnprivileged(const std::vector<std::string>& toolArgs) {
  if (::geteuid() != 0) return RunProgram(PELIX3_EXPORT_TOOL, toolArgs);
  static const ToolCopyForAnyUser tool;
  if (tool.Command().empty()) return {};
  std::vector<std::string> args = {"--reuid=65534", "--regid=65534", "--clear-groups"};
  args.insert(args.end(), tool.Command().begin(), tool.Command().end());
  args.insert(args.end(), toolArgs.begin(), toolArgs.end());
  return RunProgram("setpriv", args);
}

// The lines of text without their CR LF ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The ";"-closed fields of a line.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
  return fields;
}

// A single frame whose fields are all zero: channel 28 is then 4428.10071.
inline std::string ZeroFrameLog() {
  return EncodeFrameLine("ZERO1", EncodePayload(RawFields{})) + "\n";
}

}  // namespace pelix3
