#pragma once
// The destination of an export: a delimited text file written in UTF-8, each line ended by a
// carriage return and a line feed. A line feed inside a line (a field whose line breaks are
// kept) is written as CR LF as well, so the file holds no bare line feed.
#include <QFile>
#include <QString>

class CExportFile {
 public:
  // Opens the file for writing: an existing file is kept as it is when keepExisting is set,
  // else the file is created or emptied. False with the system's reason.
  bool Open(const QString& path, bool keepExisting, QString& why);
  // Moves to the end (append) or cuts the file to length 0 (overwrite).
  bool SeekToEnd();
  bool Truncate();
  // The text and CR LF; false when the bytes could not be written.
  bool WriteTextLine(const QString& text);
  void Close();
  bool IsOpen() const { return File.isOpen(); }
  QString ErrorString() const { return File.errorString(); }

  // The bytes a line is written as.
  static QByteArray LineBytes(const QString& text);

 private:
  QFile File;
};
