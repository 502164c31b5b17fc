#include "export/file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

class WriteFileReplacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    folder_ = scratch_.Path();
  }

  // Every name in the folder: a leftover temporary file shows up here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  void MakeFile(const fs::path& path, std::string_view bytes) const {
    scratch_.Make(path.lexically_relative(folder_), bytes);
  }

  ScratchFolder scratch_;
  fs::path folder_;
};

TEST_F(WriteFileReplacingTest, CreatesAndReplacesWholeFiles) {
  const fs::path out = folder_ / "a.csv";
  EXPECT_EQ(WriteFileReplacing(out, "first version, rather long\r\n"), "");
  EXPECT_EQ(ReadFile(out), "first version, rather long\r\n");

  // A shorter replacement leaves nothing of the longer file behind.
  EXPECT_EQ(WriteFileReplacing(out, "short\r\n"), "");
  EXPECT_EQ(ReadFile(out), "short\r\n");

  EXPECT_EQ(WriteFileReplacing(out, ""), "");
  EXPECT_EQ(fs::file_size(out), 0u);
  EXPECT_EQ(Names(), std::vector<std::string>{"a.csv"});
}

// In pieces: the target changes only at Commit, and a file abandoned before
// it leaves the old content and no temporary file.
TEST_F(WriteFileReplacingTest, PiecesReplaceTheFileOnlyAtCommit) {
  const fs::path out = folder_ / "b.csv";
  MakeFile(out, "old\r\n");
  {
    ReplacingFile abandoned(out);
    EXPECT_TRUE(abandoned.Append("never "));
    EXPECT_TRUE(abandoned.Append("seen"));
    EXPECT_EQ(ReadFile(out), "old\r\n");
  }
  EXPECT_EQ(ReadFile(out), "old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"b.csv"});

  ReplacingFile file(out);
  for (const std::string_view piece : {"one;", "", "two;", "\r\n"}) EXPECT_TRUE(file.Append(piece));
  EXPECT_EQ(ReadFile(out), "old\r\n");
  EXPECT_EQ(file.Commit(), "");
  EXPECT_EQ(ReadFile(out), "one;two;\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"b.csv"});
}

TEST_F(WriteFileReplacingTest, PathWithoutFolderWritesIntoTheWorkingFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder_);
  const std::string reason = WriteFileReplacing("plain.csv", "x");
  fs::current_path(previous);
  EXPECT_EQ(reason, "");
  EXPECT_EQ(ReadFile(folder_ / "plain.csv"), "x");
}

TEST_F(WriteFileReplacingTest, ReplacedFileKeepsItsPermissions) {
  const fs::path out = folder_ / "shared.csv";
  MakeFile(out, "old");
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(WriteFileReplacing(out, "new"), "");
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(WriteFileReplacingTest, LinkIsFollowedAndKept) {
  const fs::path target = folder_ / "real.csv";
  const fs::path link = folder_ / "link.csv";
  MakeFile(target, "old");
  fs::create_symlink(target, link);
  ASSERT_EQ(WriteFileReplacing(link, "new"), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.csv", "real.csv"}));
}

// Each failure names its reason and leaves the folder exactly as it was.
TEST_F(WriteFileReplacingTest, FailuresLeaveEverythingAsItWas) {
  MakeFile(folder_ / "existing.csv", "keep me");
  MakeFile(folder_ / "plain", "a file, not a folder");
  fs::create_directory(folder_ / "sub");
  const struct {
    fs::path path;
    std::string reason;
  } cases[] = {
      {folder_ / "missing" / "out.csv", "No such file or directory"},
      {folder_ / "plain" / "out.csv", "Not a directory"},
      {folder_ / "sub", "Is a directory"},
      {folder_ / "sub/", "Is a directory"},
      {folder_ / "missing/", "No such file or directory"},
      {"", "No such file or directory"},
      {"/dev/full", "Not a regular file"},
  };
  const auto before = Names();
  for (const auto& c : cases) {
    EXPECT_EQ(WriteFileReplacing(c.path, "new bytes"), c.reason) << c.path;
    EXPECT_EQ(Names(), before) << c.path;
  }
  EXPECT_EQ(ReadFile(folder_ / "existing.csv"), "keep me");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A write that fails part way (here: the file size limit) must not touch
// the existing file nor leave the partial temporary one.
TEST_F(WriteFileReplacingTest, FailedWriteLeavesExistingFileAndNoTemporary) {
  const fs::path out = folder_ / "existing.csv";
  MakeFile(out, "keep me");
  std::string reason;
  {
    const FileSizeLimit limit(4096);
    reason = WriteFileReplacing(out, std::string(100000, 'x'));
  }
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(ReadFile(out), "keep me");
  EXPECT_EQ(Names(), std::vector<std::string>{"existing.csv"});
}

}  // namespace
}  // namespace pelix3
