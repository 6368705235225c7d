#pragma once
// The label window: one label page at a zoom, in which the user selects a page object, moves
// and sizes it with the mouse or the arrow keys, reads its place in five status panes, exports
// it as a picture or text, and prints the page (printer, PDF file, preview) as one page. The
// page and its drawing belong to the page handler that a derived window supplies, the logic of
// selection, tracking, keys and zoom to the controller; the window joins them to the widgets.
#include <QMainWindow>
#include <array>
#include <memory>

#include "report/framework/IPageReportSectionView.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/PDFPrinter.h"
#include "report/framework/PageReportPrinting.h"
#include "report/labelview/LabelDisplayObj.h"
#include "report/labelview/LabelViewController.h"
#include "windowbase/TARQView.h"

class CLabelPageArea;
class QLabel;
class QMenu;
class QPagedPaintDevice;
class QPainter;
class QPrintPreviewDialog;

namespace platform {
class Canvas;
}

class CLabelViewBase : public QMainWindow,
                       public CTARQView,
                       public IPageReportSectionView,
                       public ILabelDisplayObj,
                       public IPrintReportView {
  Q_OBJECT
  friend class CLabelPageArea;

 public:
  // viewKind: 0 for the recipe's label window, 1 for a label document's main window.
  explicit CLabelViewBase(int viewKind = 0, QWidget* parent = nullptr);
  ~CLabelViewBase() override;

  // The page's hint, as wide as the status panes ask at least (a main window's own hint gives
  // its status bar only height), so that the window opens with its panes whole.
  QSize sizeHint() const override;

  // ---- What the derived windows supply ----
  virtual CLabelViewBaseReportHandler* GetPageHandler() { return nullptr; }
  virtual int GetPageMode() const { return LabelPageModeNone; }

  CLabelViewController& Controller() { return m_controller; }
  CLabelPageArea* GetPageArea() const { return m_area; }
  CLabelViewObject* GetSelectedObject() const { return m_controller.GetSelectedObject(); }
  // The text the status pane (102 to 106) shows.
  QString GetPaneText(int pane) const;
  const QString& GetNameText() const { return m_nameText; }
  const QString& GetTypeText() const { return m_typeText; }

  // ---- Page and selection ----
  // The printer's page changed: the page is laid out again at 100 %, its objects kept.
  void OnPrinterChanged();
  // Selects the object under the window point (the selection stays when the point is on its
  // handles); nothing there clears it.
  void SelectObjectAt(const QPoint& point);
  void SetZoomPercent(int percent);
  // One arrow key on the selection; a change marks the document modified.
  bool MoveSelectionByKey(LabelArrowKey key, int repeatCount, bool shiftDown, bool ctrlDown);
  // The objects made again, the selection kept by type (the panel without one), the panel,
  // barcode and pictures renewed.
  void OnUpdate(int trackerHandle = -1);
  // Enables (or greys) the second and third item of the main window's "&Label" menu.
  static void EnableLabelMenu(bool enable);

  // ---- Commands ----
  void ExportImageToFile();
  void ExportImageToClipboard();
  void ExportTextToFile();
  void ExportTextToClipboard();
  void DefaultLayout();
  void PrintAsVector();
  void ResetBitmapSize();
  void ExportItem();
  // The path of an export of the selection (flags 8: text, else a picture) through the
  // file-choice service; empty without a selection or when cancelled.
  QString GetExportFileName(int fileTypeFlags);
  QString GetSelectedObjectText() const { return m_controller.GetSelectedObjectText(); }
  // The context menu's items with the chain's states (menu 359).
  std::unique_ptr<QMenu> BuildContextMenu();
  // Runs a command, through the program's chain while the window is active, else its own.
  void RunCommand(int id);
  platform::CommandState QueryCommand(int id);

  // ---- Printing ----
  // The print dialog, then the page on the chosen printer, in a PDF file or the preview (direct:
  // on the current printer without the dialog when there is one).
  bool Print(bool direct = false);
  // The page on the device, through the report print run.
  bool PrintTo(QPagedPaintDevice& device);
  // The page as a PDF file asked for through the file-choice service.
  bool PrintToPdf();
  QPrintPreviewDialog* GetPreviewDialog() const { return m_printing.GetPreviewDialog(); }
  reportframework::CPDFPrinter& GetPdfPrinter() { return m_pdfPrinter; }

  // CTARQView
  QString GetExportText(QChar) override { return QString(); }
  // Export Analysis writes the food of a label that stands for a recipe or an ingredient.
  CBaseFoodInterface* GetExportAnalysisItem() override;
  void RefreshView(int) override { OnUpdate(); }
  void OnInitialUpdate() override;
  void OnFrameActivated() override;

  // IPageReportSectionView and IPrintReportView
  void OnBeginPrinting(reportframework::ReportPrintInfo& info) override;
  void OnPrint(reportframework::ReportPrintInfo& info) override;
  QWidget* GetParentFrame() override { return GetFrameWnd(); }
  void OnEndPrinting(reportframework::ReportPrintInfo& info) override;

  // ILabelDisplayObj: nothing in the base.
  CBaseFoodDocument* GetDisplayDocument() override { return nullptr; }
  CLabelInterface* GetLabelData() override { return nullptr; }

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
  // The window's own steps of a print run, which a derived window may replace.
  void BeginPagePrinting(reportframework::ReportPrintInfo& info);
  void PrintLabelPage(reportframework::ReportPrintInfo& info);
  // Shows the context menu at the global point (tests answer instead).
  virtual void ExecContextMenu(QMenu& menu, const QPoint& globalPos);
  bool OpenPrintPreview() override;
  void ClosePrintPreview() override;

  QString m_nameText;
  QString m_typeText;

 private:
  // The page area's events.
  void PaintPage(QPainter& painter);
  void MousePress(const QPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                  const QPoint& globalPos);
  void MouseMove(const QPoint& point);
  void MouseRelease();
  bool KeyPress(int key, int repeatCount, Qt::KeyboardModifiers modifiers);
  void ScrollChanged();

  // A canvas measuring like the window's screen.
  std::unique_ptr<platform::Canvas> ClientCanvas() const;
  void SetZoomAndScroll(double zoom);
  void PlaceTrackerOnSelection(platform::Canvas& dc);
  void RefreshStatusPanes();
  void MarkModified();
  void RegisterCommands();

  CLabelPageArea* m_area = nullptr;
  std::array<QLabel*, 5> m_panes{};
  CLabelViewController m_controller;
  reportframework::CPDFPrinter m_pdfPrinter;
  reportframework::CPageReportPrinting m_printing;
  bool m_dragging = false;
  bool m_initialized = false;
};
