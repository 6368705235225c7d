/*
 * Fills a preview cell by making the column's cell for the line and applying it.
 */
#include "report/framework/ExportFileFieldsColumnProperties.h"

void CExportFileFieldsColumnProperties::FillRecordItem(const QStringList& row,
                                                       reportframework::ReportRecordItem& item) {
  FillFromItemProperties(CreateItemProperties(row), item, false);
}
