// Renders the pictures of docs/screenshots that show the maintenance windows: the Modify Database
// sheet on its Products page and the database version question. scripts/screenshots runs these
// under Xvfb with VARDOLIN_SCREENSHOT_DIR set; in every other run they render into a folder of
// their own and check that each picture came out.
#include <gtest/gtest.h>

#include "dialogs/maintenance/IncorrectDatabaseVersionDlg.h"
#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "reference/ReferenceLookups.h"
#include "windowbase/ScreenshotFixture.h"

using Screenshots = ScreenshotFixture;

TEST_F(Screenshots, ModifyDatabaseSheet) {
  // Products of the process-wide list: key 0, a maker's and two users'.
  AddProductInfo(CProductInfo(0, QStringLiteral("(none)")));
  AddProductInfo(CProductInfo(1001, QStringLiteral("Harvest Mill")));
  AddProductInfo(CProductInfo(2000417, QStringLiteral("Acme")));
  AddProductInfo(CProductInfo(2000833, QStringLiteral("Corner Bakery")));
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0);
  sheet.show();
  Save(sheet, QStringLiteral("modify-database.png"));
}

TEST_F(Screenshots, IncorrectDatabaseVersion) {
  CIncorrectDatabaseVersion dialog;
  dialog.ApplicationVersion = QStringLiteral("2.3");
  dialog.CurrentVersion = QStringLiteral("9.0.9");
  dialog.ExpectedVersion = QStringLiteral("9.1.0");
  dialog.show();
  Save(dialog, QStringLiteral("incorrect-database-version.png"));
}
