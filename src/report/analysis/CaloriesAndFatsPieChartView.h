#pragma once
// The calories-and-fats pie chart window of a recipe or a person: the two pies of its handler
// side by side, at least 550 x 400, printed as one page (printer, PDF file, preview), its
// percentages exported as text (the view exports of CTARQView). Menu 196 opens on a right
// click, F1 opens help topic 182.
// The derived windows own the handler of their document kind.
#include <QWidget>
#include <memory>

#include "report/analysis/CaloriesAndFatsPieChartReportHandler.h"
#include "report/framework/IPageReportSectionView.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/PDFPrinter.h"
#include "report/framework/PageReportPrinting.h"
#include "windowbase/TARQView.h"

class QMenu;
class QPagedPaintDevice;
class QPrintPreviewDialog;

class CCaloriesAndFatsPieChartReportView : public QWidget,
                                           public CTARQView,
                                           public IPageReportSectionView,
                                           public IPrintReportView {
  Q_OBJECT
 public:
  static constexpr int kHelpTopic = 182;
  static constexpr int kMinimumWidth = 550;
  static constexpr int kMinimumHeight = 400;
  static const QString kCaptionFormat;

  explicit CCaloriesAndFatsPieChartReportView(QWidget* parent = nullptr);
  ~CCaloriesAndFatsPieChartReportView() override;

  // The window's handler; none here.
  virtual CCaloriesAndFatsPieChartReportHandler* GetReportHandler() { return nullptr; }

  // ---- Commands ----
  // The print dialog, then the page on the chosen printer.
  bool Print();
  // The page on the device, through the report print run.
  bool PrintTo(QPagedPaintDevice& device);
  // The page as a PDF file asked for through the file-choice service.
  bool PrintToPdf();
  QPrintPreviewDialog* GetPreviewDialog() const { return m_printing.GetPreviewDialog(); }
  // Menu 196 with the states of the program's command chain.
  std::unique_ptr<QMenu> BuildContextMenu();
  // Runs a command, through the program's chain while the window is active, else its own.
  void RunCommand(int id);
  platform::CommandState QueryCommand(int id);

  // CTARQView: the graphs' percentages (Export Report to File and to Clipboard), and the food
  // whose analysis Export Analysis writes.
  QString GetExportText(QChar delimiter) override;
  CBaseFoodInterface* GetExportAnalysisItem() override;
  void RefreshView(int hint) override;
  void OnInitialUpdate() override;
  void OnFrameActivated() override;

  // IPageReportSectionView and IPrintReportView
  void OnBeginPrinting(reportframework::ReportPrintInfo& info) override;
  void OnPrint(reportframework::ReportPrintInfo& info) override;
  QWidget* GetParentFrame() override { return GetFrameWnd(); }
  void OnEndPrinting(reportframework::ReportPrintInfo& info) override;

  // IPrintReportView
  QObject* GetView() override { return this; }
  int GetObjectType() override { return 0; }
  int GetSectionId() override { return 0; }
  reportframework::IReportPdfPrinter* GetPDFPrinter() override { return &m_pdfPrinter; }
  bool HasSectionList() override { return false; }
  void SetPrintRange(int firstPage, int lastPage) override;
  void FillSectionList(reportframework::IReportSectionListBox& listBox) override;
  void UpdatePageCount(reportframework::ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                       reportframework::IReportTextField& toField, reportframework::IReportTextField* counter) override;
  void OnPrepareDC(reportframework::ReportPrintInfo& info) override;
  bool OnPreparePrinting(reportframework::ReportPrintInfo& info) override;
  IDocumentReportHandler* GetDocumentReportHandler() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Shows the context menu at the global point (tests answer instead).
  virtual void ExecContextMenu(QMenu& menu, const QPoint& globalPos);
  bool OpenPrintPreview() override;
  void ClosePrintPreview() override;

 private:
  void RegisterCommands();

  reportframework::CPDFPrinter m_pdfPrinter;
  reportframework::CPageReportPrinting m_printing;
};

// The pies of a recipe: the recipe report's section 52.
class CRecipeCaloriesAndFatsPieChartView : public CCaloriesAndFatsPieChartReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 52;
  using CCaloriesAndFatsPieChartReportView::CCaloriesAndFatsPieChartReportView;
  CCaloriesAndFatsPieChartReportHandler* GetReportHandler() override { return &m_handler; }
  int GetObjectType() override { return 2; }
  int GetSectionId() override { return kSectionId; }

 private:
  CRecipeCaloriesAndFatsPieChartReportHandler m_handler;
};

// The pies of a person's diet log: the person report's section 17.
class CPersonCaloriesAndFatsPieChartView : public CCaloriesAndFatsPieChartReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 17;
  using CCaloriesAndFatsPieChartReportView::CCaloriesAndFatsPieChartReportView;
  CCaloriesAndFatsPieChartReportHandler* GetReportHandler() override { return &m_handler; }
  int GetObjectType() override { return 3; }
  int GetSectionId() override { return kSectionId; }

 private:
  CPersonCaloriesAndFatsPieChartReportHandler m_handler;
};
