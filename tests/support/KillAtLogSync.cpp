// Preloaded into a program under test (LD_PRELOAD): the run is killed (SIGKILL) at its first sync of
// an SQLite write-ahead log (a file whose name ends in "-wal") that holds more than its header, as
// a run killed at that moment ends. SQLite syncs a new log's header alone as it begins the log,
// and syncs the log again first as it writes the log into the database file (a checkpoint): the
// run's committed changes are in the log then, and nothing of them in the file yet.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// A log's header: a log no longer than it holds no frame.
constexpr off_t kLogHeaderBytes = 32;

bool IsLog(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[4096];
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n < 4) return false;
  path[n] = '\0';
  if (std::strcmp(path + n - 4, "-wal") != 0) return false;
  struct stat st {};
  return fstat(fd, &st) == 0 && st.st_size > kLogHeaderBytes;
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
