#pragma once
// The base of the stand-alone analysis report windows (multi-column, spreadsheet, single
// nutrient, bar graphs, recommendations): one section of a document report shown in its own
// window. Its grid comes from the document report handler of the document's report view, and
// its printout is that document report's section of the same id.
#include <memory>

#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportControlView.h"
#include "util/LongVector.h"

class CReportsReportControlView : public CReportControlView, public IPrintReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCreateFailedText = "Failed to create the report control.";

  explicit CReportsReportControlView(int leadingColumns = 0, QWidget* parent = nullptr);
  ~CReportsReportControlView() override;

  // Appends the view's own section id.
  virtual void AddOwnSectionId(CLongVector& ids);
  // The grid of the section made by the document's report handler, set as the view's grid;
  // null with "Failed to create the report control." when none could be made.
  CReportControl* CreateSectionReportControl(int sectionId);
  bool IsPrintingToPdf() const { return m_printToPdf != 0; }

  // IPrintReportView
  QObject* GetView() override { return this; }
  int GetObjectType() override;
  int GetSectionId() override { return 0; }
  reportframework::IReportPdfPrinter* GetPDFPrinter() override { return &GetPdfPrinter(); }
  bool HasSectionList() override { return false; }
  void SetPrintRange(int firstPage, int lastPage) override;
  void FillSectionList(reportframework::IReportSectionListBox& listBox) override;
  void UpdatePageCount(reportframework::ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                       reportframework::IReportTextField& toField, reportframework::IReportTextField* counter) override;
  void OnPrepareDC(reportframework::ReportPrintInfo& info) override { PrepareDCForPage(info); }
  bool OnPreparePrinting(reportframework::ReportPrintInfo& info) override;
  void OnBeginPrinting(reportframework::ReportPrintInfo& info) override;
  void OnPrint(reportframework::ReportPrintInfo& info) override { PrintOnePage(info); }
  void OnEndPrinting(reportframework::ReportPrintInfo& info) override;
  // The handler of the document's report view (the first view of the same document that is one).
  IDocumentReportHandler* GetDocumentReportHandler() override;
  QRect GetPrintablePageRect(const reportframework::ReportPrintInfo& info) override { return PrintablePageRect(info); }

  int PrintSections(reportframework::ReportPrintInfo& info, QRect& rect, int* foundId) override;
  void OnEndPrintPreview() override;

 private:
  std::unique_ptr<reportframework::IReportGrid> m_sectionGrid;
  int m_printToPdf = 0;
};
