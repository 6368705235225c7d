/*
 * Lists the user's own nutrients and lets them be added, edited and removed within the limit given
 * to the constructor. The control holds nutrient keys, while the names come from the process-wide
 * nutrient list. Each change goes through the maintenance functions and then Refresh, which fills
 * the control again and sets the buttons by the new row count.
 */
#include "dialogs/maintenance/ModifyDatabaseNutrientsPage.h"

#include <QPushButton>
#include <algorithm>

#include "app/MaintenancePageServices.h"
#include "app/NutrientMaintenance.h"
#include "dialogs/maintenance/ModifyNutrientDialog.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "shell/ModifyListBoxes.h"
#include "windowbase/WaitCursor.h"

CModifyDatabaseNutrientsPage::CModifyDatabaseNutrientsPage(int limit)
    : CModifyDatabasePage(kPageId,
                          QStringLiteral("Custom nutrients can be added to the database on this page to extend the "
                                         "set of nutrients tracked by the application."),
                          new CModifyNutrientsListBox),
      m_limit(limit),
      m_listBox(static_cast<CTARQColorListBox*>(List())) {}

void CModifyDatabaseNutrientsPage::FillList() {
  ListUserNutrients();
  UpdateButtons();
  SetInitialized(true);
}

void CModifyDatabaseNutrientsPage::ListUserNutrients() {
  m_listBox->clear();
  QVector<int> keys = maintenance::UserNutrientKeys(m_limit);
  // The keys are sorted by the names they stand for, in the order of the user's locale; keys with
  // equal names keep the order in which they were delivered.
  std::stable_sort(keys.begin(), keys.end(), [](int a, int b) {
    return QString::localeAwareCompare(GetNutrientInfo(a).GetName(), GetNutrientInfo(b).GetName()) < 0;
  });
  for (const int key : keys) m_listBox->AddItemData(key);
}

// The base class sets Edit and Remove by the selection; New depends on the row count instead, so
// this has to run after the list is filled.
void CModifyDatabaseNutrientsPage::UpdateButtons() {
  CModifyDatabasePage::UpdateButtons();
  NewButton()->setEnabled(maintenance::CanAddNutrient(m_listBox->count(), m_limit));
}

QVector<int> CModifyDatabaseNutrientsPage::SelectedKeys() const {
  QVector<int> keys;
  for (int row = 0; row < m_listBox->count(); ++row)
    if (m_listBox->item(row)->isSelected()) keys << m_listBox->GetItemData(row);
  return keys;
}

void CModifyDatabaseNutrientsPage::Refresh() {
  ListUserNutrients();
  UpdateButtons();
}

void CModifyDatabaseNutrientsPage::OnNew() {
  if (!maintenance::CanAddNutrient(m_listBox->count(), m_limit)) return;
  CModifyNutrientDialog dialog(nullptr, this);
  if (dialog.exec() != QDialog::Accepted) return;
  CNutrientInfo nutrient;
  // -1 marks the nutrient as new, where OnEdit passes on a record with its stored key.
  nutrient.SetNutrientKey(-1);
  dialog.CopyTo(nutrient);
  // Created after the dialog has closed, so that the wait covers the save and the refresh but not
  // the user's typing.
  windowbase::WaitCursor wait;
  // Listed again either way: a refused save reloaded the list.
  maintenance::SaveUserNutrient(nutrient);
  Refresh();
}

void CModifyDatabaseNutrientsPage::OnEdit() {
  const QVector<int> keys = SelectedKeys();
  if (keys.isEmpty()) return;
  // Editing starts from a copy of the stored nutrient, so whatever CopyTo does not set keeps its
  // value. With several rows selected, the topmost one is taken.
  CNutrientInfo nutrient = GetNutrientInfo(keys.front());
  CModifyNutrientDialog dialog(&nutrient, this);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.CopyTo(nutrient);
  windowbase::WaitCursor wait;
  // Listed again either way: a refused save reloaded the list.
  maintenance::SaveUserNutrient(nutrient);
  Refresh();
}

void CModifyDatabaseNutrientsPage::OnRemove() {
  const QVector<int> keys = SelectedKeys();
  if (keys.isEmpty()) return;
  // No is the default answer, and any answer other than Yes leaves the nutrients alone.
  if (platform::AskYesNo(QStringLiteral("Are you sure you want to delete this nutrient?"),
                         platform::PromptAnswer::No) != platform::PromptAnswer::Yes)
    return;
  windowbase::WaitCursor wait;
  maintenance::RemoveUserNutrients(keys);
  Refresh();
}
