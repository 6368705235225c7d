#pragma once
// CModifyNutrientDialog: "New Nutrient" / "Edit Nutrient" (1569): a user nutrient's full name,
// abbreviated name, unit of measure and category. The fields follow the headless checks of
// app/NutrientMaintenance.h; a refused OK says why, then "Error in nutrient data".
#include "windowbase/TARQDialog.h"

class CNutrientInfo;
class QComboBox;
class QLineEdit;

class CModifyNutrientDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1569, kCategoryId = 2035, kNameId = 1003, kUnitId = 1122, kAbbreviationId = 1247;

  // `nutrient` null: a new nutrient.
  explicit CModifyNutrientDialog(const CNutrientInfo* nutrient, QWidget* parent = nullptr);

  // Copies the fields into the nutrient: a user-created, not calculated nutrient of the chosen
  // category.
  void CopyTo(CNutrientInfo& nutrient) const;

  QLineEdit* NameEdit() const { return m_name; }
  QLineEdit* AbbreviationEdit() const { return m_abbreviation; }
  QLineEdit* UnitEdit() const { return m_unit; }
  QComboBox* CategoryCombo() const { return m_category; }
  void OnInitDialog() override;
  void accept() override;

 private:
  QLineEdit* m_name;
  QLineEdit* m_abbreviation;
  QLineEdit* m_unit;
  QComboBox* m_category;
};
