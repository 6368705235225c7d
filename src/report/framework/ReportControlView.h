#pragma once
// The base of every window that shows a report as a grid: a main window whose centre is the
// grid (CReportControl) and whose docks are the panes its report frame adds. It gives the grid
// its screen look and report font, keeps the user's column layout per view class in
// "ReportControls.xml", and runs printing and preview through the report handler's section
// list: one print run (ReportPrintDriver) for the printer, a PDF file and the preview.
//
// Printing a page: the section owning the page is found first; when PrintsHeaderFooter allows
// it the page header and footer are drawn (with the spreadsheet footnote while section 48
// prints and ShowLabelNutrientsOnly is off), then the sections print in what is left.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "report/framework/PDFPrinter.h"
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportLayoutFile.h"
#include "report/framework/ReportPrintInfo.h"
#include "report/framework/ReportsPrinter.h"
#include "windowbase/TARQView.h"

class CDocumentReportHandler;
class CReportChildFrame;
class CReportControl;
class CReportPrintRange;
class IPrintReportView;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;

namespace reportframework {
class CTARQPreviewView;
class IReportTextField;
}  // namespace reportframework

class CReportControlView : public QMainWindow, public CTARQView {
  Q_OBJECT
 public:
  static constexpr int kCommandExpandAll = reportframework::kCommandExpandAll;
  static constexpr int kCommandCollapseAll = reportframework::kCommandCollapseAll;
  static constexpr int kExpandAllLevels = 3;
  static constexpr const char* kOverrideMissingText =
      "Programmer error: A method that must be overridden was not overridden.";
  static constexpr const char* kLabelRoundedFootnote = "* Denotes non-label nutrients. (values are unrounded)";
  static constexpr int kLabelRoundedSection = 48;

  // viewKind: 1 a document's main view, 0 a secondary view; leadingColumns: grid columns the
  // printer repeats on every page across.
  explicit CReportControlView(int viewKind = 0, int leadingColumns = 0, QWidget* parent = nullptr);
  ~CReportControlView() override;

  // ---- The grid ----
  // The grid in the centre (the view takes it); null until one is set.
  void SetReportControl(CReportControl* grid);
  CReportControl* GetReportControl() const { return m_grid; }
  // The grid becomes the view's grid without becoming its central widget: for a view that
  // keeps several grids in a central widget of its own and shows one at a time.
  void SelectReportControl(CReportControl* grid) { m_grid = grid; }

  // ---- What derived views answer ----
  // The view's report handler; the base shows the programmer-error message and answers null.
  virtual CDocumentReportHandler* GetReportHandler();
  // Whether pages on which the section prints get the page header and footer.
  virtual bool PrintsHeaderFooter(int sectionId);
  // Decides whether another page follows (clears the information's continue flag).
  virtual void ContinuePrinting(reportframework::ReportPrintInfo& info);
  virtual bool IsDocumentReportView() { return false; }
  // The grid's screen look: the report font, no grid lines, resizable but fixed columns.
  virtual void SetupReportControl();
  // The column layout in the layout file (the view's class name is its section); the file's
  // frozen-column count wins over the one set up.
  virtual void SaveLayout();
  virtual void LoadLayout();
  // The grid's leading columns that stay in place while it scrolls sideways, kept with the layout.
  void SetFreezeColumnsCount(int count);
  // Prints the report's sections on the current page; in find mode (foundId) only names the
  // section owning it. The base has none: -1.
  virtual int PrintSections(reportframework::ReportPrintInfo& info, QRect& rect, int* foundId);
  // Header, sections and footer of one page; the largest int without a device.
  virtual int PrintPageBody(reportframework::ReportPrintInfo& info, QRect& rect);
  // The preview command (57609): the print preview.
  virtual void ShowPrintPreview();
  // After a preview closed.
  virtual void RestoreAfterPreview() {}
  // After a preview closed: the panes come back and RestoreAfterPreview runs.
  virtual void OnEndPrintPreview();

  // ---- Printing ----
  // The print commands of a view that prints (an IPrintReportView): the print dialog, then the
  // job it chose (57607; 57608 on the current printer without the dialog when there is one).
  void OnFilePrint(bool direct);
  // Print to PDF (32804): the print command with the PDF request set; the printer is locked.
  void OnFilePrintToPdf();
  // Prints the pages from .. to of the report through the driver on the printer.
  bool PrintTo(QPrinter& printer, int fromPage = 1, int toPage = reportframework::ReportPrintInfo::kUnknownPage);
  // Prints the report to a PDF file asked for through the file-choice service.
  bool PrintToPdf(int fromPage = 1, int toPage = reportframework::ReportPrintInfo::kUnknownPage);
  reportframework::CPDFPrinter& GetPdfPrinter() { return m_pdfPrinter; }
  reportframework::CReportsPrinter& GetGridPrinter() { return m_printer; }
  QPrintPreviewDialog* GetPreviewDialog() const;
  // The print-range steps shared by the derived views' IPrintReportView: the range kept in the
  // handler's print range (its recount flag cleared), and the page count.
  void StorePrintRange(int firstPage, int lastPage);
  void CountPrintPages(reportframework::ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                       reportframework::IReportTextField& toField, reportframework::IReportTextField* counter);
  // The handler's section list on the current page (printAll: every section, not only the
  // selected ones), and its end of a run followed by the base's.
  int PrintSectionList(reportframework::ReportPrintInfo& info, QRect& rect, bool printAll, int* foundId);
  void EndSectionListPrinting(reportframework::ReportPrintInfo& info);
  // Page printing steps shared by the derived views' IPrintReportView.
  void BeginPrintingPages(reportframework::ReportPrintInfo& info);
  void PrepareDCForPage(reportframework::ReportPrintInfo& info);
  void PrintOnePage(reportframework::ReportPrintInfo& info);
  // Nothing is left to undo here: a PDF job's writer is closed once the run is over.
  void EndPrintingPages(reportframework::ReportPrintInfo& info);
  // The printable page of the job's device (logical units, margins taken off); the drawing
  // rectangle of the information without a device.
  QRect PrintablePageRect(const reportframework::ReportPrintInfo& info) const;
  // The first row of each page learned by the last count.
  const std::vector<int>& GetPageFirstRows() const { return m_pageFirstRows; }

  // The frame when it is a report frame.
  CReportChildFrame* GetReportFrame() const;
  int GetLeadingColumns() const { return m_leadingColumns; }

  // CTARQView
  // The grid's rows as shown, cells joined by the delimiter (ReportRowsToDelimitedText).
  QString GetExportText(QChar delimiter) override;
  void RefreshView(int hint) override { OnUpdate(hint); }
  void OnInitialUpdate() override;
  // The frame became active: the main window learns the view's document (its task panel).
  void OnFrameActivated() override;

 protected:
  // Applies the report font and sets the grid printer up.
  virtual void OnUpdate(int hint);
  // The print view and print range of the view's runs; null without a handler.
  IPrintReportView* GetPrintView();
  CReportPrintRange* GetPrintRangeOf();
  bool OpenPrintPreview() override;
  void ClosePrintPreview() override;
  // The grid options kept beside the column layout.
  reportframework::ReportGridLayoutFlags& GetLayoutFlags() { return m_layoutFlags; }
  void hideEvent(QHideEvent* event) override;

 private:
  void SetUpPrinter();
  void RegisterPrintCommands();
  void RunPreview(QPrinter* printer);
  void OnPreviewFinished();
  bool RunJob(reportframework::ReportPrintInfo& info, QPagedPaintDevice* device);

  int m_leadingColumns;
  CReportControl* m_grid = nullptr;
  reportframework::CReportsPrinter m_printer;
  reportframework::CPDFPrinter m_pdfPrinter;
  reportframework::ReportGridLayoutFlags m_layoutFlags;
  QPointer<reportframework::CTARQPreviewView> m_preview;
  std::vector<int> m_pageFirstRows;
  bool m_layoutLoaded = false;
};
