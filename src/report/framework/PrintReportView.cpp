#include "report/framework/IPrintReportView.h"

#include "settings/AppContext.h"
#include "settings/Preferences.h"

CLongVector IPrintReportView::GetChosenSectionIds() {
  return util::GetAppContext().GetPreferences().GetSelectedReportSections(GetObjectType());
}
