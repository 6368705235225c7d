/*
 * Joins the statements of the shown languages into one text and wraps it into the section's rows.
 * BuildText reads the document's food, the preferences and the product settings anew at each call,
 * so a change shows once the rows are built again.
 */
#include "report/framework/IngredientStatementReportHandler.h"

#include "food/BaseFoodInterface.h"
#include "food/IngredientStatementInfo.h"
#include "food/Recipe.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {
QString StatementOf(const CBaseFoodInterface& food, int language, bool upper, bool lessThan2) {
  // Only a recipe takes the less-than-2-percent option, so other foods are asked without it.
  if (const auto* recipe = dynamic_cast<const CRecipe*>(&food))
    return recipe->GetIngredientStatementText(language, upper, lessThan2);
  return food.GetIngredientStatementText(language, upper);
}
}  // namespace

bool CIngredientStatementReportHandler::IsShown() {
  // A product without ingredient statements (feature 2) prints none, whatever was chosen.
  return util::IsFeatureAvailable(kStatementFeature) && IsSectionSelected(77, 42);
}

void CIngredientStatementReportHandler::BuildText(platform::Canvas& canvas, int width) {
  // Cleared before the food is looked up, so a document without one shows no rows instead of the
  // previous ones.
  m_rows.Clear();
  CBaseFoodInterface* food = GetDocumentFood();
  if (!food) return;
  const CPreferences& prefs = util::Preferences();
  const bool upper = prefs.GetIngredientStmtForceUpperCase() == 1;
  const bool lessThan2 = prefs.GetIngredientStmtLessThan2Pct() == 1;
  const CIngredientStatementInfo info = food->GetIngredientStatementInfo();

  QString text = QStringLiteral("English Alt. Name: ") + info.GetAltName(1) + QStringLiteral("\r\n") +
                 StatementOf(*food, 1, upper, lessThan2);
  if (util::Product().IsLanguageShown(2))
    text += QStringLiteral("\r\n\r\nFrench Alt. Name: ") + info.GetAltName(2) + QStringLiteral("\r\n") +
            StatementOf(*food, 2, upper, lessThan2);
  // Each further language brings its own blank line in front, so hiding French leaves no gap
  // before Spanish.
  if (util::Product().IsLanguageShown(3))
    text += QStringLiteral("\r\n\r\nSpanish Alt. Name: ") + info.GetAltName(3) + QStringLiteral("\r\n") +
            StatementOf(*food, 3, upper, lessThan2);
  WrapParagraph(canvas, text, width, m_rows);
}
