#include "report/framework/AllergenStatementReportHandler.h"

#include <vector>

#include "food/AllergenStatement.h"
#include "food/AllergenStatementInfo.h"
#include "food/Recipe.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/ObjectKey.h"

bool CAllergenStatementReportHandler::IsShown() {
  // A product without allergen statements (feature 3) prints none, whatever was chosen.
  return util::IsFeatureAvailable(kStatementFeature) && IsSectionSelected(78, 43);
}

void CAllergenStatementReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  const CBaseFoodInterface* food = GetDocumentFood();
  if (!food) return;
  WrapParagraph(canvas, BuildAllergenStatementText(*food), width, m_rows);
}

namespace {

// The recipe whose static statement texts stand in place of the ones made from its allergens.
const CRecipe* RecipeOf(const CBaseFoodInterface& food) {
  return food.GetObjectType() == ObjRecipe ? dynamic_cast<const CRecipe*>(&food) : nullptr;
}

}  // namespace

QString CAllergenStatementReportHandler::ContainsStatement(const CBaseFoodInterface& food, int language, bool upper) {
  const CRecipe* recipe = RecipeOf(food);
  if (recipe && recipe->GetUseStaticAllergenStmt()) {
    const QString text = recipe->GetAllergenStatementInfo().GetText(language, upper);
    const qsizetype cut = text.indexOf(QLatin1Char('|'));
    return cut < 0 ? text : text.left(cut);
  }
  return CAllergenStatement(food).GetContainsText(language, true, upper, 0);
}

QString CAllergenStatementReportHandler::MayContainStatement(const CBaseFoodInterface& food, int language, bool upper) {
  const CRecipe* recipe = RecipeOf(food);
  if (recipe && recipe->GetUseStaticAdditionalAllergenStmt()) {
    const QString text = recipe->GetAllergenStatementInfo().GetText(language, upper);
    const qsizetype cut = text.indexOf(QLatin1Char('|'));
    return cut < 0 ? QString() : text.mid(cut + 1);
  }
  return CAllergenStatement(food).GetMayContainText(language, true, upper);
}

QStringList CAllergenStatementReportHandler::SourceNotices(const CBaseFoodInterface& food) {
  const CRecipe* recipe = RecipeOf(food);
  if (recipe && recipe->GetUseStaticAllergenStmt()) return {};
  return CAllergenStatement(food).GetSourceNotices(food.GetName(NameKindName));
}

QString CAllergenStatementReportHandler::BuildAllergenStatementText(const CBaseFoodInterface& food) {
  const bool upper = util::Preferences().GetAllergenStmtForceUpperCase() == 1;
  std::vector<int> languages{1};
  if (util::Product().IsLanguageShown(2)) languages.push_back(2);
  if (util::Product().IsLanguageShown(3)) languages.push_back(3);
  const QString newLine = QStringLiteral("\r\n");
  // A static contains text keeps its line in every language shown, even an empty one.
  const CRecipe* recipe = RecipeOf(food);
  const bool staticContains = recipe && recipe->GetUseStaticAllergenStmt();

  QString contains;
  QString mayContain;
  for (const int language : languages) {
    const QString part = ContainsStatement(food, language, upper);
    if (language == 1)
      contains = part;
    else if (staticContains || !part.isEmpty())
      contains += newLine + part;
    const QString additional = MayContainStatement(food, language, upper);
    if (language == 1)
      mayContain = additional;
    else if (!additional.isEmpty())
      mayContain += newLine + additional;
  }
  QString text = mayContain.isEmpty() ? contains : contains + QStringLiteral("\r\n\r\n") + mayContain;
  // The report says where the statement names an allergen that the label should name by its
  // source, so that it is mended before the label is printed.
  const QStringList notices = SourceNotices(food);
  if (!notices.isEmpty()) text += QStringLiteral("\r\n\r\n") + notices.join(newLine);
  return text;
}
