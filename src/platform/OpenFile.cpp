/*
 * Wraps POSIX file calls so that failures come back as values: an errno in the returned object or
 * an out parameter, a text, or plain false. Descriptor owns one file descriptor from its factory
 * functions until Close, a move or its destructor. The lock functions borrow a raw descriptor and
 * build their requests through Range. The functions that give a file a name first try a rename
 * that refuses to replace, then fall back on a hard link, which refuses as well.
 */
#include "platform/OpenFile.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Offsets count from the start of the file, and a length of 0 reaches to its end however far it
// grows.
struct flock Range(short type, qint64 start, qint64 length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(start);
  lock.l_len = static_cast<off_t>(length);
  return lock;
}

}  // namespace

Descriptor::~Descriptor() { Close(); }

Descriptor::Descriptor(Descriptor&& other) noexcept : Handle(other.Handle), ErrorNumber(other.ErrorNumber) {
  // Leaves the source without a descriptor, so that its destructor does not close the one moved
  // here.
  other.Handle = -1;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    Close();
    Handle = other.Handle;
    ErrorNumber = other.ErrorNumber;
    other.Handle = -1;
  }
  return *this;
}

Descriptor Descriptor::Open(const QString& path, Access access) {
  const int fd = ::open(Native(path).constData(), (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  return Descriptor(fd, fd < 0 ? errno : 0);
}

Descriptor Descriptor::OpenRegular(const QString& path) {
  // Without waiting: O_NONBLOCK opens a pipe at once (and has no effect on a regular file's reads,
  // which the flag is taken off again for all the same).
  const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Descriptor(-1, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Descriptor(-1, ENOTSUP);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Only the status flags are written back, with O_NONBLOCK cleared; a failed F_GETFL leaves the
  // descriptor usable as it was opened.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return Descriptor(fd, 0);
}

Descriptor Descriptor::Create(const QString& path, uint permissions) {
  const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        static_cast<mode_t>(permissions & 0777));
  return Descriptor(fd, fd < 0 ? errno : 0);
}

// Handle becomes -1, so a second call does nothing and cannot close a number the system has since
// reused. ErrorNumber is kept.
void Descriptor::Close() {
  if (Handle >= 0) ::close(Handle);
  Handle = -1;
}

RangeLock LockOn(int fd, qint64 start, qint64 length) {
  // A lock for writing conflicts with every lock, one for reading with a writer's alone.
  struct flock any = Range(F_WRLCK, start, length);
  // F_GETLK overwrites the request with a conflicting lock, or sets F_UNLCK when there is none,
  // hence a fresh request for the second probe. With only a reader on the range, the first probe
  // finds a conflict and the second none, giving Read.
  if (::fcntl(fd, F_GETLK, &any) != 0 || any.l_type == F_UNLCK) return RangeLock::None;
  struct flock writer = Range(F_RDLCK, start, length);
  if (::fcntl(fd, F_GETLK, &writer) == 0 && writer.l_type != F_UNLCK) return RangeLock::Write;
  return RangeLock::Read;
}

bool LockForWriting(int fd, qint64 start, qint64 length) {
  struct flock lock = Range(F_WRLCK, start, length);
  return ::fcntl(fd, F_SETLK, &lock) == 0;
}

bool SetPermissions(int fd, uint permissions) { return ::fchmod(fd, static_cast<mode_t>(permissions & 07777)) == 0; }

bool RenameOver(const QString& from, const QString& to, QString& why) {
  if (::rename(Native(from).constData(), Native(to).constData()) == 0) return true;
  why = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

bool MoveWithoutReplacing(const QString& from, const QString& to, int& error) {
#ifdef SYS_renameat2
  // RENAME_NOREPLACE.
  if (::syscall(SYS_renameat2, AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), 1u) == 0)
    return true;
  error = errno;
  // EINVAL or ENOSYS means the flag or the call is not supported here, so the link below is tried;
  // another error, such as EEXIST, is final.
  if (error != EINVAL && error != ENOSYS) return false;
#endif
  if (::link(Native(from).constData(), Native(to).constData()) != 0) {
    error = errno;
    return false;
  }
  ::unlink(Native(from).constData());
  return true;
}

bool CopyInWithoutReplacing(const QString& from, int folder, const QByteArray& newName, const QByteArray& name,
                            int& error, const std::function<void()>& beforeNaming, uint permissions) {
  const int fd = ::openat(folder, newName.constData(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC,
                          static_cast<mode_t>(permissions & 0777));
  // Returns before the clean-up at the end, so a file already standing at newName is not removed.
  if (fd < 0) {
    error = errno;
    return false;
  }
  QFile source(from);
  bool copied = source.open(QIODevice::ReadOnly);
  error = copied ? 0 : EIO;
  while (copied) {
    const QByteArray block = source.read(1 << 20);
    if (block.isEmpty()) break;
    qint64 done = 0;
    while (copied && done < block.size()) {
      // A write may take less than asked: if 600000 of 1048576 bytes go out, the next pass starts
      // at 600000 with 448576 left.
      const ssize_t n = ::write(fd, block.constData() + done, static_cast<size_t>(block.size() - done));
      if (n < 0 && errno == EINTR) continue;
      // A write of 0 bytes counts as a full disk, as retrying it might never end.
      copied = n > 0;
      if (copied)
        done += n;
      else
        error = n < 0 ? errno : ENOSPC;
    }
  }
  // An empty block means either the end of the file or a failed read; only the error state tells
  // them apart.
  if (copied && source.error() != QFileDevice::NoError) {
    copied = false;
    error = EIO;
  }
  // Synced before the naming, so that a failure here leaves name untaken.
  if (copied && ::fsync(fd) != 0) {
    copied = false;
    error = errno;
  }
  ::close(fd);
  bool named = false;
  if (copied) {
    if (beforeNaming) beforeNaming();
#ifdef SYS_renameat2
    // RENAME_NOREPLACE.
    named = ::syscall(SYS_renameat2, folder, newName.constData(), folder, name.constData(), 1u) == 0;
    error = named ? 0 : errno;
    if (!named && (error == EINVAL || error == ENOSYS)) {
#endif
      named = ::linkat(folder, newName.constData(), folder, name.constData(), 0) == 0;
      error = named ? 0 : errno;
#ifdef SYS_renameat2
    }
#endif
  }
  // The second name, or the copy that took no name (nothing stands there after a rename).
  ::unlinkat(folder, newName.constData(), 0);
  return named;
}

bool RemoveName(const QString& path) { return ::unlink(Native(path).constData()) == 0; }

bool RemoveName(int folder, const QByteArray& name) { return ::unlinkat(folder, name.constData(), 0) == 0; }

int WhyNotWritable(const QString& path) { return ::access(Native(path).constData(), W_OK) == 0 ? 0 : errno; }

// Signal 0 checks without sending anything, and EPERM still proves that the process exists. Ids of
// 0 and below are excluded because kill takes them as process groups.
bool ProcessAlive(qint64 pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace platform
