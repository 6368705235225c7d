// Renders the pictures of docs/screenshots that show the maintenance windows: the Modify Database
// sheet on its Products and Groups pages and the database version question. scripts/screenshots runs these
// under Xvfb with VARDOLIN_SCREENSHOT_DIR set; in every other run they render into a folder of
// their own and check that each picture came out.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>

#include "controls/CheckBoxTreeCtrl.h"
#include "dialogs/maintenance/IncorrectDatabaseVersionDlg.h"
#include "dialogs/maintenance/ModifyDatabaseGroupsPage.h"
#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "reference/GroupInfo.h"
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

TEST_F(Screenshots, ModifyDatabaseGroupsPage) {
  // The process-wide group tree: the maker's folders with a user's folder and groups in blue.
  ClearBaseFoodGroupTree(true);
  auto group = [](int key, const char* name, bool folder, int type) {
    return std::make_unique<CBaseFoodGroupInfo>(key, QString::fromUtf8(name), folder, type);
  };
  auto databases = group(200000, "Databases", true, 2);
  databases->AddChild(group(10, "Reference Items", false, 2));
  databases->AddChild(group(12, "User Items", false, 2));
  auto foods = group(210000, "Food Groups", true, 1);
  foods->AddChild(group(101, "Dairy and Eggs", false, 1));
  foods->AddChild(group(103, "Fruits", false, 1));
  auto ours = group(2000417, "Our Kitchen", true, 1);
  ours->AddChild(group(2000418, "Soups", false, 1));
  ours->AddChild(group(2000419, "Stews", false, 1));
  foods->AddChild(std::move(ours));
  AddBaseFoodGroup(std::move(databases));
  AddBaseFoodGroup(std::move(foods));
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0, nullptr, 3);
  sheet.show();
  auto* page = static_cast<CModifyDatabaseGroupsPage*>(sheet.GetActivePage());
  ASSERT_EQ(page->GetCaption(), QStringLiteral("Groups"));
  page->Tree()->expandAll();
  ASSERT_TRUE(page->SelectKey(2000418));
  Save(sheet, QStringLiteral("modify-database-groups.png"));
  ClearBaseFoodGroupTree(true);
}

TEST_F(Screenshots, IncorrectDatabaseVersion) {
  CIncorrectDatabaseVersion dialog;
  dialog.ApplicationVersion = QStringLiteral("2.3");
  dialog.CurrentVersion = QStringLiteral("9.0.9");
  dialog.ExpectedVersion = QStringLiteral("9.1.0");
  dialog.show();
  Save(dialog, QStringLiteral("incorrect-database-version.png"));
}
