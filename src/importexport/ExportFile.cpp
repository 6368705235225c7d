#include "importexport/ExportFile.h"

bool CExportFile::Open(const QString& path, bool keepExisting, QString& why) {
  File.setFileName(path);
  QIODevice::OpenMode mode = QIODevice::ReadWrite;
  if (!keepExisting) mode |= QIODevice::Truncate;
  if (!File.open(mode)) {
    why = File.errorString().left(4096);
    return false;
  }
  return true;
}

bool CExportFile::SeekToEnd() { return File.seek(File.size()); }

bool CExportFile::Truncate() { return File.resize(0) && File.seek(0); }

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

bool CExportFile::WriteTextLine(const QString& text) {
  const QByteArray bytes = LineBytes(text);
  return File.write(bytes) == bytes.size();
}

void CExportFile::Close() {
  if (File.isOpen()) File.close();
}
