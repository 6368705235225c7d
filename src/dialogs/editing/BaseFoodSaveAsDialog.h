#pragma once
// The Save As of a recipe, ingredient or label: refuses a name that an item of the same
// supplier and product already holds.
#include "dialogs/editing/ItemNameChecks.h"
#include "dialogs/editing/SaveAsDialog.h"

class CBaseFoodSaveAsDialog : public CSaveAsDialog {
  Q_OBJECT
 public:
  CBaseFoodSaveAsDialog(const QString& name, int supplierKey, int productKey, QWidget* parent = nullptr,
                        editing::ItemNameCheck check = editing::DatabaseItemNameCheck());

 protected:
  bool IsNameTaken() override;

 private:
  int m_supplierKey;
  int m_productKey;
  editing::ItemNameCheck m_check;
};
