#include "platform/ProcessIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <limits>

#include "platform/WholeNumber.h"

namespace platform {

namespace {

// Whether /proc shows the processes of this process's pid namespace: a process started in a new
// pid namespace without a /proc of its own mounted sees the host's, where its own number names
// another process.
bool ProcShowsThisNamespace() {
  char target[32] = {};
  const ssize_t length = ::readlink("/proc/self", target, sizeof target - 1);
  return length > 0 && QByteArray(target, length) == QByteArray::number(static_cast<qint64>(::getpid()));
}

std::optional<qint64> StartTicksOf(const QString& path) {
  QFile stat(path);
  if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray line = stat.readAll();
  // "pid (name) state ppid ...": the name may hold blanks and parentheses, so the fields are
  // counted after its last ')'; the start is the 22nd field, the 20th after the name.
  const qsizetype close = line.lastIndexOf(')');
  if (close < 0) return std::nullopt;
  const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
  constexpr int kStartAfterName = 19;
  if (fields.size() <= kStartAfterName) return std::nullopt;
  const QString text = QString::fromLatin1(fields[kStartAfterName]);
  int end = 0;
  const qint64 ticks = StrToInt64(text, &end);
  if (text.isEmpty() || end != text.size() || !IsCDigit(text.front())) return std::nullopt;
  return ticks;
}

}  // namespace

qint64 PidNamespace() {
  struct stat ns {};
  if (::stat("/proc/self/ns/pid", &ns) != 0) return -1;
  return static_cast<qint64>(ns.st_ino);
}

std::optional<qint64> ProcessStartTicks(qint64 pid) {
  if (pid <= 0 || pid > std::numeric_limits<int>::max()) return std::nullopt;
  if (pid == ::getpid()) return StartTicksOf(QStringLiteral("/proc/self/stat"));
  if (!ProcShowsThisNamespace()) return std::nullopt;
  return StartTicksOf(QStringLiteral("/proc/%1/stat").arg(pid));
}

}  // namespace platform
