#pragma once
// "Save As": the new name of an item (at most 60 characters). Save is enabled while the
// trimmed name is not empty; OK is refused while IsNameTaken says so.
#include "windowbase/TARQDialog.h"

class QLineEdit;
class QPushButton;

class CSaveAsDialog : public CTARQDialog {
  Q_OBJECT
 public:
  CSaveAsDialog(const QString& name, QWidget* parent = nullptr);

  QString GetName() const { return m_name; }
  QLineEdit* NameEdit() const { return m_edit; }
  QPushButton* SaveButton() const { return m_save; }

  void accept() override;

 protected:
  // True when OK must be refused; the base never refuses.
  virtual bool IsNameTaken() { return false; }

  QString m_name;
  QLineEdit* m_edit;
  QPushButton* m_save;
};
