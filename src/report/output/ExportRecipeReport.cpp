/*
 * Builds the recipe report's own sections as plain text, each export method returning one finished
 * block. The text sections fetch the recipe through GetRecipe on each call and, without one, still
 * return their title and closing line ends. The two grid sections hand the owner, a section id and
 * the grid to GridBlock instead. The methods can be called in any order, though the HACCP export
 * may rebuild the recipe's selected list.
 */
#include "report/output/ExportRecipeReport.h"

#include "app/HACCPSelectionService.h"
#include "food/IngredientsByPercentWgtList.h"
#include "food/ItemCaptions.h"
#include "food/Recipe.h"
#include "report/output/ReportTextBlocks.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportoutput::kLineEnd;

namespace {

// GridBlock looks these ids up in the owner's section list to get the columns, so they must match
// the ids used there.
constexpr int kFoodlistSection = 32;
constexpr int kRecipeItemsSection = 33;

// The plain texts write their numbers in the C locale, whatever the user's.
const QChar kTextDecimalPoint = QLatin1Char('.');

}  // namespace

CExportRecipeReport::CExportRecipeReport(CDocumentReportHandler* owner) : CExportIngredientRecipeReport(owner) {}

CExportRecipeReport::~CExportRecipeReport() = default;

// The cast gives null both when there is no item and when the item is not a recipe, so callers
// must test the result.
CRecipe* CExportRecipeReport::GetRecipe() const { return dynamic_cast<CRecipe*>(GetItem()); }

QString CExportRecipeReport::ExportRecipeInfo() {
  QString text = QStringLiteral("Recipe Info") + kLineEnd;
  if (const CRecipe* recipe = GetRecipe()) {
    text += recipe->GetName(NameKindName) + kLineEnd + recipe->GetName(NameKindCommon) + kLineEnd;
    text += QStringLiteral("User Code: ") + recipe->GetUserCode() + kLineEnd;
    text += FormatServingsText(*recipe, CaptionDisplayOption(true, kTextDecimalPoint)) + kLineEnd;
    text += FormatWeightText(*recipe, CaptionDisplayOption(false, kTextDecimalPoint)) + kLineEnd;
    if (util::Preferences().GetShowCost() != 0) text += GetCostText(*recipe) + kLineEnd;
  }
  return text + kLineEnd + kLineEnd;
}

QString CExportRecipeReport::ExportFoodlist(reportframework::IReportGrid* grid, QChar separator) {
  return reportoutput::GridBlock(GetOwner(), kFoodlistSection, grid, QStringLiteral("Foodlist"), separator);
}

QString CExportRecipeReport::ExportRecipeItems(reportframework::IReportGrid* grid, QChar separator) {
  return reportoutput::GridBlock(GetOwner(), kRecipeItemsSection, grid, QStringLiteral("Recipe Items"), separator);
}

QString CExportRecipeReport::ExportPreparationMethod() {
  QString text = QStringLiteral("Preparation Method") + kLineEnd;
  if (const CRecipe* recipe = GetRecipe()) {
    // Empty values keep their line, so the order stays readable by position: the cook time is the
    // second line even when no preparation time is stored.
    for (const QString& line : {recipe->GetPreparationTime(), recipe->GetCookTime(), recipe->GetCookTemperature(),
                                recipe->GetCookMethod(), recipe->GetPanSize(), recipe->GetPreparationInstructions()})
      text += line + kLineEnd;
  }
  return text + kLineEnd + kLineEnd;
}

QString CExportRecipeReport::ExportHACCPs() {
  QString text = QStringLiteral("HACCPs") + kLineEnd;
  if (CRecipe* recipe = GetRecipe()) {
    CSelectedHACCPsList& list = recipe->GetSelectedHACCPs();
    // The rebuild runs only for a stale list, since the && stops at a current one.
    if (list.AreGroupsStale() && !haccp::RebuildGroupsOrReport(list))
      text += QStringLiteral("Failed to load HACCPs.") + kLineEnd;
    // Asked again because the rebuild may have changed the answer; a list that is still stale
    // writes no points, so outdated ones never follow the failure line.
    if (!list.AreGroupsStale()) {
      for (int group = 0; group < list.GetGroupCount(); ++group) {
        // Points without a heading (heading level 0) stand alone, as the HACCP section shows them.
        if (!list.GetGroupHeading(group).isEmpty()) text += list.GetGroupHeading(group) + kLineEnd;
        for (int point = 0; point < list.GetGroupItemCount(group); ++point)
          text += list.GetGroupItem(group, point) + kLineEnd;
      }
    }
  }
  return text + kLineEnd + kLineEnd;
}

QString CExportRecipeReport::ExportNutrientContentClaims() {
  const CRecipe* recipe = GetRecipe();
  // Without a recipe the empty text leaves the title followed by two empty lines.
  return reportoutput::TextBlock(QStringLiteral("Nutrient Content Claims"),
                                 recipe ? recipe->GetClaimsTextOrRefusal() : QString());
}

QString CExportRecipeReport::ExportIngredientsByPercentWeight(QChar separator) {
  QString text = QStringLiteral("Ingredients By Percent Weight") + kLineEnd;
  if (const CRecipe* recipe = GetRecipe()) {
    // Only the value 1 forces upper case; other values leave it off.
    const bool upper = util::Preferences().GetIngredientStmtForceUpperCase() == 1;
    const CIngredientsByPercentWgtList list(*recipe, 1, upper);
    for (int i = 0; i < list.GetCount(); ++i) {
      const IngredientPercentEntry entry = list.GetAt(i);
      text += entry.GetName(true) + separator + entry.GetPercentText(false, 6) + kLineEnd;
    }
  }
  return text + kLineEnd + kLineEnd;
}
