#pragma once
// The item editors as the application opens them: the sheet of a person, recipe or ingredient
// at the page asked for, run modally; the edit commands of person and recipe documents, which
// work on a copy of the item and copy it back only on OK; and the page last left in each of the
// three sheets, remembered while the program runs.
#include <functional>
#include <memory>

#include "dialogs/editing/ItemSheetPages.h"

class CBaseFoodDocument;
class CBaseFoodInterface;
class QWidget;

namespace editing {

class CItemSheetEditor {
 public:
  // The program's one editor.
  static CItemSheetEditor& Instance();

  int GetLastPage(ItemSheetKind kind) const { return m_lastPage[static_cast<int>(kind)]; }
  void SetLastPage(ItemSheetKind kind, int index) { m_lastPage[static_cast<int>(kind)] = index; }

  // The kind of sheet that edits the item; false for an item no sheet edits.
  static bool KindOf(const CBaseFoodInterface& item, ItemSheetKind& kind);

  // The form sheet of the item (an ingredient's with all its pages), opening on the page of the
  // tree template id given, or for -1 on the first page of a new item and on the page last left
  // otherwise.
  std::unique_ptr<CBaseFoodPropertySheet> CreateSheet(CBaseFoodInterface& item, ItemSheetKind kind, bool newItem,
                                                      int templateId, CLabelInterface* labelProxy, QWidget* parent);
  // Runs the item's sheet modally and remembers the page it was left on: kChoiceOk,
  // kChoiceFinish (a wizard) or kChoiceCancel.
  int ShowSheet(CBaseFoodInterface& item, bool newItem, int templateId, QWidget* parent);
  // The edit command of a person or recipe document: the sheet on a copy, copied back on OK
  // (the document is then modified and its views updated). True when the item changed.
  bool EditDocumentItem(CBaseFoodDocument& document, int templateId, QWidget* parent);

  // Called with each sheet before it runs (tests drive the sheet from here).
  std::function<void(CBaseFoodPropertySheet&)> BeforeRun;

 private:
  int m_lastPage[3] = {0, 0, 0};
};

}  // namespace editing
