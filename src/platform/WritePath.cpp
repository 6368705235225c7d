#include "platform/WritePath.h"

#include "platform/Paths.h"

#include <QDir>
#include <QList>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

// As many links as the kernel follows on one path.
constexpr int kMaxLinks = 40;
// How often a name that changed between two looks at it (a link put there, a folder swapped for a
// link) is looked at again before the walk gives up.
constexpr int kLookAgain = 8;
// How often a link put at the file's name between the judgement and the open is judged again.
constexpr int kOpenAttempts = 3;

std::function<void(WriteStep, const QString&)>& Hook() {
  static std::function<void(WriteStep, const QString&)> hook;
  return hook;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString ReasonOf(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Why a file of that mode is not written.
QString KindReason(mode_t mode) {
  return S_ISDIR(mode) ? QStringLiteral("It is a folder, not a file.") : QStringLiteral("It is not a regular file.");
}

// Someone but the runner and the administrator may make entries in the folder: its owner is
// another user, or its group or everyone may write it.
bool OthersMayWrite(const struct stat& folder, uid_t runner) {
  return (folder.st_uid != runner && folder.st_uid != 0) || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whether a link of that owner, in that folder, is followed.
bool Followed(uid_t linkOwner, const struct stat& folder, uid_t runner) {
  return linkOwner == runner || linkOwner == 0 || !OthersMayWrite(folder, runner);
}

QString Joined(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString Parent(const QString& folder) {
  const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
  return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

// The names of a path, in order ("." and empty names left out).
QList<QByteArray> Names(const QByteArray& path) {
  QList<QByteArray> names = path.split('/');
  names.removeIf([](const QByteArray& name) { return name.isEmpty() || name == "."; });
  return names;
}

// A descriptor closed with its object.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : Fd(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void Reset(int fd = -1) {
    if (Fd >= 0) ::close(Fd);
    Fd = fd;
  }
  int Take() { return std::exchange(Fd, -1); }
  int Get() const { return Fd; }

 private:
  int Fd;
};

// What a walk gives: where the path leads and how far.
enum class WalkTo {
  File,    // the folder that holds the file's last name, and that name
  Folder,  // the folder the path names itself
  Naming,  // the path alone, the names after a missing one as given
};

struct Walked {
  int dir = -1;  // the folder held, for File and Folder
  QString dirPath;
  QByteArray name;       // File: the file's name in it
  QString path;          // Naming: the path
  bool refused = false;  // failed on a link: one refused, or a loop
};

bool Walk(const QString& path, uid_t runner, WalkTo to, WritePlace::Folders folders, Walked& out, QString& why) {
  if (path.isEmpty()) {
    why = QStringLiteral("No file name was given.");
    return false;
  }
  const QByteArray native = Native(path);
  const bool absolute = native.startsWith('/');
  QList<QByteArray> pending = Names(native);
  Descriptor at(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  QString atPath = absolute ? QStringLiteral("/") : QDir::currentPath();
  if (at.Get() < 0) {
    why = ReasonOf(errno);
    return false;
  }
  int links = 0, looks = 0;
  // The name changed between two looks (a link put there, a folder swapped): looked at again.
  const auto lookAgain = [&](const QByteArray& name) {
    if (++looks > kLookAgain) {
      why = QStringLiteral("\"%1\" was changed again and again while it was looked at.")
                .arg(Joined(atPath, QFile::decodeName(name)));
      return false;
    }
    pending.prepend(name);
    return true;
  };
  while (!pending.isEmpty()) {
    const QByteArray name = pending.takeFirst();
    if (name == "..") {
      Descriptor up(::openat(at.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (up.Get() < 0) {
        why = ReasonOf(errno);
        return false;
      }
      at.Reset(up.Take());
      atPath = Parent(atPath);
      continue;
    }
    const QString next = Joined(atPath, QFile::decodeName(name));
    // The file's own name (Naming: the path's last name, whatever it is).
    const bool last = pending.isEmpty() && to != WalkTo::Folder;
    struct stat entry {};
    if (::fstatat(at.Get(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      if (to == WalkTo::Naming) {
        // Nothing there (or a folder this user may not search): the rest is named as given, and
        // whatever opens it meets the system's reason.
        QStringList rest{QFile::decodeName(name)};
        for (const QByteArray& more : pending) rest << QFile::decodeName(more);
        out.path = Joined(atPath, rest.join(QLatin1Char('/')));
        return true;
      }
      if (error == ENOENT && last) {
        out.name = name;  // the file, not there yet
        break;
      }
      if (error == ENOENT && folders == WritePlace::Folders::Made) {
        if (::mkdirat(at.Get(), name.constData(), 0777) != 0 && errno != EEXIST) {
          why = QStringLiteral("The folder \"%1\" cannot be made: %2").arg(next, ReasonOf(errno));
          return false;
        }
        pending.prepend(name);
        continue;
      }
      why = error == ENOENT ? QStringLiteral("The folder \"%1\" does not exist.").arg(next) : ReasonOf(error);
      return false;
    }
    if (S_ISLNK(entry.st_mode)) {
      if (++links > kMaxLinks) {
        why = QStringLiteral("\"%1\" leads round a loop of links.").arg(next);
        out.refused = true;
        return false;
      }
      // Judged and read on the link itself, held: the link read is the link judged.
      Descriptor link(::openat(at.Get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      struct stat held {};
      if (link.Get() < 0 || ::fstat(link.Get(), &held) != 0 || !S_ISLNK(held.st_mode)) {
        if (!lookAgain(name)) return false;
        continue;
      }
      struct stat folder {};
      if (::fstat(at.Get(), &folder) != 0) {
        why = QStringLiteral("The folder \"%1\" cannot be asked who may write it: %2").arg(atPath, ReasonOf(errno));
        return false;
      }
      if (!Followed(held.st_uid, folder, runner)) {
        why = QStringLiteral(
                  "\"%1\" is a link that another user (%2) made in a folder others may write, so it is not followed "
                  "(it could lead to any file of yours); name the file it should lead to instead.")
                  .arg(next, UserName(held.st_uid));
        out.refused = true;
        return false;
      }
      QByteArray target(static_cast<qsizetype>(held.st_size > 0 ? held.st_size + 1 : 4096), Qt::Uninitialized);
      const ssize_t length = ::readlinkat(link.Get(), "", target.data(), static_cast<size_t>(target.size()));
      if (length < 0 || length >= target.size()) {
        why =
            QStringLiteral("The link \"%1\" cannot be read: %2").arg(next, ReasonOf(length < 0 ? errno : ENAMETOOLONG));
        return false;
      }
      target.truncate(length);
      // A descriptor's link in /proc names a file that was removed as its old path and
      // " (deleted)": no file stands there, and following the text would make a new one.
      struct statfs system {};
      if (target.endsWith(" (deleted)") && ::fstatfs(at.Get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC) {
        why = QStringLiteral("\"%1\" names a file that was removed (%2), so nothing is written there.")
                  .arg(next, QFile::decodeName(target));
        return false;
      }
      if (target.startsWith('/')) {
        Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (root.Get() < 0) {
          why = ReasonOf(errno);
          return false;
        }
        at.Reset(root.Take());
        atPath = QStringLiteral("/");
      }
      pending = Names(target) + pending;
      continue;
    }
    if (last) {
      out.name = name;
      break;
    }
    // A folder on the way, held from here on.
    Descriptor folder(::openat(at.Get(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0) {
      const int error = errno;
      if ((error == ELOOP || error == ENOENT) && lookAgain(name)) continue;
      if (error == ELOOP || error == ENOENT) return false;
      if (to == WalkTo::Naming) {
        QStringList rest;
        for (const QByteArray& more : pending) rest << QFile::decodeName(more);
        out.path = rest.isEmpty() ? next : Joined(next, rest.join(QLatin1Char('/')));
        return true;
      }
      why = error == ENOTDIR ? QStringLiteral("\"%1\" is not a folder.").arg(next) : ReasonOf(error);
      return false;
    }
    at.Reset(folder.Take());
    atPath = next;
  }
  if (to == WalkTo::Naming) {
    out.path = out.name.isEmpty() ? atPath : Joined(atPath, QFile::decodeName(out.name));
    return true;
  }
  out.dirPath = atPath;
  out.dir = at.Take();
  return true;
}

}  // namespace

WritePlace::~WritePlace() { Close(); }

WritePlace::WritePlace(WritePlace&& other) noexcept
    : Dir(std::exchange(other.Dir, -1)),
      DirPath(std::move(other.DirPath)),
      FileName(std::move(other.FileName)),
      RunnerId(other.RunnerId) {}

WritePlace& WritePlace::operator=(WritePlace&& other) noexcept {
  if (this != &other) {
    Close();
    Dir = std::exchange(other.Dir, -1);
    DirPath = std::move(other.DirPath);
    FileName = std::move(other.FileName);
    RunnerId = other.RunnerId;
  }
  return *this;
}

void WritePlace::Close() {
  if (Dir >= 0) ::close(Dir);
  Dir = -1;
  Refused = false;
  DirPath.clear();
  FileName.clear();
}

bool WritePlace::Reach(const QString& path, QString& why, Folders folders) {
  return Reach(path, ::geteuid(), why, folders);
}

bool WritePlace::Reach(const QString& path, uid_t runner, QString& why, Folders folders) {
  Close();
  Walked walked;
  if (!Walk(path, runner, WalkTo::File, folders, walked, why)) {
    Refused = walked.refused;
    return false;
  }
  Dir = walked.dir;
  DirPath = walked.dirPath;
  FileName = walked.name;
  RunnerId = runner;
  struct stat there {};
  if (Look(there) && !S_ISLNK(there.st_mode) && !Admits(there, why)) {
    Close();
    return false;
  }
  WriteStepReached(WriteStep::Reached, path);
  return true;
}

bool WritePlace::ReachFolder(const QString& path, QString& why, Folders folders) {
  Close();
  Walked walked;
  if (!Walk(path, ::geteuid(), WalkTo::Folder, folders, walked, why)) {
    Refused = walked.refused;
    return false;
  }
  Dir = walked.dir;
  DirPath = walked.dirPath;
  RunnerId = ::geteuid();
  WriteStepReached(WriteStep::Reached, path);
  return true;
}

QString WritePlace::Path() const { return FileName.isEmpty() ? DirPath : Joined(DirPath, QFile::decodeName(FileName)); }

bool WritePlace::Look(struct stat& entry) const {
  if (Dir < 0) {
    errno = EBADF;
    return false;
  }
  return ::fstatat(Dir, FileName.isEmpty() ? "." : FileName.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

bool WritePlace::Holds(int fd) const {
  struct stat named {
  }, opened{};
  return Look(named) && ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

bool WritePlace::Admits(const struct stat& file, QString& why) const {
  struct stat folder {};
  if (Dir < 0 || ::fstat(Dir, &folder) != 0) {
    why = QStringLiteral("The folder \"%1\" cannot be asked who may write it: %2").arg(DirPath, ReasonOf(errno));
    return false;
  }
  if (Followed(file.st_uid, folder, RunnerId)) return true;
  why = QStringLiteral(
            "The file \"%1\" belongs to another user (%2) and stands in a folder others may write, so it is not "
            "written: it may have been put there for you to write into, and its owner would read what you write. "
            "Name a file of your own, or remove that one first.")
            .arg(Path(), UserName(file.st_uid));
  return false;
}

bool ResolveWritePath(const QString& path, QString& resolved, QString& why) {
  return ResolveWritePath(path, ::geteuid(), resolved, why);
}

bool ResolveWritePath(const QString& path, uid_t runner, QString& resolved, QString& why) {
  Walked walked;
  if (!Walk(path, runner, WalkTo::Naming, WritePlace::Folders::Existing, walked, why)) return false;
  resolved = walked.path;
  return true;
}

bool OpenForWriting(QFile& file, const QString& path, QIODevice::OpenMode mode, QString& why) {
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  flags |= (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
  if (mode & QIODevice::Append) flags |= O_APPEND;
  // As QFile: writing alone empties the file, unless it appends or keeps what is there. Emptied
  // only once it is open.
  const bool empties =
      (mode & QIODevice::Truncate) || ((mode & QIODevice::ReadWrite) == QIODevice::WriteOnly &&
                                       !(mode & (QIODevice::Append | QIODevice::NewOnly | QIODevice::ExistingOnly)));
  if (!(mode & QIODevice::ExistingOnly)) flags |= O_CREAT;
  if (mode & QIODevice::NewOnly) flags |= O_EXCL;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    WritePlace place;
    if (!place.Reach(path, why)) return false;
    if (place.Name().isEmpty()) {
      why = KindReason(S_IFDIR);
      return false;
    }
    // In the folder the walk holds: a folder on the way swapped since changes nothing. A file made
    // in the program's own data folder is the runner's alone whatever the umask.
    const int fd = ::openat(place.Folder(), place.Name().constData(), flags,
                            IsInUserDataFolder(place.FolderPath()) ? 0600 : 0666);
    struct stat opened {};
    if (fd < 0) {
      const int error = errno;
      // A link put at the name since the judgement: judged again.
      if (error == ELOOP) continue;
      // A FIFO without a reader refuses a writer that does not wait (ENXIO), a folder any writer.
      why = place.Look(opened) && !S_ISREG(opened.st_mode) && !S_ISLNK(opened.st_mode) ? KindReason(opened.st_mode)
                                                                                       : ReasonOf(error);
      return false;
    }
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      why = S_ISREG(opened.st_mode) ? ReasonOf(errno) : KindReason(opened.st_mode);
      ::close(fd);
      return false;
    }
    // Another user's file put at the name since the walk looked.
    if (!place.Admits(opened, why)) {
      ::close(fd);
      return false;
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
  Walked walked;
  QString why;
  if (!Walk(path, ::geteuid(), WalkTo::File, WritePlace::Folders::Existing, walked, why)) return false;
  const Descriptor held(walked.dir);
  struct stat named {
  }, opened{};
  return !walked.name.isEmpty() && ::fstatat(held.Get(), walked.name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

void SetWriteStepHookForTesting(std::function<void(WriteStep, const QString&)> hook) { Hook() = std::move(hook); }

void WriteStepReached(WriteStep step, const QString& path) {
  if (Hook()) Hook()(step, path);
}

QString UserName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name && *found->pw_name)
    return QString::fromLocal8Bit(found->pw_name);
  return QStringLiteral("user %1").arg(uid);
}

}  // namespace platform
