/*
 * Asks the preferences for the selected sections of the view's own object type.
 */
#include "report/framework/IPrintReportView.h"

#include "settings/Preferences.h"
#include "settings/Product.h"

CLongVector IPrintReportView::GetChosenSectionIds() {
  return util::Preferences().GetSelectedReportSections(GetObjectType());
}
