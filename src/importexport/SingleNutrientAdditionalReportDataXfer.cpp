#include "importexport/SingleNutrientAdditionalReportDataXfer.h"

#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/RecipeYieldRows.h"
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

// The whole that the shares are of, as the window takes it: the list's value for the report's
// amount with the cooked yield, computed.
double ShareWhole(const CFoodlist& list, int nutrientKey, int measureKey) {
  CNutrientFormatOption request(1.0, measureKey, CNutrientFormatOption::kApplyNetYield,
                                CNutrientFormatOption::kComputedOnly);
  return list.GetNutrientValue(nutrientKey, request);
}

// Writes the detail rows of one report: a row per food with its quantity, measure, amount of the
// nutrient and share of the whole, and the yield rows of a recipe, as the window shows them.
class SingleNutrientRows {
 public:
  SingleNutrientRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const ExportFormatOptions& options, int nutrientKey, double whole)
      : m_conn(conn), m_row(keys), m_options(options), m_nutrientKey(nutrientKey), m_whole(whole) {}

  // Where the next rows stand: a person's, day's and meal's names, empty for a recipe.
  void SetPlace(const QString& person, const QString& day, const QString& meal) {
    m_person = person;
    m_day = day;
    m_meal = meal;
  }

  // The food's row: its amount with both yields and its share with the cooked yield, as the
  // window's amount and percent columns.
  void WriteFood(CFoodlistItem& food, const QString& item, const QString& component) {
    Start(kFoodRow, item, component);
    CNutrientFormatOption share(food.GetAmount(), CNutrientFormatOption::kApplyNetYield,
                                CNutrientFormatOption::kComputedOnly);
    const double value = food.GetNutrientValue(m_nutrientKey, share);
    m_row.AddCell(ReportCell(food.GetAmountQuantity().GetText(), kTextCell));
    m_row.AddCell(ReportCell(GetMeasureInfo(food.GetAmountMeasureKey()).GetAbbreviation(), kTextCell));
    m_row.AddCell(ReportCell(ItemAmountValueText(food, m_nutrientKey, m_options), kTextCell));
    m_row.AddCell(ReportCell(FormatPercentText(value, m_whole, -1, false, true), kTextCell));
    m_row.Write(m_conn);
  }

  // The rows of the recipe's yields that change the nutrient, after its foods.
  void WriteYieldRows(const CFoodlistItem& recipe, const QString& item) {
    for (const QStringList& cells : recipeyields::SingleNutrientYieldRows(recipe, m_nutrientKey, m_whole)) {
      Start(kYieldRow, item, cells.value(0));
      for (int i = 1; i < cells.size(); ++i) m_row.AddCell(ReportCell(cells[i], kTextCell));
      m_row.Write(m_conn);
    }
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
  int m_nutrientKey;
  double m_whole;
  int m_order = 0;
  QString m_person, m_day, m_meal;
};

QVector<CFoodlistItem*> IncludedItems(const CFoodlistItem& item) {
  QVector<CFoodlistItem*> out;
  const CFoodlist* list = item.GetFoodlist();
  for (int i = 0; list && i < list->GetItemCount(); ++i)
    if (CFoodlistItem* child = list->GetItem(i); child && child->GetIncludeInAnalysis()) out << child;
  return out;
}

// One serving of the recipe, as the window lists it: a copy without its yield adjustments (they
// change none of the items' values) scaled to one serving, its items sorted by the nutrient, the
// most first, then the recipe's yield rows.
void WriteRecipeRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const CExportRecipeAnalysis& exporter, int nutrientKey) {
  const CRecipe& recipe = *exporter.GetRecipe();
  std::unique_ptr<CBaseFoodInterface> copy = recipe.Clone();
  if (auto* copied = dynamic_cast<CRecipe*>(copy.get())) copied->ClearYieldAdjustments();
  const std::unique_ptr<CFoodlistItem> serving = CreateServingRecipeItem(copy);
  CFoodlist* portion = serving ? serving->GetFoodlist() : nullptr;
  if (!portion) return;
  portion->SortByNutrientValue(nutrientKey, false);
  const bool commonName = exporter.GetUserValue() != 0;
  const QString name = recipe.GetName(commonName ? NameKindCommonOrName : NameKindName);
  SingleNutrientRows rows(conn, keys, *exporter.GetOptions(), nutrientKey,
                          ShareWhole(recipe, nutrientKey, CQuantityMeasure::kServingKey));
  for (CFoodlistItem* item : IncludedItems(*serving)) rows.WriteFood(*item, name, item->GetDisplayName(commonName));
  rows.WriteYieldRows(*serving, name);
}

// The foods of the included days, meals and foods, a recipe eaten as the components of the amount
// eaten followed by its yield rows, their shares of the whole diet log.
void WritePersonRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const CExportPersonAnalysis& exporter, int nutrientKey) {
  const CPerson& person = *exporter.GetPerson();
  const CPersonDietLog* log = person.GetDietLog();
  if (!log) return;
  const bool commonName = exporter.GetUserValue() != 0;
  SingleNutrientRows rows(conn, keys, *exporter.GetOptions(), nutrientKey,
                          ShareWhole(*log, nutrientKey, CQuantityMeasure::kWholeItemKey));
  for (int d = 0; d < log->GetItemCount(); ++d) {
    const CFoodlistItem* day = log->GetItem(d);
    if (!day || !day->GetIncludeInAnalysis()) continue;
    for (CFoodlistItem* meal : IncludedItems(*day)) {
      rows.SetPlace(person.GetName(), day->GetName(), meal->GetName());
      for (CFoodlistItem* food : IncludedItems(*meal)) {
        const QString name = food->GetDisplayName(commonName);
        if (!food->IsFoodlist()) {
          rows.WriteFood(*food, QString(), name);
          continue;
        }
        // The components of the amount eaten.
        const std::unique_ptr<CFoodlistItem> eaten = CreateAmountRecipeItem(*food);
        CFoodlistItem& recipe = eaten ? *eaten : *food;
        for (CFoodlistItem* component : IncludedItems(recipe))
          rows.WriteFood(*component, name, component->GetDisplayName(commonName));
        rows.WriteYieldRows(recipe, name);
      }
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
