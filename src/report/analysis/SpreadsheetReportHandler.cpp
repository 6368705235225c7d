#include "report/analysis/SpreadsheetReportHandler.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/NutrientFormatOption.h"
#include "food/RecipeYieldRows.h"
#include "platform/Prompt.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/CompareReportRows.h"
#include "report/framework/FoodlistNutrientColumnProperties.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportFoodlistDocumentHandler.h"
#include "report/framework/ReportModel.h"
#include "util/DisplayTexts.h"

using reportframework::IReportGrid;
using reportframework::ReportModel;

namespace {
// Without a tree grid a refresh opens this many levels: a recipe, its sub-recipes and theirs;
// a diet log, its days, meals and foods.
constexpr int kSpreadsheetExpandLevels = 4;
// The first nutrient column: after the name, quantity and measure columns.
constexpr int kFirstSpreadsheetNutrientColumn = 3;
}  // namespace

const QString CSpreadsheetReportHandler::kExportTitle = QStringLiteral("Spreadsheet");
const QString CSpreadsheetReportHandler::kPercentRecommendationCaption = QStringLiteral("% Recommendation");

CSpreadsheetReportHandler::CSpreadsheetReportHandler() = default;

CSpreadsheetReportHandler::~CSpreadsheetReportHandler() = default;

void CSpreadsheetReportHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  CReportControlHandler::AttachReportControl(grid, document);
  AttachDocument(document);
}

void CSpreadsheetReportHandler::AttachDocument(CTARQDocument* document) {
  CReportFoodlistDocumentHandler& adaptor = GetReportDocumentHandler();
  if (!adaptor.HasDocument()) adaptor.SetDocument(document);
}

CFoodlist* CSpreadsheetReportHandler::GetFoodlist() { return GetReportDocumentHandler().GetFoodlist(); }

void CSpreadsheetReportHandler::FillReport(IReportGrid& grid, int hint) {
  Populate(&grid, hint);
  ReportModel& model = grid.GetModel();
  for (int i = 0; i < model.GetColumnCount(); ++i)
    if (model.GetColumn(i)->GetItemIndex() == 0) model.SetTreeColumn(i);
}

QString CSpreadsheetReportHandler::GetExportText(QChar separator) {
  return reportanalysis::FormatGridReportText(*this, kExportTitle, separator);
}

std::unique_ptr<CFoodlistNutrientAmtColumnProperties> CSpreadsheetReportHandler::CreateNutrientColumn(int nutrientKey) {
  return std::make_unique<CFoodlistNutrientAmtColumnProperties>(nutrientKey, false, false);
}

void CSpreadsheetReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  const int token = SaveColumnWidths(model);
  model.ClearColumns();
  GetColumnHandler().ClearColumns();

  std::vector<std::unique_ptr<IColumnProperties>> columns = reportanalysis::CreateItemColumns();
  for (const int key : GetNutrientKeys()) columns.push_back(CreateNutrientColumn(key));
  if (!reportanalysis::AddReportColumns(*this, model, std::move(columns), true, -1)) {
    // The columns made so far stay, without the old widths; the kept widths are let go so that
    // the next rebuild can keep them again.
    DropColumnWidths(token);
    return;
  }
  RestoreColumnWidths(model, token);
}

void CSpreadsheetReportHandler::FillRows(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  // Summary rows stay last only under the report grids' comparison, whichever grid (a window's
  // or a section's) is filled.
  model.SetRowCompare(CompareReportRows);

  // The expanded rows are those of the tree grid; its root row tells whether the first saved key
  // is the root's.
  IReportGrid* tree = m_treeSource ? m_treeSource() : nullptr;
  bool firstRowExpanded = false;
  CExpandedRowsKeeper& keeper = m_treeView.GetExpandedRowsKeeper();
  const int token = reportanalysis::SaveTreeGridRows(keeper, tree, firstRowExpanded);

  model.RemoveAllRecords();
  m_rootItem.reset();
  if (AddItemRows(model, tree != nullptr, firstRowExpanded)) {
    AddSummaryRows(model);
    // The rows must be made to be expanded; the sort the grid remembers (a section's, copied
    // from a window before its refresh) stays as it was.
    const int sortItem = model.GetSortItemIndex();
    const bool increasing = model.IsSortIncreasing();
    model.Populate();
    model.SetSortItemIndex(sortItem);
    model.SetSortIncreasing(increasing);
  }
  reportanalysis::RestoreTreeGridRows(keeper, tree, model, token, kSpreadsheetExpandLevels);
  m_rootItem.reset();
}

bool CSpreadsheetReportHandler::AddItemRows(ReportModel& grid, bool saved, bool firstRowExpanded) {
  CFoodlist* foodlist = GetFoodlist();
  if (!foodlist) return false;
  std::unique_ptr<CBaseFoodInterface> copy = foodlist->Clone();
  m_rootItem = CreateReportRootItem(copy);
  if (!m_rootItem) return false;
  // The restore finds the root row again by the key it was saved under.
  m_rootItem->SetItemKey(
      reportanalysis::RootRowKey(m_treeView.GetExpandedRowsKeeper(), saved, firstRowExpanded, foodlist->GetKey()));
  CFoodlistReport::AddFoodlistItemReportRecords(*this, grid, m_rootItem.get(), true, false, -1, nullptr);
  return grid.GetRecordCount() > 0;
}

void CSpreadsheetReportHandler::AddSubListSummaryRows(reportframework::ReportRecord& record, CFoodlistItem& item) {
  if (!ShowsYieldRows()) return;
  for (const int kind : recipeyields::kYieldRowKinds) {
    QStringList captions;
    if (!recipeyields::GetYieldRowCaptions(item, kind, captions)) continue;
    for (int column = kFirstSpreadsheetNutrientColumn; column < GetColumnCount(); ++column) {
      const auto* nutrient = dynamic_cast<const CFoodlistNutrientColumnProperties*>(GetColumnProperties(column));
      // The rows above show each item's value with both yields of its own (format 6).
      captions << (nutrient ? recipeyields::ChangeText(recipeyields::GetYieldRowRemoved(
                                  item, kind, nutrient->GetNutrientKey(), CNutrientFormatOption::kApplyBoth))
                            : QString());
    }
    reportanalysis::PaintYieldRow(*reportanalysis::AddSummaryChildRow(record, captions));
  }
}

void CSpreadsheetReportHandler::AddPercentRecommendationRow(ReportModel& grid, const QString& caption) {
  if (!GetFoodlist()) return;
  QStringList captions{caption, QString(), QString()};
  for (const int key : GetNutrientKeys()) {
    const double value = GetNutrientValue(key);
    const double recommendation = GetRecommendation(key);
    const double percent = recommendation > 0.0 && value >= 0.0 ? value / recommendation * 100.0 : -1.0;
    captions << (percent > -1.0 ? FormatNumberOrNoData(percent, -1, false) : QString());
  }
  reportanalysis::AddSummaryRow(grid, captions);
}
