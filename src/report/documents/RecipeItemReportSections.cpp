/*
 * Joins the recipe report's item and table sections to their grid handlers, their section table
 * entries and an exporter that each section owns for its plain text. The two item sections hand
 * their report control to the exporter, while the preparation and percent weight sections call it
 * without the grid.
 */
#include "report/documents/RecipeItemReportSections.h"

#include "report/documents/RecipeReportSections.h"
#include "settings/Product.h"

using reportdocuments::kRecipeReportKind;
using reportdocuments::RecipeSectionSpec;

namespace {
// Keys into the recipe section table; the constructors dereference the entry found, so each number
// needs one.
constexpr int kFoodlist = 32;
constexpr int kRecipeItems = 33;
constexpr int kPreparationMethod = 37;
constexpr int kIngredientsByPercentWeight = 45;
}  // namespace

// ---- 32 Recipe ----

CRecipeFoodlistReportSection::CRecipeFoodlistReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kFoodlist), owner), m_export(owner) {}

// The exporter works from the report control, so the text depends on what the grid holds at the
// time of the call.
void CRecipeFoodlistReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportFoodlist(GetReportControl(), QChar(flag));
}

// ---- 33 Recipe Items ----

CRecipeItemsReportSection::CRecipeItemsReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kRecipeItems), owner), m_export(owner) {
  // Until a print build readies it, the section cannot start on a page.
  SetCanStart(0);
}

void CRecipeItemsReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportRecipeItems(GetReportControl(), QChar(flag));
}

// ---- 37 Preparation Method ----

CRecipePreparationMethodReportSection::CRecipePreparationMethodReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kPreparationMethod), owner), m_export(owner) {}

// The flag is ignored, as this export takes no argument.
void CRecipePreparationMethodReportSection::GetExportText(QString& text, int) {
  text = m_export.ExportPreparationMethod();
}

// ---- 45 Ingredients by Percent Weight ----

CRecipeIngredientsByPercentWeightReportSection::CRecipeIngredientsByPercentWeightReportSection(
    CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kIngredientsByPercentWeight), owner),
      m_export(owner) {}

// Both conditions must hold: a section that is still chosen stays out of the report when the
// application does not offer the feature.
bool CRecipeIngredientsByPercentWeightReportSection::IsSelected(int) {
  return util::IsFeatureAvailable(CIngredientsByPercentWeightReportHandler::kPercentWeightFeature) &&
         IsChosen(kIngredientsByPercentWeight);
}

void CRecipeIngredientsByPercentWeightReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportIngredientsByPercentWeight(QChar(flag));
}
