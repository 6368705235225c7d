#pragma once
// The rows of a grid as delimited text, the form in which every grid report is exported: one
// line per row as the grid shows it (children of collapsed rows are not shown, so they are not
// written), cells joined by the delimiter, each line ended by CR LF.
// Cells are quoted by util::FormatDelimitedField.
#include <QChar>
#include <QString>

namespace reportframework {

class ReportModel;

// The shown rows from firstRow on, each with the cells of the columns firstColumn up to
// endColumn - 1 (columns in the grid's order): each cell followed by the delimiter, the last
// one by CR LF. A cell that a record lacks adds nothing, but a line that has a cell still
// ends with CR LF when its last cell is missing; a row without any of the cells adds no line.
QString ReportRowsToDelimitedText(const ReportModel& grid, QChar delimiter, int endColumn, int firstColumn = 0,
                                  int firstRow = 0);

}  // namespace reportframework
