/*
 * Chooses the nutrient columns of a recipe's spreadsheet and adds its closing rows. It works in
 * two modes: plain amounts, or amounts rounded as on a label, where preferences decide which
 * nutrients and rows appear. AddSummaryRows puts the Total row before the percent row, which needs
 * a recipe compared with a profile.
 */
#include "report/analysis/RecipeSpreadsheetReportHandler.h"

#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "person/StandardProfiles.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/FoodlistNutrientColumnProperties.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPreferences.h"
#include "util/DisplayTexts.h"

using reportframework::Prefs;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {

// A COLORREF holds blue, green and red from the high byte down, so this is a red (red C6, green
// 0C, blue 21).
constexpr COLORREF kNoDataTotalColor = 0x210CC6;
constexpr COLORREF kTotalBackground = 0xFFFFFF;

}  // namespace

const QString CRecipeSpreadsheetReportHandler::kTotalCaption = QStringLiteral("Total");

CRecipeSpreadsheetReportHandler::CRecipeSpreadsheetReportHandler(bool labelRounded) : m_labelRounded(labelRounded) {}

CRecipeSpreadsheetReportHandler::~CRecipeSpreadsheetReportHandler() = default;

// Null when there is no food list or it is not a recipe, so callers must test the result.
CRecipe* CRecipeSpreadsheetReportHandler::GetRecipe() { return dynamic_cast<CRecipe*>(GetFoodlist()); }

// False without a recipe or without a label option, so in that case the label-only view has no
// nutrients.
bool CRecipeSpreadsheetReportHandler::IsOnLabel(int nutrientKey) {
  const CFoodlist* recipe = GetFoodlist();
  const CLabelOption* option = recipe ? recipe->GetLabelOption() : nullptr;
  return option && option->IsNutrientDefined(nutrientKey);
}

CLongVector CRecipeSpreadsheetReportHandler::GetNutrientKeys() {
  const CLongVector viewed = reportanalysis::GetNutrientsToView(false, nullptr);
  // The filter needs both label rounding and the preference; otherwise the viewed list is returned
  // unchanged. Filtering keeps its order.
  if (!IsLabelRounded() || !Prefs().ShowLabelNutrientsOnly) return viewed;
  CLongVector keys;
  for (const int key : viewed)
    if (IsOnLabel(key)) keys.Add(key);
  return keys;
}

std::unique_ptr<CFoodlistNutrientAmtColumnProperties> CRecipeSpreadsheetReportHandler::CreateNutrientColumn(
    int nutrientKey) {
  if (!IsLabelRounded()) return CSpreadsheetReportHandler::CreateNutrientColumn(nutrientKey);
  // A nutrient not on the label still gets a column here; the last argument tells the column which
  // case it is.
  auto column = std::make_unique<CFoodlistNutrientAmtColumnProperties>(nutrientKey, true, IsOnLabel(nutrientKey));
  // Items whose food has no label option are rounded by the recipe's.
  column->SetLabelOptionSource(GetFoodlist());
  return column;
}

double CRecipeSpreadsheetReportHandler::GetNutrientValue(int nutrientKey) {
  const CFoodlist* recipe = GetFoodlist();
  if (!recipe) return -1.0;
  bool stored = false;
  return recipe->GetNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed, stored);
}

double CRecipeSpreadsheetReportHandler::GetRecommendation(int nutrientKey) {
  const CRecipe* recipe = GetRecipe();
  return recipe ? recipe->GetCompareValue(nutrientKey) : -1.0;
}

// Plain spreadsheets ignore the preference; only a label-rounded one can hide these rows.
bool CRecipeSpreadsheetReportHandler::ShowsYieldRows() const { return !IsLabelRounded() || Prefs().ShowTotalRow; }

void CRecipeSpreadsheetReportHandler::AddSummaryRows(ReportModel& grid) {
  CFoodlistItem* root = GetRootItem();
  // The recipe's yield rows stand under its row already (AddSubListSummaryRows).
  // The Total row shows the root's amount: one serving of the recipe, as its Per Serving and its
  // panel (a recipe of its own values whose items weigh nothing is no whole of its serving).
  if (ShowsYieldRows()) AddTotalRow(grid, *root);
  if (!IsLabelRounded() || Prefs().ShowPercentRecommendationRow) {
    const CRecipe* recipe = GetRecipe();
    int kind = 0;
    // The test also guards the caption, which uses the recipe without checking it for null.
    if (recipe && recipe->GetCompareKind(kind)) AddPercentRecommendationRow(grid, PercentRecommendationCaption());
  }
}

QString CRecipeSpreadsheetReportHandler::PercentRecommendationCaption() {
  QString caption = kPercentRecommendationCaption;
  const int profileKey = GetRecipe()->GetCompareObjectKey().GetKey();
  // The table ends at a row with a negative key. A key not found, or a profile without a name,
  // leaves the plain caption; a profile named "Adult" would add " (Adult)".
  for (const StandardProfile* row = GetStandardProfiles(); row->key >= 0; ++row) {
    if (row->key != profileKey) continue;
    if (row->name && *row->name) caption += QStringLiteral(" (") + QString::fromUtf8(row->name) + QLatin1Char(')');
    break;
  }
  return caption;
}

void CRecipeSpreadsheetReportHandler::AddTotalRow(ReportModel& grid, CFoodlistItem& item) {
  auto record = std::make_unique<ReportRecord>();
  // Added before the fill, so the record already has its first cell and FillRecordItems supplies
  // the rest.
  record->AddItem(kTotalCaption);
  // Each column fills its cell by its own rule; the first keeps "Total", and a Total has no
  // quantity or measure of its own.
  CFoodlistReport::FillRecordItems(*this, *record, item, -1, false);
  // Starts at 1 to spare the "Total" caption, and stops at the record's own count so that a short
  // record is not read past its end.
  for (int column = 1; column < reportanalysis::kItemColumnCount && column < record->GetItemCount(); ++column)
    record->GetItem(column)->SetCaption(QString());
  // The count is taken before the record is added, so it equals the index this row will have.
  reportanalysis::MarkSummaryRow(*record, grid.GetRecordCount());
  const QString noData = GetNoDataString();
  for (int i = 0; i < record->GetItemCount(); ++i) {
    reportframework::ReportRecordItem* cell = record->GetItem(i);
    // Cells are recognised by their finished text, so this must follow the fill.
    if (cell->GetCaption().compare(noData, Qt::CaseInsensitive) == 0) cell->SetTextColor(kNoDataTotalColor);
    // Set after MarkSummaryRow, so this background is the one that stays.
    cell->SetBackgroundColor(kTotalBackground);
  }
  grid.AddRecord(std::move(record));
}
