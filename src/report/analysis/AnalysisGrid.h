#pragma once
// What the analysis report handlers share: the nutrients the user chose for viewing, columns
// added through a handler's column handler, the summary rows that close a grid, and a grid
// report's plain text.
//
// Summary rows (Total, Average, % Recommendation, yield adjustments) give every cell the sort
// priority N + 1, N being the records before them at their level: the report grids' row
// comparison (CompareReportRows) orders cells with a priority by the priority alone, so these
// rows stay below the item rows, in the order they were added, whatever the user sorts by.
#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>

#include "util/LongVector.h"

class CReportControlHandler;
class IColumnProperties;

namespace reportframework {
class ReportModel;
class ReportRecord;
}  // namespace reportframework

namespace reportanalysis {

// The application's nutrients to view, in order (category headings 60001 to 60014 among them
// when asked), less the excluded keys; empty without an application.
CLongVector GetNutrientsToView(bool withCategories, const CLongVector* excluded);

// Adds a grid column made from the properties through the handler's column handler (not
// editable; word-wrapped under the WordWrapText preference). The column's index, or -1 when
// the column handler cannot add it.
int AddReportColumn(CReportControlHandler& handler, reportframework::ReportModel& grid,
                    std::unique_ptr<IColumnProperties> column, bool autoSize, bool sortable);

// Gives every cell of the record the sort priority of a summary row that follows
// precedingRecords records of its level.
void MarkSummaryRow(reportframework::ReportRecord& record, int precedingRecords);
// A top-level summary row of the captions, appended to the grid.
reportframework::ReportRecord* AddSummaryRow(reportframework::ReportModel& grid, const QStringList& captions);
// A summary row of the captions, appended to the parent's children.
reportframework::ReportRecord* AddSummaryChildRow(reportframework::ReportRecord& parent, const QStringList& captions);

// The plain text of a grid report: the title, the header line of the handler's columns, the
// rows of its grid as shown (ReportRowsToDelimitedText), then an empty line; each line ends
// with CR LF.
QString FormatGridReportText(CReportControlHandler& handler, const QString& title, QChar separator);

}  // namespace reportanalysis
