#include "importexport/SingleNutrientAdditionalReportDataXfer.h"

#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/SingleNutrientRows.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportDetailsRow.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "reference/ReferenceLists.h"
#include "util/DisplayTexts.h"

namespace {

constexpr int kFoodRow = 1;
constexpr int kYieldRow = 2;
constexpr int kTotalRow = 3;
// Text cells: the yield rows' captions and every share.
constexpr int kTextCell = 1;

// The report's nutrient: the first nutrient key of the options' key list (a key below 10,000 or
// above 2,000,000); -1 without one.
int ReportNutrientKey(const ExportFormatOptions& options) {
  const CLongVector* keys = options.GetFieldKeys();
  for (int i = 0; keys && i < keys->GetCount(); ++i) {
    const int key = keys->GetAt(i);
    if (key < 10000 || key > 2000000) return key;
  }
  return -1;
}

// Writes the detail rows of one report (singlenutrient::Report, the rows of the window): a row per
// food with its quantity, measure, amount of the nutrient and share of the report's whole, the
// yield rows of a recipe, and the Total.
class SingleNutrientRows {
 public:
  SingleNutrientRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const ExportFormatOptions& options, const singlenutrient::Report& report)
      : m_conn(conn), m_row(keys), m_options(options), m_report(report) {}

  // Where the next rows stand: a person's, day's and meal's names, empty for a recipe.
  void SetPlace(const QString& person, const QString& day, const QString& meal) {
    m_person = person;
    m_day = day;
    m_meal = meal;
  }

  // The food's row: its amount and its share of the whole, as the window's amount and percent
  // columns.
  void WriteFood(const singlenutrient::Row& food, const QString& item, const QString& component) {
    Start(kFoodRow, item, component);
    m_row.AddCell(ReportCell(food.line->GetAmountQuantity().GetText(), kTextCell));
    m_row.AddCell(ReportCell(GetMeasureInfo(food.line->GetAmountMeasureKey()).GetAbbreviation(), kTextCell));
    m_row.AddCell(ReportCell(m_options.NumberText(food.amount), kTextCell));
    m_row.AddCell(ReportCell(FormatPercentText(food.amount, m_report.GetWhole(), -1, false, true), kTextCell));
    m_row.Write(m_conn);
  }

  // A yield row of a recipe: its caption (the component) and its cells.
  void WriteYield(const singlenutrient::Row& yield, const QString& item) {
    Start(kYieldRow, item, yield.cells.value(0));
    for (int i = 1; i < yield.cells.size(); ++i) m_row.AddCell(ReportCell(yield.cells[i], kTextCell));
    m_row.Write(m_conn);
  }

  // The window's Total row, the caption saying that the recipe's own yield adjustments are left
  // out, its amount the report's Total.
  void WriteTotal() {
    Start(kTotalRow, QString(), m_report.GetTotalCaption());
    m_row.AddCell(ReportCell(QString(), kTextCell));
    m_row.AddCell(ReportCell(QString(), kTextCell));
    m_row.AddCell(ReportCell(m_options.NumberText(m_report.GetTotalAmount()), kTextCell));
    m_row.Write(m_conn);
  }

 private:
  void Start(int rowType, const QString& item, const QString& component) {
    m_row.SetRowType(rowType);
    // The rows stand in the order they are written.
    m_row.SetRowOrder(m_order++);
    if (!m_person.isEmpty()) {
      m_row.SetPerson(m_person);
      m_row.SetDayName(m_day);
      m_row.SetMeal(m_meal);
    }
    m_row.SetItem(item);
    m_row.SetComponent(component);
  }

  const daxLayer::ConnectionPtr& m_conn;
  ReportDetailsRow m_row;
  const ExportFormatOptions& m_options;
  const singlenutrient::Report& m_report;
  int m_order = 0;
  QString m_person, m_day, m_meal;
};

// One serving of the recipe, as the window lists it: the rows under the recipe (its items sorted
// by the nutrient, the most first; a sub-recipe's own lines stand under it in the window and are
// in its amount here), then the recipe's yield rows; when the recipe's own yield adjustments are
// left out, the Total that says so, so that a reader sees why the rows do not add up to the value
// per serving.
void WriteRecipeRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const CExportRecipeAnalysis& exporter, int nutrientKey) {
  const CRecipe& recipe = *exporter.GetRecipe();
  const singlenutrient::Report report(recipe, nutrientKey);
  if (!report.GetRoot() || !report.GetRoot()->GetFoodlist()) return;
  const bool commonName = exporter.GetUserValue() != 0;
  const QString name = recipe.GetName(commonName ? NameKindCommonOrName : NameKindName);
  SingleNutrientRows rows(conn, keys, *exporter.GetOptions(), report);
  for (const singlenutrient::Row& row : report.GetRows())
    if (!row.parent && !row.isYield) rows.WriteFood(row, name, row.line->GetDisplayName(commonName));
  for (const singlenutrient::Row& row : report.GetRows())
    if (!row.parent && row.isYield) rows.WriteYield(row, name);
  if (report.LeavesOutAdjustments()) rows.WriteTotal();
}

// The foods of the included days and meals, a recipe eaten as the components of the amount
// eaten followed by its yield rows (one row of its own when the value is the recipe's own), their
// shares of the whole diet log: the window's rows under the meals.
void WritePersonRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const CExportPersonAnalysis& exporter, int nutrientKey) {
  const CPerson& person = *exporter.GetPerson();
  const CPersonDietLog* log = person.GetDietLog();
  if (!log) return;
  const singlenutrient::Report report(*log, nutrientKey);
  if (!report.GetRoot()) return;
  const bool commonName = exporter.GetUserValue() != 0;
  SingleNutrientRows rows(conn, keys, *exporter.GetOptions(), report);
  // The levels of the window: days, meals, the foods eaten, a recipe eaten's lines.
  constexpr int kDay = 0;
  constexpr int kMeal = 1;
  constexpr int kFood = 2;
  QString day;
  for (const singlenutrient::Row& row : report.GetRows()) {
    if (row.isYield) {
      if (row.depth == kFood + 1) rows.WriteYield(row, row.line->GetDisplayName(commonName));
    } else if (row.depth == kDay) {
      day = row.line->GetName();
    } else if (row.depth == kMeal) {
      rows.SetPlace(person.GetName(), day, row.line->GetName());
    } else if (row.depth == kFood) {
      // A recipe eaten is its components, unless its value is its own: then it is one row.
      if (!row.line->IsFoodlist() || row.ownValue) rows.WriteFood(row, QString(), row.line->GetDisplayName(commonName));
    } else if (row.depth == kFood + 1 && row.parent) {
      rows.WriteFood(row, row.parent->GetDisplayName(commonName), row.line->GetDisplayName(commonName));
    }
  }
}

}  // namespace

bool CSingleNutrientAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn,
                                                       const CPersist::ReportRowKeys& keys,
                                                       CExportBaseFoodAnalysis& exporter, QString&) {
  ClearReportRows(conn, keys);
  WriteAnalysisRows(conn, keys, exporter);
  if (const int nutrientKey = ReportNutrientKey(*exporter.GetOptions()); nutrientKey >= 0) {
    if (const auto* recipe = dynamic_cast<const CExportRecipeAnalysis*>(&exporter))
      WriteRecipeRows(conn, keys, *recipe, nutrientKey);
    else if (const auto* person = dynamic_cast<const CExportPersonAnalysis*>(&exporter))
      WritePersonRows(conn, keys, *person, nutrientKey);
  }
  GetDocXfer().WriteDocumentRow(conn, keys, exporter);
  return true;
}
