/*
 * Builds each visible row's line apart from the text and adds it only when the record gave at
 * least one cell.
 */
#include "report/framework/ReportRowsToDelimitedText.h"

#include "report/framework/ReportModel.h"
#include "util/QualifiedText.h"

namespace reportframework {

namespace {
const QString kDelimitedLineEnd = QStringLiteral("\r\n");
}  // namespace

QString ReportRowsToDelimitedText(const ReportModel& grid, QChar delimiter, int endColumn, int firstColumn,
                                  int firstRow) {
  QString text;
  const int lastColumn = endColumn - 1;
  const std::vector<ReportVisibleRow> rows = grid.GetVisibleRows();
  // A negative firstRow counts as 0, and one past the last row leaves the text empty.
  for (size_t r = firstRow < 0 ? 0 : static_cast<size_t>(firstRow); r < rows.size(); ++r) {
    const ReportRecord* record = rows[r].record;
    QString line;
    bool hasCell = false;
    for (int c = firstColumn; record && c <= lastColumn; ++c) {
      const ReportColumn* column = grid.GetColumn(c);
      const ReportRecordItem* item = column ? record->GetItem(column->GetItemIndex()) : nullptr;
      if (item) {
        // The last argument tells whether another column follows: with endColumn 3, columns 0 and
        // 1 pass true and column 2 passes false.
        line += util::FormatDelimitedField(item->GetCaption(), delimiter, c < lastColumn);
        hasCell = true;
      } else if (c == lastColumn && hasCell) {
        // A short record (the last rows of a multi-column report) still ends its line.
        line += kDelimitedLineEnd;
      }
    }
    if (hasCell) text += line;
  }
  return text;
}

}  // namespace reportframework
