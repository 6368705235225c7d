#include "report/analysis/SingleNutrientReportHandler.h"

#include <map>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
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
  // The report's whole (singlenutrient::Report::GetWhole), without its rows.
  CFoodlist* foodlist = GetFoodlist();
  const std::unique_ptr<CFoodlistItem> root = foodlist ? singlenutrient::CreateRootItem(*foodlist) : nullptr;
  return root ? singlenutrient::WholeValue(*root, nutrientKey) : -1.0;
}

CFoodlistItem* CSingleNutrientReportHandler::GetRootItem() const { return m_report ? m_report->GetRoot() : nullptr; }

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
  m_report.reset();
  if (CFoodlist* foodlist = GetFoodlist()) {
    // The rows, the whole and the Total are the report's (food/SingleNutrientRows.h), which the
    // additional report lists too; the grid shows them as a tree.
    m_report = std::make_unique<singlenutrient::Report>(*foodlist, m_nutrientKey);
    if (CFoodlistItem* root = m_report->GetRoot()) {
      root->SetItemKey(reportanalysis::RootRowKey(keeper, tree != nullptr, firstRowExpanded, foodlist->GetKey()));
      std::map<const CFoodlistItem*, ReportRecord*> records;
      for (const singlenutrient::Row& row : m_report->GetRows()) {
        const auto found = row.parent ? records.find(row.parent) : records.end();
        ReportRecord* parent = found != records.end() ? found->second : nullptr;
        if (row.isYield) {
          reportanalysis::PaintYieldRow(parent ? *reportanalysis::AddSummaryChildRow(*parent, row.cells)
                                               : *reportanalysis::AddSummaryRow(model, row.cells));
          continue;
        }
        records[row.line] = CFoodlistReport::AddLineRecord(*this, model, parent, *row.line);
      }
      AddTotalRow(model);
      AddSummaryRows(model);
    }
  }
  model.Populate();
  reportanalysis::RestoreTreeGridRows(keeper, tree, model, token, kSingleNutrientExpandLevels);
  m_report.reset();
}

void CSingleNutrientReportHandler::AddTotalRow(ReportModel& grid) {
  // The report's root stands for the whole copy: one serving of a recipe, a diet log whole.
  CFoodlistItem& root = *m_report->GetRoot();
  auto record = std::make_unique<ReportRecord>();
  record->AddItem(m_report->GetTotalCaption());
  // The share and the bar of the whole say nothing: their cells stay out.
  for (int column = 1; column <= kAmountColumn && column < GetColumnCount(); ++column)
    CFoodlistReport::AddRecordItem(*record, root, GetColumnProperties(column), column, -1, false);
  reportanalysis::MarkSummaryRow(*record, grid.GetRecordCount());
  for (int i = 0; i < record->GetItemCount(); ++i) {
    reportframework::ReportRecordItem* cell = record->GetItem(i);
    cell->SetTextColor(i == kAmountColumn && m_report->IsTotalStored() ? kStoredTotalColor : 0);
    cell->SetBackgroundColor(0xFFFFFF);
  }
  grid.AddRecord(std::move(record));
}
