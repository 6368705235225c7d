#pragma once
// The PDF side of a report view's printing, as the print preparation sees it: whether the job
// goes to a PDF file, and the set-up of such a job. The print library implements it.
#include <QString>

namespace reportframework {

struct ReportPrintInfo;

class IReportPdfPrinter {
 public:
  virtual ~IReportPdfPrinter() = default;
  virtual bool IsPrintToPDF() const = 0;
  virtual void SetPrintToPDF(bool on) = 0;
  // Sets up a PDF job for the print information; false when it cannot be done.
  virtual bool BeginPrintToPDF(ReportPrintInfo& info, const QString& title) = 0;
};

}  // namespace reportframework
