#pragma once
// The Recipe page: name, serving size, codes, product and supplier, dates. Its checks and the
// store are the CRecipeInfoController's; the page shows and forwards. In the new-recipe wizard
// it enables Finish while the page is valid (a name and a serving size).
#include <memory>

#include "dialogs/editing/RecipeInfoController.h"
#include "windowbase/TARQPropertyPage.h"

class CRecipe;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CRecipeInfoPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CRecipeInfoPage(CRecipe& recipe, bool readOnly, bool wizard, int templateId, int bitmap,
                  editing::ItemNameCheck nameCheck = editing::DatabaseItemNameCheck());
  ~CRecipeInfoPage() override;

  void OnInitDialog() override;
  bool OnSetActive() override;
  bool ValidateData(PageValidationInfo& info) override;

  QLineEdit* NameEdit() const { return m_name; }
  QLineEdit* ServingsEdit() const { return m_servings; }
  QLineEdit* WeightEdit() const { return m_weight; }
  QRadioButton* MakesRadio() const { return m_makes; }
  QRadioButton* WeighsRadio() const { return m_weighs; }
  QLabel* CreatedLabel() const { return m_created; }

 private:
  void LoadPage();
  editing::RecipeInfoFields ReadFields() const;
  void ApplyServingChoice();
  void OnEdited();
  void OnSelectProduct();
  void OnSelectSupplier();
  QWidget* ControlOf(int id) const;

  CRecipe& m_recipe;
  bool m_readOnly;
  editing::CRecipeInfoController m_controller;
  editing::RecipeInfoFields m_shown;
  bool m_loading = false;
  QLineEdit *m_name, *m_servings, *m_weight, *m_userCode, *m_commonName, *m_product, *m_supplier;
  QRadioButton *m_makes, *m_weighs;
  QComboBox* m_measure;
  QPushButton *m_selectProduct, *m_selectSupplier;
  QLabel *m_createdCaption, *m_created, *m_modifiedCaption, *m_modified;
};
