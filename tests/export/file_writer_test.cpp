#include "export/file_writer.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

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

constexpr uid_t kNobody = 65534;

// Runs write as an unprivileged user and returns its result: in a child
// process as user and group 65534 when this is root (root ignores
// permissions), here otherwise.
std::string AsUnprivilegedUser(const std::function<std::string()>& write) {
  if (::geteuid() != 0) return write();
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const bool dropped = ::setgroups(0, nullptr) == 0 &&
                         ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                         ::setresuid(kNobody, kNobody, kNobody) == 0;
    const std::string result = dropped ? write() : "cannot become an unprivileged user";
    const bool sent =
        ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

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

// The rename that replaces a file needs only the folder's permission: the
// file's own must be checked, and a folder that takes no new file named.
TEST_F(WriteFileReplacingTest, PermissionsOfFileAndFolderAreHonoured) {
  const fs::path open = folder_ / "open";      // anyone may add files here
  const fs::path closed = folder_ / "closed";  // only its owner may
  fs::create_directory(open);
  fs::create_directory(closed);
  fs::permissions(folder_, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
  fs::permissions(open, fs::perms::all);
  fs::permissions(closed, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms writable =
      readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const struct {
    fs::path path;
    fs::perms perms;
    std::string reason;
  } cases[] = {
      {open / "out.csv", readOnly, "Permission denied"},
      {closed / "o.csv", writable,
       "the folder " + closed.string() + " takes no new file: Permission denied"},
      {closed / "new.csv",
       {},
       "the folder " + closed.string() + " takes no new file: Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const bool exists = c.perms != fs::perms{};
    if (exists) {
      MakeFile(c.path, "keep me");
      fs::permissions(c.path, c.perms);
    }
    const auto before = scratch_.Snapshot();
    EXPECT_EQ(AsUnprivilegedUser([&] { return WriteFileReplacing(c.path, "new"); }), c.reason);
    EXPECT_EQ(scratch_.Snapshot(), before);
    if (exists) {
      EXPECT_EQ(fs::status(c.path).permissions(), c.perms);
      struct stat info {};
      ASSERT_EQ(::stat(c.path.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, ::geteuid());
    }
  }
  // The same user may replace a file it may write, in a folder it may write.
  const fs::path mine = open / "mine.csv";
  MakeFile(mine, "old");
  fs::permissions(mine, writable);
  EXPECT_EQ(AsUnprivilegedUser([&] { return WriteFileReplacing(mine, "new"); }), "");
  EXPECT_EQ(ReadFile(mine), "new");
  EXPECT_EQ(fs::status(mine).permissions(), writable);
}

// Replaced by root, a user's file stays that user's, group and mode alike.
TEST_F(WriteFileReplacingTest, ReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const fs::path out = folder_ / "theirs.csv";
  MakeFile(out, "old");
  ASSERT_EQ(::chown(out.c_str(), kNobody, kNobody), 0);
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(WriteFileReplacing(out, "new"), "");
  struct stat info {};
  ASSERT_EQ(::stat(out.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(out), "new");
}

// The new content reaches the disk before it takes the target's place: the
// sync step sees every byte in the temporary file while the target still
// holds the old content; then the folder is synced once the target holds the
// new content, so that the rename lasts too. A failing sync replaces nothing.
TEST_F(WriteFileReplacingTest, SyncsEveryByteBeforeTheRenameAndTheFolderAfterIt) {
  const fs::path out = folder_ / "synced.csv";
  MakeFile(out, "old");
  struct stat folderInfo {};
  ASSERT_EQ(::stat(folder_.c_str(), &folderInfo), 0);
  struct Sync {
    bool isFolder;
    int64_t size;  // of the file synced; 0 for the folder
    std::string target;
    bool operator==(const Sync&) const = default;
  };
  std::vector<Sync> syncs;
  ReplacingFile file(out, [&](int fd) {
    struct stat info {};
    EXPECT_EQ(::fstat(fd, &info), 0);
    const bool isFolder = S_ISDIR(info.st_mode) && info.st_ino == folderInfo.st_ino;
    syncs.push_back({isFolder, isFolder ? 0 : int64_t{info.st_size}, ReadFile(out)});
    return SyncToDisk(fd);
  });
  file.Append("new ");
  file.Append("file");
  EXPECT_TRUE(syncs.empty());
  EXPECT_EQ(file.Commit(), "");
  EXPECT_EQ(syncs, (std::vector<Sync>{{false, 8, "old"}, {true, 0, "new file"}}));
  EXPECT_EQ(ReadFile(out), "new file");

  ReplacingFile failing(out, [](int) { return EIO; });
  failing.Append("lost");
  EXPECT_EQ(failing.Commit(), "Input/output error");
  EXPECT_EQ(ReadFile(out), "new file");
  EXPECT_EQ(Names(), std::vector<std::string>{"synced.csv"});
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
