#include "importexport/ExportFile.h"

#include "importexport/ExportKeep.h"
#include "importexport/PlainFile.h"
#include "platform/FileStep.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/file.h>
#include <unistd.h>

CExportFile::CExportFile() = default;
CExportFile::~CExportFile() = default;

bool CExportFile::Open(const QString& path, bool append, QString& why) {
  FailureText.clear();
  // Only a regular file is written: a FIFO would hang the run, and a device is no export.
  if (!importexport::IsWritableFileOrMissing(path, why)) return false;
  const QFileInfo target(importexport::FinalTarget(path));
  // A run killed while it copied an export over this file may have left it cut: its previous
  // bytes are put back (or named) before anything else.
  if (target.isFile()) importexport::SettleKilledCopy(target.absoluteFilePath(), Notice);
  if (append) {
    File.setFileName(path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    mode |= append ? QIODevice::Append : QIODevice::Truncate;
    if (!File.open(mode)) {
      why = File.errorString().left(4096);
      return false;
    }
    AppendStart = File.size();
    Device = &File;
    return true;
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
  const QString folder = importexport::UnfinishedExportsFolder();
  const QString key = importexport::ExportFileKey(target.absoluteFilePath());
  if (folder.isEmpty() || key.isEmpty()) {
    why = QStringLiteral(
              "%1 (the folder %2, where the export is written before it is copied over the file, cannot be "
              "made)")
              .arg(reason, importexport::UnfinishedExportsFolderPath())
              .left(4096);
    return false;
  }
  Stage.setFileTemplate(folder + key + QStringLiteral("-XXXXXX.new"));
  if (!platform::RunFileStep(Stage, [&] { return Stage.open(); }, why)) {
    why = why.left(4096);
    return false;
  }
  // Held while the run lives: a stage nobody holds is a killed run's.
  static_cast<void>(::flock(Stage.handle(), LOCK_EX | LOCK_NB));
  StagedTarget = target.absoluteFilePath();
  Device = &Stage;
  return true;
}

bool CExportFile::CopyStageOverTarget(QString& why) {
  if (!platform::RunFileStep(Stage, [&] { return Stage.flush() && Stage.seek(0); }, why)) return false;
  // A run killed since this one began may have left the target cut: settled first.
  importexport::SettleKilledCopy(StagedTarget, Notice);
  // The previous bytes are kept, synced and named before the target is touched, and put back
  // should the copy fail; a run killed during it leaves them to the next run.
  importexport::CKeptCopy kept;
  if (!kept.Begin(StagedTarget, Stage.fileName(), Stage.size(), why)) return false;
  if (Notice)
    Notice(QStringLiteral("Warning - The folder of the export file takes no new file, so the export is copied over the "
                          "file in place; until that copy is whole the file's previous %1 are kept in \"%2\".")
               .arg(importexport::ByteCountText(kept.PreviousSize()), kept.PreviousPath()));
  QFile target(StagedTarget);
  const auto copy = [&] {
    if (!platform::RunFileStep(
            target, [&] { return target.open(QIODevice::WriteOnly | QIODevice::Truncate); }, why))
      return false;
    while (!Stage.atEnd()) {
      const QByteArray chunk = Stage.read(1 << 20);
      if (chunk.isEmpty() && Stage.error() != QFileDevice::NoError) {
        why = Stage.errorString();
        return false;
      }
      if (!platform::RunFileStep(
              target, [&] { return target.write(chunk) == chunk.size(); }, why))
        return false;
    }
    if (!platform::RunFileStep(
            target, [&] { return target.flush(); }, why))
      return false;
    if (::fsync(target.handle()) != 0) {
      why = QString::fromLocal8Bit(strerror(errno));
      return false;
    }
    target.close();
    return true;
  };
  if (copy()) {
    kept.End();
    return true;
  }
  target.close();
  QString putBack;
  if (!kept.PutBack(putBack))
    why += QStringLiteral("; the file's previous bytes are kept in \"%1\" and could not be put back: %2")
               .arg(kept.PreviousPath(), putBack);
  return false;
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
  Fail(why);
  return false;
}

bool CExportFile::Finish(QString& why) {
  QString reason;
  if (Device && Device->isOpen() && !Failed()) {
    if (!platform::RunFileStep(*Device, [&] { return Device->flush(); }, reason))
      Fail(reason);
    else if (Device == &File && QFileInfo(File.fileName()).isFile() && ::fsync(File.handle()) != 0)
      Fail(QString::fromLocal8Bit(strerror(errno)));
  }
  if (Device == &Stage && Stage.isOpen()) {
    // A failed run never reaches the target; the stage goes with the object.
    if (!Failed() && !CopyStageOverTarget(reason)) Fail(reason);
    Stage.close();
    Stage.remove();
  } else if (Device == &Replacement && Replacement.isOpen()) {
    if (Failed()) Replacement.cancelWriting();
    if (!platform::RunFileStep(Replacement, [&] { return Replacement.commit(); }, reason) && !Failed()) Fail(reason);
  } else if (Device == &File && File.isOpen()) {
    if (!platform::RunFileStep(File, [&] { File.close(); return File.error() == QFileDevice::NoError; }, reason))
      Fail(reason);
    EndAppend(Failed());
  }
  Device = nullptr;
  why = FailureText;
  return !Failed();
}

bool CExportFile::BeginAppend(FileEnd& end, QString& why) {
  end = FileEnd();
  if (Device != &File || !File.isOpen() || Failed() || !QFileInfo(File.fileName()).isFile()) return true;
  const QString target = QFileInfo(importexport::FinalTarget(File.fileName())).absoluteFilePath();
  // Where a killed appending run of this file began: only what lies past it is the program's own.
  qint64 killedStart = -1;
  QByteArray killedBefore;
  AppendRecord = std::make_unique<importexport::CAppendRecord>();
  if (!AppendRecord->Begin(target, killedStart, killedBefore)) AppendRecord.reset();
  QFile reader(File.fileName());
  if (!reader.open(QIODevice::ReadOnly)) return true;
  const qint64 size = reader.size();
  const auto byteAt = [&](qint64 at) {
    char c = 0;
    return reader.seek(at) && reader.getChar(&c) ? c : '\0';
  };
  const auto bytesBefore = [&](qint64 at) {
    const qint64 from = std::max<qint64>(0, at - importexport::CAppendRecord::kBeforeBytes);
    return reader.seek(from) ? reader.read(at - from) : QByteArray();
  };
  // A file rewritten since the killed run began holds none of its bytes.
  if (killedStart > size || (killedStart >= 0 && bytesBefore(killedStart) != killedBefore)) killedStart = -1;
  qint64 keep = size;
  if (size > 0 && killedStart >= 0 && killedStart < size && byteAt(size - 1) != '\n') {
    // The last line has no line end and lies in what the killed run wrote: cut back to the end of
    // the line before it, or to where that run began. The file is read back from its end, a
    // block at a time.
    constexpr qint64 kBlock = 64 * 1024;
    keep = killedStart;
    for (qint64 to = size; to > killedStart;) {
      const qint64 from = std::max(killedStart, to - kBlock);
      if (!reader.seek(from)) return true;
      const QByteArray block = reader.read(to - from);
      if (block.size() != to - from) return true;
      const qsizetype lf = block.lastIndexOf('\n');
      if (lf >= 0) {
        keep = from + lf + 1;
        break;
      }
      to = from;
    }
  }
  if (keep < size) {
    if (!reader.seek(keep)) return true;
    end.cut = reader.read(size - keep);
    const auto cutBack = [&] { return File.resize(keep); };
    if (!platform::RunFileStep(File, cutBack, why)) {
      end.cut.clear();
      Fail(why);
      return false;
    }
  }
  const char last = keep > 0 ? byteAt(keep - 1) : '\n';
  const QByteArray before = bytesBefore(keep);
  reader.close();
  AppendStart = keep;
  // Recorded before this run's first byte, its line end for the last line included.
  if (AppendRecord && !AppendRecord->Note(AppendStart, before)) AppendRecord.reset();
  if (last != '\n') {
    // The user's own text: kept whole, and its last line ended.
    end.lineEndAdded = true;
    if (!WriteBytes(last == '\r' ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n"))) {
      why = FailureText;
      return false;
    }
  }
  return true;
}

void CExportFile::EndAppend(bool failed) {
  // Lines of a failed run are taken back from a regular file; a device keeps what it took. When
  // that fails the record stays, so that the next run can tell this run's bytes.
  if (failed && QFileInfo(File.fileName()).isFile() && !QFile::resize(File.fileName(), AppendStart)) {
    AppendRecord.reset();
    return;
  }
  if (AppendRecord) AppendRecord->End();
  AppendRecord.reset();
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
  if (Device == &File && File.isOpen()) {
    File.close();
    // What the run added is taken back, as after a failed write.
    EndAppend(true);
  }
  Device = nullptr;
}
