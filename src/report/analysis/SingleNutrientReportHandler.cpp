#include "report/analysis/SingleNutrientReportHandler.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/RecipeYieldRows.h"
#include "food/SingleNutrientRows.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/FoodlistNutrientColumnProperties.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportFoodlistDocumentHandler.h"
#include "report/framework/ReportModel.h"

using reportframework::IReportGrid;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {
// Without a tree grid a refresh opens this many levels: items, sub-recipes and theirs.
constexpr int kSingleNutrientExpandLevels = 4;
// The amount column; the Total row has no cells past it (percent and bar).
constexpr int kAmountColumn = 3;
}  // namespace

const QString CSingleNutrientReportHandler::kExportTitle = QStringLiteral("Single Nutrient Report");

CSingleNutrientReportHandler::CSingleNutrientReportHandler() = default;

CSingleNutrientReportHandler::~CSingleNutrientReportHandler() = default;

void CSingleNutrientReportHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  CBarColumnsReportHandler::AttachReportControl(grid, document);
  m_drawer.SetScaleMaximum(100.0);
  m_drawer.SetDivisionCount(4);
}

int CSingleNutrientReportHandler::SetDocument(CTARQDocument* document) {
  CReportFoodlistDocumentHandler& adaptor = GetReportDocumentHandler();
  if (!adaptor.HasDocument()) adaptor.SetDocument(document);
  return 0;
}

CFoodlist* CSingleNutrientReportHandler::GetFoodlist() { return GetReportDocumentHandler().GetFoodlist(); }

void CSingleNutrientReportHandler::FillForNutrient(IReportGrid& grid, int nutrientKey, int hint) {
  m_nutrientKey = nutrientKey;
  Populate(&grid, hint);
}

double CSingleNutrientReportHandler::GetTotal(int nutrientKey) {
  CFoodlist* foodlist = GetFoodlist();
  const std::unique_ptr<CFoodlistItem> root = foodlist ? singlenutrient::CreateRootItem(*foodlist) : nullptr;
  return root ? singlenutrient::WholeValue(*root, nutrientKey) : -1.0;
}

QString CSingleNutrientReportHandler::GetExportText(QChar separator) {
  return reportanalysis::FormatGridReportText(*this, kExportTitle, separator);
}

void CSingleNutrientReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllColumns(*this, model);
  if (m_nutrientKey == -1) return;

  const double total = GetTotal(m_nutrientKey);
  std::vector<std::unique_ptr<IColumnProperties>> columns = reportanalysis::CreateItemColumns();
  columns.push_back(std::make_unique<CFoodlistNutrientAmtColumnProperties>(m_nutrientKey, false, false));
  columns.push_back(std::make_unique<CFoodlistNutrientPercentColumnProperties>(m_nutrientKey, total, true));
  columns.push_back(std::make_unique<CFoodlistNutrientPercentBarGraphColumnProperties>(m_nutrientKey, total));
  // Only the bar takes the width left over.
  const int bar = static_cast<int>(columns.size()) - 1;
  reportanalysis::AddReportColumns(*this, model, std::move(columns), false, bar);
}

void CSingleNutrientReportHandler::FillRows(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  IReportGrid* tree = m_treeSource ? m_treeSource() : nullptr;
  bool firstRowExpanded = false;
  CExpandedRowsKeeper& keeper = m_treeView.GetExpandedRowsKeeper();
  const int token = reportanalysis::SaveTreeGridRows(keeper, tree, firstRowExpanded);

  reportanalysis::RemoveAllRows(*this, model);
  m_rootItem.reset();
  if (CFoodlist* foodlist = GetFoodlist()) {
    m_rootItem = singlenutrient::CreateRootItem(*foodlist);
    if (m_rootItem) {
      m_total = m_nutrientKey == -1 ? -1.0 : singlenutrient::WholeValue(*m_rootItem, m_nutrientKey);
      m_rootItem->SetItemKey(reportanalysis::RootRowKey(keeper, tree != nullptr, firstRowExpanded, foodlist->GetKey()));
      // The items sorted by the nutrient, each a top-level row.
      CFoodlistReport::AddFoodlistItemReportRecords(*this, model, m_rootItem.get(), false, false, m_nutrientKey,
                                                    nullptr);
      for (const QStringList& cells : YieldRows(*m_rootItem))
        reportanalysis::PaintYieldRow(*reportanalysis::AddSummaryRow(model, cells));
      AddTotalRow(model, *foodlist);
      AddSummaryRows(model);
    }
  }
  model.Populate();
  reportanalysis::RestoreTreeGridRows(keeper, tree, model, token, kSingleNutrientExpandLevels);
  m_rootItem.reset();
}

void CSingleNutrientReportHandler::AddSubListSummaryRows(ReportRecord& record, CFoodlistItem& item) {
  for (const QStringList& cells : YieldRows(item))
    reportanalysis::PaintYieldRow(*reportanalysis::AddSummaryChildRow(record, cells));
}

std::vector<QStringList> CSingleNutrientReportHandler::YieldRows(const CFoodlistItem& item) {
  return recipeyields::SingleNutrientYieldRows(item, m_nutrientKey, m_total);
}

void CSingleNutrientReportHandler::AddTotalRow(ReportModel& grid, CFoodlist& foodlist) {
  CFoodlistItem& root = *m_rootItem;
  // The whole copy: one serving of a recipe, a diet log whole.
  root.SetAmount(CQuantityMeasure(1.0, CQuantityMeasure::kWholeItemKey));
  const QString caption = singlenutrient::TotalCaption(foodlist);

  auto record = std::make_unique<ReportRecord>();
  record->AddItem(caption);
  // The share and the bar of the whole say nothing: their cells stay out.
  for (int column = 1; column <= kAmountColumn && column < GetColumnCount(); ++column)
    CFoodlistReport::AddRecordItem(*record, root, GetColumnProperties(column), column, -1, false);
  reportanalysis::MarkSummaryRow(*record, grid.GetRecordCount());

  bool stored = false;
  foodlist.GetNutrientValue(m_nutrientKey, CNutrientFormatOption::kStoredElseComputed, stored);
  for (int i = 0; i < record->GetItemCount(); ++i) {
    reportframework::ReportRecordItem* cell = record->GetItem(i);
    cell->SetTextColor(i == kAmountColumn && stored ? kStoredTotalColor : 0);
    cell->SetBackgroundColor(0xFFFFFF);
  }
  grid.AddRecord(std::move(record));
}
