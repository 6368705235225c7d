/*
 * Lays a nutrient list out in column groups side by side and fills the grid from it. BuildColumns
 * adds the columns and FillRows then places the keys, both working out the group count from the
 * same key list and preference. FillRows finds each group by counting columns, so
 * GetColumnsPerGroup has to agree with what AddColumnGroup adds. The column tests feed both sides
 * of that agreement, and the value helpers at the end serve the subclasses.
 */
#include "report/analysis/MultiColumnReportHandler.h"

#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "reference/NutrientSelection.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPreferences.h"
#include "report/framework/SeparatorColumnProperties.h"

using reportframework::IReportGrid;
using reportframework::Prefs;
using reportframework::ReportModel;
using reportframework::ReportRecord;

CMultiColumnReportHandler::CMultiColumnReportHandler(int columnFlags) : m_columnFlags(columnFlags) {}

CMultiColumnReportHandler::~CMultiColumnReportHandler() = default;

void CMultiColumnReportHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  CReportControlHandler::AttachReportControl(grid, document);
  CReportDocumentHandler& adaptor = GetReportDocumentHandler();
  if (!adaptor.HasDocument()) adaptor.SetDocument(document);
}

bool CMultiColumnReportHandler::TestColumn(int preference, int bit) const {
  // The flags are compared as a whole, not by bit: 5 shows Per Serving and Rcmd (1 + 4) whatever
  // the preferences say, while kPreferenceColumns lets any non-zero preference switch its column
  // on.
  return m_columnFlags == kPreferenceColumns ? preference != 0 : (m_columnFlags & bit) != 0;
}

bool CMultiColumnReportHandler::ShowsPerServing() const {
  return TestColumn(Prefs().ShowPerServingCol, kPerServingColumn);
}

bool CMultiColumnReportHandler::ShowsPer100g() const { return TestColumn(Prefs().ShowPer100gCol, kPer100gColumn); }

bool CMultiColumnReportHandler::ShowsRecommendation() const {
  return TestColumn(Prefs().ShowRecommendationCol, kRecommendationColumn);
}

bool CMultiColumnReportHandler::ShowsPercentRecommendation() const {
  return TestColumn(Prefs().ShowPercentRecommendationCol, kPercentRecommendationColumn);
}

int CMultiColumnReportHandler::GetColumnsPerGroup() {
  // Name and a single value make 2. A serving basis counts its value columns instead: with both of
  // them and both recommendation columns the group is 1 + 2 + 2 = 5 wide.
  int columns = 2;
  if (IsServingBasis() == 1) columns = 1 + (ShowsPer100g() ? 1 : 0) + (ShowsPerServing() ? 1 : 0);
  if (HasProfile() == 1) columns += (ShowsRecommendation() ? 1 : 0) + (ShowsPercentRecommendation() ? 1 : 0);
  return columns;
}

CLongVector CMultiColumnReportHandler::GetNutrientKeys() const {
  return reportanalysis::GetNutrientsToView(Prefs().ShowNutrientCategories == 1, GetExcludedNutrients());
}

int CMultiColumnReportHandler::GetGroupCount(int keyCount) {
  const int wanted = Prefs().ReportColCount;
  // With 4 wanted and 3 keys there are 3 groups; with no keys there are none, so no columns are
  // built.
  return wanted < keyCount ? wanted : keyCount;
}

bool CMultiColumnReportHandler::AddGroupColumn(ReportModel& grid, std::unique_ptr<IColumnProperties> column,
                                               bool autoSize) {
  return reportanalysis::AddReportColumn(*this, grid, std::move(column), autoSize, false) != -1;
}

bool CMultiColumnReportHandler::AddNameColumn(ReportModel& grid) {
  return AddGroupColumn(grid, std::make_unique<CNutrientListNameColumnProperties>(true), true);
}

bool CMultiColumnReportHandler::AddRecommendationColumns(ReportModel& grid) {
  // A column that is switched off counts as success; only a refused one returns false.
  if (ShowsRecommendation() &&
      !AddGroupColumn(grid, std::make_unique<CNutrientListRecommendationColumnProperties>(*this)))
    return false;
  if (ShowsPercentRecommendation() &&
      !AddGroupColumn(grid, std::make_unique<CNutrientListPercentRecommendationColumnProperties>(*this)))
    return false;
  return true;
}

bool CMultiColumnReportHandler::AddColumnGroup(ReportModel& grid) { return AddNameColumn(grid); }

void CMultiColumnReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  // Model and column handler are emptied together, because FillRows looks up a column's properties
  // by its grid position.
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  // With one group nothing is kept together on a page.
  m_firstGroupWidth = 0;
  const int groups = GetGroupCount(GetNutrientKeys().GetCount());
  for (int group = 0; group < groups; ++group) {
    if (group > 0) {
      // Measured before the separator goes in, so the width covers the first group alone, such as
      // 2 for a name and a value.
      if (group == 1) m_firstGroupWidth = model.GetColumnCount();
      if (!AddGroupColumn(model, std::make_unique<CSeparatorColumnProperties>())) return;
    }
    // A column that the column handler refuses ends the build where it stands.
    if (!AddColumnGroup(model)) return;
  }
}

void CMultiColumnReportHandler::FillRows(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  // Cleared before the early return, so an empty nutrient list leaves an empty grid and not the
  // old rows.
  model.RemoveAllRecords();
  const CLongVector keys = GetNutrientKeys();
  const int count = keys.GetCount();
  const int groups = GetGroupCount(count);
  if (count == 0 || groups <= 0) return;

  // Rounds up: 10 keys in 3 groups take (10 + 2) / 3 = 4 rows and split 4, 4, 2. With 5 keys in 4
  // groups the split is 2, 2, 1, 0, so the last group can stay empty.
  const int rows = (count + groups - 1) / groups;
  for (int row = 0; row < rows; ++row) model.AddRecord();

  const int perGroup = GetColumnsPerGroup();
  int offset = 0;
  int next = 0;
  // With 2 columns per group, group 0 covers columns 0 and 1; group 1 has its separator at 2, name
  // at 3 and value at 4, and the offset moves on to 5.
  for (int group = 0; group < groups; ++group) {
    // A later group starts with its separator; its Nutrients column follows.
    const int leading = group > 0 ? 1 : 0;
    const int nameColumn = offset + leading;
    for (int row = 0; row < rows && next < count; ++row, ++next) {
      const int key = keys.GetAt(next);
      ReportRecord* record = model.GetRecord(row);
      // Items are appended, so groups must be filled from left to right for a cell to land under
      // its column. The check against GetColumnCount() covers a build that ended early with fewer
      // columns than counted.
      for (int column = offset; column < offset + leading + perGroup && column < GetColumnCount(); ++column) {
        reportframework::ReportRecordItem* item = record->AddItem();
        IColumnProperties* properties = GetColumnProperties(column);
        if (auto* separator = dynamic_cast<CSeparatorColumnProperties*>(properties)) {
          separator->FillRecordItem(*item, false);
        } else if (auto* nutrient = dynamic_cast<CNutrientListColumnProperties*>(properties)) {
          // A category heading names itself in the Nutrients column only.
          nutrient->FillRecordItem(key, *item, IsNutrientCategoryKey(key) && column != nameColumn);
        }
      }
    }
    offset += perGroup + leading;
  }
}

QString CMultiColumnReportHandler::GetExportText(QChar separator) {
  return reportanalysis::FormatGridReportText(*this, GetExportTitle(), separator);
}

double CMultiColumnReportHandler::GetServingValue(const CBaseFoodInterface* item, int nutrientKey, bool& stored,
                                                  bool& missing) {
  // Both flags are reset first, so the caller gets defined values even without an item.
  stored = missing = false;
  if (!item) return -1.0;
  CNutrientFormatOption request(1.0, CQuantityMeasure::kServingKey, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  const double value = item->GetNutrientValue(nutrientKey, request);
  // The request carries the flags back, so they are read only after the value call.
  stored = request.IsStoredValue();
  missing = request.HasMissingValues();
  return value;
}

double CMultiColumnReportHandler::GetDefaultAmountValue(const CBaseFoodInterface* item, int nutrientKey, bool& stored) {
  stored = false;
  return item ? item->GetNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed, stored) : -1.0;
}
