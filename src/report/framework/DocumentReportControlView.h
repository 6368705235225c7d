#pragma once
// The base of the report views inside the ingredient, recipe and person documents: the
// document's chosen sections, printed one after another; the pie charts (17, 52) and the label
// display (46) print without page header and footer. It exports the document's item as an item
// data file.
#include "report/framework/IDocumentReportView.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/ReportControlView.h"

class CBaseFoodDocument;

class CDocumentReportControlView : public CReportControlView, public IPrintReportView, public IDocumentReportView {
  Q_OBJECT
 public:
  static constexpr int kCommandExportXml = 33000;
  // What a document window's preview says when no report section is chosen.
  static constexpr const char* kNoSectionsText =
      "There are no report sections selected to print. \nPlease check your preferences (View > Preferences > "
      "Reports).";

  explicit CDocumentReportControlView(int leadingColumns = 0, QWidget* parent = nullptr);
  ~CDocumentReportControlView() override;

  // The view's document report handler; null here.
  virtual CDocumentReportHandler* GetDocumentReportHandlerImpl() { return nullptr; }
  // The header pane of the document window; null here.
  virtual QWidget* GetDocumentReportFormView() { return nullptr; }
  // The ids the print dialog's section list is limited to; null here.
  virtual const CLongVector* GetSectionListIds() { return nullptr; }

  CDocumentReportHandler* GetReportHandler() override { return GetDocumentReportHandlerImpl(); }
  bool PrintsHeaderFooter(int sectionId) override;
  void ContinuePrinting(reportframework::ReportPrintInfo&) override {}
  bool IsDocumentReportView() override { return true; }
  int PrintSections(reportframework::ReportPrintInfo& info, QRect& rect, int* foundId) override;
  void OnEndPrintPreview() override;
  // The chosen sections of the document's kind as plain text, each with the delimiter.
  QString GetExportText(QChar delimiter) override;
  // A report of the view's kind goes to a file only with a section of that kind chosen.
  int GetReportSectionKind() override { return GetObjectType(); }

  // The export of the document's item to an item data file: the path through the file-choice
  // service; a cancelled choice opens no connection.
  void ExportToXml();

  // With no section chosen, says so (kNoSectionsText) and answers true: there is nothing to preview.
  bool RefusePreviewWithoutSections();

  // IPrintReportView
  QObject* GetView() override { return this; }
  int GetObjectType() override { return 0; }
  int GetSectionId() override { return 0; }
  reportframework::IReportPdfPrinter* GetPDFPrinter() override { return &GetPdfPrinter(); }
  bool HasSectionList() override { return true; }
  void SetPrintRange(int firstPage, int lastPage) override;
  void FillSectionList(reportframework::IReportSectionListBox& listBox) override;
  void UpdatePageCount(reportframework::ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                       reportframework::IReportTextField& toField, reportframework::IReportTextField* counter) override;
  void OnPrepareDC(reportframework::ReportPrintInfo& info) override { PrepareDCForPage(info); }
  bool OnPreparePrinting(reportframework::ReportPrintInfo& info) override;
  void OnBeginPrinting(reportframework::ReportPrintInfo& info) override;
  void OnPrint(reportframework::ReportPrintInfo& info) override { PrintOnePage(info); }
  void OnEndPrinting(reportframework::ReportPrintInfo& info) override;
  IDocumentReportHandler* GetDocumentReportHandler() override { return nullptr; }
  // The user's chosen sections of the kind, 18 giving 19 and 20, 53 giving 54 and 55.
  CLongVector GetChosenSectionIds() override;
  QRect GetPrintablePageRect(const reportframework::ReportPrintInfo& info) override { return PrintablePageRect(info); }

  // The chosen ids with the two bar-graph pairs in place of 18 and 53.
  static CLongVector ExpandChosenSectionIds(const CLongVector& ids);
};
