#pragma once
// Bounds the size of the files this process writes, as a full disk would; a write past the bound
// fails with EFBIG ("File too large") instead of raising SIGXFSZ.
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit bound = Saved;
    bound.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &bound);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit Saved{};
  void (*OldHandler)(int) = nullptr;
};

}  // namespace testsupport
