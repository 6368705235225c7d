#pragma once
// "Save Person": a first and a last name (one of them may be empty), refused when a person of
// the same names exists.
#include "dialogs/editing/ItemNameChecks.h"
#include "windowbase/TARQDialog.h"

class QLineEdit;

class CPersonSaveAsDialog : public CTARQDialog {
  Q_OBJECT
 public:
  CPersonSaveAsDialog(const QString& firstName, const QString& lastName, QWidget* parent = nullptr,
                      editing::PersonNameCheck check = editing::DatabasePersonNameCheck());

  QString GetFirstName() const { return m_first; }
  QString GetLastName() const { return m_last; }
  QLineEdit* FirstNameEdit() const { return m_firstEdit; }
  QLineEdit* LastNameEdit() const { return m_lastEdit; }

  void accept() override;

 private:
  QString m_first, m_last;
  QLineEdit *m_firstEdit, *m_lastEdit;
  editing::PersonNameCheck m_check;
};
