/*
 * Fills a separator's cell by handing newly made blank item properties to the inherited filling
 * routine.
 */
#include "report/framework/SeparatorColumnProperties.h"

#include <memory>

void CSeparatorColumnProperties::FillRecordItem(reportframework::ReportRecordItem& item, bool keepCaption) {
  FillFromItemProperties(std::make_unique<CSeparatorColumnItemProperties>(), item, keepCaption);
}
