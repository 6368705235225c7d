#pragma once
// CRecipeCompareToProfilePage (184 / 13090 "Compare To"): what the recipe's nutrients are
// compared with in the multi-column and bar-graph reports, and the user's default comparison
// (RecipeCompareToController.h). The person choice shows only in a program with persons.
#include <memory>

#include "dialogs/editing/ControlledPage.h"
#include "dialogs/editing/RecipeCompareToController.h"

class CPreferences;
class CRecipe;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CRecipeCompareToProfilePage : public CControlledPage {
  Q_OBJECT
 public:
  static constexpr int kTreeTemplate = 184, kWizardTemplate = 13090, kBitmap = 1215;

  CRecipeCompareToProfilePage(CRecipe& recipe, bool readOnly, bool wizard, bool hasPersons,
                              CRecipeCompareToController::PersonChooser chooser = {});

  // The profile request: the page opens with the box set.
  void SetAskForProfile(bool ask) { m_askForProfile = ask; }
  bool GetAskForProfile() const { return m_askForProfile; }

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;
  void OnOK() override;

  // Set as Default: the default comparison goes to the preferences given (the application's
  // when null).
  void SetAsDefault(CPreferences* prefs = nullptr);
  void SelectComparePerson();

  QCheckBox* CompareBox() const { return m_compareBox; }
  QComboBox* ProfileList() const { return m_profiles; }
  QRadioButton* GenericButton() const { return m_generic; }
  QRadioButton* PersonButton() const { return m_person; }
  QLineEdit* PersonNameEdit() const { return m_personName; }
  QPushButton* SelectButton() const { return m_select; }
  QPushButton* DefaultButton() const { return m_default; }
  const CRecipeCompareToController* Controller() const { return m_controller.get(); }

 private:
  void Read();
  void Write();
  void EnableChoice();

  CRecipe& m_recipe;
  bool m_readOnly;
  bool m_hasPersons;
  bool m_askForProfile = false;
  CRecipeCompareToController::PersonChooser m_chooser;
  std::unique_ptr<CRecipeCompareToController> m_controller;
  QCheckBox* m_compareBox;
  QRadioButton* m_generic;
  QRadioButton* m_person;
  QComboBox* m_profiles;
  QLineEdit* m_personName;
  QPushButton* m_select;
  QPushButton* m_default;
};
