#pragma once
// Prints a document report view to PDF files of a folder of its own, through the file choice,
// for tests that read the pages back with poppler-utils (support/PdfTools.h).
//   if (!ReportPdfPrinter::CanReadPdf()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
//   ReportPdfPrinter::UseFixedPageFrame(Prefs());
//   const QString path = pdf.Print(view, "recipe.pdf");
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/FileChoice.h"
#include "report/framework/DocumentReportControlView.h"
#include "settings/Preferences.h"

namespace documentreporttest {

class ReportPdfPrinter {
 public:
  static bool CanReadPdf() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
  // A page frame that reads the same every run: page numbers, no date, a fixed header, no
  // picture.
  static void UseFixedPageFrame(CPreferences& prefs) {
    prefs.PrintPageNumbers = 1;
    prefs.PrintDate = 0;
    prefs.HeaderText = QStringLiteral("Fixture Header");
    prefs.BitmapFilepath.clear();
  }

  // Prints the view's report to the file of the name in the folder (replacing an earlier one);
  // the file's path.
  QString Print(CDocumentReportControlView& view, const QString& name) {
    const QString path = QDir(m_folder.path()).filePath(name);
    QFile::remove(path);
    m_choices.QueueAnswer(path);
    EXPECT_TRUE(view.PrintToPdf());
    return path;
  }

 private:
  QTemporaryDir m_folder;
  platform::HeadlessFileChoiceService m_choices;
  platform::ScopedFileChoiceService m_choicesInstalled{&m_choices};
};

}  // namespace documentreporttest
