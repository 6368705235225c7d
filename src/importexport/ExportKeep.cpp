#include "importexport/ExportKeep.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace importexport {

namespace {

constexpr char kFolderName[] = "unfinished-exports/";
constexpr qint64 kBlock = 1 << 20;

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

qint64 FileSize(const QString& file) {
  struct stat info {};
  return ::stat(Encoded(file).constData(), &info) == 0 ? static_cast<qint64>(info.st_size) : -1;
}

// A record: one "name=value" line a field, the value percent-encoded (a path may hold a line feed).
QByteArray RecordText(const QList<std::pair<QString, QString>>& fields) {
  QByteArray text;
  for (const auto& [name, value] : fields) text += name.toUtf8() + '=' + QUrl::toPercentEncoding(value) + '\n';
  return text;
}

QMap<QString, QString> ParseRecord(const QByteArray& text) {
  QMap<QString, QString> fields;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals > 0)
      fields.insert(QString::fromUtf8(line.left(equals)), QUrl::fromPercentEncoding(line.mid(equals + 1)));
  }
  return fields;
}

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

// Copies the bytes of from over to (emptied first, not made), synced; false with the reason.
// copied receives how many bytes were copied.
bool CopyOver(const QString& from, const QString& to, QString& why, qint64* copied = nullptr) {
  const int in = ::open(Encoded(from).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    why = SystemReason();
    return false;
  }
  const int out = ::open(Encoded(to).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) {
    why = SystemReason();
    ::close(in);
    return false;
  }
  QByteArray buffer(kBlock, Qt::Uninitialized);
  bool ok = true;
  if (copied) *copied = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !WriteAll(out, buffer.constData(), n)) {
      ok = false;
      break;
    }
    if (copied) *copied += n;
  }
  if (ok && ::fsync(out) != 0) ok = false;
  if (!ok) why = SystemReason();
  ::close(out);
  ::close(in);
  return ok;
}

// Whether the bytes of a are the first bytes of b; whole when they are all of b.
bool IsPrefixOf(const QString& a, const QString& b, bool& whole) {
  whole = false;
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() > fb.size()) return false;
  while (!fa.atEnd()) {
    const QByteArray block = fa.read(kBlock);
    if (block.isEmpty() || fb.read(block.size()) != block) return false;
  }
  whole = fa.size() == fb.size();
  return true;
}

void SyncFolder(const QString& folder) {
  const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::fsync(fd));
  ::close(fd);
}

// The files that the records of the folder name.
QSet<QString> NamedFiles(const QString& folder) {
  QSet<QString> named;
  const QStringList records = QDir(folder).entryList({QStringLiteral("*.replace")}, QDir::Files);
  for (const QString& name : records) {
    QFile file(folder + name);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QMap<QString, QString> fields = ParseRecord(file.read(1 << 16));
    named << fields.value(QStringLiteral("Previous")) << fields.value(QStringLiteral("New"));
  }
  return named;
}

// Removes the copies and stages of killed runs that no record names and no live run holds.
void RemoveLeftovers(const QString& folder) {
  const QStringList files =
      QDir(folder).entryList({QStringLiteral("*.new"), QStringLiteral("*.previous")}, QDir::Files);
  if (files.isEmpty()) return;
  const QSet<QString> named = NamedFiles(folder);
  for (const QString& name : files) {
    if (named.contains(name) || name.contains(QLatin1String("-kept-"))) continue;
    const int fd = ::open(Encoded(folder + name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) static_cast<void>(::unlink(Encoded(folder + name).constData()));
    ::close(fd);
  }
}

// Puts what the record of a killed copy names back, drops it, or keeps it under a name of its own.
void SettleRecord(const QString& folder, const QString& recordPath, const QString& target,
                  const std::function<void(const QString&)>& notice) {
  CHeldFile record;
  bool heldElsewhere = false;
  if (!record.Hold(recordPath, heldElsewhere)) return;  // a live run's copy, or none to read
  const QMap<QString, QString> fields = ParseRecord(record.ReadAll());
  const QString previousName = fields.value(QStringLiteral("Previous"));
  const QString newName = fields.value(QStringLiteral("New"));
  const QString previous = folder + previousName;
  const QString stage = folder + newName;
  const qint64 size = fields.value(QStringLiteral("PreviousSize")).toLongLong();
  const auto dropAll = [&] {
    if (!previousName.isEmpty()) QFile::remove(previous);
    if (!newName.isEmpty()) QFile::remove(stage);
    record.Remove();
  };
  // A record never written: the run was killed before it touched the target.
  if (previousName.isEmpty() || FileSize(previous) != size) {
    dropAll();
    return;
  }
  const auto say = [&](const QString& line) {
    if (notice) notice(line);
  };
  bool wholeNew = false, wholePrevious = false;
  const bool partNew = !newName.isEmpty() && IsPrefixOf(target, stage, wholeNew);
  const bool partPrevious = IsPrefixOf(target, previous, wholePrevious);
  const bool sameFile = fields.value(QStringLiteral("Target")) == target;
  if (sameFile && (wholeNew || wholePrevious)) {
    dropAll();  // the copy ended whole, or never changed a byte
    return;
  }
  if (sameFile && (partNew || partPrevious)) {
    QString why;
    if (CopyOver(previous, target, why)) {
      say(QStringLiteral("Warning - An export that was stopped while it wrote over the export file \"%1\" left it cut; "
                         "its previous %2 were put back.")
              .arg(target, ByteCountText(size)));
      dropAll();
      return;
    }
    // Kept for the next run, which tries again.
    say(QStringLiteral("Warning - An export that was stopped while it wrote over the export file \"%1\" left it cut; "
                       "its previous %2 are kept in \"%3\" and could not be put back: %4")
            .arg(target, ByteCountText(size), previous, why));
    return;
  }
  // The file has changed since: its previous bytes stay, under a name no later run takes.
  const QString kept = folder + QFileInfo(previousName).completeBaseName() + QStringLiteral("-kept-") +
                       QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")) +
                       QStringLiteral(".previous");
  const bool renamed = QFile::rename(previous, kept);
  say(QStringLiteral("Warning - An export that was stopped while it wrote over the export file \"%1\" kept its "
                     "previous %2 in \"%3\"; the file has changed since, so it was left as it is.")
          .arg(fields.value(QStringLiteral("Target")), ByteCountText(size), renamed ? kept : previous));
  if (!newName.isEmpty()) QFile::remove(stage);
  if (renamed) record.Remove();
}

}  // namespace

QString ExportFileKey(const QString& file) {
  struct stat info {};
  if (::stat(Encoded(file).constData(), &info) != 0) return QString();
  return QStringLiteral("%1-%2").arg(static_cast<qulonglong>(info.st_dev)).arg(static_cast<qulonglong>(info.st_ino));
}

QString ByteCountText(qint64 n) { return n == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(n); }

QString UnfinishedExportsFolderPath() { return platform::UserDataFolderPath() + QLatin1String(kFolderName); }

QString UnfinishedExportsFolder() {
  const QString data = platform::UserDataFolder();
  if (data.isEmpty()) return QString();
  const QString folder = data + QLatin1String(kFolderName);
  if (!QDir().mkpath(folder)) return QString();
  return folder;
}

CHeldFile::~CHeldFile() { Close(); }

bool CHeldFile::Hold(const QString& path, bool& heldElsewhere) {
  Close();
  heldElsewhere = false;
  // A file its owner removes between the open and the lock is opened again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(Encoded(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      heldElsewhere = true;
      return false;
    }
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) == 0 && ::stat(Encoded(path).constData(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
      Fd = fd;
      FilePath = path;
      return true;
    }
    ::close(fd);
  }
  return false;
}

QByteArray CHeldFile::ReadAll(qint64 limit) const {
  QByteArray bytes;
  if (Fd < 0) return bytes;
  QByteArray buffer(static_cast<qsizetype>(std::min<qint64>(limit, kBlock)), Qt::Uninitialized);
  for (off_t at = 0; bytes.size() < limit;) {
    const ssize_t n = ::pread(Fd, buffer.data(), static_cast<size_t>(buffer.size()), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer.constData(), n);
    at += n;
  }
  return bytes.left(limit);
}

bool CHeldFile::Replace(const QByteArray& bytes, QString& why) {
  if (Fd < 0 || ::ftruncate(Fd, 0) != 0 || ::lseek(Fd, 0, SEEK_SET) != 0) {
    why = SystemReason();
    return false;
  }
  return Append(bytes, why) && Sync(why);
}

bool CHeldFile::Append(const QByteArray& bytes, QString& why) {
  if (Fd < 0 || ::lseek(Fd, 0, SEEK_END) < 0 || !WriteAll(Fd, bytes.constData(), bytes.size())) {
    why = SystemReason();
    return false;
  }
  return true;
}

bool CHeldFile::Sync(QString& why) {
  if (Fd >= 0 && ::fsync(Fd) == 0) return true;
  why = SystemReason();
  return false;
}

void CHeldFile::Remove() {
  if (Fd >= 0) static_cast<void>(::unlink(Encoded(FilePath).constData()));
  Close();
}

void CHeldFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
}

bool CAppendRecord::Begin(const QString& target, qint64& killedStart, QByteArray& killedBefore) {
  killedStart = -1;
  killedBefore.clear();
  Target = target;
  const QString folder = UnfinishedExportsFolder();
  const QString key = ExportFileKey(target);
  bool heldElsewhere = false;
  if (folder.isEmpty() || key.isEmpty() || !Record.Hold(folder + key + QStringLiteral(".append"), heldElsewhere))
    return false;
  const QMap<QString, QString> fields = ParseRecord(Record.ReadAll());
  bool number = false;
  const qint64 start = fields.value(QStringLiteral("Start")).toLongLong(&number);
  if (fields.value(QStringLiteral("Target")) == target && number && start >= 0) {
    killedStart = start;
    killedBefore = QByteArray::fromHex(fields.value(QStringLiteral("Before")).toLatin1());
  }
  return true;
}

bool CAppendRecord::Note(qint64 start, const QByteArray& before) {
  QString why;
  if (!Record.IsHeld()) return false;
  if (Record.Replace(RecordText({{QStringLiteral("Target"), Target},
                                 {QStringLiteral("Start"), QString::number(start)},
                                 {QStringLiteral("Before"), QString::fromLatin1(before.right(kBeforeBytes).toHex())}}),
                     why))
    return true;
  Record.Remove();
  return false;
}

void CAppendRecord::End() {
  if (Record.IsHeld()) Record.Remove();
}

CKeptCopy::~CKeptCopy() = default;

bool CKeptCopy::Begin(const QString& target, const QString& stage, qint64 stageSize, QString& why) {
  Target = target;
  const QString folder = UnfinishedExportsFolder();
  const QString key = ExportFileKey(target);
  if (folder.isEmpty() || key.isEmpty()) {
    why = QStringLiteral(
              "the folder %1, where the file's previous bytes are kept while it is written over, cannot be made")
              .arg(UnfinishedExportsFolderPath());
    return false;
  }
  bool heldElsewhere = false;
  if (!Record.Hold(folder + key + QStringLiteral(".replace"), heldElsewhere)) {
    why = heldElsewhere ? QStringLiteral("another export is writing over the file now") : SystemReason();
    return false;
  }
  if (!Record.ReadAll().isEmpty()) {
    // A run killed since this one began left a copy of the file: its bytes are not taken over.
    why = QStringLiteral(
              "an export that was stopped while it wrote over the file left a copy of its previous bytes in %1")
              .arg(folder);
    Record.Close();
    return false;
  }
  const auto fail = [&](const QString& reason) {
    why = reason;
    Previous.Remove();
    Record.Remove();
    return false;
  };
  if (!Previous.Hold(folder + key + QStringLiteral(".previous"), heldElsewhere)) return fail(SystemReason());
  QString reason;
  if (!CopyOver(target, Previous.Path(), reason, &Size)) return fail(reason);
  const QByteArray record = RecordText({{QStringLiteral("Target"), target},
                                        {QStringLiteral("Previous"), QFileInfo(Previous.Path()).fileName()},
                                        {QStringLiteral("PreviousSize"), QString::number(Size)},
                                        {QStringLiteral("New"), QFileInfo(stage).fileName()},
                                        {QStringLiteral("NewSize"), QString::number(stageSize)}});
  if (!Record.Replace(record, reason)) return fail(reason);
  SyncFolder(folder);
  return true;
}

void CKeptCopy::End() {
  Record.Remove();
  Previous.Remove();
}

bool CKeptCopy::PutBack(QString& why) {
  if (!Previous.IsHeld()) return false;
  if (!CopyOver(Previous.Path(), Target, why)) return false;
  End();
  return true;
}

void SettleKilledCopy(const QString& target, const std::function<void(const QString&)>& notice) {
  // No folder, nothing left: none is made only to look.
  const QString folder = UnfinishedExportsFolderPath();
  if (!QFileInfo(folder).isDir()) return;
  const QString key = ExportFileKey(target);
  const QString record = folder + key + QStringLiteral(".replace");
  if (!key.isEmpty() && QFileInfo::exists(record)) SettleRecord(folder, record, target, notice);
  RemoveLeftovers(folder);
}

}  // namespace importexport
