/*
 * Fills each record with the fat side alone, from position 0; the total key is ignored.
 */
#include "report/analysis/SourceOfCaloriesFromFatBarGraphReportHandler.h"

void CSourceOfCaloriesFromFatBarGraphReportHandler::FillRecordItems(reportframework::ReportRecord& record, int,
                                                                    int fatKey) {
  FillSide(record, 0, fatKey);
}
