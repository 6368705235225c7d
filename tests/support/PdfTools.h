#pragma once
// What the printing tests read back from the PDF files they print, with poppler-utils (pdfinfo,
// pdftotext, pdftoppm).
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/EventWait.h"

namespace testsupport {

// What the tool wrote; empty when it could not run or failed.
inline QString RunPdfTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(testsupport::kEventWaitMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A value of pdfinfo's ("Pages", "Page size"); empty when the file cannot be read.
inline QString PdfInfo(const QString& path, const QString& key) {
  for (const QString& line : RunPdfTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
  return QString();
}

inline int PdfPageCount(const QString& path) { return PdfInfo(path, QStringLiteral("Pages")).toInt(); }

// The text of a page (0: of every page) as pdftotext lays it out on the page.
inline QString PdfPageText(const QString& path, int page = 0) {
  QStringList arguments{QStringLiteral("-layout")};
  if (page > 0)
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  return RunPdfTool(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

}  // namespace testsupport
