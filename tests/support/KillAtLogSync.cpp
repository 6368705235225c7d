// Preloaded into a program under test (LD_PRELOAD): the run is killed (SIGKILL) at its first sync of
// an SQLite write-ahead log (a file whose name ends in "-wal"), as a run killed at that moment
// ends. SQLite syncs the log first as it writes the log into the database file (a checkpoint):
// the run's committed changes are in the log, and nothing of them in the file yet.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool IsLog(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[4096];
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n < 4) return false;
  path[n] = '\0';
  return std::strcmp(path + n - 4, "-wal") == 0;
}

using Sync = int (*)(int);

int SyncOrDie(const char* name, int fd) {
  if (IsLog(fd)) raise(SIGKILL);
  static Sync next[2] = {reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync")),
                         reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"))};
  return next[std::strcmp(name, "fsync") == 0 ? 0 : 1](fd);
}

}  // namespace

extern "C" {

int fsync(int fd) { return SyncOrDie("fsync", fd); }
int fdatasync(int fd) { return SyncOrDie("fdatasync", fd); }

}  // extern "C"
