/*
 * Reads a file's identity, size and times from the system and uses them to recognise it under
 * another name. Identities are taken from stamps, which come from statx, or from stat and fstat
 * when statx is unavailable or refused. FindFile tries the old path first, then runs one Search
 * over nearby folders. Failures come back as an unknown stamp, an absent entry, false or an empty
 * path.
 */
#include "platform/FileIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <deque>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

// How far FindFile looks: folders below each folder it starts from, the folders it starts from
// (the nearest one above the path that is still there, and those above it), and the entries it
// looks at in all, so that a search from a large folder stays short.
constexpr int kSearchDepth = 3;
constexpr int kSearchLevels = 3;
constexpr int kSearchEntries = 20000;

QString BirthText(const struct statx& info) {
  if (!(info.stx_mask & STATX_BTIME)) return QString();
  // The nanoseconds are padded to nine digits: 5 seconds and 42 nanoseconds give "5.000000042".
  // Births are compared as text, so the form must stay the same for records already kept.
  return QStringLiteral("%1.%2").arg(info.stx_btime.tv_sec).arg(info.stx_btime.tv_nsec, 9, 10, QLatin1Char('0'));
}

qint64 Nanoseconds(const struct statx_timestamp& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

// One statx gives the identity, the birth and the state.
FileStamp FromStatx(const struct statx& info) {
  FileStamp stamp;
  // statx gives the device as two numbers; makedev joins them into the form of st_dev, which
  // FromStat stores and Search compares with.
  stamp.identity.device = static_cast<quint64>(makedev(info.stx_dev_major, info.stx_dev_minor));
  stamp.identity.inode = info.stx_ino;
  stamp.identity.birth = BirthText(info);
  stamp.identity.known = true;
  stamp.size = qint64(info.stx_size);
  stamp.modifiedNs = Nanoseconds(info.stx_mtime);
  stamp.changedNs = Nanoseconds(info.stx_ctime);
  stamp.links = info.stx_nlink;
  // Keeps the permission bits and drops the file type: 0100644 becomes 0644.
  stamp.permissions = info.stx_mode & 07777;
  stamp.owner = info.stx_uid;
  stamp.regular = S_ISREG(info.stx_mode);
  return stamp;
}

constexpr unsigned kStampMask = STATX_BASIC_STATS | STATX_BTIME;

// A search below folders for a regular file of the identity, each folder looked in once.
class Search {
 public:
  // Only a reference is kept, so the identity must outlive the search.
  explicit Search(const FileIdentity& file) : File(file) {}

  QString Below(const QString& start) {
    std::deque<std::pair<QString, int>> folders{{start, 0}};
    // New folders join the back of the queue, so those nearer the start are looked in first. The
    // entry budget is a member and is not refilled for the next start.
    while (!folders.empty() && EntriesLeft > 0) {
      const auto [folder, depth] = folders.front();
      folders.pop_front();
      const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat self {};
      DIR* dir = nullptr;
      // A later start higher up meets the folders already searched, and this skips them. The
      // descriptor is closed by hand here; once fdopendir succeeds it belongs to dir, and closedir
      // closes it.
      if (::fstat(fd, &self) != 0 || Searched.contains({self.st_dev, self.st_ino}) || !(dir = ::fdopendir(fd))) {
        ::close(fd);
        continue;
      }
      Searched.insert({self.st_dev, self.st_ino});
      const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
      QString found;
      while (const struct dirent* entry = ::readdir(dir)) {
        // Counts "." and ".." as well. The budget going below zero ends this folder and, through
        // the outer condition, the whole search.
        if (--EntriesLeft < 0) break;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat info {};
        // Inode numbers mean something only within one device, so entries on another are dropped,
        // and mounted folders with them. Links are not followed, so they count neither as files
        // nor as folders below.
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_dev != File.device) continue;
        const QString path = prefix + QFile::decodeName(name);
        // The cheap inode test comes first; only a match costs the second look at the file that
        // also compares the birth.
        if (S_ISREG(info.st_mode) && info.st_ino == File.inode && IdentityOf(path).IsSameFile(File)) {
          found = path;
          break;
        }
        // With a depth of 3, the start (0) and folders at depths 1 and 2 are read; those below
        // depth 2 are not queued.
        if (S_ISDIR(info.st_mode) && depth + 1 < kSearchDepth) folders.emplace_back(path, depth + 1);
      }
      ::closedir(dir);
      if (!found.isEmpty()) return found;
    }
    return QString();
  }

 private:
  const FileIdentity& File;
  int EntriesLeft = kSearchEntries;
  QSet<std::pair<quint64, quint64>> Searched;
};

}  // namespace

// The birth is not part of the key, so it has to be kept beside it for FromKey to restore the full
// identity.
QString FileIdentity::Key() const { return known ? QStringLiteral("%1-%2").arg(device).arg(inode) : QString(); }

bool FileIdentity::IsSameFile(const FileIdentity& other) const {
  // Two unknown identities are not the same file, even though their numbers are equal.
  if (!known || !other.known || device != other.device || inode != other.inode) return false;
  return birth.isEmpty() || other.birth.isEmpty() || birth == other.birth;
}

FileIdentity FileIdentity::FromKey(const QString& key, const QString& birth) {
  const qsizetype dash = key.indexOf(QLatin1Char('-'));
  bool deviceRead = false, inodeRead = false;
  FileIdentity identity;
  identity.device = QStringView(key).left(dash).toULongLong(&deviceRead);
  identity.inode = QStringView(key).mid(dash + 1).toULongLong(&inodeRead);
  identity.birth = birth;
  // "2049-77" reads as device 2049 and inode 77. A key with no dash, or with nothing before it,
  // stays unknown, but its numbers may still be partly filled, so check known first.
  identity.known = dash > 0 && deviceRead && inodeRead;
  return identity;
}

FileIdentity IdentityOf(const QString& path) { return StampOf(path).identity; }

FileIdentity IdentityOf(int fd) { return StampOf(fd).identity; }

bool FileStamp::IsUnchanged(const FileStamp& other) const {
  return identity.IsSameFile(other.identity) && size == other.size && modifiedNs == other.modifiedNs &&
         changedNs == other.changedNs;
}

// Where the system has no statx (or a sandbox refuses it), stat gives all but the birth.
static FileStamp FromStat(const struct stat& info) {
  FileStamp stamp;
  stamp.identity.device = static_cast<quint64>(info.st_dev);
  stamp.identity.inode = static_cast<quint64>(info.st_ino);
  stamp.identity.known = true;
  stamp.size = qint64(info.st_size);
  stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  stamp.links = info.st_nlink;
  stamp.permissions = info.st_mode & 07777;
  stamp.owner = info.st_uid;
  stamp.regular = S_ISREG(info.st_mode);
  return stamp;
}

static bool NoStatx(int error) { return error == ENOSYS || error == EPERM; }

FileStamp StampOf(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct statx info {};
  if (::statx(AT_FDCWD, name.constData(), 0, kStampMask, &info) == 0) return FromStatx(info);
  struct stat plain {};
  // errno is still that of statx here and must be read before stat can change it. Other errors,
  // such as a missing file, give an unknown stamp without a second try.
  return NoStatx(errno) && ::stat(name.constData(), &plain) == 0 ? FromStat(plain) : FileStamp();
}

FileStamp StampOf(int fd) {
  // AT_FDCWD is itself a negative number, so a negative descriptor could otherwise be taken for
  // the current folder.
  if (fd < 0) return FileStamp();
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH, kStampMask, &info) == 0) return FromStatx(info);
  struct stat plain {};
  return NoStatx(errno) && ::fstat(fd, &plain) == 0 ? FromStat(plain) : FileStamp();
}

bool MountedAt(const QString& path) {
  // A mount of its own: the file's mount is not its folder's.
  const QString file = QFileInfo(path).canonicalFilePath();
  if (file.isEmpty()) return false;
  struct statx of = {};
  struct statx folder = {};
  const QByteArray name = QFile::encodeName(file);
  const QByteArray above = QFile::encodeName(QFileInfo(file).absolutePath());
  if (::statx(AT_FDCWD, name.constData(), 0, STATX_MNT_ID, &of) != 0 ||
      ::statx(AT_FDCWD, above.constData(), 0, STATX_MNT_ID, &folder) != 0)
    return false;
  // The system marks in stx_mask which fields it filled; without the bit on both sides the mount
  // ids cannot be compared.
  if (!(of.stx_mask & STATX_MNT_ID) || !(folder.stx_mask & STATX_MNT_ID)) return false;
  return of.stx_mnt_id != folder.stx_mnt_id;
}

EntryKind EntryAt(const QString& path) {
  struct stat info {};
  EntryKind kind;
  // Any failure, not just a missing entry, leaves present false.
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return kind;
  kind.present = true;
  kind.regular = S_ISREG(info.st_mode);
  kind.link = S_ISLNK(info.st_mode);
  kind.links = info.st_nlink;
  kind.owner = info.st_uid;
  return kind;
}

QString FindFile(const FileIdentity& file, const QString& path) {
  if (!file.known) return QString();
  if (IdentityOf(path).IsSameFile(file)) return path;
  // The nearest folder above the path that is still there, then those above it.
  QString folder = QFileInfo(path).absolutePath();
  while (!QFileInfo(folder).isDir() && folder != QLatin1String("/")) folder = QFileInfo(folder).path();
  // One Search serves all the levels, so they share the entry budget and the set of folders seen.
  Search search(file);
  // For /a/b/c/d.txt with /a/b/c still there, the starts are /a/b/c, /a/b and /a.
  for (int level = 0; level < kSearchLevels; ++level) {
    const QString found = search.Below(folder);
    if (!found.isEmpty()) return found;
    if (folder == QLatin1String("/")) break;
    folder = QFileInfo(folder).path();
  }
  return QString();
}

}  // namespace platform
