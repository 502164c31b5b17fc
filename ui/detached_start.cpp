#include "detached_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace pelix3 {
namespace {

// Between fork and exec only calls that are safe in a copy of a threaded
// process are made: fork, setsid, execv, write and _exit.
[[noreturn]] void ReportAndExit(int reportFd) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

bool StartDetached(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The program's copy of the write end closes when it execs; a failure
  // before that is written into it.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    // The child only starts the program and ends at once: the program is
    // then adopted by the system and never waited for by this process.
    ::setsid();
    const pid_t program = ::fork();
    if (program < 0) ReportAndExit(report[1]);
    if (program == 0) {
      ::execv(argv[0], argv.data());
      ReportAndExit(report[1]);
    }
    ::_exit(0);
  }
  ::close(report[1]);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return got == 0;
}

}  // namespace pelix3
