#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/WritePath.h"

// The judgement of the program's own files and folders (platform/Paths.h): nothing here writes
// but the mode of a folder of the runner's, given 0700.
namespace platform {

namespace {

QString ModeText(mode_t mode) { return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0')); }

// What the owner and mode of a file or folder of the program's own say against it; empty where
// they are the runner's alone. what: "file" or "folder".
QString OwnerProblem(const QString& path, const struct stat& st, const char* what) {
  if (st.st_uid != ::geteuid())
    return QStringLiteral("The %1 \"%2\" belongs to another user (%3), not to you, so the program does not act on it.")
        .arg(QLatin1String(what), path, UserName(st.st_uid));
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return QStringLiteral(
               "Others may write the %1 \"%2\" (its owner %3, mode %4), so the program does not act on it; make it "
               "yours alone (chmod go-w) once you have checked what it holds.")
        .arg(QLatin1String(what), path, UserName(st.st_uid), ModeText(st.st_mode));
  return QString();
}

// Where path leads by the rule for links (platform/WritePath.h), without a trailing '/'; false with
// the reason when a link on the way is refused.
bool LeadsOwnWay(const QString& path, QString& resolved, QString& why) {
  QString given = path;
  while (given.size() > 1 && given.endsWith(QLatin1Char('/'))) given.chop(1);
  if (!ResolveWritePath(given, resolved, why)) return false;
  while (resolved.size() > 1 && resolved.endsWith(QLatin1Char('/'))) resolved.chop(1);
  return true;
}

}  // namespace

QString OwnFolderProblem(const QString& path, bool tighten) {
  QString resolved, why;
  if (!LeadsOwnWay(path, resolved, why)) return why;
  const QByteArray native = QFile::encodeName(resolved);
  int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == EACCES) fd = ::open(native.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return QString();
    if (error == ENOTDIR || error == ELOOP) return QStringLiteral("\"%1\" is not a folder.").arg(resolved);
    return QStringLiteral("The folder \"%1\" cannot be opened: %2").arg(resolved, QString::fromLocal8Bit(std::strerror(error)));
  }
  struct stat st {};
  QString problem;
  if (::fstat(fd, &st) != 0) {
    problem = QStringLiteral("The folder \"%1\" cannot be asked who owns it: %2")
                  .arg(resolved, QString::fromLocal8Bit(std::strerror(errno)));
  } else {
    if (tighten && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 07700) == 0)
      st.st_mode &= 07700;
    problem = OwnerProblem(resolved, st, "folder");
  }
  ::close(fd);
  return problem;
}

QString OwnFileProblem(const QString& path) {
  QString resolved, why;
  if (!LeadsOwnWay(path, resolved, why)) return why;
  struct stat st {};
  if (::lstat(QFile::encodeName(resolved).constData(), &st) != 0) return QString();
  if (!S_ISREG(st.st_mode))
    return QStringLiteral("\"%1\" is not a regular file, so the program does not act on it.").arg(resolved);
  return OwnerProblem(resolved, st, "file");
}

namespace {

// The path without links: its last part that exists made canonical, the rest as given. Empty when
// no part of it exists.
QString RealPath(const QString& path) {
  QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QString rest;
  while (!at.isEmpty()) {
    const QString real = QFileInfo(at).canonicalFilePath();
    if (!real.isEmpty()) return rest.isEmpty() ? real : QDir::cleanPath(real + QLatin1Char('/') + rest);
    const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) break;
    rest = rest.isEmpty() ? at.mid(slash + 1) : at.mid(slash + 1) + QLatin1Char('/') + rest;
    at = at.left(slash);
  }
  return QString();
}

bool IsWithin(const QString& at, const QString& folder) {
  return !at.isEmpty() && !folder.isEmpty() && (at == folder || at.startsWith(folder + QLatin1Char('/')));
}

}  // namespace

bool IsInUserDataFolder(const QString& path) {
  if (path.isEmpty()) return false;
  // As given, and without links: the writers name a folder by where their walk led (links
  // followed), a home reached through a link names it by the link.
  const QString folder = QDir::cleanPath(UserDataFolderPath());
  if (IsWithin(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), folder)) return true;
  // The folder's own real path asked once for each folder named (the environment names it).
  thread_local QString named, real;
  if (named != folder || real.isEmpty()) {
    named = folder;
    real = RealPath(folder);
  }
  return IsWithin(RealPath(path), real);
}

QString OwnDataFileProblem(const QString& path) {
  return IsInUserDataFolder(path) ? OwnFileProblem(path) : QString();
}

bool IsNameInFolder(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

}  // namespace platform
