/*
 * Shows the entries of one kind of reference name and lets the user add another without leaving
 * the picker. Both the opening and New rebuild the rows through FillList, which also looks up the
 * row to make current.
 */
#include "dialogs/maintenance/SelectReferenceNameDialog.h"

#include <QPushButton>

#include "dialogs/maintenance/ModifyNameDialog.h"
#include "dialogs/maintenance/ReferenceNamesList.h"

CSelectReferenceNameDialog::CSelectReferenceNameDialog(CReferenceNames::Kind kind, QWidget* parent)
    : CSelectListItemDialog(maintenance::MakeReferenceNamesList(kind), parent), m_names(kind) {
  setWindowTitle(m_names.PickerCaption());
  NewButton()->show();
}

int CSelectReferenceNameDialog::FillList(const QString& name) {
  List()->clear();
  const QVector<int> keys = m_names.PickerKeys();
  for (const int key : keys) List()->AddItemData(key);
  // Only a null name skips the lookup; an empty string that is not null is still searched for.
  return name.isNull() ? -1 : m_names.FindRow(keys, name);
}

void CSelectReferenceNameDialog::OnInitDialog() {
  CSelectListItemDialog::OnInitDialog();
  FillList(QString());
  // With 3 rows the second becomes current; with a single row, that row does.
  List()->setCurrentRow(List()->count() > 1 ? 1 : 0);
  List()->setFocus();
}

void CSelectReferenceNameDialog::OnNew() {
  QString name;
  if (m_nameSource) {
    if (!m_nameSource(name)) return;
  } else {
    CModifyNameDialog dialog(m_names.GetKind(), false, QString(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    name = dialog.GetName();
  }
  // A failed reload keeps the list as it was.
  if (!m_names.AddFromPicker(name)) return;
  const int row = FillList(name);
  if (row >= 0) {
    List()->setCurrentRow(row);
    List()->setFocus();
  }
}
