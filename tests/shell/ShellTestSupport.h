#pragma once
// Settings documents and files for the window tests: a temporary folder, a delimited file
// written into it, and an export document naming them.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "importexport/VardolinDoc.h"

namespace shelltest {

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
  return path;
}

// A comma-separated, double-quoted export of name (10000), user code (10003) and notes (12000).
inline void SetUpExport(CVardolinDoc& doc, const QString& file, const QString& log) {
  doc.SetDocumentOperation(DocumentExport);
  doc.SetOperation(ExportIngredient);
  doc.SetSelectedFields(CLongVector(QStringLiteral("10000,10003,12000")));
  doc.SetFieldSeparator(1);
  doc.SetTextDelimiter(6);
  doc.SetFirstRowHeadings(0);
  doc.SetImportExportFile(file);
  doc.SetErrorLogFile(log);
}

inline CProxyBaseFoodList Rows(int count) {
  CProxyBaseFoodList list;
  for (int i = 1; i <= count; ++i) {
    CProxyBaseFood row;
    row.SetObjectKey(ObjectKey(2000000 + i, 1, 1));
    row.SetName(QStringLiteral("Item %1").arg(i));
    list.AddUnique(row);
  }
  return list;
}

}  // namespace shelltest
