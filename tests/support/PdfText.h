#pragma once
// What a test reads back from a PDF file it printed, through the programs of poppler-utils
// (pdfinfo, pdftotext, pdftoppm). A test skips when they are missing:
//
//   if (!testsupport::HasPdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
//   EXPECT_EQ(testsupport::PdfPageCount(path), 3);
//   EXPECT_TRUE(testsupport::PdfPageText(path, 2).contains("MyPlate"));
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testsupport {

// The standard output of the program; empty when it cannot run, takes over a minute or fails.
inline QString RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool HasPdfTools() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The value pdfinfo gives for the key ("Pages", "Page size", "Title"); empty when none.
inline QString PdfInfo(const QString& path, const QString& key) {
  for (const QString& line : RunProgram(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
  return QString();
}

inline int PdfPageCount(const QString& path) { return PdfInfo(path, QStringLiteral("Pages")).toInt(); }

// The text of one page (1 is the first) laid out as on the page.
inline QString PdfPageText(const QString& path, int page) {
  return RunProgram(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                     QString::number(page), path, QStringLiteral("-")});
}

}  // namespace testsupport
