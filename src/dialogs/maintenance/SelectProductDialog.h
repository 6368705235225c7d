#pragma once
// CSelectProductDialog: "Select Product", the product picker of the recipe and ingredient pages.
#include "dialogs/maintenance/SelectReferenceNameDialog.h"

class CSelectProductDialog : public CSelectReferenceNameDialog {
 public:
  explicit CSelectProductDialog(QWidget* parent = nullptr)
      : CSelectReferenceNameDialog(CReferenceNames::Products, parent) {}
};
