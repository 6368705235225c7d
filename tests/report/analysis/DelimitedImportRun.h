#pragma once
// A delimited import of the rows (comma, double quote, no heading row, every match replaced) run
// unattended as a settings document runs it, for the analysis tests that check what an import
// leaves the figures: whether it said an error, and its log.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "importexport/VardolinDoc.h"

namespace analysistest {

inline std::pair<bool, QString> RunDelimitedImport(const QString& folder, int operation, const char* fields,
                                                   const QByteArray& rows) {
  const QString data = folder + QStringLiteral("/data.txt");
  const QString log = folder + QStringLiteral("/log.txt");
  QFile::remove(log);
  QFile file(data);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(rows);
  file.close();
  CVardolinDoc doc;
  doc.SetOperation(operation);
  doc.SetSelectedFields(CLongVector(QString::fromLatin1(fields)));
  doc.SetFieldSeparator(1);
  doc.SetTextDelimiter(6);
  doc.SetMatchAction(MatchAlwaysReplace);
  CVDCommandLine commandLine;
  commandLine.ImportExportFile = data;
  commandLine.ErrorLogFile = log;
  doc.RunImportExport(&commandLine);
  QFile read(log);
  return {doc.GetErrorLog().HasErrors() != 0,
          read.open(QIODevice::ReadOnly) ? QString::fromUtf8(read.readAll()) : QString()};
}

}  // namespace analysistest
