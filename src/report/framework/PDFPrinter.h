#pragma once
// Printing a report to a PDF file with Qt's own PDF writer. A view's print-to-PDF command sets
// the request, runs its ordinary print and clears it; while the request is set the print
// preparation asks for the file and the pages go to a writer on the current printer's paper
// instead of the printer. The application's printer is never changed.
#include <QString>
#include <memory>

#include "report/framework/IReportPdfPrinter.h"

class QPdfWriter;

namespace reportframework {

class CPDFPrinter : public IReportPdfPrinter {
 public:
  CPDFPrinter();
  ~CPDFPrinter() override;

  // PDF output needs no driver: always available.
  bool IsAvailable() const { return true; }
  bool IsPrintToPDF() const override { return m_request; }
  void SetPrintToPDF(bool on) override { m_request = on; }
  // Asks for the file (the title, cleaned, as the proposed name) and opens a writer for it; the
  // job's device becomes the writer. False when the user cancelled.
  bool BeginPrintToPDF(ReportPrintInfo& info, const QString& title) override;
  // Closes the writer (the file is complete once no painter is active on it).
  void EndPrintToPDF();
  QPdfWriter* GetWriter() const { return m_writer.get(); }

  // The save question: ".pdf", the default name with * \ / ? " < > | : made "-", and a replace
  // question through the prompt service when the file exists. Empty when cancelled.
  static QString ChoosePdfPath(const QString& defaultName);
  // A writer for the path on the current printer's paper and orientation (US Letter portrait
  // when no printer is installed), titled after the program.
  static std::unique_ptr<QPdfWriter> MakePdfWriter(const QString& path);

 private:
  bool m_request = false;
  std::unique_ptr<QPdfWriter> m_writer;
};

}  // namespace reportframework
