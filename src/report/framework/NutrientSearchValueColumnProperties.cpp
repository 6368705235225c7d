/*
 * Formats the criterion's amount for display and opens the filled item to typing.
 */
#include "report/framework/NutrientSearchValueColumnProperties.h"

#include "report/framework/ReportRecordItem.h"
#include "util/DisplayTexts.h"

QString CNutrientSearchValueColumnItemProperties::GetText() const {
  return FormatNumberText(GetCriterion().GetValue(), -2, false);
}

void CNutrientSearchValueColumnProperties::FillRecordItem(const CNutrientSearchCriterion& criterion,
                                                          reportframework::ReportRecordItem& item, bool keepCaption) {
  CNutrientSearchColumnProperties::FillRecordItem(criterion, item, keepCaption);
  // Comes after the base fill, so nothing the fill writes to the item can override it.
  item.SetEditable(true);
}
