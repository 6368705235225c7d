#include "importexport/SingleNutrientAdditionalReportDataXfer.h"

#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/RecipeYieldRows.h"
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

// Writes the detail rows of one report from its root (singlenutrient::CreateRootItem): a row per
// food with its quantity, measure, amount of the nutrient and share of the root's whole, and the
// yield rows of a recipe, as the window shows them.
class SingleNutrientRows {
 public:
  SingleNutrientRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const ExportFormatOptions& options, int nutrientKey, const CFoodlistItem& root)
      : m_conn(conn),
        m_row(keys),
        m_options(options),
        m_nutrientKey(nutrientKey),
        m_whole(singlenutrient::WholeValue(root, nutrientKey)) {}

  // Where the next rows stand: a person's, day's and meal's names, empty for a recipe.
  void SetPlace(const QString& person, const QString& day, const QString& meal) {
    m_person = person;
    m_day = day;
    m_meal = meal;
  }

  // The food's row: its amount and its share of the whole, as the window's amount and percent
  // columns.
  void WriteFood(CFoodlistItem& food, const QString& item, const QString& component) {
    Start(kFoodRow, item, component);
    const double value = singlenutrient::RowValue(food, m_nutrientKey);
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

  // The window's Total row, the caption saying that the recipe's own yield adjustments are left
  // out, its amount the root's whole.
  void WriteTotal(CFoodlistItem& root, const QString& caption) {
    Start(kTotalRow, QString(), caption);
    root.SetAmount(CQuantityMeasure(1.0, CQuantityMeasure::kWholeItemKey));
    m_row.AddCell(ReportCell(QString(), kTextCell));
    m_row.AddCell(ReportCell(QString(), kTextCell));
    m_row.AddCell(ReportCell(ItemAmountValueText(root, m_nutrientKey, m_options), kTextCell));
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

// One serving of the recipe, as the window lists it: its items sorted by the nutrient, the most
// first, then the recipe's yield rows; when the recipe's own yield adjustments are left out, the
// Total that says so, so that a reader sees why the rows do not add up to the value per serving.
void WriteRecipeRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const CExportRecipeAnalysis& exporter, int nutrientKey) {
  const CRecipe& recipe = *exporter.GetRecipe();
  const std::unique_ptr<CFoodlistItem> serving = singlenutrient::CreateRootItem(recipe);
  CFoodlist* portion = serving ? serving->GetFoodlist() : nullptr;
  if (!portion) return;
  portion->SortByNutrientValue(nutrientKey, false);
  const bool commonName = exporter.GetUserValue() != 0;
  const QString name = recipe.GetName(commonName ? NameKindCommonOrName : NameKindName);
  SingleNutrientRows rows(conn, keys, *exporter.GetOptions(), nutrientKey, *serving);
  for (CFoodlistItem* item : IncludedItems(*serving)) rows.WriteFood(*item, name, item->GetDisplayName(commonName));
  rows.WriteYieldRows(*serving, name);
  if (recipe.HasYieldAdjustment()) rows.WriteTotal(*serving, singlenutrient::TotalCaption(recipe));
}

// The foods of the included days, meals and foods, a recipe eaten as the components of the amount
// eaten followed by its yield rows, their shares of the whole diet log.
void WritePersonRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const CExportPersonAnalysis& exporter, int nutrientKey) {
  const CPerson& person = *exporter.GetPerson();
  const CPersonDietLog* log = person.GetDietLog();
  const std::unique_ptr<CFoodlistItem> root = log ? singlenutrient::CreateRootItem(*log) : nullptr;
  if (!root) return;
  const bool commonName = exporter.GetUserValue() != 0;
  SingleNutrientRows rows(conn, keys, *exporter.GetOptions(), nutrientKey, *root);
  for (CFoodlistItem* day : IncludedItems(*root)) {
    for (CFoodlistItem* meal : IncludedItems(*day)) {
      rows.SetPlace(person.GetName(), day->GetName(), meal->GetName());
      for (CFoodlistItem* food : IncludedItems(*meal)) {
        const QString name = food->GetDisplayName(commonName);
        if (!food->IsFoodlist()) {
          rows.WriteFood(*food, QString(), name);
          continue;
        }
        for (CFoodlistItem* component : IncludedItems(*food))
          rows.WriteFood(*component, name, component->GetDisplayName(commonName));
        rows.WriteYieldRows(*food, name);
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
