#pragma once
// What the settings-document tests share: the fixture files and a document host whose flags and
// default lists each test sets itself.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "importexport/DocumentHost.h"
#include "support/TestPaths.h"

inline QString FixturePath(const char* name) {
  return testsupport::SourcePath(QStringLiteral("tests/importexport/data/") + QLatin1String(name));
}

inline QByteArray ReadFixture(const char* name) {
  QFile file(FixturePath(name));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

// Installs a fresh default host for the scope of a test.
class ScopedDocumentHost {
 public:
  ScopedDocumentHost() { importexport::SetDocumentHost(&host); }
  ~ScopedDocumentHost() { importexport::SetDocumentHost(nullptr); }
  importexport::DefaultDocumentHost host;
};
