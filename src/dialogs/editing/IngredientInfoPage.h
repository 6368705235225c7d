#pragma once
// The Ingredient page: name, the quantity and weight measure the values describe, codes,
// product and supplier, dates. Its checks and the store are the CIngredientInfoController's.
#include "dialogs/editing/IngredientInfoController.h"
#include "windowbase/TARQPropertyPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CIngredientInfoPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CIngredientInfoPage(CBaseFoodInterface& ingredient, bool readOnly, bool wizard, int templateId, int bitmap,
                      editing::ItemNameCheck nameCheck = editing::DatabaseItemNameCheck());

  void OnInitDialog() override;
  int RefreshFromData() override;
  bool ValidateData(PageValidationInfo& info) override;

  QLineEdit* NameEdit() const { return m_name; }
  QLineEdit* QuantityEdit() const { return m_quantity; }
  QLineEdit* UserCodeEdit() const { return m_userCode; }
  QLabel* CreatedLabel() const { return m_created; }
  QLabel* ModifiedLabel() const { return m_modified; }

 private:
  void LoadPage();
  editing::IngredientInfoFields ReadFields() const;
  void OnEdited();
  QWidget* ControlOf(int id) const;

  CBaseFoodInterface& m_ingredient;
  bool m_readOnly;
  editing::CIngredientInfoController m_controller;
  editing::IngredientInfoFields m_shown;
  bool m_loading = false;
  QLineEdit *m_name, *m_quantity, *m_userCode, *m_commonName, *m_product, *m_supplier, *m_makersCode, *m_usdaCode;
  QComboBox* m_measure;
  QPushButton *m_selectProduct, *m_selectSupplier;
  QLabel *m_createdCaption, *m_created, *m_modifiedCaption, *m_modified;
};
