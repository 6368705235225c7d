/*
 * Lists the yield keys that AvailableYieldKeys gives for the food and makes the first current;
 * without a food the list stays empty.
 */
#include "dialogs/maintenance/SelectYieldsDialog.h"

#include "app/ReferenceNames.h"
#include "shell/ModifyListBoxes.h"

CSelectYieldsDialog::CSelectYieldsDialog(QWidget* parent) : CSelectListItemDialog(new CModifyYieldsListBox, parent) {
  setWindowTitle(QStringLiteral("Add Available Yields"));
}

void CSelectYieldsDialog::OnInitDialog() {
  CSelectListItemDialog::OnInitDialog();
  List()->clear();
  if (m_food)
    for (const int key : AvailableYieldKeys(*m_food)) List()->AddItemData(key);
  if (List()->count() > 0) List()->setCurrentRow(0);
}
