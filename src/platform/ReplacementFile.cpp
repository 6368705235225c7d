#include "platform/ReplacementFile.h"

#include "platform/Paths.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What is written is gathered up to this many bytes before it goes to the file.
constexpr qsizetype kBufferBytes = 64 * 1024;
// The part of the target's name that a new file's name holds, short enough that the name stays
// within the system's bound with the rest.
constexpr qsizetype kStemBytes = 150;
// How many names a new file tries before it gives up on a folder whose names are all taken.
constexpr int kNameAttempts = 100;

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What the name of a new file of this process holds after its target's name: the host and the
// process, so that one a process left as it died can be told from a live one's.
const QByteArray& NewNameTag() {
  static const QByteArray tag = [] {
    QByteArray host = QSysInfo::machineHostName().toUtf8().left(64);
    host.replace('/', '_').replace('-', '_');
    return QByteArrayLiteral(".vardolin-") + host + '-';
  }();
  return tag;
}

// A name for a new file beside the target, hidden: ".<target>.vardolin-<host>-<process>-" and six
// letters or digits.
QByteArray NewNameFor(const QByteArray& target) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray name = '.' + target.left(kStemBytes) + NewNameTag() + QByteArray::number(::getpid()) + '-';
  for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
  return name;
}

// Removes the new files that processes of this host and user left in the folder (held, named by
// path) as they died (a killed export's panel images, waiting there for its file), once a process
// for each folder.
void RemoveDeadNewFiles(int folder, const QString& path) {
  static QMutex mutex;
  static QSet<QString> looked;
  {
    const QMutexLocker lock(&mutex);
    if (looked.contains(path)) return;
    looked.insert(path);
  }
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!entries) {
    if (listed >= 0) ::close(listed);
    return;
  }
  const QByteArray& tag = NewNameTag();
  while (const struct dirent* entry = ::readdir(entries)) {
    const QByteArray name(entry->d_name);
    const qsizetype at = name.lastIndexOf(tag);
    if (!name.startsWith('.') || at < 0) continue;
    const QByteArray rest = name.mid(at + tag.size());  // <process>-XXXXXX
    const qsizetype dash = rest.indexOf('-');
    bool number = dash > 0 && rest.size() == dash + 7;
    const qint64 pid = number ? rest.left(dash).toLongLong(&number) : 0;
    struct stat file {};
    if (!number || pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH ||
        ::fstatat(::dirfd(entries), name.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode) ||
        file.st_uid != ::geteuid())
      continue;
    static_cast<void>(::unlinkat(::dirfd(entries), name.constData(), 0));
  }
  ::closedir(entries);
}

bool WriteAllBytes(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

ParkedFile::~ParkedFile() { Drop(); }

ParkedFile::ParkedFile(ParkedFile&& other) noexcept
    : Place(std::move(other.Place)),
      NewName(std::exchange(other.NewName, QByteArray())),
      Device(other.Device),
      Inode(other.Inode) {}

ParkedFile& ParkedFile::operator=(ParkedFile&& other) noexcept {
  if (this != &other) {
    Drop();
    Place = std::move(other.Place);
    NewName = std::exchange(other.NewName, QByteArray());
    Device = other.Device;
    Inode = other.Inode;
  }
  return *this;
}

bool ParkedFile::Put(QString& why) {
  if (!IsParked()) {
    why = QStringLiteral("The file was not written.");
    return false;
  }
  WriteStepReached(WriteStep::Replacing, Place.Path());
  // Renamed within the folder held: a link at the name is replaced, never followed.
  if (::renameat(Place.Folder(), NewName.constData(), Place.Folder(), Place.Name().constData()) != 0) {
    why = Reason(errno);
    Drop();
    return false;
  }
  NewName.clear();
  Place.Close();
  return true;
}

void ParkedFile::Drop() {
  if (IsParked()) {
    // Only where the name holds the file made: another put there meanwhile is not the program's.
    struct stat named {};
    if (::fstatat(Place.Folder(), NewName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == Device &&
        named.st_ino == Inode)
      static_cast<void>(::unlinkat(Place.Folder(), NewName.constData(), 0));
  }
  NewName.clear();
  Place.Close();
}

ReplacementFile::ReplacementFile(const QString& path, mode_t newMode) : GivenPath(path), NewMode(newMode) {}

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Begin(QString& why) {
  Discard();
  Failure.clear();
  // Replaced where the path leads without another user's link on the way (WritePath.h), in the
  // folder that walk holds.
  if (!Place.Reach(GivenPath, why)) return false;
  if (Place.Name().isEmpty()) {
    why = QStringLiteral("It is a folder, not a file.");
    Place.Close();
    return false;
  }
  RemoveDeadNewFiles(Place.Folder(), Place.FolderPath());
  struct stat existing {};
  const bool exists = Place.Look(existing) && !S_ISLNK(existing.st_mode);
  if (exists && !S_ISREG(existing.st_mode)) {
    why = S_ISDIR(existing.st_mode) ? QStringLiteral("It is a folder, not a file.")
                                    : QStringLiteral("It is not a regular file.");
    Place.Close();
    return false;
  }
  // A file that may not be written is not replaced either.
  if (exists && ::faccessat(Place.Folder(), Place.Name().constData(), W_OK, AT_EACCESS) != 0) {
    why = Reason(errno);
    Place.Close();
    return false;
  }
  // The new file takes the old one's permissions where the old one is the runner's; nobody else
  // may read it before it has them. Over a file of another user's it takes the runner's umask,
  // never that user's mode. In the program's own data folder every file is the runner's alone,
  // whatever the umask or the old file's mode says.
  const bool ownOld = exists && existing.st_uid == ::geteuid();
  const bool ownFolder = IsInUserDataFolder(Place.FolderPath());
  const mode_t mode = ownOld || ownFolder ? 0600 : exists ? 0666 : NewMode;
  Fd = ::openat(Place.Folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (Fd < 0 && errno != EACCES && errno != EPERM && errno != EROFS && errno != ENOSPC && errno != EDQUOT) {
    // A file system that makes no file without a name: one of its own, never through a link.
    for (int attempt = 0; Fd < 0 && attempt < kNameAttempts; ++attempt) {
      const QByteArray name = NewNameFor(Place.Name());
      Fd = ::openat(Place.Folder(), name.constData(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, mode);
      if (Fd >= 0) NewName = name;
      if (Fd < 0 && errno != EEXIST) break;
    }
  }
  if (Fd < 0) {
    why = Reason(errno);
    Place.Close();
    return false;
  }
  if (ownOld) static_cast<void>(::fchmod(Fd, existing.st_mode & (ownFolder ? 0700 : 0777)));
  Buffer.reserve(kBufferBytes);
  if (!QIODevice::open(QIODevice::WriteOnly)) {
    why = errorString();
    Discard();
    return false;
  }
  return true;
}

void ReplacementFile::Fail(const QString& why) {
  if (Failure.isEmpty()) Failure = why.isEmpty() ? QStringLiteral("Unknown write error.") : why.left(4096);
}

qint64 ReplacementFile::readData(char*, qint64) { return -1; }

bool ReplacementFile::WriteBuffer() {
  if (Buffer.isEmpty()) return true;
  const bool written = WriteAllBytes(Fd, Buffer.constData(), Buffer.size());
  Buffer.clear();
  if (!written) Fail(Reason(errno));
  return written;
}

qint64 ReplacementFile::writeData(const char* data, qint64 size) {
  if (Failed() || Fd < 0) return -1;
  if (Buffer.size() + size > kBufferBytes && !WriteBuffer()) return -1;
  if (size >= kBufferBytes) {
    if (!WriteAllBytes(Fd, data, size)) {
      Fail(Reason(errno));
      return -1;
    }
    return size;
  }
  Buffer.append(data, size);
  return size;
}

bool ReplacementFile::seek(qint64 pos) {
  if (Fd < 0 || Failed() || !WriteBuffer()) return false;
  if (::lseek(Fd, static_cast<off_t>(pos), SEEK_SET) < 0) {
    Fail(Reason(errno));
    return false;
  }
  return QIODevice::seek(pos);
}

qint64 ReplacementFile::size() const {
  struct stat written {};
  if (Fd < 0 || ::fstat(Fd, &written) != 0) return 0;
  // What waits in the buffer goes where the file's offset stands.
  const off_t at = ::lseek(Fd, 0, SEEK_CUR);
  return std::max<qint64>(written.st_size, at < 0 ? 0 : qint64(at) + Buffer.size());
}

bool ReplacementFile::Finish(QString& why) {
  if (Fd < 0) {
    why = Failure.isEmpty() ? QStringLiteral("The file was not opened.") : Failure;
    return false;
  }
  if (!Failed() && WriteBuffer() && ::fdatasync(Fd) != 0) Fail(Reason(errno));
  if (!Failed() && NewName.isEmpty()) {
    // The file made without a name gets one in the folder held (through the process's own entry
    // for it, which asks for no privilege).
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", Fd);
    int error = EEXIST;
    for (int attempt = 0; error == EEXIST && attempt < kNameAttempts; ++attempt) {
      const QByteArray name = NewNameFor(Place.Name());
      if (::linkat(AT_FDCWD, self, Place.Folder(), name.constData(), AT_SYMLINK_FOLLOW) == 0 ||
          ::linkat(Fd, "", Place.Folder(), name.constData(), AT_EMPTY_PATH) == 0) {
        NewName = name;
        error = 0;
      } else {
        error = errno;
      }
    }
    if (error != 0) Fail(Reason(error));
  }
  if (Failed()) {
    why = Failure;
    Discard();
    return false;
  }
  return true;
}

bool ReplacementFile::Commit(QString& why) {
  ParkedFile parked;
  return Park(parked, why) && parked.Put(why);
}

bool ReplacementFile::Park(ParkedFile& parked, QString& why) {
  if (!Finish(why)) return false;
  struct stat made {};
  static_cast<void>(::fstat(Fd, &made));
  parked = ParkedFile();
  parked.Place = std::move(Place);
  parked.NewName = std::exchange(NewName, QByteArray());
  parked.Device = made.st_dev;
  parked.Inode = made.st_ino;
  if (QIODevice::isOpen()) QIODevice::close();
  ::close(std::exchange(Fd, -1));
  return true;
}

void ReplacementFile::Discard() {
  if (QIODevice::isOpen()) QIODevice::close();
  Buffer.clear();
  if (Fd >= 0) {
    // A new file that has a name loses it; one without goes with its descriptor.
    if (!NewName.isEmpty()) {
      struct stat named {
      }, made{};
      if (::fstatat(Place.Folder(), NewName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(Fd, &made) == 0 &&
          named.st_dev == made.st_dev && named.st_ino == made.st_ino)
        static_cast<void>(::unlinkat(Place.Folder(), NewName.constData(), 0));
    }
    ::close(std::exchange(Fd, -1));
  }
  NewName.clear();
  Place.Close();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& why, mode_t newMode) {
  ReplacementFile file(path, newMode);
  if (!file.Begin(why)) return false;
  if (file.write(bytes) != bytes.size()) {
    why = file.FailureReason();
    file.Discard();
    return false;
  }
  return file.Commit(why);
}

}  // namespace platform
