#pragma once
// CISSelectDialog (432 "Select Ingredient Statement"): stored statements to choose one from,
// and to edit or remove stored ones.
#include "util/LongVector.h"
#include "windowbase/TARQDialog.h"

class CStatementListCtrl;
class QPushButton;

class CISSelectDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 432, kList = 1156, kEdit = 1197, kRemove = 1196;

  // keys null: every stored statement; preselect: the key whose row is selected at first.
  CISSelectDialog(const CLongVector* keys, int preselect, bool french, bool spanish, QWidget* parent = nullptr);

  int GetChosenKey() const { return m_chosenKey; }
  CStatementListCtrl* List() const { return m_list; }
  void FillList();
  void OnEdit();
  void OnRemove();

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  bool m_hasKeys;
  CLongVector m_keys;
  int m_chosenKey;
  bool m_french, m_spanish;
  CStatementListCtrl* m_list;
};
