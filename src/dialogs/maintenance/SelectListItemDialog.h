#pragma once
// CSelectListItemDialog: picks one entry of a reference list (list 1156, OK, Cancel, and a
// "New..." button 1514 that only some variants show). After OK the selected key is the current
// row's key, or -1 when no row was current. The variant makes the list and fills it.
#include "windowbase/TARQDialog.h"

class CTARQColorListBox;
class QPushButton;

class CSelectListItemDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1591, kListId = 1156, kNewId = 1514;

  // The dialog takes the list.
  CSelectListItemDialog(CTARQColorListBox* list, QWidget* parent = nullptr);

  int GetSelectedKey() const { return m_selectedKey; }
  CTARQColorListBox* List() const { return m_list; }
  QPushButton* NewButton() const { return m_newButton; }

 public Q_SLOTS:
  void accept() override;
  // The handler of "New..."; nothing in the base.
  virtual void OnNew() {}

 private:
  CTARQColorListBox* m_list;
  QPushButton* m_newButton;
  int m_selectedKey = -1;
};
