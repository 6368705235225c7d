#pragma once
// Printing a report to a PDF file with Qt's own PDF writer. A view's print-to-PDF command sets
// the request, runs its ordinary print and clears it; while the request is set the print
// preparation asks for the file and the pages go to a writer on the current printer's paper
// instead of the printer. The application's printer is never changed.
//
// The writer writes into a new file beside the chosen one, which takes the chosen file's place
// only when every page was drawn and every byte written: a full disk leaves a PDF the user
// agreed to replace as it was, and the failure is shown with the system's reason.
#include <QString>
#include <memory>

#include "report/framework/IReportPdfPrinter.h"

class QIODevice;
class QPdfWriter;

namespace platform {
class ReplacementFile;
}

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
  // Ends the job once no painter is active on the writer: when printed, the new file takes the
  // chosen file's place, else it is dropped. A file that could not be written whole is dropped
  // too, and the failure shown. Whether the PDF file was written.
  bool EndPrintToPDF(bool printed);
  QPdfWriter* GetWriter() const { return m_writer.get(); }

  // The save question: ".pdf", the default name with * \ / ? " < > | : made "-", and a replace
  // question through the prompt service when the file exists. Empty when cancelled.
  static QString ChoosePdfPath(const QString& defaultName);
  // A writer into the device on the current printer's paper and orientation (US Letter
  // portrait when no printer is installed), titled after the program.
  static std::unique_ptr<QPdfWriter> MakePdfWriter(QIODevice& device);
  // The message of a PDF file that could not be written, with the reason.
  static QString WriteFailedText(const QString& path, const QString& reason);

 private:
  bool m_request = false;
  std::unique_ptr<platform::ReplacementFile> m_file;
  std::unique_ptr<QPdfWriter> m_writer;
};

}  // namespace reportframework
