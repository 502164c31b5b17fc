#include "decoder/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelix3 {
namespace {

std::string Reason(int error_number) {
  return std::strerror(error_number);
}

}  // namespace

ReadOutcome ReadWholeFile(const std::string& path) {
  ReadOutcome outcome;
  // O_NONBLOCK keeps a FIFO from blocking the open; fstat then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    outcome.error = Reason(errno);
    return outcome;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    outcome.error = Reason(errno);
  } else if (!S_ISREG(info.st_mode)) {
    outcome.error = S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file";
  } else {
    // The length at the moment of opening; a file that shrinks meanwhile
    // yields what was there.
    outcome.text.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < outcome.text.size()) {
      const ssize_t got = ::read(fd, outcome.text.data() + done, outcome.text.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        outcome.error = Reason(errno);
        outcome.text.clear();
        break;
      }
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    if (outcome.error.empty()) outcome.text.resize(done);
  }
  ::close(fd);
  return outcome;
}

}  // namespace pelix3
