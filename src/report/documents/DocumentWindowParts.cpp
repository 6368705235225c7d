/*
 * Helpers that a document window calls to build its form and to answer its keys and commands. Keys
 * pass from shortcuts on the form to callbacks given by the caller, and RunDocumentWindowCommand
 * offers a command number to the view's command target and then to the frame's. The pane helper
 * compares the preferences with the panes the frame has now and carries out the step
 * RecipeWindowController picks. Nothing is kept here between calls; the state lives in the form,
 * the frame and the preferences.
 */
#include "report/documents/DocumentWindowParts.h"

#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "report/documents/RecipeWindowController.h"
#include "report/framework/FoodlistDocumentReportFrame.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "report/framework/IReportHandler.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/WindowState.h"

namespace reportdocuments {

QPushButton* MakeFormButton(const QString& text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  // The object name is the id in decimal, so id 120 can be looked up as the child named "120".
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeFormText(int id, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::number(id));
  label->setTextFormat(Qt::PlainText);
  return label;
}

void AddDocumentFormKeys(QWidget& form, const std::function<void(int command)>& runCommand,
                         const std::function<void(int command)>& runSearch, const std::function<void()>& enter) {
  // Each shortcut is a child of the form and is deleted with it. The context lets it fire while
  // the form or a widget inside it has the focus, so the same key stays free elsewhere in the
  // window.
  const auto add = [&form](const QKeySequence& key, std::function<void()> action) {
    auto* shortcut = new QShortcut(key, &form);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &form, std::move(action));
  };
  const struct {
    QKeySequence key;
    int command;
  } commands[] = {
      {QKeySequence(Qt::Key_Insert), CFoodlistDocumentReportHandler::CommandInsertItem},
      {QKeySequence(Qt::Key_F2), CFoodlistDocumentReportHandler::CommandPreviewItem},
      {QKeySequence(Qt::Key_F9), CFoodlistDocumentReportView::CommandScaleRecipe},
      {QKeySequence(Qt::Key_F12), CFoodlistDocumentReportHandler::CommandOpenItem},
  };
  // The callback and the command number are captured by value, because the table and the reference
  // parameters are gone by the time a key is pressed.
  for (const auto& entry : commands) add(entry.key, [runCommand, command = entry.command] { runCommand(command); });
  const struct {
    Qt::Key key;
    int command;
  } searches[] = {
      {Qt::Key_F3, CFoodlistDocumentReportView::CommandMoreSearch},
      {Qt::Key_F4, CFoodlistDocumentReportView::CommandNameOnly},
      {Qt::Key_F5, CFoodlistDocumentReportView::CommandNutrientSearch},
      {Qt::Key_F6, CFoodlistDocumentReportView::CommandUserCode},
      {Qt::Key_F7, CFoodlistDocumentReportView::CommandRecipeOnly},
      {Qt::Key_F8, CFoodlistDocumentReportView::CommandNameCode},
      {Qt::Key_F11, CFoodlistDocumentReportView::CommandUsdaCode},
  };
  for (const auto& entry : searches)
    add(QKeySequence(entry.key), [runSearch, command = entry.command] { runSearch(command); });
  // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are bound.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) add(QKeySequence(key), enter);
}

void ApplyDocumentPanePreferences(CFoodlistDocumentReportFrame& frame, int notesHeight, int keysHeight) {
  const CPreferences& prefs = util::Preferences();
  // The second argument says whether the pane exists. The Show case uses the pane pointer
  // unchecked, so that step must be answered only for an existing pane.
  switch (RecipeWindowController::GetNotesPaneStep(prefs.GetShowNotes(), frame.GetNotesPane() != nullptr)) {
    case PaneStep::Close:
      frame.CloseNotesPane();
      break;
    case PaneStep::Show:
      frame.GetNotesPane()->show();
      break;
    case PaneStep::Create:
      frame.CreateNotesPane(notesHeight);
      break;
    case PaneStep::None:
      break;
  }
  switch (
      RecipeWindowController::GetFKeysPaneStep(prefs.GetShowFunctionKeysLegend(), frame.GetFKeysPane() != nullptr)) {
    case PaneStep::Close:
      frame.CloseFKeysPane();
      break;
    case PaneStep::Show:
      frame.GetFKeysPane()->show();
      break;
    case PaneStep::Create:
      frame.CreateFKeysPane(keysHeight);
      break;
    case PaneStep::None:
      break;
  }
}

bool RunDocumentWindowCommand(CReportControlView& view, CReportChildFrame* frame, int id) {
  // The order matters: the view gets the first chance, and a null frame is skipped.
  for (platform::CommandTarget* target : {&view.Commands(), frame ? &frame->Commands() : nullptr}) {
    if (!target) continue;
    platform::CommandState state;
    // A target that knows the command but has it disabled ends the search, so a command disabled
    // in the view does not fall through to the frame. A target that does not answer the update is
    // still offered the command.
    if (target->OnUpdateCommand(id, state) && !state.enabled) return false;
    if (target->OnCommand(id)) return true;
  }
  return false;
}

void ShowDisplayColumns() {
  // The grids are rebuilt only when the dialog returns 1; any other result leaves the open
  // documents alone.
  if (windowbase::WindowState().ShowReportPreferences(1) == 1)
    windowbase::WindowState().UpdateAllItemDocuments(IReportHandler::kRebuildColumns);
}

}  // namespace reportdocuments
