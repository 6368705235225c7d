#pragma once
// What every report view and label view offers to the print path and the print dialog. The
// views implement it; the handlers, the section lists and the print preparation use it.
#include <QRect>

#include "report/framework/ReportPrintInfo.h"
#include "util/LongVector.h"

class IDocumentReportHandler;
class QObject;

namespace reportframework {
class IReportPdfPrinter;
class IReportSectionListBox;
class IReportTextField;
}  // namespace reportframework

class IPrintReportView {
 public:
  virtual ~IPrintReportView() = default;

  // The view window.
  virtual QObject* GetView() = 0;
  // The report kind: the document's object type (1 ingredient, 2 recipe, 3 person, 18 label);
  // 0 when the view has none of its own.
  virtual int GetObjectType() = 0;
  // The section the view itself shows when it is a one-section report, else 0.
  virtual int GetSectionId() = 0;
  virtual reportframework::IReportPdfPrinter* GetPDFPrinter() = 0;
  // Whether the print dialog shows the check list of sections.
  virtual bool HasSectionList() = 0;
  // Stores the range in the handler's print range and clears its recount flag.
  virtual void SetPrintRange(int firstPage, int lastPage) = 0;
  // Fills the print dialog's section check list for the view's report kind.
  virtual void FillSectionList(reportframework::IReportSectionListBox& listBox) = 0;
  // Counts the pages and writes the range into the dialog (CountReportPages).
  virtual void UpdatePageCount(reportframework::ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                               reportframework::IReportTextField& toField,
                               reportframework::IReportTextField* counter) = 0;
  // The view's own print steps.
  virtual void OnPrepareDC(reportframework::ReportPrintInfo& info) = 0;
  virtual bool OnPreparePrinting(reportframework::ReportPrintInfo& info) = 0;
  virtual void OnBeginPrinting(reportframework::ReportPrintInfo& info) = 0;
  virtual void OnPrint(reportframework::ReportPrintInfo& info) = 0;
  virtual void OnEndPrinting(reportframework::ReportPrintInfo& info) = 0;
  // The document report handler whose sections print; null for none.
  virtual IDocumentReportHandler* GetDocumentReportHandler() = 0;

  // The section ids chosen for a run of the view's report kind, in print order: the user's
  // selected sections of GetObjectType here.
  virtual CLongVector GetChosenSectionIds();
  // The printable rectangle of a page: the print information's drawing rectangle here.
  virtual QRect GetPrintablePageRect(const reportframework::ReportPrintInfo& info) { return info.drawRect; }
};
