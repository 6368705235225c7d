#include "report/analysis/AnalysisGrid.h"

#include "app/TARQApp.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportControlHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRowsToDelimitedText.h"

using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace reportanalysis {

namespace {

const QString kReportLineEnd = QStringLiteral("\r\n");

std::unique_ptr<ReportRecord> MakeRow(const QStringList& captions) {
  auto record = std::make_unique<ReportRecord>();
  for (const QString& caption : captions) record->AddItem(caption);
  return record;
}

}  // namespace

CLongVector GetNutrientsToView(bool withCategories, const CLongVector* excluded) {
  CTARQApp* app = CTARQApp::GetApp();
  return app ? app->GetNutrientSelection().GetNutrientsToView(withCategories, excluded) : CLongVector();
}

int AddReportColumn(CReportControlHandler& handler, ReportModel& grid, std::unique_ptr<IColumnProperties> column,
                    bool autoSize, bool sortable) {
  // Handlers that were given a column handler of their own keep it; only the plain one makes
  // grid columns.
  auto* columns = dynamic_cast<CColumnHandler*>(&handler.GetColumnHandler());
  if (!columns) return -1;
  return columns->AddColumn(grid, std::move(column), autoSize, sortable, false, true);
}

void MarkSummaryRow(ReportRecord& record, int precedingRecords) {
  for (int i = 0; i < record.GetItemCount(); ++i) record.GetItem(i)->SetSortPriority(precedingRecords + 1);
}

ReportRecord* AddSummaryRow(ReportModel& grid, const QStringList& captions) {
  std::unique_ptr<ReportRecord> record = MakeRow(captions);
  MarkSummaryRow(*record, grid.GetRecordCount());
  return grid.AddRecord(std::move(record));
}

ReportRecord* AddSummaryChildRow(ReportRecord& parent, const QStringList& captions) {
  std::unique_ptr<ReportRecord> record = MakeRow(captions);
  MarkSummaryRow(*record, parent.GetChildCount());
  return parent.AddChild(std::move(record));
}

QString FormatGridReportText(CReportControlHandler& handler, const QString& title, QChar separator) {
  QString header;
  if (const auto* columns = dynamic_cast<const CColumnHandler*>(&handler.GetColumnHandler()))
    header = columns->FormatHeaderLine(separator);
  QString rows;
  if (reportframework::IReportGrid* grid = handler.GetReportControl())
    rows = reportframework::ReportRowsToDelimitedText(grid->GetModel(), separator, handler.GetColumnCount());
  return title + kReportLineEnd + header + kReportLineEnd + rows + kReportLineEnd + kReportLineEnd;
}

}  // namespace reportanalysis
