#pragma once
// Reading and checking the files a run names (settings documents, logs, key files, sources,
// export destinations). Each must be a regular file: a FIFO would hang the run, and a device such
// as /dev/zero never ends. Reading and the check itself are platform::ReadRegularFile and
// platform::IsRegularFileOrMissing (platform/RegularFile.h).
#include <QString>

namespace importexport {

// The largest key file or settings document a run reads.
inline constexpr qint64 kMaxReadBytes = 64LL * 1024 * 1024;

// The file a path finally names, symbolic links followed (also one that names no file yet);
// the path itself when it is no link.
QString FinalTarget(const QString& path);
// As platform::IsRegularFileOrMissing, and false as well for a file that is read-only (no write
// permission for anyone, or none for this process): the files a run writes.
bool IsWritableFileOrMissing(const QString& path, QString& why);

}  // namespace importexport
