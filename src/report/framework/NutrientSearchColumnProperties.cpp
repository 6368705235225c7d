/*
 * Passes the cell that the derived column makes for a criterion to the shared item fill, so a new
 * column has to supply only its own CreateItemProperties.
 */
#include "report/framework/NutrientSearchColumnProperties.h"

void CNutrientSearchColumnProperties::FillRecordItem(const CNutrientSearchCriterion& criterion,
                                                     reportframework::ReportRecordItem& item, bool keepCaption) {
  FillFromItemProperties(CreateItemProperties(criterion), item, keepCaption);
}
