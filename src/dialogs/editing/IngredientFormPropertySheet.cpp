#include "dialogs/editing/IngredientFormPropertySheet.h"

#include <QKeyEvent>

#include "dialogs/editing/AllergensGroupsPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/ItemSheets.h"

namespace {

editing::ItemSheetOptions IngredientOptions(SheetMode mode, bool readOnly) {
  editing::ItemSheetOptions options = editing::CurrentSheetOptions(editing::ItemSheetKind::Ingredient, mode);
  options.readOnly = readOnly;
  return options;
}

// The keys of the host's commands: save (Ctrl+S), close (Ctrl+W) and F2.
bool IsHostKey(const QKeyEvent& key) {
  const bool control = key.modifiers().testFlag(Qt::ControlModifier);
  return (control && (key.key() == Qt::Key_S || key.key() == Qt::Key_W)) || key.key() == Qt::Key_F2;
}

}  // namespace

CIngredientFormPropertySheet::CIngredientFormPropertySheet(CBaseFoodInterface* ingredient, SheetMode mode,
                                                           QWidget* parent, int firstPage, bool readOnly)
    : CBaseFoodPropertySheet(ingredient, QStringLiteral("Ingredient Information"), mode, parent, firstPage),
      m_readOnly(readOnly),
      m_startPage(firstPage) {
  // The Ingredient page only; the owner may set the start page before AddPages.
  const editing::ItemSheetOptions options = IngredientOptions(mode, readOnly);
  const auto pages = editing::ItemSheetPages(options);
  if (!pages.empty()) {
    if (CTARQPropertyPage* page =
            editing::CreateItemPage({editing::ItemSheetKind::Ingredient, pages.front(), *this, nullptr}))
      AddPage(page);
  }
}

void CIngredientFormPropertySheet::RememberActivePage() {
  editing::CItemSheetEditor::Instance().SetLastPage(editing::ItemSheetKind::Ingredient, GetActiveIndex());
}

void CIngredientFormPropertySheet::AddPages() {
  editing::AddItemPages(*this, IngredientOptions(GetSheetMode(), m_readOnly), nullptr, 1);
  // A new ingredient counts as holding every allergen ticked on its Allergens page: the wizard
  // finishes only once the user has seen that page, never from the first page with the ticks
  // unseen.
  if (IsWizard()) {
    for (int i = 0; i < GetPageCount(); ++i)
      if (qobject_cast<CAllergensGroupsPage*>(GetPage(i))) SetFinishAfterPage(i);
  }
  if (m_startPage >= 0 && m_startPage < GetPageCount()) {
    if (isVisible())
      SetActivePage(m_startPage);
    else
      SetFirstPage(m_startPage);
  }
}

void CIngredientFormPropertySheet::Embed() {
  m_embedded = true;
  setWindowFlags(Qt::Widget);
  editing::HideSheetButtons(*this);
}

bool CIngredientFormPropertySheet::event(QEvent* event) {
  if (m_embedded && event->type() == QEvent::ShortcutOverride) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A shortcut of the host must not be claimed by the sheet or its pages.
    if (IsHostKey(key)) {
      event->ignore();
      return false;
    }
    // F1 is the window's help, not a page's: it goes on as a plain key, which the main window
    // takes.
    if (key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier) {
      event->accept();
      return true;
    }
  }
  return CBaseFoodPropertySheet::event(event);
}

void CIngredientFormPropertySheet::keyPressEvent(QKeyEvent* event) {
  if (m_embedded) {
    // Inside a view the sheet is no dialog: Escape must not close it, Enter must not "OK" it,
    // and the host's command keys go on to the host.
    const int key = event->key();
    if (IsHostKey(*event) || key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
      event->ignore();
      return;
    }
  }
  CBaseFoodPropertySheet::keyPressEvent(event);
}
