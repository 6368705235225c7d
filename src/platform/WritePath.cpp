#include "platform/WritePath.h"

#include <QDir>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// As many links as the kernel follows on one path.
constexpr int kMaxLinks = 40;
// How often a link put at the file's name between the judgement and the open is judged again.
constexpr int kOpenAttempts = 3;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString ReasonOf(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// "nobody", or "user 1234" where the system has no name for the id.
QString UserName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name && *found->pw_name)
    return QString::fromLocal8Bit(found->pw_name);
  return QStringLiteral("user %1").arg(uid);
}

// Why a file of that mode is not written.
QString KindReason(mode_t mode) {
  return S_ISDIR(mode) ? QStringLiteral("It is a folder, not a file.") : QStringLiteral("It is not a regular file.");
}

// Others than its owner may make entries in the folder.
bool OthersMayWrite(const struct stat& folder) { return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

QString Joined(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString Parent(const QString& folder) {
  const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
  return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

// The names of a path, in order ("." and empty names left out).
QStringList Names(const QString& path) {
  QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  names.removeAll(QStringLiteral("."));
  return names;
}

}  // namespace

bool ResolveWritePath(const QString& path, QString& resolved, QString& why) {
  return ResolveWritePath(path, ::geteuid(), resolved, why);
}

bool ResolveWritePath(const QString& path, uid_t runner, QString& resolved, QString& why) {
  if (path.isEmpty()) {
    why = QStringLiteral("No file name was given.");
    return false;
  }
  QStringList pending = Names(QDir::isAbsolutePath(path) ? path : Joined(QDir::currentPath(), path));
  QString at = QStringLiteral("/");  // the folder reached so far, no link on it
  int links = 0;
  while (!pending.isEmpty()) {
    const QString name = pending.takeFirst();
    if (name == QLatin1String("..")) {
      at = Parent(at);
      continue;
    }
    const QString next = Joined(at, name);
    struct stat entry {};
    if (::lstat(Native(next).constData(), &entry) != 0) {
      // Nothing there (or a folder this user may not search): the rest is named as given, and
      // whatever opens it meets the system's reason.
      pending.prepend(name);
      resolved = Joined(at, pending.join(QLatin1Char('/')));
      return true;
    }
    if (!S_ISLNK(entry.st_mode)) {
      at = next;
      continue;
    }
    if (++links > kMaxLinks) {
      why = QStringLiteral("\"%1\" leads round a loop of links.").arg(next);
      return false;
    }
    struct stat folder {};
    if (::stat(Native(at).constData(), &folder) != 0) {
      why = QStringLiteral("The folder \"%1\" cannot be asked who may write it: %2").arg(at, ReasonOf(errno));
      return false;
    }
    if (OthersMayWrite(folder) && entry.st_uid != runner && entry.st_uid != folder.st_uid) {
      why = QStringLiteral(
                "\"%1\" is a link that another user (%2) made in a folder others may write, so it is not followed "
                "(it could lead to any file of yours); name the file it should lead to instead.")
                .arg(next, UserName(entry.st_uid));
      return false;
    }
    QByteArray target(static_cast<qsizetype>(entry.st_size > 0 ? entry.st_size + 1 : 4096), Qt::Uninitialized);
    const ssize_t length = ::readlink(Native(next).constData(), target.data(), static_cast<size_t>(target.size()));
    if (length < 0 || length >= target.size()) {
      why = QStringLiteral("The link \"%1\" cannot be read: %2").arg(next, ReasonOf(length < 0 ? errno : ENAMETOOLONG));
      return false;
    }
    const QString leads = QFile::decodeName(target.left(length));
    if (QDir::isAbsolutePath(leads)) at = QStringLiteral("/");
    pending = Names(leads) + pending;
  }
  resolved = at;
  return true;
}

bool OpenForWriting(QFile& file, const QString& path, QIODevice::OpenMode mode, QString& why) {
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  flags |= (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
  if (mode & QIODevice::Append) flags |= O_APPEND;
  // As QFile: writing alone empties the file, unless it appends or keeps what is there. Emptied
  // only once it is known to be the file the path leads to.
  const bool empties =
      (mode & QIODevice::Truncate) || ((mode & QIODevice::ReadWrite) == QIODevice::WriteOnly &&
                                       !(mode & (QIODevice::Append | QIODevice::NewOnly | QIODevice::ExistingOnly)));
  if (!(mode & QIODevice::ExistingOnly)) flags |= O_CREAT;
  if (mode & QIODevice::NewOnly) flags |= O_EXCL;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    QString resolved;
    if (!ResolveWritePath(path, resolved, why)) return false;
    const int fd = ::open(Native(resolved).constData(), flags, 0666);
    struct stat opened {};
    if (fd < 0) {
      const int error = errno;
      // A link put at the name since the judgement: judged again.
      if (error == ELOOP) continue;
      // A FIFO without a reader refuses a writer that does not wait (ENXIO), a folder any writer.
      why = ::stat(Native(resolved).constData(), &opened) == 0 && !S_ISREG(opened.st_mode) ? KindReason(opened.st_mode)
                                                                                           : ReasonOf(error);
      return false;
    }
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      why = S_ISREG(opened.st_mode) ? ReasonOf(errno) : KindReason(opened.st_mode);
      ::close(fd);
      return false;
    }
    // A folder on the way replaced by a link since the judgement leads elsewhere: judged again.
    if (!PathLeadsTo(path, fd)) {
      ::close(fd);
      continue;
    }
    if (empties && ::ftruncate(fd, 0) != 0) {
      why = ReasonOf(errno);
      ::close(fd);
      return false;
    }
    // Written as any file is from now on, waiting where the system makes a writer wait.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) static_cast<void>(::fcntl(fd, F_SETFL, status & ~O_NONBLOCK));
    if (file.open(fd, mode & ~(QIODevice::Truncate | QIODevice::NewOnly | QIODevice::ExistingOnly),
                  QFileDevice::AutoCloseHandle))
      return true;
    why = file.errorString();
    ::close(fd);
    return false;
  }
  why = QStringLiteral("Links were put on its path again and again while it was opened.");
  return false;
}

bool PathLeadsTo(const QString& path, int fd) {
  QString resolved, why;
  struct stat named {
  }, opened{};
  return ResolveWritePath(path, resolved, why) && ::stat(Native(resolved).constData(), &named) == 0 &&
         ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace platform
