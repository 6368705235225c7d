// Renders the picture of docs/screenshots that shows "Configure Reports to Show" over the
// recipe group's built-in reports. scripts/screenshots runs it under Xvfb with
// VARDOLIN_SCREENSHOT_DIR set; in every other run it renders into a folder of its own and
// checks that the picture came out.
#include <gtest/gtest.h>

#include "report/framework/ReportsOriginalGroup.h"
#include "report/framework/SelectTaskPanelItemsDialog.h"
#include "windowbase/ScreenshotFixture.h"

using Screenshots = ScreenshotFixture;

TEST_F(Screenshots, ConfigureReportsToShow) {
  reportframework::CReportsOriginalGroup group(2, nullptr);
  group.SetListing({});
  group.Build();
  group.LoadSelection(QStringLiteral("0,3,1"));
  reportframework::CSelectTaskPanelItemsDialog dialog(nullptr, &group);
  dialog.show();
  Save(dialog, QStringLiteral("configure-reports-to-show.png"));
}
