#include "importexport/ExportFile.h"

#include "importexport/ExportKeep.h"
#include "importexport/PlainFile.h"
#include "platform/FileStep.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The blocks an appending run's step writes: at most this many bytes, ending at a line end.
constexpr qint64 kAppendBlock = 1 << 20;
// How long an appending run waits while another run of the program appends to the same file.
constexpr int kAppendWaitSeconds = 300;

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Who holds the open file's lock, as a reason names it: another export of the program, another
// program by its name, or, where the system does not tell, another program.
QString LockHolder(int fd) {
  struct stat file {};
  QFile locks(QStringLiteral("/proc/locks"));
  if (::fstat(fd, &file) != 0 || !locks.open(QIODevice::ReadOnly)) return QStringLiteral("another program");
  // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the lock's kind, its holder and the file.
  const QString inode = QStringLiteral(":%1").arg(static_cast<qulonglong>(file.st_ino));
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields[1] != "FLOCK" || !QString::fromLatin1(fields[5]).endsWith(inode)) continue;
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

// Holds the open file against the program's other runs that append to it or write over it,
// waiting while one does; false with the reason when the wait ran out. A file system without such locks holds
// nothing, and the run goes on.
bool HoldTarget(int fd, QString& why) {
  for (int waited = 0;; waited += 20) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (waited >= kAppendWaitSeconds * 1000) {
      // Any program may lock the file so (flock): its holder is named, not taken for an export.
      why = QStringLiteral("%1 has held the file locked for %2 minutes; this run's export was not written")
                .arg(LockHolder(fd))
                .arg(kAppendWaitSeconds / 60);
      return false;
    }
    ::usleep(20 * 1000);
  }
}

char ByteAt(int fd, qint64 at) {
  char c = '\0';
  return ::pread(fd, &c, 1, static_cast<off_t>(at)) == 1 ? c : '\0';
}

}  // namespace

CExportFile::CExportFile() = default;
CExportFile::~CExportFile() = default;

void CExportFile::Say(const QString& line) const {
  if (Notice) Notice(line);
}

bool CExportFile::Open(const QString& path, bool append, QString& why) {
  FailureText.clear();
  // Only a regular file is written: a FIFO would hang the run, and a device is no export.
  if (!importexport::IsWritableFileOrMissing(path, why)) return false;
  const QFileInfo target(importexport::FinalTarget(path));
  // A run killed while it copied an export over a file may have left it cut: its previous bytes
  // are put back (or named) before anything else.
  importexport::SettleUnfinishedExports(Notice);
  if (append) {
    File.setFileName(path);
    // Read as well, for its last bytes; a file that may only be written gets the lines alone.
    Readable = File.open(QIODevice::ReadWrite | QIODevice::Append);
    if (!Readable && !File.open(QIODevice::WriteOnly | QIODevice::Append)) {
      why = File.errorString().left(4096);
      return false;
    }
    Appending = true;
    if (OpenAppendStage(why)) return true;
    File.close();
    return false;
  }
  Replacement.setFileName(target.filePath());
  Replacement.setDirectWriteFallback(false);
  QString reason;
  if (platform::RunFileStep(Replacement, [&] { return Replacement.open(QIODevice::WriteOnly); }, reason)) {
    Device = &Replacement;
    return true;
  }
  // Where the folder does not let a new file be made but the target may be written, the target
  // is written in place as before, but only once the whole export stands elsewhere.
  if (!target.isFile() || ::access(QFile::encodeName(target.filePath()).constData(), W_OK) != 0) {
    why = reason.left(4096);
    return false;
  }
  // The whole export is written in the program's own folder, where the next run finds it should
  // this one be killed while it copies it over the target.
  const QString where = QStringLiteral("the folder %1, where the export is written before it is copied over the file")
                            .arg(importexport::UnfinishedExportsFolderPath());
  const QString folder = importexport::UnfinishedExportsFolder();
  const QString key = importexport::ExportFileKey(target.absoluteFilePath());
  if (folder.isEmpty() || key.isEmpty()) {
    why = QStringLiteral("%1 (%2, cannot be made)").arg(reason, where).left(4096);
    return false;
  }
  if (!OpenStage(folder, folder + key + QStringLiteral("-XXXXXX.new"), why)) {
    why = QStringLiteral("%1 (%2)").arg(why, where).left(4096);
    return false;
  }
  StagedTarget = target.absoluteFilePath();
  return true;
}

bool CExportFile::OpenStage(const QString& folder, const QString& fileTemplate, QString& why) {
  Stage.setFileTemplate(fileTemplate);
  if (!platform::RunFileStep(
          Stage, [&] { return Stage.open(); }, why))
    return false;
  // Held while the run lives: a stage nobody holds is a killed run's.
  static_cast<void>(::flock(Stage.handle(), LOCK_EX | LOCK_NB));
  StageFolder = folder;
  Device = &Stage;
  return true;
}

void CExportFile::SayNoRecord(const QString& why) {
  if (SaidNoRecord) return;
  SaidNoRecord = true;
  Say(QStringLiteral("Warning - The folder %1 cannot keep the record of this run's lines (%2): should the run be "
                     "stopped while it appends them, the next run cannot tell a line it left cut, and leaves it.")
          .arg(importexport::UnfinishedExportsFolderPath(), why));
}

bool CExportFile::OpenAppendStage(QString& why) {
  // In the program's own folder, where the record of the run's last step can name it.
  const QString folder = importexport::UnfinishedExportsFolder();
  const QString key = importexport::ExportFileKey(File.handle());
  QString reason = QStringLiteral("it cannot be made");
  if (!folder.isEmpty() && !key.isEmpty() && OpenStage(folder, folder + key + QStringLiteral("-XXXXXX.new"), reason)) {
    StageInOwnFolder = true;
    return true;
  }
  // Else in the system's temporary folder, without a record.
  SayNoRecord(reason);
  const QString temporary = QDir::tempPath();
  if (!OpenStage(temporary, temporary + QStringLiteral("/vardolin-export-XXXXXX.new"), why)) {
    why = QStringLiteral("%1 (the folder %2, where the export is written before it is appended to the file)")
              .arg(why, temporary)
              .left(4096);
    return false;
  }
  return true;
}

bool CExportFile::CopyStageOverTarget(QString& why) {
  // The program's appending runs of the file wait while it is written over, as it waits for them.
  const int held = ::open(QFile::encodeName(StagedTarget).constData(), O_WRONLY | O_CLOEXEC);
  if (held < 0) {
    why = SystemReason();
    return false;
  }
  const auto letGo = qScopeGuard([held] { ::close(held); });
  if (!HoldTarget(held, why)) return false;
  // A run killed since this one began may have left the target cut: settled first.
  importexport::SettleUnfinishedExports(Notice);
  // The previous bytes are kept, synced and named before the target is touched, and put back
  // should the copy fail; a run killed during it leaves them to the next run.
  importexport::CKeptCopy kept;
  if (!kept.Begin(StagedTarget, Stage.fileName(), why)) return false;
  Say(QStringLiteral("Warning - The folder of the export file takes no new file, so the export is copied over the "
                     "file in place; until that copy is whole the file's previous %1 are kept in \"%2\".")
          .arg(importexport::ByteCountText(kept.PreviousSize()), kept.PreviousPath()));
  if (importexport::WriteOver(Stage.fileName(), StagedTarget, why)) {
    kept.End();
    return true;
  }
  QString putBack;
  if (!kept.PutBack(putBack))
    why += QStringLiteral("; the file's previous bytes are kept in \"%1\" and could not be put back: %2")
               .arg(kept.PreviousPath(), putBack);
  return false;
}

bool CExportFile::AppendStage(QString& why) {
  const int fd = File.handle();
  // The program's other appending runs wait: their lines never mix with these.
  if (!HoldTarget(fd, why)) return false;
  const auto letGo = qScopeGuard([fd] { static_cast<void>(::flock(fd, LOCK_UN)); });
  importexport::CAppendRecord record;
  bool recorded = false;
  if (StageInOwnFolder && Readable) {
    recorded = record.Begin(fd, File.fileName());
    if (!recorded) SayNoRecord(QStringLiteral("its record cannot be made"));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    why = SystemReason();
    return false;
  }
  const qint64 size = info.st_size;
  qint64 start = size;
  // A last line without its line end that a killed run of the file left, every byte of it that
  // run's own: cut back to the end of the line before it, or to where that run began.
  const qint64 killed = recorded ? record.KilledRunStart(fd) : -1;
  if (killed >= 0 && killed < size && ByteAt(fd, size - 1) != '\n') {
    // The file is read back from its end, a block at a time.
    start = killed;
    for (qint64 to = size; to > killed;) {
      const qint64 from = std::max(killed, to - 64 * 1024);
      QByteArray block(static_cast<qsizetype>(to - from), Qt::Uninitialized);
      if (::pread(fd, block.data(), static_cast<size_t>(block.size()), static_cast<off_t>(from)) != block.size()) {
        why = SystemReason();
        return false;
      }
      const qsizetype lf = block.lastIndexOf('\n');
      if (lf >= 0) {
        start = from + lf + 1;
        break;
      }
      to = from;
    }
    QByteArray cut(static_cast<qsizetype>(size - start), Qt::Uninitialized);
    if (::pread(fd, cut.data(), static_cast<size_t>(cut.size()), static_cast<off_t>(start)) != cut.size() ||
        ::ftruncate(fd, static_cast<off_t>(start)) != 0) {
      why = SystemReason();
      return false;
    }
    QString text = QString::fromUtf8(cut);
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    Say(QStringLiteral("Warning - The export file ended in a line without its line end, left by an export that was "
                       "stopped while it wrote it; its %1 removed before this run's lines: %2")
            .arg(cut.size() == 1 ? QStringLiteral("1 byte was") : QStringLiteral("%1 bytes were").arg(cut.size()),
                 text));
  }
  QByteArray lineEnd;
  if (EndsLastLine && Readable && start > 0) {
    const char last = ByteAt(fd, start - 1);
    if (last != '\n') lineEnd = last == '\r' ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
  }
  // Recorded before the first byte, the line end included.
  QString reason;
  if (recorded && !record.Note(fd, start, lineEnd, Stage.fileName(), reason)) {
    recorded = false;
    SayNoRecord(reason);
  }
  // The line end, then the stage, in blocks that end at a line end. With the file open to append,
  // each write ends where the file's offset is left: another writer's bytes between two of them
  // show as a gap.
  qint64 end = start, written = 0;
  bool alone = true;
  const auto put = [&](const char* data, qint64 n) {
    while (n > 0) {
      const ssize_t w = ::write(fd, data, static_cast<size_t>(n));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      const off_t at = ::lseek(fd, 0, SEEK_CUR);
      if (at - w != end) alone = false;
      end = at;
      written += w;
      data += w;
      n -= w;
    }
    return true;
  };
  const int in = Stage.handle();
  const qint64 staged = Stage.size();
  QByteArray block = lineEnd;
  bool ok = true;
  for (qint64 at = 0; ok && (at < staged || !block.isEmpty());) {
    if (at < staged && block.size() < kAppendBlock) {
      const qsizetype had = block.size();
      block.resize(static_cast<qsizetype>(std::min<qint64>(kAppendBlock, had + staged - at)));
      const ssize_t n =
          ::pread(in, block.data() + had, static_cast<size_t>(block.size() - had), static_cast<off_t>(at));
      if (n <= 0) {
        if (n == 0) errno = EIO;
        ok = false;
        break;
      }
      block.resize(had + n);
      at += n;
    }
    qsizetype n = block.size();
    if (at < staged) {
      const qsizetype lf = block.lastIndexOf('\n');
      if (lf >= 0) n = lf + 1;
    }
    ok = put(block.constData(), n);
    block.remove(0, n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (!ok) {
    why = SystemReason();
    // Taken back only while nothing of anyone else's is among or after them.
    if (written > 0) {
      if (!alone || ::fstat(fd, &info) != 0 || info.st_size != end)
        why += QStringLiteral("; %1 of this run's lines stay in the file, since other bytes were written after them")
                   .arg(importexport::ByteCountText(written));
      else if (::ftruncate(fd, static_cast<off_t>(start)) != 0)
        why += QStringLiteral("; %1 of this run's lines stay at the end of the file, and could not be taken back: %2")
                   .arg(importexport::ByteCountText(written), SystemReason());
    }
  }
  if (recorded) record.End();
  if (ok && !lineEnd.isEmpty())
    Say(
        QStringLiteral("Warning - The last line of the export file had no line end; it was given one before this "
                       "run's lines."));
  return ok;
}

QByteArray CExportFile::LineBytes(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.contains('\n')) return bytes.append("\r\n", 2);
  // A line feed not preceded by a carriage return gets one, so that line breaks kept inside a
  // field end as the file's lines do.
  QByteArray out;
  out.reserve(bytes.size() + 2);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out.append('\r');
    out.append(bytes[i]);
  }
  out.append("\r\n", 2);
  return out;
}

void CExportFile::Fail(const QString& why) {
  if (FailureText.isEmpty()) FailureText = why.isEmpty() ? QStringLiteral("Unknown write error.") : why.left(4096);
}

bool CExportFile::WriteTextLine(const QString& text) { return WriteBytes(LineBytes(text)); }

bool CExportFile::WriteText(const QString& text) { return WriteBytes(text.toUtf8()); }

bool CExportFile::WriteBytes(const QByteArray& bytes) {
  if (!Device || Failed()) return false;
  QString why;
  if (platform::RunFileStep(*Device, [&] { return Device->write(bytes) == bytes.size(); }, why)) return true;
  Fail(StageFailure(why));
  return false;
}

QString CExportFile::StageFailure(const QString& why) const {
  if (Device != &Stage) return why;
  return QStringLiteral("%1 (in the folder %2, where the export is written before it reaches the file)")
      .arg(why, StageFolder);
}

bool CExportFile::Finish(QString& why) {
  QString reason;
  if (Device && Device->isOpen() && !Failed() &&
      !platform::RunFileStep(
          *Device, [&] { return Device->flush(); }, reason))
    Fail(StageFailure(reason));
  if (Device == &Stage && Stage.isOpen()) {
    // A failed run never reaches the target; the stage goes with the object.
    if (!Failed() && !(Appending ? AppendStage(reason) : CopyStageOverTarget(reason))) Fail(reason);
    Stage.close();
    Stage.remove();
  } else if (Device == &Replacement && Replacement.isOpen()) {
    if (Failed()) Replacement.cancelWriting();
    if (!platform::RunFileStep(
            Replacement, [&] { return Replacement.commit(); }, reason) &&
        !Failed())
      Fail(reason);
  }
  if (File.isOpen()) File.close();
  Device = nullptr;
  why = FailureText;
  return !Failed();
}

void CExportFile::Discard() {
  if (Device == &Stage && Stage.isOpen()) {
    Stage.close();
    Stage.remove();
  }
  if (Device == &Replacement && Replacement.isOpen()) {
    Replacement.cancelWriting();
    static_cast<void>(Replacement.commit());  // removes the temporary file
  }
  if (File.isOpen()) File.close();
  Device = nullptr;
}
