#include "importexport/PlainFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace importexport {

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString KindReason(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("It is a folder, not a file.");
  return QStringLiteral("It is not a regular file.");
}

}  // namespace

bool ReadPlainFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& why) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = SystemReason(errno);
    return false;
  }
  struct stat info {};
  bool ok = false;
  if (::fstat(fd, &info) != 0)
    why = SystemReason(errno);
  else if (!S_ISREG(info.st_mode))
    why = KindReason(info.st_mode);
  else if (info.st_size > maxBytes)
    why = QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes);
  else
    ok = true;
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
      why = QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes);
      ok = false;
    } else {
      bytes.append(buffer, got);
    }
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool IsWritableFileOrMissing(const QString& path, QString& why) {
  if (!IsPlainFileOrMissing(path, why)) return false;
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return true;
  // A file nobody may write is read-only for every user, the administrator included: it is
  // never replaced or added to.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(QFile::encodeName(path).constData(), W_OK) != 0) {
    why = QStringLiteral("The file is read-only.");
    return false;
  }
  return true;
}

QString FinalTarget(const QString& path) {
  QFileInfo info(path);
  for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) info.setFile(info.symLinkTarget());
  return info.filePath();
}

bool IsPlainFileOrMissing(const QString& path, QString& why) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return true;
  if (S_ISREG(info.st_mode)) return true;
  why = KindReason(info.st_mode);
  return false;
}

}  // namespace importexport
