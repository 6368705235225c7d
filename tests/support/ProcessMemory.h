#pragma once
// The process's resident memory as Linux tells it (/proc/self/status), for the tests and the
// benchmarks that hold a read or a run to what it may take.
#include <QByteArray>
#include <QFile>

namespace testsupport {

// A figure of /proc/self/status in bytes: "VmHWM" the peak resident memory, "VmRSS" the
// present; -1 where the system does not tell.
inline qint64 StatusBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray name = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

// The same in megabytes.
inline double StatusMegabytes(const char* field) {
  const qint64 bytes = StatusBytes(field);
  return bytes < 0 ? -1.0 : bytes / (1024.0 * 1024.0);
}

// Starts the peak resident memory (VmHWM) again from the present (5 into clear_refs); false
// where the system does not.
inline bool StartPeakAgain() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

}  // namespace testsupport
