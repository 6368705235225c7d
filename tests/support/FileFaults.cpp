// Preloaded into a program under test (LD_PRELOAD): the reads of chosen byte ranges of one file
// fail as the reads of a disk that cannot read them fail, with EIO; every other read passes.
// VARDOLIN_READ_ERRORS names the file and the ranges: "FILE|OFFSET+LENGTH,OFFSET+LENGTH...".
// A program reads an SQLite file with pread64 (or pread), through its library's own table of
// system calls, which takes these.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Failing {
  bool set = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<std::pair<long long, long long>> ranges;  // offset, length
};

const Failing& Ranges() {
  static const Failing failing = [] {
    Failing f;
    const char* spec = std::getenv("VARDOLIN_READ_ERRORS");
    if (!spec) return f;
    const std::string text(spec);
    const size_t bar = text.rfind('|');
    if (bar == std::string::npos) return f;
    struct stat file {};
    if (stat(text.substr(0, bar).c_str(), &file) != 0) return f;
    f.device = file.st_dev;
    f.inode = file.st_ino;
    const char* p = text.c_str() + bar + 1;
    while (*p) {
      char* end = nullptr;
      const long long offset = std::strtoll(p, &end, 10);
      if (*end != '+') break;
      const long long length = std::strtoll(end + 1, &end, 10);
      f.ranges.emplace_back(offset, length);
      p = *end == ',' ? end + 1 : end;
      if (*end != ',') break;
    }
    f.set = !f.ranges.empty();
    return f;
  }();
  return failing;
}

bool Fails(int fd, long long offset, size_t count) {
  const Failing& f = Ranges();
  if (!f.set) return false;
  struct stat file {};
  if (fstat(fd, &file) != 0 || file.st_dev != f.device || file.st_ino != f.inode) return false;
  for (const auto& [start, length] : f.ranges)
    if (offset < start + length && start < offset + static_cast<long long>(count)) return true;
  return false;
}

using Pread = ssize_t (*)(int, void*, size_t, off64_t);

Pread Next(const char* name) { return reinterpret_cast<Pread>(dlsym(RTLD_NEXT, name)); }

ssize_t ReadOrFail(Pread next, int fd, void* buffer, size_t count, off64_t offset) {
  if (Fails(fd, offset, count)) {
    errno = EIO;
    return -1;
  }
  return next(fd, buffer, count, offset);
}

}  // namespace

extern "C" {

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
  static const Pread next = Next("pread64");
  return ReadOrFail(next, fd, buffer, count, offset);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  static const Pread next = Next("pread");
  return ReadOrFail(next, fd, buffer, count, offset);
}

}  // extern "C"
