#pragma once
// CModifyDatabaseAllergensDialog: "New Allergen" / "Edit Allergen" (517): the name of an allergen
// folder or allergen and its French and Spanish descriptions (the English one is the name),
// each changed through the Edit Description dialog.
#include "dialogs/maintenance/ModifyTreeEntryDialog.h"

class QTreeWidget;

class CModifyDatabaseAllergensDialog : public CModifyTreeEntryDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 517, kNameId = 2127, kFolderId = 2132, kAllergenId = 2128;
  static constexpr int kListId = 1156, kEditId = 1345;

  // `group` null: a new allergen.
  CModifyDatabaseAllergensDialog(bool hasSelection, const CBaseFoodGroupInfo* group, QWidget* parent = nullptr);

  QTreeWidget* DescriptionList() const { return m_list; }
  QPushButton* EditButton() const { return m_edit; }
  // Edits the description of the selected row.
  void OnEditDescription();

 private:
  void ShowDescriptions();

  QTreeWidget* m_list;
  QPushButton* m_edit;
};
