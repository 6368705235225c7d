#pragma once
// "Nutrient Selection": the user builds an ordered selection of nutrients, the ones not chosen
// on the left, the chosen ones on the right (under their category headings when "Show
// Categories" is ticked), adds, removes, clears and reorders them with the buttons or by
// dragging. The rules are CNutrientSelectionEditor's; the dialog edits its own copy, which the
// caller reads after OK with the Show Categories choice. "Sort Ascending" orders the available
// nutrients by name and is kept in the preferences at once, also when the dialog is cancelled.
#include "reference/NutrientSelectionEditor.h"
#include "shell/INutrientSelectionDialog.h"
#include "windowbase/TARQDialog.h"

class QCheckBox;
class QPushButton;
class CAvailableNutrientsListBox;
class CDisplayColsOrderList;
class CNutrientReorderableListBox;

class CNutrientSelectionDialog : public CTARQDialog, public INutrientSelectionDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 261;

  CNutrientSelectionDialog(const CNutrientSelection& selection, int showCategories, bool reorderAllowed,
                           QWidget* parent = nullptr);

  const CNutrientSelection& GetSelection() const { return m_editor.GetSelection(); }
  int GetShowCategories() const { return m_editor.GetShowCategories() ? 1 : 0; }

  // The buttons and keys.
  void AddSelected() override;
  void RemoveSelected() override;
  void OnClear();
  void OnMoveUp();
  void OnMoveDown();
  void OnShowCategories(bool show);
  void OnSortAscending(bool ascending);
  void OnRowDropped(int draggedRow, int to);

  CAvailableNutrientsListBox* GetAvailableList() const { return m_available; }
  CNutrientReorderableListBox* GetSelectedList() const { return m_selected; }
  QPushButton* GetButton(int id) const;

 protected:
  void OnInitDialog() override;

 private:
  void FillAvailable();
  void FillSelected(int currentRow);
  void UpdateButtons();

  CNutrientSelectionEditor m_editor;
  CAvailableNutrientsListBox* m_available;
  CNutrientReorderableListBox* m_selected;
  QCheckBox* m_showCategories;
  QCheckBox* m_sortAscending;
  QPushButton* m_add;
  QPushButton* m_remove;
  QPushButton* m_clear;
  QPushButton* m_up;
  QPushButton* m_down;
};

namespace maintenance {
// The foodlist columns' "Edit...": the nutrient columns as a plain list in the nutrient
// selection dialog; true after OK, the keys then in the chosen order.
bool EditNutrientColumns(CDisplayColsOrderList& keys, QWidget* parent);
}  // namespace maintenance
