#pragma once
// The ingredient editor: the Ingredient page at once, the others with AddPages, which then
// selects the start page. The sheet serves modally (new ingredient) and inside the ingredient
// document's view, where it shows no buttons of its own and leaves the host's command keys
// (Ctrl+S, Ctrl+W, F2), F1 (the window's help rather than a page's), Enter and Escape to the
// host.
#include "dialogs/editing/BaseFoodPropertySheet.h"

class CIngredientFormPropertySheet : public CBaseFoodPropertySheet {
  Q_OBJECT
 public:
  CIngredientFormPropertySheet(CBaseFoodInterface* ingredient, SheetMode mode, QWidget* parent = nullptr,
                               int firstPage = 0, bool readOnly = false);

  void SetStartPageIndex(int index) { m_startPage = index; }
  int GetStartPageIndex() const { return m_startPage; }
  // Adds the pages after the first and selects the start page.
  void AddPages();
  // Makes the sheet a child of its parent (no buttons, no window of its own).
  void Embed();
  bool IsEmbedded() const { return m_embedded; }
  // The page shown is where the next ingredient sheet opens (the ingredient window's Close).
  void RememberActivePage() override;

  QColor GetSheetColor() const override { return QColor(63, 136, 71); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool m_readOnly;
  bool m_embedded = false;
  int m_startPage = 0;
};
