/*
 * Turns the view's commands and its grid's events into calls on the foodlist handler. The
 * constructor binds each command id to an action and an enabled check, and both look up the
 * handler and grid anew whenever they run, so a view without them does nothing. Searches hand over
 * the view's text, and drops hand over the key of the target row. Cut, copy, paste and select all
 * branch on the keyboard focus, once for the enabled state and again when run.
 */
#include "report/framework/FoodlistDocumentReportView.h"

#include <QApplication>
#include <QMimeData>

#include "report/framework/FoodlistDocumentReportControl.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportModel.h"
#include "settings/InitSearchCriteria.h"
#include "util/SearchCriteria.h"
#include "windowbase/TextEditCommands.h"
#include "windowbase/WaitCursor.h"
#include "xml/FoodlistDocumentReportCutCopyPasteHandler.h"

namespace {

// Both flags are shared by all views of the process. Search sets them around QuickAddItem, so
// whatever that call reaches can ask which search is running.
bool g_moreSearch = false;
bool g_nutrientSearch = false;

// Sets a search flag for the length of one search.
class FlagScope {
 public:
  explicit FlagScope(bool* flag) : m_flag(flag) {
    if (m_flag) *m_flag = true;
  }
  // Clears the flag on every way out, an exception included. It writes false, not the earlier
  // value, so scopes on one flag must not be nested.
  ~FlagScope() {
    if (m_flag) *m_flag = false;
  }
  // A copy's destructor would clear the flag while the first scope still runs.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool* m_flag;
};

}  // namespace

CFoodlistDocumentReportView::CFoodlistDocumentReportView(int leadingColumns, QWidget* parent)
    : CDocumentReportControlView(leadingColumns, parent) {
  // Registering here is possible although the derived part does not exist yet: the lambdas make
  // their virtual calls only when a command is queried or run, and then reach the derived handler.
  RegisterCommands();
}

CFoodlistDocumentReportView::~CFoodlistDocumentReportView() = default;

bool CFoodlistDocumentReportView::IsMoreSearchOn() { return g_moreSearch; }
bool CFoodlistDocumentReportView::IsNutrientSearchOn() { return g_nutrientSearch; }

// Null both without a control and with a control of another kind, so callers test the result.
CFoodlistDocumentReportControl* CFoodlistDocumentReportView::GetFoodlistControl() const {
  return dynamic_cast<CFoodlistDocumentReportControl*>(GetReportControl());
}

void CFoodlistDocumentReportView::RefreshItems() {
  if (CFoodlistDocumentReportHandler* handler = GetFoodlistDocumentReportHandler()) handler->Refresh(1);
}

// Zero lets the drag start.
int CFoodlistDocumentReportView::OnGridDragRequest(const CLongVector&) { return 0; }

// Here only -1 refuses, so zero lets the drag run.
int CFoodlistDocumentReportView::OnGridBeginDrag(const QMimeData&, Qt::DropActions) { return 0; }

void CFoodlistDocumentReportView::OnGridEndDrag(Qt::DropAction) {}

void CFoodlistDocumentReportView::OnGridDragOver(const reportframework::ReportRecord*, bool, Qt::DropAction,
                                                 const QPoint&) {}

int CFoodlistDocumentReportView::OnGridDrop(const QByteArray& text, const reportframework::ReportRecord* target,
                                            bool above, Qt::DropAction) {
  CFoodlistDocumentReportHandler* handler = GetFoodlistDocumentReportHandler();
  CFoodlistDocumentReportControl* grid = GetFoodlistControl();
  if (!handler || !grid || !target) return 0;
  // The row is passed on by key, not by record, because the update step that follows an insertion
  // refills the grid.
  const int targetKey = handler->GetTreeViewHandler().GetRowKey(*target);
  return handler->DropOnRow(grid->GetModel(), targetKey, above, text, grid->GetClipboardHandler());
}

void CFoodlistDocumentReportView::OnGridRowDoubleClicked(const reportframework::ReportRecord&) {
  CFoodlistDocumentReportHandler* handler = GetFoodlistDocumentReportHandler();
  CReportControl* grid = GetReportControl();
  // The record passed in is not used: the edit falls on whatever the handler finds selected.
  if (handler && grid) handler->ModifySelected(grid->GetModel());
}

void CFoodlistDocumentReportView::RegisterCommands() {
  platform::CommandTarget& commands = Commands();
  const auto hasHandler = [this](int, platform::CommandState& state) {
    state.enabled = GetFoodlistDocumentReportHandler() != nullptr && GetReportControl() != nullptr;
  };
  // The id is captured by value, since the loop variable is gone by the time a command runs.
  for (int id : {CommandMoreSearch, CommandNameOnly, CommandNutrientSearch, CommandUserCode, CommandRecipeOnly,
                 CommandNameCode, CommandUsdaCode})
    commands.On(
        id, [this, id] { Search(id); }, hasHandler);
  commands.On(
      CommandScaleRecipe,
      [this] {
        if (CFoodlistDocumentReportHandler* handler = GetFoodlistDocumentReportHandler()) handler->AppendRecipeItems();
      },
      [this](int, platform::CommandState& state) {
        CFoodlistDocumentReportHandler* handler = GetFoodlistDocumentReportHandler();
        // The order of the tests guards each pointer before it is used; with no document object
        // the command is off and CanAppendRecipe is not asked.
        state.enabled = handler && handler->GetReportDocumentHandler() &&
                        handler->GetReportDocumentHandler()->GetDocumentObject() && handler->CanAppendRecipe();
      });
  commands.On(
      CommandClearSort, [this] { ClearSortOrder(); }, hasHandler);
  for (int id : {CommandCut, CommandCopy, CommandPaste, CommandSelectAll})
    commands.On(
        id, [this, id] { EditCommand(id); },
        [this](int command, platform::CommandState& state) { state.enabled = IsEditCommandEnabled(command); });
}

void CFoodlistDocumentReportView::Search(int command) {
  CFoodlistDocumentReportHandler* handler = GetFoodlistDocumentReportHandler();
  CReportControl* grid = GetReportControl();
  if (!handler || !grid) return;
  windowbase::WaitCursor wait;
  const QString text = GetSearchText();
  // Searches with a fixed kind and item mask, where QuickAddItem derives the kind from the text.
  // Capturing by reference is sound because the lambda is called only before Search returns.
  auto byCriteria = [&](int kind, int mask) {
    SearchCriteria criteria;
    InitSearchCriteria(criteria, kind, mask);
    handler->AddItemByCriteria(grid->GetModel(), text, criteria);
  };
  switch (command) {
    case CommandMoreSearch: {
      // The braces of the case end the flag's life right after the search, and C++ needs them, as
      // later case labels may not jump past an initialized variable.
      FlagScope more(&g_moreSearch);
      handler->QuickAddItem(grid->GetModel(), text);
      break;
    }
    case CommandNutrientSearch: {
      FlagScope nutrients(&g_nutrientSearch);
      handler->QuickAddItem(grid->GetModel(), text);
      break;
    }
    case CommandNameCode:
      // The same call as for the more and nutrient searches, but with neither flag raised by this
      // command.
      handler->QuickAddItem(grid->GetModel(), text);
      break;
    case CommandNameOnly:
      byCriteria(1, CFoodlistDocumentReportHandler::kRecipesAndIngredients);
      break;
    case CommandUserCode:
      byCriteria(4, CFoodlistDocumentReportHandler::kRecipesAndIngredients);
      break;
    case CommandRecipeOnly:
      // The one search here whose mask leaves out ingredients.
      byCriteria(0, SearchMaskRecipe);
      break;
    case CommandUsdaCode:
      byCriteria(3, CFoodlistDocumentReportHandler::kRecipesAndIngredients);
      break;
    default:
      break;
  }
}

void CFoodlistDocumentReportView::ClearSortOrder() {
  CFoodlistDocumentReportHandler* handler = GetFoodlistDocumentReportHandler();
  CReportControl* grid = GetReportControl();
  if (!handler || !grid) return;
  CExpandedRowsKeeper& keeper = handler->GetTreeViewHandler().GetExpandedRowsKeeper();
  // Expanded rows are saved before the order changes and restored by the same token only after
  // UpdateViews, so the restore works on the rows as the update left them.
  const int token = keeper.SaveExpandedReportRows(grid->GetModel());
  grid->GetModel().ClearSortOrder();
  // The control keeps a sort index besides the model's order, so both are reset; -1 names no
  // column.
  grid->SetSortItemIndex(-1);
  handler->UpdateViews(kClearSortHint);
  keeper.RestoreExpandedReportRows(grid->GetModel(), token);
}

namespace {

// Any id other than cut, copy and paste becomes SelectAll, so callers must pass only the four edit
// commands.
windowbase::TextEdit TextEditOf(int command) {
  using View = CFoodlistDocumentReportView;
  switch (command) {
    case View::CommandCut:
      return windowbase::TextEdit::Cut;
    case View::CommandCopy:
      return windowbase::TextEdit::Copy;
    case View::CommandPaste:
      return windowbase::TextEdit::Paste;
    default:
      return windowbase::TextEdit::SelectAll;
  }
}

}  // namespace

bool CFoodlistDocumentReportView::IsEditCommandEnabled(int command) {
  CFoodlistDocumentReportControl* grid = GetFoodlistControl();
  QWidget* focus = QApplication::focusWidget();
  // The grid is tested first: with no grid and no focus both pointers are null and would compare
  // equal.
  if (grid && focus == grid) {
    switch (command) {
      case CommandCut:
        return grid->CanCut();
      case CommandCopy:
        return grid->CanCopy();
      case CommandPaste:
        return grid->CanPaste();
      case CommandSelectAll: {
        const auto rows = grid->GetModel().GetVisibleRows();
        // On while fewer rows are selected than visible: 3 of 5 gives true, 5 of 5 false, and an
        // empty grid false (0 < 0).
        return grid->GetModel().GetSelectedRecords().size() < rows.size();
      }
      default:
        return false;
    }
  }
  return windowbase::CanEditText(windowbase::FocusedTextControl(), TextEditOf(command));
}

void CFoodlistDocumentReportView::EditCommand(int command) {
  // Asked again because focus or selection may have changed since the command's state was last
  // queried.
  if (!IsEditCommandEnabled(command)) return;
  CFoodlistDocumentReportControl* grid = GetFoodlistControl();
  if (grid && QApplication::focusWidget() == grid) {
    switch (command) {
      case CommandCut:
        grid->Cut();
        break;
      case CommandCopy:
        grid->Copy();
        break;
      case CommandPaste:
        grid->Paste();
        break;
      case CommandSelectAll: {
        auto& model = grid->GetModel();
        // The records are marked one by one and the model is notified once, after the loop.
        for (const auto& row : model.GetVisibleRows()) row.record->SetSelected(true);
        model.NotifyStateChanged();
        break;
      }
      default:
        break;
    }
    // Without this return the command would go on to the text control as well.
    return;
  }
  windowbase::EditText(windowbase::FocusedTextControl(), TextEditOf(command));
}
