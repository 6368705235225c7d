#pragma once
// CModifyDatabasePage: the base of the list pages of the Modify Database sheet: a
// multiple-selection list (control 1246) beside a description, and New (1514), Edit (1197) and
// Remove (1196) below it. Every change is stored at once, so the page is always valid. Edit is
// enabled for exactly one selected row and Remove for any; subclasses refine that.
#include <QString>

#include "windowbase/TARQPropertyPage.h"

class QLabel;
class QLayout;
class QListWidget;
class QPushButton;

class CModifyDatabasePage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  static constexpr int kListId = 1246, kNewId = 1514, kEditId = 1197, kRemoveId = 1196;

  CModifyDatabasePage(int templateId, const QString& description, QListWidget* list);

  bool ValidateData(PageValidationInfo&) override { return true; }
  void OnInitDialog() override;

  virtual void UpdateButtons();
  virtual void FillList() {}
  virtual void OnNew() {}
  virtual void OnEdit() {}
  virtual void OnRemove() {}
  // The number of selected rows.
  virtual int GetSelectedCount() const;

  QListWidget* List() const { return m_list; }
  // The framed panel left of a maintenance page's list or tree, its description at the bottom.
  static QWidget* MakeDescriptionPanel(const QString& description);
  // The row of a maintenance page's "New", "Edit" and "Remove" buttons under the given ids.
  static QLayout* MakeButtonRow(QPushButton*& newButton, int newId, QPushButton*& editButton, int editId,
                                QPushButton*& removeButton, int removeId);
  QPushButton* NewButton() const { return m_new; }
  QPushButton* EditButton() const { return m_edit; }
  QPushButton* RemoveButton() const { return m_remove; }

 private:
  QListWidget* m_list;
  QPushButton* m_new;
  QPushButton* m_edit;
  QPushButton* m_remove;
};
