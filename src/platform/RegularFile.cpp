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

// Why a symbolic link could not be opened (error, the open's), naming where it leads.
QString LinkReason(const QByteArray& link, int error) {
  char target[4096];
  const ssize_t length = ::readlink(link.constData(), target, sizeof target);
  const QString leads = length >= 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(length))) : QString();
  const QString to = leads.isEmpty() ? QStringLiteral("It is a link") : QStringLiteral("It is a link to %1").arg(leads);
  if (error == ENOENT || error == ENOTDIR) return to + QStringLiteral(", which does not exist.");
  if (error == ELOOP) return to + QStringLiteral(", which leads round a loop of links.");
  return to + QStringLiteral(", which cannot be opened: %1.").arg(SystemReason(error));
}

}  // namespace

namespace {

// The regular file at path opened for reading, checked on the open descriptor; -1 with the
// reason otherwise.
int OpenChecked(const QString& path, qint64 maxBytes, QString& why, bool* missing) {
  if (missing) *missing = false;
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // The open follows links: a link to nothing, or a loop of links, fails as if nothing were
    // there, and so does a file in a folder this user may not search. Only what the folder
    // itself holds tells them apart.
    struct stat entry {};
    const bool entryThere = ::lstat(name.constData(), &entry) == 0;
    const int entryError = entryThere ? 0 : errno;
    if (missing) *missing = !entryThere && (entryError == ENOENT || entryError == ENOTDIR);
    if (entryThere && S_ISLNK(entry.st_mode))
      why = LinkReason(name, error);
    else if (!entryThere && entryError == EACCES)
      why = QStringLiteral("A folder on its path may not be searched by this user: %1.").arg(SystemReason(EACCES));
    else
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

bool IsAnythingAt(const QString& path) {
  struct stat entry {};
  if (::lstat(QFile::encodeName(path).constData(), &entry) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

QString WhyNoFolderAt(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat entry {};
  if (::lstat(name.constData(), &entry) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return QString();
    if (errno == EACCES)
      return QStringLiteral("A folder on its path may not be searched by this user: %1.").arg(SystemReason(EACCES));
    return SystemReason(errno);
  }
  struct stat target {};
  if (::stat(name.constData(), &target) != 0) {
    const int error = errno;
    return S_ISLNK(entry.st_mode) ? LinkReason(name, error) : SystemReason(error);
  }
  if (!S_ISDIR(target.st_mode)) return QStringLiteral("It is not a folder.");
  return QString();
}

bool IsRegularFileOrMissing(const QString& path, QString& why) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return true;
  if (S_ISREG(info.st_mode)) return true;
  why = KindReason(info.st_mode);
  return false;
}

}  // namespace platform
