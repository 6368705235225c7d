// Preloaded into a program under test (LD_PRELOAD): the faults of a disk and of other programs,
// made to happen where a test wants them, each through the system calls the program makes.
//
// VARDOLIN_READ_ERRORS="FILE|OFFSET+LENGTH,OFFSET+LENGTH...": the reads of those byte ranges of
// the file fail as the reads of a disk that cannot read them fail, with EIO. A program reads an
// SQLite file with pread64 (or pread), through its library's own table of system calls, which
// takes these.
//
// VARDOLIN_LOCK_TRACE="FILE|TRACE" and VARDOLIN_LOCK_REFUSALS="FILE|N": another program that
// writes the SQLite file with a rollback journal holds it from the program's N-th read on. SQLite
// takes a file for reading (its shared lock) by first locking its pending byte for reading; while
// a writer holds the file that lock is refused, and SQLite waits and tries again until its busy
// timeout, then answers SQLITE_BUSY. With LOCK_TRACE each such lock taken is written to TRACE as
// "L", and each read of the file as "R OFFSET LENGTH", so that a test finds the lock in force
// when a table is first read; with LOCK_REFUSALS the N-th and every later one is refused (EAGAIN).
//
// VARDOLIN_WRITE_ERRORS="PREFIX": every write to a file whose path begins with PREFIX fails as on
// a full disk, with ENOSPC (opening and creating them still works). "PREFIX|N": the writes to
// such files fail once the process has written N bytes to them (the write that reaches N is cut
// short there), as on a disk that fills up, or fails, part-way. VARDOLIN_WRITE_ERRNO="EIO" makes
// them fail as a disk that cannot write does instead.
//
// VARDOLIN_TRUNCATE_ERRORS="PREFIX": every ftruncate of a file whose path begins with PREFIX fails
// as the writes do.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FileId {
  bool set = false;
  dev_t device = 0;
  ino_t inode = 0;
};

// The file named before the '|' of a variable's value, and the text after it.
FileId NamedFile(const char* variable, std::string& rest) {
  FileId id;
  const char* spec = std::getenv(variable);
  if (!spec) return id;
  const std::string text(spec);
  const size_t bar = text.rfind('|');
  if (bar == std::string::npos) return id;
  struct stat file {};
  if (stat(text.substr(0, bar).c_str(), &file) != 0) return id;
  id.set = true;
  id.device = file.st_dev;
  id.inode = file.st_ino;
  rest = text.substr(bar + 1);
  return id;
}

bool IsFile(int fd, const FileId& id) {
  if (!id.set) return false;
  struct stat file {};
  return fstat(fd, &file) == 0 && file.st_dev == id.device && file.st_ino == id.inode;
}

struct Failing {
  FileId file;
  std::vector<std::pair<long long, long long>> ranges;  // offset, length
};

const Failing& Ranges() {
  static const Failing failing = [] {
    Failing f;
    std::string rest;
    f.file = NamedFile("VARDOLIN_READ_ERRORS", rest);
    const char* p = rest.c_str();
    while (f.file.set && *p) {
      char* end = nullptr;
      const long long offset = std::strtoll(p, &end, 10);
      if (*end != '+') break;
      const long long length = std::strtoll(end + 1, &end, 10);
      f.ranges.emplace_back(offset, length);
      p = *end == ',' ? end + 1 : end;
      if (*end != ',') break;
    }
    if (f.ranges.empty()) f.file.set = false;
    return f;
  }();
  return failing;
}

struct Locks {
  FileId traced;
  FILE* trace = nullptr;
  FileId refused;
  long long refusedFrom = 0;
  std::atomic<long long> taken{0};
};

Locks& LockFaults() {
  static Locks* locks = [] {
    auto* l = new Locks;
    std::string rest;
    l->traced = NamedFile("VARDOLIN_LOCK_TRACE", rest);
    if (l->traced.set) l->trace = std::fopen(rest.c_str(), "w");
    l->refused = NamedFile("VARDOLIN_LOCK_REFUSALS", rest);
    if (l->refused.set) l->refusedFrom = std::strtoll(rest.c_str(), nullptr, 10);
    return l;
  }();
  return *locks;
}

constexpr off_t kPendingByte = 0x40000000;

bool ReadFails(int fd, long long offset, size_t count) {
  const Failing& f = Ranges();
  if (!IsFile(fd, f.file)) return false;
  for (const auto& [start, length] : f.ranges)
    if (offset < start + length && start < offset + static_cast<long long>(count)) return true;
  return false;
}

void TraceRead(int fd, long long offset, size_t count) {
  Locks& l = LockFaults();
  if (!l.trace || !IsFile(fd, l.traced)) return;
  std::fprintf(l.trace, "R %lld %zu\n", offset, count);
  std::fflush(l.trace);
}

// Whether a lock taken with cmd and the lock description is a reader's lock of the pending byte
// that must be refused; traced when asked.
bool LockRefused(int fd, int cmd, const struct flock* lock) {
  if ((cmd != F_SETLK && cmd != F_SETLKW) || !lock || lock->l_type != F_RDLCK || lock->l_start != kPendingByte)
    return false;
  Locks& l = LockFaults();
  if (l.trace && IsFile(fd, l.traced)) {
    std::fputs("L\n", l.trace);
    std::fflush(l.trace);
  }
  if (!IsFile(fd, l.refused)) return false;
  return ++l.taken >= l.refusedFrom;
}

// Whether the file open as fd lies under the prefix.
bool Under(int fd, const std::string& prefix) {
  if (prefix.empty() || fd <= 2) return false;
  char link[64];
  std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
  char path[4096];
  const ssize_t length = readlink(link, path, sizeof(path) - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return std::strncmp(path, prefix.c_str(), prefix.size()) == 0;
}

struct WriteFaults {
  std::string prefix;
  long long after = 0;  // the bytes written before the writes fail
  std::string truncatePrefix;
  int error = ENOSPC;
  std::atomic<long long> written{0};
};

WriteFaults& Writes() {
  static WriteFaults* faults = [] {
    auto* f = new WriteFaults;
    if (const char* spec = std::getenv("VARDOLIN_WRITE_ERRORS")) {
      const std::string text(spec);
      const size_t bar = text.rfind('|');
      f->prefix = text.substr(0, bar);
      if (bar != std::string::npos) f->after = std::strtoll(text.c_str() + bar + 1, nullptr, 10);
    }
    if (const char* spec = std::getenv("VARDOLIN_TRUNCATE_ERRORS")) f->truncatePrefix = spec;
    if (const char* name = std::getenv("VARDOLIN_WRITE_ERRNO"); name && std::strcmp(name, "EIO") == 0) f->error = EIO;
    return f;
  }();
  return *faults;
}

// How many of count bytes a write to fd may write before it fails (count when it does not fail).
size_t WritableBytes(int fd, size_t count) {
  WriteFaults& f = Writes();
  if (!Under(fd, f.prefix)) return count;
  const long long left = f.after - f.written.load();
  if (left <= 0) return 0;
  const size_t n = static_cast<size_t>(std::min<long long>(left, static_cast<long long>(count)));
  f.written += static_cast<long long>(n);
  return n;
}

bool WriteFails(int fd) {
  const WriteFaults& f = Writes();
  return Under(fd, f.prefix) && f.written.load() >= f.after;
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using Pread = ssize_t (*)(int, void*, size_t, off64_t);
using Write = ssize_t (*)(int, const void*, size_t);
using Writev = ssize_t (*)(int, const struct iovec*, int);
using Pwrite = ssize_t (*)(int, const void*, size_t, off64_t);
using Fcntl = int (*)(int, int, ...);
using Ftruncate = int (*)(int, off_t);
using Ftruncate64 = int (*)(int, off64_t);

ssize_t ReadOrFail(Pread next, int fd, void* buffer, size_t count, off64_t offset) {
  TraceRead(fd, offset, count);
  if (ReadFails(fd, offset, count)) {
    errno = EIO;
    return -1;
  }
  return next(fd, buffer, count, offset);
}

int LockOrRefuse(Fcntl next, int fd, int cmd, va_list args) {
  void* arg = va_arg(args, void*);
  if (LockRefused(fd, cmd, static_cast<const struct flock*>(arg))) {
    errno = EAGAIN;
    return -1;
  }
  return next(fd, cmd, arg);
}

}  // namespace

extern "C" {

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
  static const Pread next = Next<Pread>("pread64");
  return ReadOrFail(next, fd, buffer, count, offset);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  static const Pread next = Next<Pread>("pread");
  return ReadOrFail(next, fd, buffer, count, offset);
}

int fcntl(int fd, int cmd, ...) {
  static const Fcntl next = Next<Fcntl>("fcntl");
  va_list args;
  va_start(args, cmd);
  const int result = LockOrRefuse(next, fd, cmd, args);
  va_end(args);
  return result;
}

// The same call under the name a library built with 64-bit file offsets takes (one and the same
// on a 64-bit system).
int fcntl64(int fd, int cmd, ...) __attribute__((alias("fcntl")));

ssize_t write(int fd, const void* buffer, size_t count) {
  static const Write next = Next<Write>("write");
  const size_t n = count == 0 ? 0 : WritableBytes(fd, count);
  if (count > 0 && n == 0) {
    errno = Writes().error;
    return -1;
  }
  return next(fd, buffer, n);
}

ssize_t writev(int fd, const struct iovec* vector, int count) {
  static const Writev next = Next<Writev>("writev");
  if (WriteFails(fd)) {
    errno = Writes().error;
    return -1;
  }
  return next(fd, vector, count);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  static const Pwrite next = Next<Pwrite>("pwrite64");
  const size_t n = count == 0 ? 0 : WritableBytes(fd, count);
  if (count > 0 && n == 0) {
    errno = Writes().error;
    return -1;
  }
  return next(fd, buffer, n, offset);
}

// (The C library declares these two as calls that throw nothing.)
int ftruncate(int fd, off_t length) noexcept {
  static const Ftruncate next = Next<Ftruncate>("ftruncate");
  if (Under(fd, Writes().truncatePrefix)) {
    errno = Writes().error;
    return -1;
  }
  return next(fd, length);
}

// The same call under the name a library built with 64-bit file offsets takes.
int ftruncate64(int fd, off64_t length) noexcept {
  static const Ftruncate64 next = Next<Ftruncate64>("ftruncate64");
  if (Under(fd, Writes().truncatePrefix)) {
    errno = Writes().error;
    return -1;
  }
  return next(fd, length);
}

}  // extern "C"
