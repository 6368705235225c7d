#pragma once
// CSelectSupplierDialog: "Select Supplier", the supplier picker of the recipe and ingredient pages.
#include "dialogs/maintenance/SelectReferenceNameDialog.h"

class CSelectSupplierDialog : public CSelectReferenceNameDialog {
 public:
  explicit CSelectSupplierDialog(QWidget* parent = nullptr)
      : CSelectReferenceNameDialog(CReferenceNames::Suppliers, parent) {}
};
