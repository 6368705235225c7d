#include "importexport/ExportFile.h"

#include "importexport/PlainFile.h"
#include "platform/FileStep.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

bool CExportFile::Open(const QString& path, bool append, QString& why) {
  FailureText.clear();
  // Only a regular file is written: a FIFO would hang the run, and a device is no export.
  if (!importexport::IsWritableFileOrMissing(path, why)) return false;
  const QFileInfo target(importexport::FinalTarget(path));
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
  Stage.setFileTemplate(QDir::tempPath() + QStringLiteral("/vardolin-export-XXXXXX"));
  if (!platform::RunFileStep(Stage, [&] { return Stage.open(); }, why)) {
    why = why.left(4096);
    return false;
  }
  StagedTarget = target.filePath();
  Device = &Stage;
  return true;
}

bool CExportFile::CopyStageOverTarget(QString& why) {
  if (!platform::RunFileStep(Stage, [&] { return Stage.flush() && Stage.seek(0); }, why)) return false;
  QFile target(StagedTarget);
  if (!platform::RunFileStep(target, [&] { return target.open(QIODevice::WriteOnly | QIODevice::Truncate); }, why))
    return false;
  while (!Stage.atEnd()) {
    const QByteArray chunk = Stage.read(1 << 20);
    if (chunk.isEmpty() && Stage.error() != QFileDevice::NoError) {
      why = Stage.errorString();
      return false;
    }
    if (!platform::RunFileStep(target, [&] { return target.write(chunk) == chunk.size(); }, why)) return false;
  }
  if (!platform::RunFileStep(target, [&] { return target.flush(); }, why)) return false;
  if (::fsync(target.handle()) != 0) {
    why = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  target.close();
  return true;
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
    // Lines of a failed run are taken back from a regular file; a device keeps what it took.
    if (Failed() && QFileInfo(File.fileName()).isFile()) static_cast<void>(QFile::resize(File.fileName(), AppendStart));
  }
  Device = nullptr;
  why = FailureText;
  return !Failed();
}

bool CExportFile::EndOnWholeLine(FileEnd& end, QString& why) {
  end = FileEnd();
  if (Device != &File || !File.isOpen() || Failed() || !QFileInfo(File.fileName()).isFile()) return true;
  QFile reader(File.fileName());
  if (!reader.open(QIODevice::ReadOnly)) return true;
  const qint64 size = reader.size();
  if (size == 0) return true;
  // The file is read back from its end, a block at a time, as far as its last line end.
  constexpr qint64 kBlock = 64 * 1024;
  qint64 lineStart = -1;  // where the last line without a line end starts
  qint64 to = size;
  while (to > 0 && size - to < kMaxCutLine) {
    const qint64 from = std::max<qint64>(0, to - kBlock);
    if (!reader.seek(from)) return true;
    const QByteArray block = reader.read(to - from);
    if (block.size() != to - from) return true;
    if (to == size && block.endsWith('\n')) return true;
    const qsizetype lf = block.lastIndexOf('\n');
    if (lf >= 0) {
      lineStart = from + lf + 1;
      break;
    }
    to = from;
  }
  if (lineStart < 0 && to == 0) lineStart = 0;
  if (lineStart < 0 || size - lineStart > kMaxCutLine) {
    // No line an export writes: kept whole, and ended.
    end.lineEndAdded = true;
    if (!WriteBytes(QByteArrayLiteral("\r\n"))) {
      why = FailureText;
      return false;
    }
    return true;
  }
  if (!reader.seek(lineStart)) return true;
  const QByteArray cut = reader.read(size - lineStart);
  reader.close();
  const auto cutBack = [&] { return File.resize(lineStart); };
  if (!platform::RunFileStep(File, cutBack, why)) {
    Fail(why);
    return false;
  }
  AppendStart = lineStart;
  end.cut = cut;
  return true;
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
    // What the run added is taken back from a regular file, as after a failed write.
    if (QFileInfo(File.fileName()).isFile()) static_cast<void>(QFile::resize(File.fileName(), AppendStart));
  }
  Device = nullptr;
}
