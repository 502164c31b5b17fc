#include "files/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "files/error_reason.h"

namespace pelix3 {
namespace {

// Makes text the file's length; false when that much memory cannot be had.
bool MakeRoom(std::string& text, uint64_t bytes) {
  try {
    if (bytes > text.max_size()) return false;
    text.resize(static_cast<size_t>(bytes));
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

// Reads the open regular file fd of the given length into outcome.
void ReadOpenFile(int fd, uint64_t length, ReadOutcome& outcome) {
  if (!MakeRoom(outcome.text, length)) {
    outcome.error = "too large (" + SizeInWords(length) + ")";
    return;
  }
  // The length at the moment of opening; a file that shrinks meanwhile
  // yields what was there.
  size_t done = 0;
  while (done < outcome.text.size()) {
    const ssize_t got = ::read(fd, outcome.text.data() + done, outcome.text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      outcome.error = ErrorReason(errno);
      outcome.text.clear();
      return;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  outcome.text.resize(done);
}

}  // namespace

// Whole numbers only, so no locale can change the decimal point.
std::string SizeInWords(uint64_t bytes) {
  static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB"};
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  uint64_t unitBytes = 1024;
  size_t unit = 0;
  while (bytes / unitBytes >= 1024 && unit + 1 < std::size(kUnits)) {
    unitBytes *= 1024;
    ++unit;
  }
  const uint64_t hundredths = bytes / (unitBytes / 1024) * 100 / 1024;
  const uint64_t tenths = (hundredths + 5) / 10;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + kUnits[unit];
}

ReadOutcome ReadWholeFile(const std::string& path) {
  ReadOutcome outcome;
  // O_NONBLOCK keeps a FIFO from blocking the open; fstat then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    outcome.error = ErrorReason(errno);
    return outcome;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    outcome.error = ErrorReason(errno);
  } else if (!S_ISREG(info.st_mode)) {
    outcome.error = S_ISDIR(info.st_mode) ? ErrorReason(EISDIR) : "Not a regular file";
  } else {
    ReadOpenFile(fd, static_cast<uint64_t>(info.st_size), outcome);
  }
  ::close(fd);
  return outcome;
}

}  // namespace pelix3
