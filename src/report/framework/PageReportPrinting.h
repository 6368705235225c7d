#pragma once
// The printing of a view whose report is one page (the label windows, the calories-and-fats pie
// charts): the print dialog of the printing windows then the page on the chosen printer, in a PDF
// file or in the print preview (CTARQPreviewView), all through the one print run of
// ReportPrintDriver, and the one-page steps of IPrintReportView over the print range of the
// view's handler. The view keeps one and hands its print commands and steps to it.
#include <QPointer>
#include <functional>

#include "report/framework/ReportPrintInfo.h"

class CReportPrintRange;
class CReportSectionList;
class CTARQView;
class IPrintReportView;
class QPagedPaintDevice;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace reportframework {

class CPDFPrinter;
class CTARQPreviewView;
class IReportSectionListBox;
class IReportTextField;

class CPageReportPrinting {
 public:
  // The print range of the view's handler; null while there is nothing to print.
  using RangeSource = std::function<CReportPrintRange*()>;

  // window: the view's widget, the dialogs' parent; all are the view's and outlive this.
  CPageReportPrinting(QWidget& window, CTARQView& view, IPrintReportView& printView, CPDFPrinter& pdfPrinter,
                      RangeSource range);
  ~CPageReportPrinting();
  CPageReportPrinting(const CPageReportPrinting&) = delete;
  CPageReportPrinting& operator=(const CPageReportPrinting&) = delete;

  // ---- Jobs ----
  // The print command: the print dialog, then the page on the chosen printer, in a PDF file or
  // the preview (posted as the view's preview command); direct: the current printer without the
  // dialog when there is one.
  bool Print(bool direct = false);
  // The print-to-PDF command: the print command with the PDF request set (the printer locked).
  bool PrintThroughDialogToPdf();
  // The page on the device.
  bool PrintTo(QPagedPaintDevice& device);
  // The page as a PDF file asked for through the file-choice service.
  bool PrintToPdf();
  // Opens Qt's preview of the page once; when the user closes it the view's preview state is
  // cleared and closed runs (while the view is still closing its preview).
  bool OpenPreview(std::function<void()> closed = {});
  void ClosePreview();
  QPrintPreviewDialog* GetPreviewDialog() const;

  // ---- The one-page steps of IPrintReportView ----
  // The report's title on the document, the job prepared, one page whatever range was asked.
  bool PreparePrinting(ReportPrintInfo& info);
  // Nothing after the first page.
  static void PrepareDC(ReportPrintInfo& info);
  // Builds the view's own section (sectionId) in the list for the run, on the device's page.
  void BuildSection(ReportPrintInfo& info, CReportSectionList& list, int sectionId);
  void SetPrintRange(int firstPage, int lastPage);
  void FillSectionList(IReportSectionListBox& listBox);
  void UpdatePageCount(ReportPrintInfo& info, IReportTextField& fromField, IReportTextField& toField,
                       IReportTextField* counter);

 private:
  bool Run(ReportPrintInfo& info, QPagedPaintDevice* device);
  void RunPreview(QPrinter* printer);

  QWidget& m_window;
  CTARQView& m_view;
  IPrintReportView& m_printView;
  CPDFPrinter& m_pdfPrinter;
  RangeSource m_range;
  QPointer<CTARQPreviewView> m_preview;
};

}  // namespace reportframework
