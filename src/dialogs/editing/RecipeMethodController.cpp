/*
 * Moves the preparation texts between a recipe and a plain struct, and checks their lengths in
 * between. Check collects the failures into a single sentence and picks one control to select.
 * ValidateAndStore runs Check first and writes either the whole set or nothing.
 */
#include "dialogs/editing/RecipeMethodController.h"

#include <QStringList>

#include "food/Recipe.h"

RecipeMethodTexts RecipeMethodTexts::From(const CRecipe& recipe) {
  // The initializer is positional, so this order must match the member order of RecipeMethodTexts;
  // since the members are all strings, a swap would compile unnoticed.
  return {recipe.GetPreparationTime(), recipe.GetCookTime(), recipe.GetCookTemperature(),
          recipe.GetCookMethod(),      recipe.GetPanSize(),  recipe.GetPreparationInstructions()};
}

void RecipeMethodTexts::StoreInto(CRecipe& recipe) const {
  recipe.SetPreparationTime(preparationTime);
  recipe.SetCookTime(cookTime);
  recipe.SetCookTemperature(cookTemperature);
  recipe.SetCookMethod(cookMethod);
  recipe.SetPanSize(panSize);
  recipe.SetPreparationInstructions(instructions);
}

PageProblem CRecipeMethodController::Check(const RecipeMethodTexts& texts) {
  struct Field {
    const QString& text;
    const char* name;
    int control;
  };
  // The order here sets both the order of names in the message and which control is selected
  // first.
  const Field shortFields[] = {
      {texts.preparationTime, "Preparation Time", kPreparationTime},
      {texts.cookTime, "Cook Time", kCookTime},
      {texts.cookTemperature, "Cook Temperature", kCookTemperature},
      {texts.panSize, "Pan Size", kPanSize},
  };
  QStringList tooLong;
  int firstControl = 0;
  for (const Field& field : shortFields) {
    // A text of exactly 15 QChars passes; 16 fails.
    if (field.text.size() <= kShortLimit) continue;
    tooLong << QString::fromLatin1(field.name);
    if (firstControl == 0) firstControl = field.control;
  }
  const QString opening = QStringLiteral("The length for field");
  QString message = opening;
  if (!tooLong.isEmpty()) {
    // Too long a Preparation Time and Pan Size give "The length for fields Preparation Time, Pan
    // Size are greater than 15". If Cook Method also fails, " and the length for field Cook Method
    // is greater than 30" follows.
    const bool several = tooLong.size() > 1;
    message += (several ? QStringLiteral("s ") : QStringLiteral(" ")) + tooLong.join(QStringLiteral(", ")) +
               (several ? QStringLiteral(" are") : QStringLiteral(" is")) + QStringLiteral(" greater than 15");
  }
  if (texts.cookMethod.size() > kCookMethodLimit) {
    if (!tooLong.isEmpty()) message += QStringLiteral(" and the length for field");
    message += QStringLiteral(" Cook Method is greater than 30");
    // A short field that failed keeps the selection, even Pan Size, which the page places after
    // Cook Method.
    if (firstControl == 0) firstControl = kCookMethod;
  }
  // A message no longer than its opening means that no check added to it.
  if (message.size() == opening.size()) return {};
  return PageProblem::Invalid(message + QLatin1Char('.'), firstControl);
}

PageProblem CRecipeMethodController::ValidateAndStore(const RecipeMethodTexts& texts, CRecipe& recipe) {
  const PageProblem problem = Check(texts);
  if (problem.valid) texts.StoreInto(recipe);
  return problem;
}
