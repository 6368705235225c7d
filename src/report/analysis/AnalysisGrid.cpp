/*
 * Shared building blocks for analysis report grids. A report adds its columns through the
 * handler's column handler, fills the grid with rows and closes each level with summary rows,
 * whose sort priority comes from the number of records already there; they must therefore be added
 * after the rows they follow. Around a refresh, the expanded rows are saved first, the root key is
 * chosen from the saved keys, and the rows are restored once the grid is filled again. The source
 * of the single nutrient key is the one piece of state kept here, shared by the whole program.
 */
#include "report/analysis/AnalysisGrid.h"

#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "platform/ServiceRegistry.h"
#include "reference/NutrientSelection.h"
#include "report/framework/BarGraphColumnProperties.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/DocumentReportControlHandler.h"
#include "report/framework/ExpandedRowsKeeper.h"
#include "report/framework/FoodlistItemColumnProperties.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportControlHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPreferences.h"
#include "report/framework/ReportRowsToDelimitedText.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace reportanalysis {

namespace {

const QString kReportLineEnd = QStringLiteral("\r\n");

// The function-local static is built on first use, so a source can be installed even while other
// static objects are still being initialized. The reference lets the setter replace the stored
// function in place.
std::function<int()>& SingleNutrientReportKeySource() {
  static std::function<int()> source;
  return source;
}

// Makes one cell for each caption, empty captions included, so the captions must follow the order
// of the grid's columns.
std::unique_ptr<ReportRecord> MakeRow(const QStringList& captions) {
  auto record = std::make_unique<ReportRecord>();
  for (const QString& caption : captions) record->AddItem(caption);
  return record;
}

}  // namespace

CLongVector GetNutrientsToView(bool withCategories, const CLongVector* excluded) {
  const CNutrientSelection* viewed = util::Product().GetNutrientSelection();
  return viewed ? viewed->GetNutrientsToView(withCategories, excluded) : CLongVector();
}

// A source that answers 0 therefore yields nutrient 0, while one that answers -1 falls through to
// the list of nutrients to view, just as if no source were installed.
int GetSingleNutrientReportKey() {
  // Calories are nutrient 0: none is -1.
  if (const std::function<int()>& source = SingleNutrientReportKeySource())
    if (const int key = source(); key >= 0) return key;
  const CLongVector keys = GetNutrientsToView(false, nullptr);
  return keys.IsEmpty() ? -1 : keys.GetAt(0);
}

void SetSingleNutrientReportKeySource(std::function<int()> source) {
  SingleNutrientReportKeySource() = std::move(source);
}

// Tells whether a callable source is installed, not whether it has a nutrient at the moment; it is
// false again after an empty function has been set.
bool HasSingleNutrientReportKeySource() { return bool(SingleNutrientReportKeySource()); }
VARDOLIN_REGISTER_SERVICE("single nutrient report key", &HasSingleNutrientReportKeySource);

// Takes ownership of the column in either case: when the handler has a column handler of another
// kind, the properties are destroyed on return and the grid is left untouched.
int AddReportColumn(CReportControlHandler& handler, ReportModel& grid, std::unique_ptr<IColumnProperties> column,
                    bool autoSize, bool sortable) {
  // Handlers that were given a column handler of their own keep it; only the plain one makes
  // grid columns.
  auto* columns = dynamic_cast<CColumnHandler*>(&handler.GetColumnHandler());
  if (!columns) return -1;
  return columns->AddColumn(grid, std::move(column), autoSize, sortable, false, true);
}

// Stops at the first failure: if the second of three columns fails, the first stays in the grid,
// the third is never tried, and the properties not yet handed over are destroyed with the vector.
// A caller that gets false has to deal with a partly built grid.
bool AddReportColumns(CReportControlHandler& handler, ReportModel& grid,
                      std::vector<std::unique_ptr<IColumnProperties>> columns, bool sortable, int autoSized) {
  for (size_t i = 0; i < columns.size(); ++i) {
    // The index is compared as a signed number, so an autoSized of -1 matches no column.
    const bool autoSize = static_cast<int>(i) == autoSized;
    if (AddReportColumn(handler, grid, std::move(columns[i]), autoSize, sortable) == -1) {
      CDocumentReportControlHandler::ShowColumnsFailed();
      return false;
    }
  }
  return true;
}

// The number of columns made here must stay equal to kItemColumnCount, which is a separate
// constant and does not follow a change by itself.
std::vector<std::unique_ptr<IColumnProperties>> CreateItemColumns() {
  std::vector<std::unique_ptr<IColumnProperties>> columns;
  auto name = std::make_unique<CFoodlistItemNameColumnProperties>();
  name->SetTreeColumn(true);
  columns.push_back(std::move(name));
  columns.push_back(std::make_unique<CFoodlistItemQuantityColumnProperties>());
  columns.push_back(std::make_unique<CFoodlistItemMeasureColumnProperties>());
  return columns;
}

// After five item rows the first summary row gets priority 6; a second one, added when six records
// exist, gets 7 and so stays below the first.
void MarkSummaryRow(ReportRecord& record, int precedingRecords) {
  for (int i = 0; i < record.GetItemCount(); ++i) record.GetItem(i)->SetSortPriority(precedingRecords + 1);
}

ReportRecord* AddSummaryRow(ReportModel& grid, const QStringList& captions) {
  std::unique_ptr<ReportRecord> record = MakeRow(captions);
  // The count has to be read before the record is added, or the row would count itself as one of
  // its predecessors.
  MarkSummaryRow(*record, grid.GetRecordCount());
  return grid.AddRecord(std::move(record));
}

// The priority is counted among the parent's children, not the grid's records: under a parent with
// two children the new row gets 3.
ReportRecord* AddSummaryChildRow(ReportRecord& parent, const QStringList& captions) {
  std::unique_ptr<ReportRecord> record = MakeRow(captions);
  MarkSummaryRow(*record, parent.GetChildCount());
  return parent.AddChild(std::move(record));
}

void PaintYieldRow(ReportRecord& row) {
  const CPreferences& prefs = reportframework::Prefs();
  for (int i = 0; i < row.GetItemCount(); ++i) {
    row.GetItem(i)->SetTextColor(prefs.YieldAdjustmentTextColor);
    row.GetItem(i)->SetBackgroundColor(prefs.YieldAdjustmentBackgroundColor);
  }
}

// The records are dropped before the bar columns delete their cells, because records still in the
// grid would otherwise refer to deleted cells. Columns of other kinds fail the cast and are
// skipped.
void RemoveAllRows(CReportControlHandler& handler, ReportModel& grid) {
  grid.RemoveAllRecords();
  for (int i = 0; i < handler.GetColumnCount(); ++i)
    if (auto* bars = dynamic_cast<CBarGraphColumnProperties*>(handler.GetColumnProperties(i)))
      bars->DeleteItemProperties();
}

// The rows must go while the handler still has its columns, since RemoveAllRows walks that column
// list to find the bar columns.
void RemoveAllColumns(CReportControlHandler& handler, ReportModel& grid) {
  RemoveAllRows(handler, grid);
  grid.ClearColumns();
  handler.GetColumnHandler().ClearColumns();
}

double GetDietLogAverage(const CPerson* person, int nutrientKey) {
  const CPersonDietLog* log = person ? person->GetDietLog() : nullptr;
  // A log without items has no day to average, so it answers -1.0, the mark for no value, rather
  // than a zero that would read as a real amount.
  if (!log || log->GetItemCount() == 0) return -1.0;
  return log->GetAverageNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed);
}

double GetPersonRecommendation(const CPerson* person, int nutrientKey) {
  return person ? person->GetRecommendation(nutrientKey, RecommendUserElseCalculated) : -1.0;
}

// The flag is cleared before the null test, so the caller gets a defined value without a tree grid
// too. It must run before the rows are removed, because both the flag and the saved keys are read
// from the rows still in the model.
int SaveTreeGridRows(CExpandedRowsKeeper& keeper, reportframework::IReportGrid* tree, bool& firstRowExpanded) {
  firstRowExpanded = false;
  if (!tree) return -1;
  const ReportModel& model = tree->GetModel();
  firstRowExpanded = !model.GetRows().empty() && model.GetRows().front()->IsExpanded();
  return keeper.SaveExpandedReportRows(tree->GetModel());
}

// With saved keys 12 and 40 and the first row open, the root key is 12; with the first row closed
// it is listKey, because the first saved key then belongs to another row. The count test keeps
// GetKeyAt(0) from being asked of an empty keeper.
int RootRowKey(const CExpandedRowsKeeper& keeper, bool saved, bool firstRowExpanded, int listKey) {
  return saved && firstRowExpanded && keeper.GetKeyCount() > 0 ? keeper.GetKeyAt(0) : listKey;
}

// The tree pointer only selects the way of opening; the rows opened are those of grid. The token
// must be the one SaveTreeGridRows returned for the same keeper, and it is not used when there is
// no tree.
void RestoreTreeGridRows(CExpandedRowsKeeper& keeper, reportframework::IReportGrid* tree, ReportModel& grid, int token,
                         int levels) {
  if (tree)
    keeper.RestoreExpandedReportRows(grid, token);
  else
    grid.ExpandLevels(levels);
}

// A handler with a column handler of another kind gives an empty header, but its line end is still
// written, so the text then starts with an empty line. The column count comes from the handler
// even when another grid is passed, so that grid's columns should match the handler's.
QString FormatGridText(CReportControlHandler& handler, QChar separator, reportframework::IReportGrid* grid) {
  QString header;
  if (const auto* columns = dynamic_cast<const CColumnHandler*>(&handler.GetColumnHandler()))
    header = columns->FormatHeaderLine(separator);
  QString rows;
  if (!grid) grid = handler.GetReportControl();
  if (grid) rows = reportframework::ReportRowsToDelimitedText(grid->GetModel(), separator, handler.GetColumnCount());
  return header + kReportLineEnd + rows;
}

QString FormatGridReportText(CReportControlHandler& handler, const QString& title, QChar separator,
                             reportframework::IReportGrid* grid) {
  return title + kReportLineEnd + FormatGridText(handler, separator, grid) + kReportLineEnd + kReportLineEnd;
}

}  // namespace reportanalysis
