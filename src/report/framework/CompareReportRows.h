#pragma once
// The row comparison that report grids install on their model (ReportModel::SetRowCompare):
// for each column of the sort order, an item with a sort priority decides by the priorities
// alone (lower first, in either direction); otherwise two numeric captions compare as
// numbers ("9" < "10" < "100") and any other pair by the grid's own text comparison, reversed
// for a decreasing column. Rows that tie on every sort column keep their record order, so two
// different records never compare equal.
namespace reportframework {
class ReportModel;
class ReportRecord;
}  // namespace reportframework

int CompareReportRows(const reportframework::ReportModel& model, const reportframework::ReportRecord& a,
                      const reportframework::ReportRecord& b);
