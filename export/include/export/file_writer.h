#pragma once
// Writes an export file all or nothing: the bytes go to a temporary file in
// the target's folder, which is flushed to disk and then renamed over the
// target, so a reader sees either the old file or the complete new one.

#include <functional>
#include <string>
#include <string_view>

namespace pelix3 {

// Flushes what was written to fd to disk: 0 on success, otherwise an errno
// value. A writer calls it on the temporary file before the rename, then on
// the folder after it, so that the rename is durable too. The one used in
// earnest is SyncToDisk; tests pass their own.
using SyncStep = std::function<int(int fd)>;
int SyncToDisk(int fd);

// The same in pieces, for files made as they are written: the constructor
// checks the target and creates the temporary file, Append adds bytes, and
// Commit flushes (with sync), renames and flushes the folder. Until Commit succeeds the target is
// untouched; a ReplacingFile destroyed without it removes its temporary file.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& path, SyncStep sync = SyncToDisk);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False once anything has failed; later pieces are then ignored.
  bool Append(std::string_view bytes);
  // "" when the target now holds every piece appended, otherwise the reason
  // of the first failure (the target then keeps its old content).
  std::string Commit();

 private:
  void Discard();

  SyncStep sync_;
  std::string target_;
  std::string folder_;
  std::string temporary_;
  int fd_ = -1;
  std::string error_;
};

// Replaces the file at path with bytes. Returns "" on success, otherwise the
// reason in English words. On failure no temporary file is left behind and a
// file already at path keeps its content. A symbolic link at path is
// followed: its target is replaced and the link stays. Refused are a path
// that names anything but a regular file (a folder, a device), an existing
// file this user may not write ("Permission denied"), and a folder that
// takes no new file, which the reason names ("the folder F takes no new
// file: Permission denied"), even when the file itself is writable: the new
// content is never written into the old file, so that a failure part way
// cannot leave half of it there. A replaced file keeps its permissions and,
// where this user may set it, its group.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace pelix3
