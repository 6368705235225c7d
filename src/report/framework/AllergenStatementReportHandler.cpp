#include "report/framework/AllergenStatementReportHandler.h"

#include <vector>

#include "food/AllergenStatement.h"
#include "food/Recipe.h"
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

QStringList CAllergenStatementReportHandler::SourceNotices(const CBaseFoodInterface& food) {
  const CRecipe* recipe = RecipeOf(food);
  if (recipe && recipe->GetUseStaticAllergenStmt()) return {};
  return CAllergenStatement(food).GetSourceNotices(food.GetName(NameKindName));
}

QString CAllergenStatementReportHandler::BuildAllergenStatementText(const CBaseFoodInterface& food) {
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
    const AllergenStatementTexts texts = ShownAllergenStatements(food, language);
    if (language == 1)
      contains = texts.contains;
    else if (staticContains || !texts.contains.isEmpty())
      contains += newLine + texts.contains;
    if (language == 1)
      mayContain = texts.mayContain;
    else if (!texts.mayContain.isEmpty())
      mayContain += newLine + texts.mayContain;
  }
  QString text = mayContain.isEmpty() ? contains : contains + QStringLiteral("\r\n\r\n") + mayContain;
  // The report says where the statement names an allergen that the label should name by its
  // source, so that it is mended before the label is printed.
  const QStringList notices = SourceNotices(food);
  if (!notices.isEmpty()) text += QStringLiteral("\r\n\r\n") + notices.join(newLine);
  return text;
}
