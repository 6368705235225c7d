#pragma once
// The window of an additional report: its pages in a scrolling preview over a bar with "Manual
// Update", the status light and "Update". Everything it decides is its controller's
// (AdditionalReportController.h); the window shows the controller's pages and states and prints
// them through the program's print dialog: on a printer, to a PDF file or in the print preview.
#include <QWidget>

#include "report/framework/IPrintReportView.h"
#include "report/framework/PDFPrinter.h"
#include "report/output/AdditionalReportController.h"
#include "windowbase/TARQView.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace reportoutput {

class CAdditionalReportView : public QWidget, public CTARQView, public IPrintReportView {
  Q_OBJECT
 public:
  // The view attaches itself to the document and leaves it when it goes.
  CAdditionalReportView(const AdditionalReportDefinition& definition, CBaseFoodDocument& document,
                        AdditionalReportDataService service = AdditionalReportDataService(), QWidget* parent = nullptr);
  ~CAdditionalReportView() override;

  // The first update; false when the report's rows could not be written (no window then).
  bool Initialize();
  CAdditionalReportController& Controller() { return m_controller; }

  // The print dialog (none for a direct print to the current printer), then what it chose.
  bool Print(bool direct = false);
  // The pages from .. to (1-based; to beyond the last: to the end) on the printer, laid out
  // across when the printer is.
  bool PrintTo(QPrinter& printer, int fromPage = 1, int toPage = 0xFFFF);
  // The pages as a PDF file chosen through the file-choice service.
  bool PrintToPdf(int fromPage = 1, int toPage = 0xFFFF);
  // The pages in Qt's print preview.
  void PrintPreview();

  // CTARQView: a report window's text export is empty; a change of the document refreshes it.
  QString GetExportText(QChar) override { return QString(); }
  void RefreshView(int hint) override;
  CBaseFoodInterface* GetExportAnalysisItem() override;
  // Initialize wrote the rows already: the frame's placement alone.
  void OnInitialUpdate() override { RestoreWindowPlacement(); }

  // IPrintReportView: one report without sections; its pages are counted from its layout.
  QObject* GetView() override { return this; }
  int GetObjectType() override { return 0; }
  int GetSectionId() override { return 0; }
  reportframework::IReportPdfPrinter* GetPDFPrinter() override { return &m_pdfPrinter; }
  bool HasSectionList() override { return false; }
  void SetPrintRange(int, int) override {}
  void FillSectionList(reportframework::IReportSectionListBox&) override {}
  void UpdatePageCount(reportframework::ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                       reportframework::IReportTextField& toField, reportframework::IReportTextField* counter) override;
  void OnPrepareDC(reportframework::ReportPrintInfo&) override {}
  bool OnPreparePrinting(reportframework::ReportPrintInfo&) override { return true; }
  void OnBeginPrinting(reportframework::ReportPrintInfo&) override {}
  void OnPrint(reportframework::ReportPrintInfo&) override {}
  void OnEndPrinting(reportframework::ReportPrintInfo&) override {}
  IDocumentReportHandler* GetDocumentReportHandler() override { return nullptr; }

  // As wide as a page with its margins and the scroll bar beside it: the window opens showing
  // the page's width whole where the main window has room.
  QSize sizeHint() const override;

  QCheckBox* ManualUpdateBox() const { return m_manual; }
  QPushButton* UpdateButton() const { return m_update; }
  QLabel* Light() const { return m_light; }
  QWidget* Pages() const { return m_pages; }

 private:
  void ShowState();

  CAdditionalReportController m_controller;
  reportframework::CPDFPrinter m_pdfPrinter;
  QScrollArea* m_scroll;
  QWidget* m_pages;
  QCheckBox* m_manual;
  QLabel* m_light;
  QPushButton* m_update;
};

}  // namespace reportoutput
