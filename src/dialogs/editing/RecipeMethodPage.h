/*
 * Declares a form page that loads a recipe's texts when the dialog starts, checks them on
 * validation and writes them back on OK.
 */
#pragma once
// CRecipeMethodPage (13076 "Preparation Method"): the six preparation texts of a recipe; the
// short fields have their limits (RecipeMethodController.h).
#include "dialogs/editing/ControlledPage.h"
#include "dialogs/editing/RecipeMethodController.h"

class CRecipe;
class QLineEdit;
class QPlainTextEdit;

class CRecipeMethodPage : public CControlledPage {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 13076, kBitmap = 1263;

  CRecipeMethodPage(CRecipe& recipe, bool wizard, const QString& caption = QStringLiteral("Preparation Method"));

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;
  void OnOK() override;
  int RefreshFromData() override;

  // Takes one of the CRecipeMethodController ids; null for the instructions, which have their own
  // accessor.
  QLineEdit* Edit(int id) const;
  QPlainTextEdit* InstructionsEdit() const { return m_instructions; }

 private:
  RecipeMethodTexts Read() const;

  // Held by reference and written to on OK, so the recipe must outlive the page.
  CRecipe& m_recipe;
  QLineEdit* m_preparationTime;
  QLineEdit* m_cookTime;
  QLineEdit* m_cookTemperature;
  QLineEdit* m_cookMethod;
  QLineEdit* m_panSize;
  QPlainTextEdit* m_instructions;
};
