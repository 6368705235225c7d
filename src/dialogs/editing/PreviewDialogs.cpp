/*
 * Shows an item in a read-only tree sheet embedded in a dialog, and installs the function that
 * loads an item by its key and picks the matching preview. Each preview creates a sheet for its
 * item, hands it to SetSheet and then adds the pages. The base dialog keeps the sheet's pointer
 * for its key handling and for F1, so SetSheet has to run before Sheet() is used. The dialogs only
 * refer to the item, which must outlive them.
 */
#include "dialogs/editing/PreviewDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/ItemSelectionServices.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/IngredientFormPropertySheet.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/editing/ItemSheets.h"
#include "dialogs/editing/PersonPropertySheet.h"
#include "dialogs/editing/RecipeItemsPage.h"
#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "util/ObjectKey.h"
#include "windowbase/CommandIds.h"
#include "windowbase/InitialFocus.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/WaitCursor.h"

using namespace editing;

namespace {

// Builds the read-only page of an entry of a sheet's list; null when no page set built it.
CTARQPropertyPage* ReadOnlyPage(ItemSheetKind kind, ItemPageSpec spec, CBaseFoodPropertySheet& sheet) {
  // The spec is a copy, so setting these flags leaves the caller's page list as it was.
  spec.wizard = false;
  spec.readOnly = true;
  return CreateItemPage({kind, spec, sheet});
}

// A page that could not be built is left out of the sheet, and the pages after it move up.
void AddPage(CBaseFoodPropertySheet& sheet, CTARQPropertyPage* page) {
  if (page) sheet.AddPage(page);
}

}  // namespace

CBaseFoodPreviewDialog::CBaseFoodPreviewDialog(QWidget* parent) : QDialog(parent) {
  windowbase::FocusFirstFieldWhenShown(*this);
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(shortcut, &QShortcut::activated, this, &CBaseFoodPreviewDialog::ShowPageHelp);
}

// To be called once per dialog: it installs the dialog's layout, and Qt does not accept a second
// one on the same widget.
void CBaseFoodPreviewDialog::SetSheet(CBaseFoodPropertySheet* sheet) {
  m_sheet = sheet;
  sheet->setParent(this);
  // The sheet is itself a dialog; as a plain widget it sits in the layout instead of opening as a
  // window.
  sheet->setWindowFlags(Qt::Widget);
  HideSheetButtons(*sheet);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheet, 1);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  // The sheet is a dialog of its own inside this one: Escape and Enter would close the sheet and
  // leave this dialog empty. They close this dialog, as its Close button does; should the sheet
  // close all the same, this dialog goes with it.
  sheet->installEventFilter(this);
  // The test skips a finish that arrives when this dialog is already hidden, so the result it
  // closed with is not overwritten.
  connect(sheet, &QDialog::finished, this, [this] {
    if (isVisible()) accept();
  });
}

// Sees the keys that reach the sheet itself, including those its fields ignored and passed up; a
// field that uses Enter keeps it. Returning true stops the event before the sheet's own dialog
// handling.
bool CBaseFoodPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_sheet && event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad arrives with KeypadModifier and so counts as plain; Ctrl+Enter
    // does not and goes on to the sheet.
    const bool plain = key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier;
    if (plain && key.key() == Qt::Key_Escape) {
      reject();
      return true;
    }
    if (plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CBaseFoodPreviewDialog::ShowPageHelp() {
  if (!m_sheet) return;
  if (CTARQPropertyPage* page = m_sheet->GetActivePage()) page->OnDialogCommand(windowbase::kCommandHelp);
}

CPreviewIngredientDialog::CPreviewIngredientDialog(CBaseFoodInterface& ingredient, QWidget* parent)
    : CBaseFoodPreviewDialog(parent) {
  // The wait cursor lasts for the constructor only and is gone before the dialog is run.
  const windowbase::WaitCursor wait;
  setWindowTitle(QStringLiteral("Ingredient Preview: ") + ingredient.GetName(0));
  auto* sheet = new CIngredientFormPropertySheet(&ingredient, SheetMode::Tree, this, 0, true);
  SetSheet(sheet);
  sheet->AddPages();
}

CPreviewRecipeAsIngredientDialog::CPreviewRecipeAsIngredientDialog(CRecipe& recipe, QWidget* parent)
    : CBaseFoodPreviewDialog(parent) {
  const windowbase::WaitCursor wait;
  setWindowTitle(QStringLiteral("Preview Recipe"));
  auto* sheet = new CBaseFoodPropertySheet(&recipe, QStringLiteral("Ingredient Information"), SheetMode::Tree, this);
  SetSheet(sheet);
  // The recipe and its items take the place of the ingredient's own page.
  const std::vector<ItemPageSpec> recipePages = ItemSheetPages({ItemSheetKind::Recipe});
  // Only the first page of the recipe's list is used, so that list must not be empty; the items
  // page is created directly instead.
  AddPage(*sheet, ReadOnlyPage(ItemSheetKind::Recipe, recipePages.front(), *sheet));
  sheet->AddPage(new CRecipeItemsPage(recipe, false));
  // Starts from the current settings, with readOnly set before the page list is asked for, as the
  // list is derived from these options.
  ItemSheetOptions options = CurrentSheetOptions(ItemSheetKind::Ingredient, SheetMode::Tree);
  options.readOnly = true;
  for (const ItemPageSpec& spec : ItemSheetPages(options))
    if (spec.page != ItemPage::IngredientInfo) AddPage(*sheet, ReadOnlyPage(ItemSheetKind::Ingredient, spec, *sheet));
  sheet->SetActivePage(0);
}

CPersonPreviewDialog::CPersonPreviewDialog(CPerson& person, QWidget* parent) : CBaseFoodPreviewDialog(parent) {
  const windowbase::WaitCursor wait;
  setWindowTitle(QStringLiteral("Person Preview"));
  auto* sheet = new CPersonPropertySheet(&person, QStringLiteral("Person Information"), SheetMode::Tree, this);
  SetSheet(sheet);
  // Every page, the audits whatever the audit trail says.
  ItemSheetOptions options{ItemSheetKind::Person, SheetMode::Tree};
  // These options are built from scratch, not by CurrentSheetOptions, so the audit flag has to be
  // set here.
  options.auditTrail = true;
  for (const ItemPageSpec& spec : ItemSheetPages(options))
    AddPage(*sheet, ReadOnlyPage(ItemSheetKind::Person, spec, *sheet));
}

namespace editing {

// The loaded item belongs to the unique_ptr inside the function. exec() blocks until the dialog
// closes, and the temporary dialog is destroyed at the end of its statement, so the item outlives
// the dialog that refers to it.
void InstallPreviews() {
  windowbase::GetItemDialogs().PreviewItem = [](const ObjectKey& key, QWidget* parent) {
    QString errorText;
    std::unique_ptr<CBaseFoodInterface> item = itemselection::LoadItemForPreview(key, errorText);
    if (!item) {
      platform::ShowMessage(errorText, platform::PromptIcon::Error);
      return;
    }
    // The runtime type chooses the dialog; an item that is neither a person nor a recipe gets the
    // ingredient preview.
    if (auto* person = dynamic_cast<CPerson*>(item.get())) {
      CPersonPreviewDialog(*person, parent).exec();
    } else if (auto* recipe = dynamic_cast<CRecipe*>(item.get())) {
      CPreviewRecipeAsIngredientDialog(*recipe, parent).exec();
    } else {
      CPreviewIngredientDialog(*item, parent).exec();
    }
  };
}

}  // namespace editing
