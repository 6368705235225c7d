#include "platform/HeldFile.h"

#include <QFile>
#include <QScopeGuard>
#include <utility>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace platform {

namespace {

constexpr qint64 kBlock = 1 << 20;
// How often a process waiting for a lock asks again.
constexpr int kLockPollMilliseconds = 20;

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Copies from's bytes into to from to's start; with cut, sets to's length to theirs at the end.
// Synced; false with the reason.
bool CopyFromStart(int from, int to, bool cut, QString& why, qint64* copied) {
  // A descriptor open to append would put every write at the end: it writes from the start for
  // the while.
  const int flags = ::fcntl(to, F_GETFL);
  const bool appending = flags >= 0 && (flags & O_APPEND);
  if (appending && ::fcntl(to, F_SETFL, flags & ~O_APPEND) != 0) {
    why = SystemReason();
    return false;
  }
  const auto restore = qScopeGuard([&] {
    if (appending) static_cast<void>(::fcntl(to, F_SETFL, flags));
  });
  QByteArray buffer(kBlock, Qt::Uninitialized);
  qint64 total = 0;
  bool ok = ::lseek(to, 0, SEEK_SET) == 0;
  while (ok) {
    const qint64 n = ReadAt(from, buffer.data(), buffer.size(), total);
    if (n == 0) break;
    if (n < 0 || !WriteAll(to, buffer.constData(), n)) {
      ok = false;
      break;
    }
    total += n;
  }
  if (ok && cut && ::ftruncate(to, static_cast<off_t>(total)) != 0) ok = false;
  if (ok && ::fsync(to) != 0) ok = false;
  if (!ok) why = SystemReason();
  if (copied) *copied = total;
  return ok;
}

}  // namespace

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

HeldFile::~HeldFile() { Close(); }

bool HeldFile::Hold(const QString& path, bool& heldElsewhere) {
  Close();
  heldElsewhere = false;
  Refused.clear();
  // A file its holder removes between the open and the lock is opened again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(Encoded(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
      if (errno == ELOOP) Refused = QStringLiteral("\"%1\" is a link, so the program does not act on it.").arg(path);
      return false;
    }
    // The program's own file is the runner's alone: what anyone else could have written may name
    // any file of the runner's.
    struct stat mine {};
    if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode) || mine.st_uid != ::geteuid() ||
        (mine.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
      if (!S_ISREG(mine.st_mode))
        Refused = QStringLiteral("\"%1\" is not a regular file, so the program does not act on it.").arg(path);
      else if (mine.st_uid != ::geteuid())
        Refused = QStringLiteral("The file \"%1\" belongs to another user (%2), not to you, so the program does not act "
                                 "on it.")
                      .arg(path, UserName(mine.st_uid));
      else
        Refused = QStringLiteral("Others may write the file \"%1\" (mode %2), so the program does not act on it.")
                      .arg(path)
                      .arg(mine.st_mode & 07777, 4, 8, QLatin1Char('0'));
      ::close(fd);
      errno = EPERM;
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Only a lock another process has says so; a folder whose files take no lock is no such hold.
      heldElsewhere = errno == EWOULDBLOCK;
      const int reason = errno;
      ::close(fd);
      errno = reason;
      return false;
    }
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) == 0 && ::stat(Encoded(path).constData(), &named) == 0 && SameFile(opened, named)) {
      Fd = fd;
      FilePath = path;
      return true;
    }
    ::close(fd);
  }
  return false;
}

QByteArray HeldFile::ReadAll(qint64 limit) const { return Fd < 0 ? QByteArray() : ReadAt(Fd, 0, limit); }

bool HeldFile::Replace(const QByteArray& bytes, QString& why) {
  if (Fd < 0 || ::ftruncate(Fd, 0) != 0 || ::lseek(Fd, 0, SEEK_SET) != 0 ||
      !WriteAll(Fd, bytes.constData(), bytes.size()) || ::fsync(Fd) != 0) {
    why = SystemReason();
    return false;
  }
  return true;
}

void HeldFile::Remove() {
  if (Fd >= 0) static_cast<void>(::unlink(Encoded(FilePath).constData()));
  Close();
}

void HeldFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
}

LockedFile::~LockedFile() { Close(); }

bool LockedFile::Open(WritePlace place, Access access, int waitSeconds, QString& why, bool* heldElsewhere) {
  Close();
  if (heldElsewhere) *heldElsewhere = false;
  if (!place.IsReached() || place.Name().isEmpty()) {
    why = QStringLiteral("It is a folder, not a file.");
    return false;
  }
  const int folder = place.Folder();
  const char* name = place.Name().constData();
  // Without waiting for a writer of a FIFO: anything but a regular file is refused once open. A
  // link at the file's name is not followed (nor one to nothing made a file where it points): the
  // place is one whose links were judged (platform/WritePath.h), in the folder that walk holds.
  const int flags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | (access == Access::Append ? O_APPEND | O_CREAT : 0);
  // A file made in the program's own data folder is the runner's alone whatever the umask.
  const mode_t made = IsInUserDataFolder(place.FolderPath()) ? 0600 : 0666;
  for (int waited = 0;;) {
    int fd = ::openat(folder, name, O_RDWR | flags, made);
    Readable = fd >= 0;
    if (fd < 0 && access == Access::Append && (errno == EACCES || errno == EPERM))
      fd = ::openat(folder, name, O_WRONLY | flags, made);
    if (fd < 0) {
      why = SystemReason();
      return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      why = S_ISREG(opened.st_mode) ? SystemReason() : QStringLiteral("It is not a regular file.");
      ::close(fd);
      return false;
    }
    // Another user's file put at the name since the walk looked.
    if (!place.Admits(opened, why)) {
      ::close(fd);
      return false;
    }
    // Held, or waited for while another process holds it.
    bool held = false;
    while (!held) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) {
        held = true;
      } else if (errno == EWOULDBLOCK) {
        if (waited >= waitSeconds * 1000) break;
        ::usleep(kLockPollMilliseconds * 1000);
        waited += kLockPollMilliseconds;
      }
    }
    if (!held) {
      ::close(fd);
      if (heldElsewhere) *heldElsewhere = true;
      why = QStringLiteral("another process has held the file for %1 seconds").arg(waitSeconds);
      return false;
    }
    // The file the name holds once it is held: one put in its place meanwhile is opened anew.
    if (place.Holds(fd)) {
      Fd = fd;
      Place = std::move(place);
      return true;
    }
    ::close(fd);
  }
}

bool LockedFile::IsAtPath() const { return Fd >= 0 && Place.Holds(Fd); }

void LockedFile::RemoveName() {
  if (IsAtPath()) static_cast<void>(::unlinkat(Place.Folder(), Place.Name().constData(), 0));
}

void LockedFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  Place.Close();
}

bool HoldWithoutWaiting(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

bool WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, kBlock)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

qint64 ReadAt(int fd, char* data, qint64 size, qint64 at) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, data + done, static_cast<size_t>(size - done), static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && done == 0) return -1;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

QByteArray ReadAt(int fd, qint64 at, qint64 size) {
  QByteArray bytes(static_cast<qsizetype>(std::max<qint64>(0, size)), Qt::Uninitialized);
  bytes.resize(static_cast<qsizetype>(std::max<qint64>(0, ReadAt(fd, bytes.data(), bytes.size(), at))));
  return bytes;
}

qint64 SizeOf(int fd) {
  struct stat info {};
  return fd >= 0 && ::fstat(fd, &info) == 0 ? static_cast<qint64>(info.st_size) : -1;
}

bool WriteOver(int from, int to, QString& why) { return CopyFromStart(from, to, true, why, nullptr); }

bool CopyInto(int from, int to, QString& why, qint64* copied) {
  if (::ftruncate(to, 0) != 0) {
    why = SystemReason();
    return false;
  }
  return CopyFromStart(from, to, false, why, copied);
}

bool CutTo(int fd, qint64 size, QString& why) {
  if (::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0) return true;
  why = SystemReason();
  return false;
}

void SyncFolder(const QString& folder) {
  const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::fsync(fd));
  ::close(fd);
}

bool LineAppend::Put(const char* data, qint64 n) {
  while (n > 0) {
    const ssize_t w = ::write(Fd, data, static_cast<size_t>(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    // Where this write ended: anyone else's bytes before it show as a gap.
    const off_t at = ::lseek(Fd, 0, SEEK_CUR);
    if (at - w != End) Alone = false;
    End = at;
    WrittenBytes += w;
    data += w;
    n -= w;
  }
  return true;
}

bool LineAppend::Append(const QByteArray& prefix, int from, qint64 size, qint64 block, QString& why) {
  QByteArray pending = prefix;
  bool ok = true;
  for (qint64 at = 0; ok && (at < size || !pending.isEmpty());) {
    if (at < size && pending.size() < block) {
      const qsizetype had = pending.size();
      pending.resize(static_cast<qsizetype>(std::min<qint64>(block, had + size - at)));
      const qint64 n = ReadAt(from, pending.data() + had, pending.size() - had, at);
      if (n <= 0) {
        if (n == 0) errno = EIO;
        ok = false;
        break;
      }
      pending.resize(static_cast<qsizetype>(had + n));
      at += n;
    }
    qsizetype n = pending.size();
    if (at < size) {
      const qsizetype lf = pending.lastIndexOf('\n');
      if (lf >= 0) n = lf + 1;
    }
    ok = Put(pending.constData(), n);
    pending.remove(0, n);
  }
  if (ok && ::fsync(Fd) != 0) ok = false;
  if (!ok) why = SystemReason();
  return ok;
}

bool LineAppend::TakeBack(bool& othersFollow, QString& why) {
  othersFollow = false;
  if (WrittenBytes == 0) return true;
  if (!Alone || SizeOf(Fd) != End) {
    othersFollow = true;
    return false;
  }
  return CutTo(Fd, Start, why);
}

QString LockHolderOf(const QString& path) {
  struct stat file {};
  QFile locks(QStringLiteral("/proc/locks"));
  if (::stat(QFile::encodeName(path).constData(), &file) != 0 || !locks.open(QIODevice::ReadOnly))
    return QStringLiteral("another program");
  // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the lock's kind, its holder and the file.
  // The device as well as the inode: an inode number alone is shared by files of other file systems.
  const QByteArray device = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(static_cast<qulonglong>(file.st_ino));
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields[1] != "FLOCK" || fields[5] != device) continue;
    const QByteArray pid = fields[4];
    if (pid == QByteArray::number(static_cast<qlonglong>(::getpid()))) continue;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid)));
    const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
    if (name.startsWith(QLatin1String("vardolin")))
      return QStringLiteral("another export (process %1)").arg(QString::fromLatin1(pid));
    return name.isEmpty() ? QStringLiteral("another program (process %1)").arg(QString::fromLatin1(pid))
                          : QStringLiteral("another program, %1 (process %2)").arg(name, QString::fromLatin1(pid));
  }
  return QStringLiteral("another program");
}

}  // namespace platform
