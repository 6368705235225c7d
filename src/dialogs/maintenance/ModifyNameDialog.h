#pragma once
// CModifyNameDialog: "New Product" / "Edit Product" (341) and "New Supplier" / "Edit Supplier"
// (1571): one name (edit 1003). OK is enabled only while the name is not empty; any name that
// is not empty is taken as it is.
#include "app/ReferenceNames.h"
#include "windowbase/TARQDialog.h"

class QLineEdit;
class QPushButton;

class CModifyNameDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kProductDialogId = 341, kSupplierDialogId = 1571, kNameId = 1003;

  CModifyNameDialog(CReferenceNames::Kind kind, bool edit, const QString& name, QWidget* parent = nullptr);

  QString GetName() const;
  bool IsNameValid() const { return !GetName().isEmpty(); }
  QLineEdit* NameEdit() const { return m_name; }
  QPushButton* OkButton() const { return m_ok; }

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  QString m_refusal;
  QLineEdit* m_name;
  QPushButton* m_ok;
};
