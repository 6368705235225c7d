/*
 * Shows the pie chart report in a window and connects it with the commands, the context menu, the
 * export and printing. The handler owns the graphs and their values; the view passes it the
 * document and its client area, and asks for it anew at each use, doing without when there is
 * none. OnInitialUpdate creates the graphs, after which a refresh replaces the values, a resize
 * moves the pies and a paint draws them. Printing is left to m_printing, while OnPrint has the
 * handler draw the page with the window's own graphs and so must restore their layout afterwards.
 */
#include "report/analysis/CaloriesAndFatsPieChartView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/BaseFoodDocument.h"
#include "app/ItemDocumentFrame.h"
#include "food/Foodlist.h"
#include "report/framework/IDocumentReportView.h"
#include "report/framework/ReportContextMenus.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"
#include "windowbase/WaitCursor.h"

using reportframework::ReportPrintInfo;

const QString CCaloriesAndFatsPieChartReportView::kCaptionFormat = QStringLiteral("Calories and Fats: %1");

CCaloriesAndFatsPieChartReportView::CCaloriesAndFatsPieChartReportView(QWidget* parent)
    : QWidget(parent),
      CTARQView(kCaptionFormat, 0),
      m_printing(*this, *this, *this, m_pdfPrinter, [this]() -> CReportPrintRange* {
        // The print range belongs to the handler, so it is passed as a question that looks the
        // handler up when asked, not as a pointer fixed during construction.
        CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler();
        return handler ? &handler->GetPrintRange() : nullptr;
      }) {
  // paintEvent draws just the graphs; Qt clears the background before it, so that old slices do
  // not show through.
  setAutoFillBackground(true);
  RegisterCommands();
}

CCaloriesAndFatsPieChartReportView::~CCaloriesAndFatsPieChartReportView() = default;

// ---- Commands -------------------------------------------------------------------------------------

void CCaloriesAndFatsPieChartReportView::RegisterCommands() {
  platform::CommandTarget& commands = Commands();
  commands.On(windowbase::kCommandFilePrint, [this] { Print(); });
  commands.On(windowbase::kCommandFilePrintDirect, [this] { m_printing.Print(true); });
  commands.On(windowbase::kCommandFilePrintPreview, [this] { PreparePrinting(); });
  commands.On(windowbase::kCommandFilePrintToPdf, [this] { m_printing.PrintThroughDialogToPdf(); });
  commands.On(windowbase::kCommandHelp, [] { windowbase::OpenHelpTopic(kHelpTopic); });
}

void CCaloriesAndFatsPieChartReportView::RunCommand(int id) { windowbase::RunViewCommand(Commands(), id); }

platform::CommandState CCaloriesAndFatsPieChartReportView::QueryCommand(int id) {
  return windowbase::QueryViewCommand(Commands(), id);
}

// Each entry's enabled state is that of the moment the menu is built, so a menu is built for each
// click. The wait cursor covers the build alone and is gone before the menu opens.
std::unique_ptr<QMenu> CCaloriesAndFatsPieChartReportView::BuildContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  // The commands' states may take a moment to ask.
  windowbase::WaitCursor wait;
  for (const reportframework::ReportMenuEntry& entry :
       reportframework::ReportContextMenu(reportframework::kMenuNutrientListReport)) {
    // An entry with id 0 stands for a separator and has no command.
    if (entry.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(entry.text);
    action->setData(entry.id);
    action->setEnabled(QueryCommand(entry.id).enabled);
    // The action fires after the loop has moved on, so the lambda takes a copy of the id and not a
    // reference to the entry.
    const int id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
  return menu;
}

void CCaloriesAndFatsPieChartReportView::ExecContextMenu(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }

// The two graphs with their titles, without the report title line that GetReportText puts before
// them.
QString CCaloriesAndFatsPieChartReportView::GetExportText(QChar delimiter) {
  CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler();
  return handler ? handler->GetGraphsText(delimiter) : QString();
}

CBaseFoodInterface* CCaloriesAndFatsPieChartReportView::GetExportAnalysisItem() {
  CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler();
  return handler ? handler->GetFood() : nullptr;
}

// ---- The window -----------------------------------------------------------------------------------

void CCaloriesAndFatsPieChartReportView::OnInitialUpdate() {
  // A frame that was set beforehand is kept; otherwise the parent widget serves as the frame.
  if (GetFrameWnd() == nullptr) SetFrameWnd(parentWidget());
  if (CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler()) {
    handler->SetPrintView(this);
    // Resizes before this point place nothing, because LayoutGraphs needs the graphs, so the
    // present client area is handed over here. The document must be attached to the view by now: a
    // later CreateGraphs does not take another one.
    handler->CreateGraphs(GetViewDocument(), rect());
  }
  // A minimum size is set just for a child frame; a view inside any other parent goes without.
  if (auto* frame = qobject_cast<CChildFrame*>(GetFrameWnd())) frame->SetMinTrackSize(kMinimumWidth, kMinimumHeight);
  CTARQView::OnInitialUpdate();
  UpdateCaption();
}

// The hint is ignored: any change reads all the shares again. The values come first, as update()
// merely schedules the repaint that shows them. The places of the pies stay as they are.
void CCaloriesAndFatsPieChartReportView::RefreshView(int) {
  if (CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler()) handler->Populate();
  update();
}

void CCaloriesAndFatsPieChartReportView::OnFrameActivated() {
  CTARQView::OnFrameActivated();
  // Outside an item document frame there is nothing to tell. A document that is not a food
  // document is passed as null, the result of the cast.
  if (IItemDocumentFrame* frame = ItemDocumentFrame())
    frame->SetActiveDocument(dynamic_cast<CBaseFoodDocument*>(GetViewDocument()), 1);
}

// Both pies are drawn whole, whatever part of the window the event asks for.
void CCaloriesAndFatsPieChartReportView::paintEvent(QPaintEvent*) {
  CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler();
  if (!handler) return;
  QPainter painter(this);
  handler->DrawGraphs(painter);
}

void CCaloriesAndFatsPieChartReportView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler()) handler->LayoutGraphs(rect());
}

// The right button opens the menu on the press and does not reach QWidget; the other buttons are
// left to it.
void CCaloriesAndFatsPieChartReportView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The menu is deleted when this method returns, although the view is its parent. ExecContextMenu
  // must therefore block until the menu is closed, as exec does.
  const std::unique_ptr<QMenu> menu = BuildContextMenu();
  ExecContextMenu(*menu, event->globalPosition().toPoint());
}

// ---- Printing -------------------------------------------------------------------------------------

bool CCaloriesAndFatsPieChartReportView::Print() { return m_printing.Print(); }

bool CCaloriesAndFatsPieChartReportView::PrintTo(QPagedPaintDevice& device) { return m_printing.PrintTo(device); }

bool CCaloriesAndFatsPieChartReportView::PrintToPdf() { return m_printing.PrintToPdf(); }

bool CCaloriesAndFatsPieChartReportView::OpenPrintPreview() { return m_printing.OpenPreview(); }

void CCaloriesAndFatsPieChartReportView::ClosePrintPreview() { m_printing.ClosePreview(); }

bool CCaloriesAndFatsPieChartReportView::OnPreparePrinting(ReportPrintInfo& info) {
  return m_printing.PreparePrinting(info);
}

void CCaloriesAndFatsPieChartReportView::OnPrepareDC(ReportPrintInfo& info) {
  reportframework::CPageReportPrinting::PrepareDC(info);
}

// The section is built under this window's own section id in the handler's section list, the same
// list that OnPrint closes.
void CCaloriesAndFatsPieChartReportView::OnBeginPrinting(ReportPrintInfo& info) {
  if (CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler())
    m_printing.BuildSection(info, handler->GetReportSectionList(), GetSectionId());
}

void CCaloriesAndFatsPieChartReportView::OnPrint(ReportPrintInfo& info) {
  CCaloriesAndFatsPieChartReportHandler* handler = GetReportHandler();
  if (!handler) return;
  handler->GetReportSectionList().EndPrint(&info);
  // Without a painter, as in a page count, this draws nothing and returns false; the steps after
  // it are still needed, so the result is not looked at.
  handler->PrintPage(info);
  // The print laid the graphs out for the page: the window's places again.
  handler->LayoutGraphs(rect());
  // Both pies share one page, so the print ends after it.
  info.continuePrinting = false;
}

void CCaloriesAndFatsPieChartReportView::OnEndPrinting(ReportPrintInfo& info) {
  // The page count before the pages ends too, without a painter: the pages still print under
  // the report's title, which the document gives back once they are done.
  if (!info.painter) return;
  // PrintPage reads the title from the document for each page, so the old title may return only
  // after the last one.
  if (CTARQDocument* document = GetViewDocument()) document->SetTitle(GetPreviousTitle());
}

void CCaloriesAndFatsPieChartReportView::SetPrintRange(int firstPage, int lastPage) {
  m_printing.SetPrintRange(firstPage, lastPage);
}

void CCaloriesAndFatsPieChartReportView::FillSectionList(reportframework::IReportSectionListBox& listBox) {
  m_printing.FillSectionList(listBox);
}

void CCaloriesAndFatsPieChartReportView::UpdatePageCount(ReportPrintInfo& info,
                                                         reportframework::IReportTextField& fromField,
                                                         reportframework::IReportTextField& toField,
                                                         reportframework::IReportTextField* counter) {
  m_printing.UpdatePageCount(info, fromField, toField, counter);
}

// The first view of the document that offers a report handler answers. Views of another kind, and
// report views whose handler is null, are passed over; the result is null without a document or
// when no view has one.
IDocumentReportHandler* CCaloriesAndFatsPieChartReportView::GetDocumentReportHandler() {
  CTARQDocument* document = GetViewDocument();
  if (!document) return nullptr;
  for (IDocumentView* view : document->GetViews())
    if (auto* report = dynamic_cast<IDocumentReportView*>(view))
      if (IDocumentReportHandler* handler = report->GetDocumentReportHandler()) return handler;
  return nullptr;
}
