#pragma once
// A file's bytes, written whole or read back, for the tests that look at what a run left in a
// file.
#include <QByteArray>
#include <QFile>
#include <QString>

// The file holds these bytes alone.
inline bool WriteWhole(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The file's bytes, or "(missing)".
inline QByteArray ReadOrMissing(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}
