#include "report/analysis/SourceOfTotalCaloriesBarGraphReportHandler.h"

void CSourceOfTotalCaloriesBarGraphReportHandler::FillRecordItems(reportframework::ReportRecord& record, int totalKey,
                                                                  int) {
  // The row without a source stays without cells: blank, and no line of the text.
  if (totalKey != -1) FillSide(record, 0, totalKey);
}
