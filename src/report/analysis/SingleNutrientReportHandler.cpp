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
// The amount column, after the item columns; the Total row has no cells past it (percent and
// bar).
constexpr int kAmountColumn = reportanalysis::kItemColumnCount;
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

std::optional<ReportedRowValue> CSingleNutrientReportHandler::ReportedValueOf(const CFoodlistItem& line) const {
  if (!m_report) return std::nullopt;
  ReportedRowValue value;
  const singlenutrient::Row* row = m_report->FindRow(&line);
  // The root stands for the Total: one serving of a recipe, a diet log whole (a recipe of its own
  // value is also its one row).
  if (&line == m_report->GetRoot() && !row) {
    value.amount = m_report->GetTotalAmount();
    value.stored = m_report->IsTotalStored();
    value.partial = m_report->IsTotalPartial();
    return value;
  }
  if (!row) return std::nullopt;
  value.amount = row->amount;
  value.share = m_report->GetShare(row->amount);
  value.stored = row->stored;
  value.partial = row->partial;
  return value;
}

CFoodlistItem* CSingleNutrientReportHandler::GetRootItem() const { return m_report ? m_report->GetRoot() : nullptr; }

QString CSingleNutrientReportHandler::GetExportText(QChar separator) {
  return reportanalysis::FormatGridReportText(*this, kExportTitle, separator);
}

void CSingleNutrientReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllColumns(*this, model);
  if (m_nutrientKey == -1) return;

  // The nutrient's cells show the report's rows (food/SingleNutrientRows.h) as the refresh
  // worked them out: each line's amount and share, the Total's amount.
  const ReportedRowValues reported = [this](const CFoodlistItem& line) { return ReportedValueOf(line); };
  std::vector<std::unique_ptr<IColumnProperties>> columns = reportanalysis::CreateItemColumns();
  auto amount = std::make_unique<CFoodlistNutrientAmtColumnProperties>(m_nutrientKey, false, false);
  amount->SetReportedValues(reported);
  columns.push_back(std::move(amount));
  columns.push_back(std::make_unique<CFoodlistNutrientPercentColumnProperties>(m_nutrientKey, reported, true));
  columns.push_back(std::make_unique<CFoodlistNutrientPercentBarGraphColumnProperties>(m_nutrientKey, reported));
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
  // The report's root stands for the Total: one serving of a recipe, a diet log whole.
  CFoodlistItem& root = *m_report->GetRoot();
  auto record = std::make_unique<ReportRecord>();
  record->AddItem(m_report->GetTotalCaption());
  // Its quantity and measure are none of its own, and the share and the bar of the whole say
  // nothing: those cells stay empty or out.
  for (int column = 1; column < kAmountColumn && column < GetColumnCount(); ++column) record->AddItem(QString());
  if (kAmountColumn < GetColumnCount())
    CFoodlistReport::AddRecordItem(*record, root, GetColumnProperties(kAmountColumn), kAmountColumn, -1, false);
  reportanalysis::MarkSummaryRow(*record, grid.GetRecordCount());
  for (int i = 0; i < record->GetItemCount(); ++i) {
    reportframework::ReportRecordItem* cell = record->GetItem(i);
    cell->SetTextColor(i == kAmountColumn && m_report->IsTotalStored() ? kStoredTotalColor : 0);
    cell->SetBackgroundColor(0xFFFFFF);
  }
  grid.AddRecord(std::move(record));
}
