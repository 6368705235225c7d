#pragma once
// CModifyDatabaseNutrientsPage: the Nutrients page (1566) of the Modify Database sheet, shown
// when the application allows user nutrients: the user-created nutrients by name; users add
// nutrients while the list holds fewer than the limit, edit one and remove several. Each change
// is stored at once and the process-wide nutrient list is reloaded.
#include <QVector>

#include "dialogs/maintenance/ModifyDatabasePage.h"

class CTARQColorListBox;

class CModifyDatabaseNutrientsPage : public CModifyDatabasePage {
  Q_OBJECT
 public:
  static constexpr int kPageId = 1566;
  explicit CModifyDatabaseNutrientsPage(int limit);

  int GetLimit() const { return m_limit; }
  void FillList() override;
  void UpdateButtons() override;
  void OnNew() override;
  void OnEdit() override;
  void OnRemove() override;

  // Lists the user nutrients of the process-wide list, sorted by name.
  void ListUserNutrients();
  CTARQColorListBox* ListBox() const { return m_listBox; }

 private:
  QVector<int> SelectedKeys() const;
  void Refresh();

  int m_limit;
  CTARQColorListBox* m_listBox;
};
