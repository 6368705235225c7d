#pragma once
// CISDuplicate (433 "Duplicate Alternate Name"): stored statements that look like a new one,
// offered instead of it. Ends with 1000 (use the chosen key), 1001 (create new) or Cancel.
#include "util/LongVector.h"
#include "windowbase/TARQDialog.h"

class CStatementListCtrl;

class CISDuplicate : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 433, kUseSelected = 1931, kCreateNew = 1932;
  static constexpr int kResultUseSelected = 1000, kResultCreateNew = 1001;

  CISDuplicate(const CLongVector& keys, bool french, bool spanish, QWidget* parent = nullptr);

  int GetChosenKey() const { return m_chosenKey; }
  CStatementListCtrl* List() const { return m_list; }
  // Use Selected: without a selected row the dialog stays open.
  void OnUseSelected();

 protected:
  void OnInitDialog() override;

 private:
  CLongVector m_keys;
  int m_chosenKey = -1;
  CStatementListCtrl* m_list;
};
