#pragma once
// "Foodlist Entry Columns": the user's choice of the primary columns of foodlist grids (which
// are shown, in which order) and the order of the nutrient columns. The dialog edits copies;
// OK applies the check marks and hands the choice back, Cancel leaves everything as it was.
// "Edit..." asks the installed nutrient-keys editor for another list of nutrient columns; with
// none installed the button is disabled.
#include <functional>

#include "settings/DisplayColsInfo.h"
#include "windowbase/TARQDialog.h"

class CDisplayColsCheckListBox;
class CDisplayNutrientColsListBox;
class CPreferences;
class QPushButton;

class CFoodlistEntryColumnsDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 495;
  static constexpr int kPrimaryListId = 1116;
  static constexpr int kNutrientListId = 1120;
  static constexpr int kEditButtonId = 1510;
  // Edits a list of nutrient keys over the parent; true after OK with the list changed.
  using NutrientKeysEditor = std::function<bool(CDisplayColsOrderList& keys, QWidget* parent)>;
  static void SetNutrientKeysEditor(NutrientKeysEditor editor);
  // True while an editor is installed (Edit... is disabled without one).
  static bool HasNutrientKeysEditor();

  CFoodlistEntryColumnsDialog(const CPrimaryDisplayColsInfo& choice, const CDisplayColsOrderList& nutrientKeys,
                              QWidget* parent = nullptr);
  ~CFoodlistEntryColumnsDialog() override;

  const CPrimaryDisplayColsInfo& GetChoice() const { return m_choice; }
  const CDisplayColsOrderList& GetNutrientKeys() const { return m_keys; }
  CDisplayColsCheckListBox* GetPrimaryList() const { return m_primary; }
  CDisplayNutrientColsListBox* GetNutrientList() const { return m_nutrients; }
  QPushButton* GetEditButton() const { return m_edit; }

  void accept() override;

 private:
  void OnEdit();

  CPrimaryDisplayColsInfo m_choice;
  CDisplayColsOrderList m_keys;
  CDisplayColsCheckListBox* m_primary;
  CDisplayNutrientColsListBox* m_nutrients;
  QPushButton* m_edit;
};

namespace reportframework {
// Opens the dialog on the preferences' primary choice and nutrient columns; OK writes both
// back and answers true.
bool ChooseFoodlistEntryColumns(CPreferences& preferences, QWidget* parent = nullptr);
}  // namespace reportframework
