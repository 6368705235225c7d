#pragma once
// CModifyDatabaseNamesPage: the Products page (1611) and the Suppliers page (1568) of the
// Modify Database sheet. The list shows "<NONE>" first, then every product or supplier, the
// users' own in blue; users add names, rename their own and remove their own. Each change is
// stored at once through the application's CReferenceNames and the list is reloaded.
#include "app/ReferenceNames.h"
#include "dialogs/maintenance/ModifyDatabasePage.h"

class CTARQColorListBox;

class CModifyDatabaseNamesPage : public CModifyDatabasePage {
  Q_OBJECT
 public:
  static constexpr int kProductsPageId = 1611, kSuppliersPageId = 1568;

  explicit CModifyDatabaseNamesPage(CReferenceNames::Kind kind);

  void FillList() override;
  void UpdateButtons() override;
  void OnNew() override;
  void OnEdit() override;
  void OnRemove() override;

  // Lists the names of the process-wide list.
  void ListNames();
  const CReferenceNames& Names() const { return m_names; }

 private:
  // The key of the one selected row; -1 unless exactly one row is selected.
  int SelectedKey() const;
  bool IsEditable(int key) const;
  // Runs the name dialog; true with the name on OK.
  bool AskName(const QString& current, bool edit, QString& name);

  CReferenceNames m_names;
  CTARQColorListBox* m_listBox;
};
