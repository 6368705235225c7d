// Preloaded into a program under test (LD_PRELOAD): the run is killed (SIGKILL) at a chosen step
// of its writes of an SQLite database and of what it keeps beside it, as a run killed at that
// moment ends. A step is one system call that writes, syncs, cuts, renames or removes the file,
// its write-ahead log ("-wal"), its rollback journal ("-journal") or the program's note of its log
// ("-lognote", and the note as it is written under a name of its own, "-lognote.PID").
//
// VARDOLIN_KILL_STEP="FILE|N": killed at the N-th step (counted from 1), before it is taken.
// VARDOLIN_MOVE_STEP="FILE|N": at the N-th step, before it is taken, the file is renamed to FILE.moved
// (another program moving it under the run), and the run goes on.
// VARDOLIN_STEP_TRACE="FILE|TRACE": each step is appended to TRACE as a line "CALL WHICH OFFSET
// SIZE" (WHICH: db, wal, journal, note), so that a test knows the steps of a whole run first.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Watch {
  std::string file;
  long killAt = 0;
  long moveAt = 0;
  std::string trace;
  long steps = 0;
};

Watch& Watched() {
  static Watch watch = [] {
    Watch w;
    for (const char* variable : {"VARDOLIN_KILL_STEP", "VARDOLIN_MOVE_STEP", "VARDOLIN_STEP_TRACE"}) {
      const char* value = std::getenv(variable);
      if (!value) continue;
      const std::string text(value);
      const size_t bar = text.rfind('|');
      if (bar == std::string::npos) continue;
      w.file = text.substr(0, bar);
      if (std::strcmp(variable, "VARDOLIN_KILL_STEP") == 0)
        w.killAt = std::strtol(text.c_str() + bar + 1, nullptr, 10);
      else if (std::strcmp(variable, "VARDOLIN_MOVE_STEP") == 0)
        w.moveAt = std::strtol(text.c_str() + bar + 1, nullptr, 10);
      else
        w.trace = text.substr(bar + 1);
    }
    return w;
  }();
  return watch;
}

// Which of the watched files path is: "db", "wal", "journal", "note", or null.
const char* Which(const char* path) {
  const Watch& w = Watched();
  if (w.file.empty() || std::strncmp(path, w.file.c_str(), w.file.size()) != 0) return nullptr;
  const char* rest = path + w.file.size();
  if (*rest == '\0') return "db";
  if (std::strcmp(rest, "-wal") == 0) return "wal";
  if (std::strcmp(rest, "-journal") == 0) return "journal";
  if (std::strncmp(rest, "-lognote", 8) == 0) return "note";
  return nullptr;
}

const char* WhichFd(int fd) {
  if (Watched().file.empty()) return nullptr;
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  static thread_local char path[4096];
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return nullptr;
  path[n] = '\0';
  return Which(path);
}

void Step(const char* call, const char* which, long long offset, long long size) {
  if (!which) return;
  Watch& w = Watched();
  const long step = __atomic_add_fetch(&w.steps, 1, __ATOMIC_SEQ_CST);
  if (!w.trace.empty()) {
    using Open = int (*)(const char*, int, ...);
    static const Open realOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
    const int out = realOpen(w.trace.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out >= 0) {
      char line[256];
      const int n = std::snprintf(line, sizeof line, "%s %s %lld %lld\n", call, which, offset, size);
      using Write = ssize_t (*)(int, const void*, size_t);
      static const Write realWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
      if (realWrite(out, line, size_t(n)) < 0) {}
      close(out);
    }
  }
  if (w.killAt > 0 && step == w.killAt) raise(SIGKILL);
  if (w.moveAt > 0 && step == w.moveAt) {
    using Rename = int (*)(const char*, const char*);
    static const Rename realRename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (realRename(w.file.c_str(), (w.file + ".moved").c_str()) != 0) {}
  }
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  Step("write", WhichFd(fd), -1, (long long)count);
  return next(fd, buffer, count);
}
ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  Step("pwrite", WhichFd(fd), (long long)offset, (long long)count);
  return next(fd, buffer, count, offset);
}
ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  Step("pwrite", WhichFd(fd), (long long)offset, (long long)count);
  return next(fd, buffer, count, offset);
}
int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  Step("sync", WhichFd(fd), -1, -1);
  return next(fd);
}
int fdatasync(int fd) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  Step("sync", WhichFd(fd), -1, -1);
  return next(fd);
}
int ftruncate(int fd, off_t length) {
  static const auto next = Next<int (*)(int, off_t)>("ftruncate");
  Step("truncate", WhichFd(fd), -1, (long long)length);
  return next(fd, length);
}
int ftruncate64(int fd, off64_t length) {
  static const auto next = Next<int (*)(int, off64_t)>("ftruncate64");
  Step("truncate", WhichFd(fd), -1, (long long)length);
  return next(fd, length);
}
int rename(const char* from, const char* to) {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  Step("rename", Which(to), -1, -1);
  return next(from, to);
}
int unlink(const char* path) {
  static const auto next = Next<int (*)(const char*)>("unlink");
  Step("unlink", Which(path), -1, -1);
  return next(path);
}

}  // extern "C"
