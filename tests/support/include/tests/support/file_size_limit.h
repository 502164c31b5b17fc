#pragma once
// A limit on the size of the files this process (and every program it starts
// meanwhile) writes, to make a write fail part way as on a full disk. The
// limit binds root too, unlike file permissions.

#include <signal.h>
#include <sys/resource.h>

namespace pelix3 {

// While it lives, files cannot grow beyond bytes: a write past it fails with
// "File too large" (EFBIG) instead of raising SIGXFSZ. Both settings are
// inherited by programs started meanwhile and restored afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : savedHandler_(::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_;
};

}  // namespace pelix3
