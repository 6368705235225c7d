#include "platform/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString KindReason(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("It is a folder, not a file.");
  return QStringLiteral("It is not a regular file.");
}

QString TooLarge(qint64 maxBytes) { return QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes); }

}  // namespace

namespace {

// The regular file at path opened for reading, checked on the open descriptor; -1 with the
// reason otherwise.
int OpenChecked(const QString& path, qint64 maxBytes, QString& why, bool* missing) {
  if (missing) *missing = false;
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (missing) *missing = error == ENOENT || error == ENOTDIR;
    why = SystemReason(error);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    why = SystemReason(errno);
  else if (!S_ISREG(info.st_mode))
    why = KindReason(info.st_mode);
  else if (info.st_size > maxBytes)
    why = TooLarge(maxBytes);
  else
    return fd;
  ::close(fd);
  return -1;
}

}  // namespace

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& why, bool* missing) {
  bytes.clear();
  const int fd = OpenChecked(path, maxBytes, why, missing);
  bool ok = fd >= 0;
  while (ok) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = SystemReason(errno);
      ok = false;
    } else if (got == 0) {
      break;
    } else if (bytes.size() + got > maxBytes) {
      // The file grew while it was read.
      why = TooLarge(maxBytes);
      ok = false;
    } else {
      bytes.append(buffer, got);
    }
  }
  if (fd >= 0) ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool OpenRegularFile(const QString& path, qint64 maxBytes, QFile& file, QString& why) {
  const int fd = OpenChecked(path, maxBytes, why, nullptr);
  if (fd < 0) return false;
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  why = file.errorString();
  ::close(fd);
  return false;
}

QString TooLargeText(qint64 maxBytes) { return TooLarge(maxBytes); }

bool IsRegularFileOrMissing(const QString& path, QString& why) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return true;
  if (S_ISREG(info.st_mode)) return true;
  why = KindReason(info.st_mode);
  return false;
}

}  // namespace platform
