#pragma once
// Reading and checking the files a run names (settings documents, logs, key files, sources,
// export destinations). Each must be a regular file: a FIFO would hang the run, and a device such
// as /dev/zero never ends.
#include <QByteArray>
#include <QString>

#include "platform/RegularFile.h"

namespace importexport {

// The largest key file or settings document a run reads.
inline constexpr qint64 kMaxReadBytes = 64LL * 1024 * 1024;

// Reads the whole regular file at path (symbolic links followed) when it holds at most maxBytes;
// false with the reason otherwise. A FIFO or device is refused without waiting on it.
inline bool ReadPlainFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& why) {
  return platform::ReadRegularFile(path, maxBytes, bytes, why);
}
// True when path names no file or a regular file (symbolic links followed); false with the
// reason when it names a folder, FIFO, device or socket.
inline bool IsPlainFileOrMissing(const QString& path, QString& why) {
  return platform::IsRegularFileOrMissing(path, why);
}
// The file a path finally names, symbolic links followed (also one that names no file yet);
// the path itself when it is no link.
QString FinalTarget(const QString& path);
// As IsPlainFileOrMissing, and false as well for a file that is read-only (no write permission
// for anyone, or none for this process): the files a run writes.
bool IsWritableFileOrMissing(const QString& path, QString& why);

}  // namespace importexport
