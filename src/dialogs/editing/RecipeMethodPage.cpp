/*
 * Edits the preparation texts in a form of line edits and one multi-line box. Values flow from the
 * recipe through RefreshFromData into the widgets, and back through Read and the controller on OK.
 * ValidateData checks the same snapshot but writes nothing.
 */
#include "dialogs/editing/RecipeMethodPage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "food/Recipe.h"

CRecipeMethodPage::CRecipeMethodPage(CRecipe& recipe, bool wizard, const QString& caption)
    : CControlledPage(kTemplate, kBitmap, wizard, caption), m_recipe(recipe) {
  using C = CRecipeMethodController;
  auto* form = new QFormLayout(this);
  // Each edit is registered under the id that the controller's Check returns for it, which ties a
  // reported problem to its control. Both uses must keep the same constants.
  auto addLine = [&](const QString& label, int id) {
    auto* edit = new QLineEdit(this);
    form->addRow(label, edit);
    RegisterControl(id, edit);
    return edit;
  };
  m_preparationTime = addLine(QStringLiteral("Preparation Time:"), C::kPreparationTime);
  m_cookTime = addLine(QStringLiteral("Cook Time:"), C::kCookTime);
  m_cookTemperature = addLine(QStringLiteral("Cook Temperature:"), C::kCookTemperature);
  m_cookMethod = addLine(QStringLiteral("Cook Method:"), C::kCookMethod);
  m_panSize = addLine(QStringLiteral("Pan Size:"), C::kPanSize);
  m_instructions = new QPlainTextEdit(this);
  form->addRow(QStringLiteral("Instructions:"), m_instructions);
  RegisterControl(C::kInstructions, m_instructions);
}

// Gives null for the instructions id, since that control is a QPlainTextEdit and the cast fails.
QLineEdit* CRecipeMethodPage::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }

void CRecipeMethodPage::OnInitDialog() {
  CControlledPage::OnInitDialog();
  RefreshFromData();
  SetInitialized(true);
}

int CRecipeMethodPage::RefreshFromData() {
  const RecipeMethodTexts texts = RecipeMethodTexts::From(m_recipe);
  m_preparationTime->setText(texts.preparationTime);
  m_cookTime->setText(texts.cookTime);
  m_cookTemperature->setText(texts.cookTemperature);
  m_cookMethod->setText(texts.cookMethod);
  m_panSize->setText(texts.panSize);
  m_instructions->setPlainText(texts.instructions);
  return 1;
}

// The order must follow the members of RecipeMethodTexts, as the initializer is positional.
RecipeMethodTexts CRecipeMethodPage::Read() const {
  return {m_preparationTime->text(), m_cookTime->text(), m_cookTemperature->text(),
          m_cookMethod->text(),      m_panSize->text(),  m_instructions->toPlainText()};
}

bool CRecipeMethodPage::ValidateData(PageValidationInfo& info) {
  return Report(CRecipeMethodController::Check(Read()), info);
}

void CRecipeMethodPage::OnOK() {
  // Before OnInitDialog the edits are still blank, and storing them would wipe the recipe's texts.
  if (!IsInitialized()) return;
  // The check runs again here, so texts over a limit leave the recipe as it was.
  CRecipeMethodController::ValidateAndStore(Read(), m_recipe);
}
