/*
 * Keeps the dock panes of a report window and passes two grid commands on to its report view.
 * SetReportView puts in the view and then has the panes made on it; a pane gets its content when
 * it first shows. For a preview the visible panes are hidden and remembered, then shown again
 * afterwards.
 */
#include "report/framework/ReportChildFrame.h"

#include <QDockWidget>
#include <QHBoxLayout>

#include "report/framework/ReportControlView.h"

CReportChildFrame::CReportChildFrame(QWidget* parent) : CChildFrame(parent) {
  for (const int command : {CReportControlView::kCommandExpandAll, CReportControlView::kCommandCollapseAll}) {
    Commands().On(command, [this, command] {
      // The view is looked up at each command, so the handlers may be set before there is a view.
      if (CReportControlView* view = GetReportView()) view->Commands().OnCommand(command);
    });
  }
}

CReportChildFrame::~CReportChildFrame() = default;

void CReportChildFrame::SetReportView(CReportControlView* view) {
  // The view goes in first, since AddPane finds it through GetReportView and makes no pane without
  // it.
  SetView(view);
  CreatePanes();
}

CReportControlView* CReportChildFrame::GetReportView() const { return dynamic_cast<CReportControlView*>(widget()); }

bool CReportChildFrame::AttachPane(QDockWidget*) { return false; }

// 39 is 32 + 4 + 2 + 1, so ApplyPaneOptions leaves the pane no feature at all.
int CReportChildFrame::GetNormalPaneOptions(QDockWidget*) { return 39; }

// 38 is 32 + 4 + 2: without the 1, the pane keeps only its closable feature.
int CReportChildFrame::GetPreviewPaneOptions() { return 38; }

QDockWidget* CReportChildFrame::AddPane(const QString& title, Qt::DockWidgetArea area) {
  CReportControlView* view = GetReportView();
  if (!view) return nullptr;
  auto* pane = new QDockWidget(title, view);
  pane->setObjectName(title);
  ApplyPaneOptions(*pane, GetNormalPaneOptions(pane));
  connect(pane, &QDockWidget::visibilityChanged, this, [this, pane](bool visible) { OnPaneVisibility(pane, visible); });
  view->addDockWidget(area, pane);
  m_panes.append(pane);
  if (view->isVisible()) OnPaneVisibility(pane, pane->isVisible());
  return pane;
}

QList<QDockWidget*> CReportChildFrame::GetPanes() const {
  QList<QDockWidget*> panes;
  for (const QPointer<QDockWidget>& pane : m_panes)
    if (pane) panes.append(pane);
  return panes;
}

void CReportChildFrame::ApplyPaneOptions(QDockWidget& pane, int options) {
  QDockWidget::DockWidgetFeatures features;
  if (!(options & kPaneNoClose)) features |= QDockWidget::DockWidgetClosable;
  if (!(options & kPaneNoFloat)) features |= QDockWidget::DockWidgetFloatable;
  if (!(options & kPaneNoDock)) features |= QDockWidget::DockWidgetMovable;
  pane.setFeatures(features);
}

void CReportChildFrame::HidePaneCaption(QDockWidget& pane) {
  // An empty layout gives the bar a size hint of nothing; a bare widget's invalid one would
  // make the dock ask for a negative height while it has no window yet.
  auto* noTitle = new QWidget(&pane);
  auto* layout = new QHBoxLayout(noTitle);
  layout->setContentsMargins(0, 0, 0, 0);
  noTitle->setFixedHeight(0);
  pane.setTitleBarWidget(noTitle);
}

void CReportChildFrame::OnPaneVisibility(QDockWidget* pane, bool visible) {
  // A pane that still has no widget after AttachPane is offered to it again at its next showing.
  if (visible && pane && !pane->widget()) AttachPane(pane);
}

void CReportChildFrame::HidePanesForPreview() {
  m_hiddenForPreview.clear();
  const int options = GetPreviewPaneOptions();
  for (QDockWidget* pane : GetPanes()) {
    ApplyPaneOptions(*pane, options);
    // isHidden tells of an explicit hide, so a pane whose window is not on screen yet still counts
    // as shown.
    if (!pane->isHidden()) {
      pane->hide();
      m_hiddenForPreview.append(pane);
    }
  }
}

void CReportChildFrame::RestorePanesAfterPreview() {
  for (const QPointer<QDockWidget>& pane : m_hiddenForPreview)
    if (pane) pane->show();
  m_hiddenForPreview.clear();
  for (QDockWidget* pane : GetPanes()) ApplyPaneOptions(*pane, GetNormalPaneOptions(pane));
}
