#include "importexport/ExportKeep.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QUrl>

#include <algorithm>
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

QString KeyText(const struct stat& info) {
  return QStringLiteral("%1-%2").arg(static_cast<qulonglong>(info.st_dev)).arg(static_cast<qulonglong>(info.st_ino));
}

// When the file (open as fd, or named) was made, where the file system keeps it: an inode number
// that returns for a new file does not make it the same file. Empty when it is not kept.
QString BirthText(const struct statx& info) {
  if (!(info.stx_mask & STATX_BTIME)) return QString();
  return QStringLiteral("%1.%2").arg(info.stx_btime.tv_sec).arg(info.stx_btime.tv_nsec, 9, 10, QLatin1Char('0'));
}
QString FileBirth(int fd) {
  struct statx info {};
  return ::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &info) == 0 ? BirthText(info) : QString();
}
QString FileBirth(const QString& file) {
  struct statx info {};
  return ::statx(AT_FDCWD, Encoded(file).constData(), 0, STATX_BTIME, &info) == 0 ? BirthText(info) : QString();
}

// The path with every link followed, folders included; as given when it names no file.
QString CanonicalPath(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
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

// Whether the file a record was written for is still there under the record's path: the same
// device and inode (the record's key) and, where both are known, the same birth.
bool RecordFileIsThere(const QMap<QString, QString>& fields, const QString& key) {
  const QString target = fields.value(QStringLiteral("Target"));
  if (target.isEmpty() || ExportFileKey(target) != key) return false;
  const QString born = fields.value(QStringLiteral("Born"));
  const QString now = FileBirth(target);
  return born.isEmpty() || now.isEmpty() || born == now;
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

qint64 ReadAt(int fd, char* data, qint64 size, qint64 at) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, data + done, static_cast<size_t>(size - done), static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

// Copies the bytes of from into to, from to's start; emptied first when truncate is set, else
// cut to from's length at the end. Synced; false with the reason.
bool Copy(const QString& from, const QString& to, bool truncate, QString& why, qint64* copied = nullptr) {
  const int in = ::open(Encoded(from).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    why = SystemReason();
    return false;
  }
  const int out = ::open(Encoded(to).constData(), O_WRONLY | O_CLOEXEC | (truncate ? O_TRUNC : 0));
  if (out < 0) {
    why = SystemReason();
    ::close(in);
    return false;
  }
  QByteArray buffer(kBlock, Qt::Uninitialized);
  bool ok = true;
  qint64 total = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !WriteAll(out, buffer.constData(), n)) {
      ok = false;
      break;
    }
    total += n;
  }
  if (ok && !truncate && ::ftruncate(out, static_cast<off_t>(total)) != 0) ok = false;
  if (ok && ::fsync(out) != 0) ok = false;
  if (!ok) why = SystemReason();
  if (copied) *copied = total;
  ::close(out);
  ::close(in);
  return ok;
}

void SyncFolder(const QString& folder) {
  const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::fsync(fd));
  ::close(fd);
}

// What a killed copy of a new export over the file left in it, judged against the previous bytes
// and the new export.
enum class CopyLeft {
  WholeNew,       // the copy ended
  WholePrevious,  // the copy never changed a byte, or a put back ended
  Cut,            // what the copy or a put back can have left part-way
  Changed,        // anything else: another writer's bytes
};

// writesOver: the copy wrote over the file from its start (a record of this program's);
// else it emptied the file first (a record of the program before), so a kill left a first part
// of the one or the other.
CopyLeft JudgeCopy(const QString& target, const QString& previous, const QString& stage, bool writesOver) {
  QFile file(target), before(previous), after(stage);
  if (!file.open(QIODevice::ReadOnly) || !before.open(QIODevice::ReadOnly)) return CopyLeft::Changed;
  const bool staged = after.open(QIODevice::ReadOnly);
  const qint64 size = file.size(), p = before.size(), s = staged ? after.size() : 0;
  bool samePrevious = size == p, sameNew = staged && size == s;
  bool partPrevious = size <= p, partNew = staged && size <= s;
  // A copy and a put back both write over the file from its start and set its length at their
  // end: part-way the file is as long as the longer of the two, and each byte is one of them.
  bool mixed = writesOver && size >= p && size <= std::max(p, s);
  for (qint64 at = 0; at < size && (partPrevious || partNew || mixed); at += kBlock) {
    const QByteArray bytes = file.read(kBlock);
    const QByteArray old = before.read(kBlock);
    const QByteArray next = staged ? after.read(kBlock) : QByteArray();
    if (bytes.isEmpty()) return CopyLeft::Changed;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      const bool isOld = i < old.size() && bytes[i] == old[i];
      const bool isNew = i < next.size() && bytes[i] == next[i];
      partPrevious = partPrevious && isOld;
      partNew = partNew && isNew;
      mixed = mixed && (isOld || isNew);
    }
  }
  if (sameNew && partNew) return CopyLeft::WholeNew;
  if (samePrevious && partPrevious) return CopyLeft::WholePrevious;
  return mixed || (!writesOver && (partPrevious || partNew)) ? CopyLeft::Cut : CopyLeft::Changed;
}

// The files that the records of the folder name.
QSet<QString> NamedFiles(const QString& folder) {
  QSet<QString> named;
  const QStringList records =
      QDir(folder).entryList({QStringLiteral("*.replace"), QStringLiteral("*.append")}, QDir::Files);
  for (const QString& name : records) {
    QFile file(folder + name);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QMap<QString, QString> fields = ParseRecord(file.read(1 << 16));
    for (const char* field : {"Previous", "New", "Stage"}) named << fields.value(QLatin1String(field));
  }
  named.remove(QString());
  return named;
}

// Removes a file of the folder unless a live run holds it.
void RemoveUnheld(const QString& path) {
  const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) static_cast<void>(::unlink(Encoded(path).constData()));
  ::close(fd);
}

// Removes the stages and copies of killed runs that no record names and no live run holds.
void RemoveLeftovers(const QString& folder) {
  const QStringList files =
      QDir(folder).entryList({QStringLiteral("*.new"), QStringLiteral("*.previous")}, QDir::Files);
  if (files.isEmpty()) return;
  const QSet<QString> named = NamedFiles(folder);
  for (const QString& name : files)
    if (!named.contains(name) && !name.contains(QLatin1String("-kept-"))) RemoveUnheld(folder + name);
}

// Puts back what the record of a killed copy names, drops it, or keeps it under a name of its own.
void SettleCopyRecord(const QString& folder, const QString& recordName,
                      const std::function<void(const QString&)>& notice) {
  CHeldFile record;
  bool heldElsewhere = false;
  if (!record.Hold(folder + recordName, heldElsewhere)) return;  // a live run's copy, or none to read
  const QMap<QString, QString> fields = ParseRecord(record.ReadAll());
  const QString key = QFileInfo(recordName).completeBaseName();
  const QString target = fields.value(QStringLiteral("Target"));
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
  if (!RecordFileIsThere(fields, key)) {
    // Removed, replaced or renamed over since: no run will write this file again.
    dropAll();
    say(QStringLiteral("Warning - The previous %1 of the export file \"%2\", kept since an export was stopped while "
                       "it wrote over the file, were dropped: the file has been removed or replaced since.")
            .arg(ByteCountText(size), target));
    return;
  }
  switch (JudgeCopy(target, previous, stage, fields.value(QStringLiteral("Copy")) == QLatin1String("over"))) {
    case CopyLeft::WholeNew:
    case CopyLeft::WholePrevious:
      dropAll();
      return;
    case CopyLeft::Cut: {
      QString why;
      if (WriteOver(previous, target, why)) {
        say(QStringLiteral("Warning - An export that was stopped while it wrote over the export file \"%1\" left it "
                           "cut; its previous %2 were put back.")
                .arg(target, ByteCountText(size)));
        dropAll();
        return;
      }
      // Kept for the next run, which tries again.
      say(QStringLiteral("Warning - An export that was stopped while it wrote over the export file \"%1\" left it "
                         "cut; its previous %2 are kept in \"%3\" and could not be put back: %4")
              .arg(target, ByteCountText(size), previous, why));
      return;
    }
    case CopyLeft::Changed:
      break;
  }
  // The file has changed since: its previous bytes stay, under a name no later run takes.
  const QString kept = folder + QFileInfo(previousName).completeBaseName() + QStringLiteral("-kept-") +
                       QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")) +
                       QStringLiteral(".previous");
  const bool renamed = QFile::rename(previous, kept);
  say(QStringLiteral("Warning - An export that was stopped while it wrote over the export file \"%1\" kept its "
                     "previous %2 in \"%3\"; the file has changed since, so it was left as it is.")
          .arg(target, ByteCountText(size), renamed ? kept : previous));
  if (!newName.isEmpty()) QFile::remove(stage);
  if (renamed) record.Remove();
}

// Drops the record of a killed appending run (and its stage) that no run can settle: one never
// written, one of a record kept before appending runs staged their lines (which cannot prove a
// byte), or one whose file is gone; with always, whatever it holds (its file's bytes were written
// over). Any other is left to the next appending run of its file, and one a live run holds stays.
void SettleAppendRecord(const QString& folder, const QString& recordName, bool always = false) {
  CHeldFile record;
  bool heldElsewhere = false;
  if (!record.Hold(folder + recordName, heldElsewhere)) return;
  const QMap<QString, QString> fields = ParseRecord(record.ReadAll());
  const QString stage = fields.value(QStringLiteral("Stage"));
  if (!always && !stage.isEmpty() && RecordFileIsThere(fields, QFileInfo(recordName).completeBaseName())) return;
  if (!stage.isEmpty()) RemoveUnheld(folder + stage);
  record.Remove();
}

// Drops the record of a killed appending run of the file of the key, and its stage, unless a live
// run holds it.
void DropAppendRecord(const QString& folder, const QString& key) {
  const QString name = key + QStringLiteral(".append");
  if (QFileInfo::exists(folder + name)) SettleAppendRecord(folder, name, true);
}

}  // namespace

QString ExportFileKey(const QString& file) {
  struct stat info {};
  return ::stat(Encoded(file).constData(), &info) == 0 ? KeyText(info) : QString();
}

QString ExportFileKey(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? KeyText(info) : QString();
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
  bytes.resize(static_cast<qsizetype>(std::min<qint64>(limit, kBlock)));
  bytes.resize(static_cast<qsizetype>(ReadAt(Fd, bytes.data(), bytes.size(), 0)));
  return bytes;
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

bool CAppendRecord::Begin(int fd, const QString& target) {
  Target = CanonicalPath(target);
  Key = ExportFileKey(fd);
  const QString folder = UnfinishedExportsFolder();
  bool heldElsewhere = false;
  if (folder.isEmpty() || Key.isEmpty() || !Record.Hold(folder + Key + QStringLiteral(".append"), heldElsewhere))
    return false;
  KilledRecord = Record.ReadAll();
  return true;
}

qint64 CAppendRecord::KilledRunStart(int fd) const {
  if (!Record.IsHeld() || KilledRecord.isEmpty()) return -1;
  const QMap<QString, QString> fields = ParseRecord(KilledRecord);
  const QString folder = QFileInfo(Record.Path()).path() + QLatin1Char('/');
  const QString stageName = fields.value(QStringLiteral("Stage"));
  bool number = false;
  const qint64 start = fields.value(QStringLiteral("Start")).toLongLong(&number);
  struct stat info {};
  if (stageName.isEmpty() || !number || start < 0 || ::fstat(fd, &info) != 0) return -1;
  const QString born = fields.value(QStringLiteral("Born")), now = FileBirth(fd);
  if (!born.isEmpty() && !now.isEmpty() && born != now) return -1;  // another file of the same inode
  const qint64 size = info.st_size;
  // The bytes before the run's start are still the ones it found.
  const QByteArray before = QByteArray::fromHex(fields.value(QStringLiteral("Before")).toLatin1());
  if (start > size || before.size() > start) return -1;
  QByteArray found(before.size(), Qt::Uninitialized);
  if (ReadAt(fd, found.data(), found.size(), start - before.size()) != found.size() || found != before) return -1;
  // From there to the end: the line end the run added, then a first part of its stage.
  const QByteArray added = QByteArray::fromHex(fields.value(QStringLiteral("Added")).toLatin1());
  QFile stage(folder + stageName);
  if (!stage.open(QIODevice::ReadOnly) || stage.size() != fields.value(QStringLiteral("StageSize")).toLongLong() ||
      size - start > added.size() + stage.size())
    return -1;
  QByteArray expected = added;
  QByteArray bytes;
  for (qint64 at = start; at < size;) {
    if (expected.isEmpty()) expected = stage.read(kBlock);
    const qint64 n = std::min<qint64>(expected.size(), size - at);
    bytes.resize(static_cast<qsizetype>(n));
    if (n == 0 || ReadAt(fd, bytes.data(), n, at) != n || bytes != expected.left(n)) return -1;
    expected.remove(0, n);
    at += n;
  }
  return start;
}

bool CAppendRecord::Note(int fd, qint64 start, const QByteArray& lineEnd, const QString& stage, QString& why) {
  if (!Record.IsHeld()) return false;
  QByteArray before(static_cast<qsizetype>(std::min(start, kBeforeBytes)), Qt::Uninitialized);
  before.resize(static_cast<qsizetype>(ReadAt(fd, before.data(), before.size(), start - before.size())));
  const QByteArray text = RecordText({{QStringLiteral("Target"), Target},
                                      {QStringLiteral("Born"), FileBirth(fd)},
                                      {QStringLiteral("Start"), QString::number(start)},
                                      {QStringLiteral("Before"), QString::fromLatin1(before.toHex())},
                                      {QStringLiteral("Added"), QString::fromLatin1(lineEnd.toHex())},
                                      {QStringLiteral("Stage"), QFileInfo(stage).fileName()},
                                      {QStringLiteral("StageSize"), QString::number(FileSize(stage))}});
  if (Record.Replace(text, why)) {
    SyncFolder(QFileInfo(Record.Path()).path());
    return true;
  }
  Record.Remove();
  return false;
}

void CAppendRecord::End() {
  if (!Record.IsHeld()) return;
  const QString killedStage = ParseRecord(KilledRecord).value(QStringLiteral("Stage"));
  if (!killedStage.isEmpty()) RemoveUnheld(QFileInfo(Record.Path()).path() + QLatin1Char('/') + killedStage);
  Record.Remove();
}

CKeptCopy::~CKeptCopy() = default;

bool CKeptCopy::Begin(const QString& target, const QString& stage, QString& why) {
  Target = CanonicalPath(target);
  Key = ExportFileKey(target);
  const QString folder = UnfinishedExportsFolder();
  const QString where =
      QStringLiteral("the folder %1, where the file's previous bytes are kept while it is written over")
          .arg(UnfinishedExportsFolderPath());
  if (folder.isEmpty() || Key.isEmpty()) {
    why = where + QStringLiteral(", cannot be made");
    return false;
  }
  bool heldElsewhere = false;
  if (!Record.Hold(folder + Key + QStringLiteral(".replace"), heldElsewhere)) {
    why = heldElsewhere ? QStringLiteral("another export is writing over the file now")
                        : QStringLiteral("%1 (%2)").arg(SystemReason(), where);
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
    why = QStringLiteral("%1 (%2)").arg(reason, where);
    Previous.Remove();
    Record.Remove();
    return false;
  };
  if (!Previous.Hold(folder + Key + QStringLiteral(".previous"), heldElsewhere)) return fail(SystemReason());
  QString reason;
  if (!Copy(target, Previous.Path(), true, reason, &Size)) return fail(reason);
  const QByteArray record = RecordText({{QStringLiteral("Target"), Target},
                                        {QStringLiteral("Born"), FileBirth(target)},
                                        {QStringLiteral("Previous"), QFileInfo(Previous.Path()).fileName()},
                                        {QStringLiteral("PreviousSize"), QString::number(Size)},
                                        {QStringLiteral("New"), QFileInfo(stage).fileName()},
                                        {QStringLiteral("NewSize"), QString::number(FileSize(stage))},
                                        {QStringLiteral("Copy"), QStringLiteral("over")}});
  if (!Record.Replace(record, reason)) return fail(reason);
  SyncFolder(folder);
  return true;
}

void CKeptCopy::End() {
  Record.Remove();
  Previous.Remove();
  const QString folder = UnfinishedExportsFolderPath();
  if (!Key.isEmpty()) DropAppendRecord(folder, Key);
}

bool CKeptCopy::PutBack(QString& why) {
  if (!Previous.IsHeld()) return false;
  if (!WriteOver(Previous.Path(), Target, why)) return false;
  // The file holds its previous bytes again, a killed appending run's last line too.
  Record.Remove();
  Previous.Remove();
  return true;
}

bool WriteOver(const QString& from, const QString& to, QString& why) { return Copy(from, to, false, why); }

void SettleUnfinishedExports(const std::function<void(const QString&)>& notice) {
  // No folder, nothing left: none is made only to look.
  const QString folder = UnfinishedExportsFolderPath();
  if (!QFileInfo(folder).isDir()) return;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.replace")}, QDir::Files))
    SettleCopyRecord(folder, name, notice);
  for (const QString& name : dir.entryList({QStringLiteral("*.append")}, QDir::Files)) SettleAppendRecord(folder, name);
  RemoveLeftovers(folder);
}

}  // namespace importexport
