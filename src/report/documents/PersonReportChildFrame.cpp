#include "report/documents/PersonReportChildFrame.h"

#include <QDockWidget>

#include "report/documents/DocumentWindowParts.h"
#include "report/documents/PersonReportFormView.h"
#include "report/documents/PersonReportView.h"
#include "report/framework/ReportControl.h"

namespace reportdocuments {

CPersonReportChildFrame::CPersonReportChildFrame(QWidget* parent) : CFoodlistDocumentReportFrame(parent) {
  RegisterRowCommands();
}

CPersonReportChildFrame::~CPersonReportChildFrame() = default;

CReportControlView* CPersonReportChildFrame::GetReportView() const {
  if (m_personView) return m_personView.data();
  return CFoodlistDocumentReportFrame::GetReportView();
}

CPersonReportView* CPersonReportChildFrame::GetPersonView() const { return m_personView.data(); }

void CPersonReportChildFrame::CreatePanes() {
  m_formPane = AddPane(QString(), Qt::TopDockWidgetArea);
  if (m_formPane) {
    auto* noTitle = new QWidget(m_formPane);
    noTitle->setFixedHeight(0);
    m_formPane->setTitleBarWidget(noTitle);
    // The form goes in at once, as high as the pane: the view's first update refreshes it.
    AttachPane(m_formPane);
  }
  CreateNotesPane(PersonWindowController::kNotesPaneHeight);
  CreateFKeysPane(PersonWindowController::kFKeysPaneHeight);
}

bool CPersonReportChildFrame::AttachPane(QDockWidget* pane) {
  if (!pane || pane != m_formPane) return CFoodlistDocumentReportFrame::AttachPane(pane);
  if (m_form) return true;
  auto* view = dynamic_cast<CPersonReportView*>(CFoodlistDocumentReportFrame::GetReportView());
  if (!view) return false;
  m_personView = view;
  m_form = new CPersonReportFormView(pane);
  m_form->setFixedHeight(PersonWindowController::kFormPaneHeight);
  pane->setWidget(m_form);
  ApplyPaneOptions(*pane, GetNormalPaneOptions(pane));
  m_form->SetReportView(view);
  view->SetFormView(m_form);
  return true;
}

int CPersonReportChildFrame::GetNormalPaneOptions(QDockWidget* pane) {
  if (pane && pane == m_formPane) return kFixedPaneOptions;
  return CFoodlistDocumentReportFrame::GetNormalPaneOptions(pane);
}

void CPersonReportChildFrame::RegisterRowCommands() {
  for (const int id : {kCommandAddItem, kCommandModifyItem, kCommandInsertItem, kCommandDeleteItem, kCommandPreviewItem,
                       kCommandOpenItem, kCommandAddDay})
    Commands().On(
        id, [this, id] { RunRowCommand(id); },
        [this](int command, platform::CommandState& state) {
          CPersonReportView* view = m_personView;
          if (!view || !view->GetViewDocument()) {
            state.enabled = false;
            return;
          }
          if (const std::optional<bool> enabled =
                  PersonWindowController::GetCommandState(command, view->GetTab(), view->GetCommandFacts()))
            state.enabled = *enabled;
        });
  // Display Columns, which the recipe and person windows run alike.
  Commands().On(
      kCommandDisplayColumns,
      [] { ShowDisplayColumns(); },
      [this](int command, platform::CommandState& state) {
        CPersonReportView* view = m_personView;
        if (!view) return;
        if (const std::optional<bool> enabled =
                PersonWindowController::GetCommandState(command, view->GetTab(), view->GetCommandFacts()))
          state.enabled = *enabled;
      });
}

void CPersonReportChildFrame::RunRowCommand(int id) {
  CPersonReportView* view = m_personView;
  CReportControl* grid = view && view->GetViewDocument() ? view->GetReportControl() : nullptr;
  if (!grid) return;
  CPersonReportHandler& handler = view->GetHandler();
  reportframework::ReportModel& model = grid->GetModel();
  const QString search = view->GetSearchText();
  const bool diet = view->GetTab() == PersonTab::Diet;
  switch (id) {
    case kCommandAddItem:
      view->AddRow(search);
      if (view->GetTab() != PersonTab::Clinical) ResetSearchField();
      break;
    case kCommandModifyItem:
      view->ModifyRow();
      break;
    case kCommandInsertItem:
      if (!diet) break;
      handler.InsertFood(model, search);
      ResetSearchField();
      break;
    case kCommandDeleteItem:
      view->DeleteRows();
      break;
    case kCommandPreviewItem:
      if (diet) handler.PreviewSelected(model);
      break;
    case kCommandOpenItem:
      if (diet) handler.OpenSelected(model);
      break;
    case kCommandAddDay:
      view->AddDay();
      break;
    default:
      break;
  }
}

void CPersonReportChildFrame::ResetSearchField() {
  if (m_form) m_form->ResetSearchField();
}

}  // namespace reportdocuments
