/*
 * Puts a recipe window together around its report view and runs the item commands on that view's
 * grid. CreatePanes docks the form and the two lower panes; AttachPane builds the form once and
 * links it with the view, and from then on m_recipeView is what the commands work on.
 * GetItemCommandFacts gathers the facts for a command's state from the view's handler and grid
 * model, RecipeWindowController decides on them, and RunItemCommand passes the command to the same
 * handler. Before the form is attached, or once the view or its document has gone, the item
 * commands do nothing.
 */
#include "report/documents/RecipeReportChildFrame.h"

#include <QDockWidget>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "report/documents/DocumentWindowParts.h"
#include "report/documents/RecipeReportFormView.h"
#include "report/documents/RecipeReportView.h"
#include "report/documents/RecipeWindowController.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportModel.h"

namespace reportdocuments {

CRecipeReportChildFrame::CRecipeReportChildFrame(QWidget* parent) : CFoodlistDocumentReportFrame(parent) {
  RegisterItemCommands();
}

CRecipeReportChildFrame::~CRecipeReportChildFrame() = default;

// m_recipeView is a QPointer: it turns null when the view is destroyed, and the base frame's
// answer is used again.
CReportControlView* CRecipeReportChildFrame::GetReportView() const {
  if (m_recipeView) return m_recipeView.data();
  return CFoodlistDocumentReportFrame::GetReportView();
}

CRecipeReportView* CRecipeReportChildFrame::GetRecipeView() const { return m_recipeView.data(); }

void CRecipeReportChildFrame::CreatePanes() {
  m_formPane = AddPane(QString(), Qt::TopDockWidgetArea);
  if (m_formPane) {
    HidePaneCaption(*m_formPane);
    // The form goes in at once, as high as the pane: the view's first update refreshes it.
    AttachPane(m_formPane);
  }
  CreateNotesPane(RecipeWindowController::kNotesPaneHeight);
  CreateFKeysPane(RecipeWindowController::kFKeysPaneHeight);
}

// A second call for the form pane stops at the m_form test and builds nothing. Without a recipe
// view the result is false before anything is stored, so a later call can still attach the form.
bool CRecipeReportChildFrame::AttachPane(QDockWidget* pane) {
  if (pane && pane == GetNotesPane() && !GetNotesView()) HidePaneCaption(*pane);
  if (!pane || pane != m_formPane) return CFoodlistDocumentReportFrame::AttachPane(pane);
  if (m_form) return true;
  // The base method is asked directly, as this class's own answers from m_recipeView, which is set
  // just below.
  auto* view = dynamic_cast<CRecipeReportView*>(CFoodlistDocumentReportFrame::GetReportView());
  if (!view) return false;
  m_recipeView = view;
  m_form = new CRecipeReportFormView(pane);
  m_form->setFixedHeight(kFormPaneHeight);
  pane->setWidget(m_form);
  ApplyPaneOptions(*pane, GetNormalPaneOptions(pane));
  m_form->SetReportView(view);
  view->SetFormView(m_form);
  return true;
}

// The function keys pane is told apart by its object name; a null pane gets the fixed options too.
int CRecipeReportChildFrame::GetNormalPaneOptions(QDockWidget* pane) {
  if (pane && pane->objectName() == QLatin1String(kFKeysTitle))
    return CFoodlistDocumentReportFrame::GetNormalPaneOptions(pane);
  return kFixedPaneOptions;
}

// An early return hands back the facts filled in so far, the rest at their defaults. The print
// preview flag is read ahead of the grid test, so it is reported even without a grid.
ItemCommandFacts CRecipeReportChildFrame::GetItemCommandFacts() const {
  ItemCommandFacts facts;
  CRecipeReportView* view = m_recipeView;
  // A view whose document has gone (its window closing) has no items to offer.
  if (!view || !view->GetViewDocument()) return facts;
  facts.inPrintPreview = view->IsInPrintPreview();
  CRecipeReportHandler& handler = view->GetHandler();
  CReportControl* grid = view->GetReportControl();
  if (!grid) return facts;
  reportframework::ReportModel& model = grid->GetModel();
  facts.rowCount = model.GetRecordCount();
  const CFoodlist* recipe = handler.GetFoodlist();
  facts.itemCount = recipe ? recipe->GetItemCount() : 0;
  facts.selectedRows = handler.GetSelectedCount(model);
  // Item 0 of the selection alone decides the next two facts, however many rows selectedRows
  // counts; a null item makes both false.
  const CFoodlistItem* item = handler.GetSelectedItem(model, 0);
  facts.itemSelected = item != nullptr;
  facts.itemLoaded = item && item->IsLoaded();
  facts.modifyAccepted = handler.CanModify(model);
  facts.previewAvailable = handler.CanPreview(model);
  facts.openAvailable = handler.CanOpen(model);
  return facts;
}

void CRecipeReportChildFrame::RegisterItemCommands() {
  // Both handlers are registered per id. The action captures its id by value, so it still holds
  // the right one after the loop has ended.
  for (const int id : {kCommandAddItem, kCommandModifyItem, kCommandInsertItem, kCommandDeleteItem, kCommandPreviewItem,
                       kCommandOpenItem})
    Commands().On(
        id, [this, id] { RunItemCommand(id); },
        [this](int command, platform::CommandState& state) {
          // Facts are gathered afresh at each state query, so a changed selection needs no notice.
          // Where the controller returns no value, the state stays as it came in.
          if (const std::optional<bool> enabled =
                  RecipeWindowController::GetItemCommandState(command, GetItemCommandFacts()))
            state.enabled = *enabled;
        });
  // Display Columns, which the recipe and person windows run alike.
  Commands().On(kCommandDisplayColumns, [] { ShowDisplayColumns(); });
}

void CRecipeReportChildFrame::RunItemCommand(int id) {
  CRecipeReportView* view = m_recipeView;
  CReportControl* grid = view && view->GetViewDocument() ? view->GetReportControl() : nullptr;
  if (!grid) return;
  CRecipeReportHandler& handler = view->GetHandler();
  reportframework::ReportModel& model = grid->GetModel();
  // Taken before the command runs, because ResetSearchField empties the field afterwards.
  const QString search = view->GetSearchText();
  switch (id) {
    case kCommandAddItem:
      handler.AddItem(model, search);
      ResetSearchField();
      break;
    // Modify, Preview and Open leave the typed search text alone; Add, Insert and Delete reset it.
    case kCommandModifyItem:
      handler.ModifySelected(model);
      break;
    case kCommandInsertItem:
      handler.InsertBeforeSelected(model, search);
      ResetSearchField();
      break;
    case kCommandDeleteItem:
      handler.DeleteSelected(model, true);
      ResetSearchField();
      break;
    case kCommandPreviewItem:
      handler.PreviewSelected(model);
      break;
    case kCommandOpenItem:
      handler.OpenSelected(model);
      break;
    default:
      break;
  }
}

void CRecipeReportChildFrame::ResetSearchField() {
  if (m_form) m_form->ResetSearchField();
}

}  // namespace reportdocuments
