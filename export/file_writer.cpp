#include "export/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "files/error_reason.h"

namespace pelix3 {
namespace {

std::string Reason(int errorNumber) {
  return ErrorReason(errorNumber);
}

struct FolderAndName {
  std::string folder;
  std::string name;
};

FolderAndName SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A hidden name beside the target; the random part keeps concurrent writers
// apart, and O_EXCL at creation rules out any clash that remains. The
// target's name is shortened so the temporary name stays a valid name.
std::string TemporaryPath(const FolderAndName& target, uint32_t salt) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string path = target.folder + "/." + target.name.substr(0, 200) + ".";
  for (int shift = 28; shift >= 0; shift -= 4) path.push_back(kHex[(salt >> shift) & 0xF]);
  return path + ".tmp";
}

// errno of the first failing write, or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Makes the rename itself durable; a failure here loses nothing already
// written, so it is not reported.
void SyncFolder(const std::string& folder, const SyncStep& sync) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  sync(fd);
  ::close(fd);
}

// Why the temporary file could not be made. A folder that exists but takes
// no new file (no write permission, read-only, full) is named, since the
// target itself may well be writable.
std::string TemporaryFileFailure(const std::string& folder, int errorNumber) {
  if (errorNumber == ENOENT || errorNumber == ENOTDIR) return Reason(errorNumber);
  return "the folder " + folder + " takes no new file: " + Reason(errorNumber);
}

// Gives the temporary file the replaced file's group and permissions (and
// its owner, when run by root); a group this user is not in stays the
// user's own. Ownership first: changing it may clear set-id bits.
void KeepOwnershipAndMode(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
    [[maybe_unused]] const bool groupKept =
        ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0;
  }
  ::fchmod(fd, replaced.st_mode & 07777);
}

}  // namespace

int SyncToDisk(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

ReplacingFile::ReplacingFile(const std::string& path, SyncStep sync) : sync_(std::move(sync)) {
  // Follow a link so that the link survives and its target is replaced.
  target_ = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
      error_ = Reason(errno);
      return;
    }
    target_ = resolved;
    std::free(resolved);
  }

  // Only a regular file may be replaced: renaming over a device or a folder
  // would destroy it rather than write to it.
  bool exists = false;
  if (::stat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      error_ = Reason(EISDIR);
      return;
    }
    if (!S_ISREG(info.st_mode)) {
      error_ = "Not a regular file";
      return;
    }
    // The rename needs only the folder's permission; the file's own is
    // honoured here, so a read-only export stays as it is.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
      error_ = Reason(errno);
      return;
    }
    exists = true;
  } else if (errno != ENOENT) {
    error_ = Reason(errno);
    return;
  }
  const FolderAndName parts = SplitPath(target_);
  if (parts.name.empty()) {
    error_ = Reason(ENOENT);
    return;
  }
  folder_ = parts.folder;

  std::random_device entropy;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryPath(parts, entropy());
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      error_ = TemporaryFileFailure(folder_, errno);
      return;
    }
  }
  if (fd_ < 0) {
    error_ = Reason(EEXIST);
    return;
  }
  // A new file gets the umask's permissions.
  if (exists) KeepOwnershipAndMode(fd_, info);
}

ReplacingFile::~ReplacingFile() {
  Discard();
}

void ReplacingFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

bool ReplacingFile::Append(std::string_view bytes) {
  if (!error_.empty()) return false;
  if (const int error = WriteAll(fd_, bytes); error != 0) {
    error_ = Reason(error);
    Discard();
    return false;
  }
  return true;
}

std::string ReplacingFile::Commit() {
  if (!error_.empty()) return error_;
  // On disk before it takes the target's place, or a crash could leave an
  // empty target where the old file was.
  int error = sync_(fd_);
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary_.c_str());
    error_ = Reason(error);
    return error_;
  }
  SyncFolder(folder_, sync_);
  error_ = "already committed";  // a second Commit or Append does nothing
  return "";
}

std::string WriteFileReplacing(const std::string& path, std::string_view bytes) {
  ReplacingFile file(path);
  file.Append(bytes);
  return file.Commit();
}

}  // namespace pelix3
