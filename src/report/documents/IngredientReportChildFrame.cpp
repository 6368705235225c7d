#include "report/documents/IngredientReportChildFrame.h"

#include <QDockWidget>

#include "report/documents/IngredientReportFormView.h"
#include "report/documents/IngredientReportView.h"
#include "report/framework/ReportControl.h"

namespace reportdocuments {

CIngredientReportChildFrame::CIngredientReportChildFrame(QWidget* parent) : CReportChildFrame(parent) {}

CIngredientReportChildFrame::~CIngredientReportChildFrame() = default;

CReportControlView* CIngredientReportChildFrame::GetReportView() const {
  // Until the form is attached the frame's own view answers, so the panes can be made.
  return m_reportView ? m_reportView : CReportChildFrame::GetReportView();
}

void CIngredientReportChildFrame::CreatePanes() {
  m_pane = AddPane(QString(), Qt::TopDockWidgetArea);
  if (!m_pane) return;
  // No caption; the form takes the whole window, the report view below it nothing.
  HidePaneCaption(*m_pane);
  if (CReportControlView* view = CReportChildFrame::GetReportView())
    if (CReportControl* grid = view->GetReportControl()) grid->setMaximumHeight(0);
  // The form goes in at once: an empty pane has no size to lay out when the frame first shows.
  AttachPane(m_pane);
}

bool CIngredientReportChildFrame::AttachPane(QDockWidget* pane) {
  if (pane != m_pane) return true;
  if (m_form) return true;
  auto* view = dynamic_cast<CIngredientReportView*>(CReportChildFrame::GetReportView());
  if (!view) return false;
  m_reportView = view;
  m_form = new CIngredientReportFormView(pane);
  pane->setWidget(m_form);
  ApplyPaneOptions(*pane, GetNormalPaneOptions(pane));
  m_form->SetReportView(view);
  view->SetFormView(m_form);
  m_form->InitialUpdate();
  return true;
}

}  // namespace reportdocuments
