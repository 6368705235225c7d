// The export instructions under the offscreen platform: what it shows, the group choice and the
// criteria it hands back.
#include "dialogs/maintenance/ExportUserItemsDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "FindControl.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "support/PrintQString.h"

TEST(ExportUserItemsDlg, ShowsTheExportTextsAndHandsBackTheCriteriaOfTheChosenTypesAndGroups) {
  // The group tree is shared by the process and supplies the names shown for chosen ids, so it is
  // filled here and cleared again at the end for the tests that follow.
  ClearBaseFoodGroupTree(true);
  AddBaseFoodGroup(std::make_unique<CBaseFoodGroupInfo>(101, QStringLiteral("Dairy"), false, 2));
  AddBaseFoodGroup(std::make_unique<CBaseFoodGroupInfo>(102, QStringLiteral("Bread"), false, 2));
  CExportUserItemsDlg dialog(true, true);
  // Starts at a value no mask check expects, so the later comparison also proves that the chooser
  // was called.
  int askedMask = -1;
  dialog.SetGroupChooser([&](QWidget*, int mask, const CLongVector& selected, CLongVector& chosen) {
    askedMask = mask;
    EXPECT_TRUE(selected.IsEmpty());
    chosen = CLongVector(QStringLiteral("102,101"));
    return true;
  });
  // Qt reports a child widget as visible only when its window is shown, so the isVisible checks
  // need this first.
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Instructions"));
  EXPECT_EQ(Find<QLabel>(dialog, 1496)->text(), QStringLiteral("Which items in the database should be exported?"));
  EXPECT_EQ(Find<QRadioButton>(dialog, 13063)->text(), QStringLiteral("Export all user items in the database."));
  EXPECT_EQ(Find<QRadioButton>(dialog, 13050)->text(), QStringLiteral("Export by type:"));
  EXPECT_FALSE(Find<QLabel>(dialog, 1495)->isVisible());
  EXPECT_FALSE(Find<QRadioButton>(dialog, 13066)->isVisible());
  EXPECT_TRUE(Find<QGroupBox>(dialog, 2149)->isVisible());
  EXPECT_TRUE(Find<QRadioButton>(dialog, 2025)->isChecked());
  EXPECT_EQ(dialog.GetSearchCriteria().GetResultLimit(), 1000000);

  Find<QRadioButton>(dialog, 13050)->click();
  Find<QCheckBox>(dialog, 1090)->click();
  Find<QCheckBox>(dialog, 1089)->click();
  Find<QRadioButton>(dialog, 2026)->click();
  Find<QPushButton>(dialog, 1510)->click();
  // 0x5 has bits 0 and 2 set, matching types 1 and 3 in the criteria below: type n takes bit n -
  // 1.
  EXPECT_EQ(askedMask, 0x5);
  EXPECT_EQ(Find<QLineEdit>(dialog, 1239)->text(), QStringLiteral("Bread, Dairy"));
  EXPECT_TRUE(Find<QRadioButton>(dialog, 2026)->isChecked());  // the choice stays
  Find<QPushButton>(dialog, 1)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const SearchCriteria& criteria = dialog.GetSearchCriteria();
  EXPECT_EQ(criteria.GetItemTypes().ToString(), QStringLiteral("1,3"));
  // The ids keep the order in which the chooser returned them, 102 before 101.
  EXPECT_EQ(criteria.GetIncludedGroups().ToString(), QStringLiteral("102,101"));
  EXPECT_EQ(criteria.IsOrSearch(), 1);
  EXPECT_EQ(criteria.GetSearchKind(), 5);
  ClearBaseFoodGroupTree(true);
}

TEST(ExportUserItemsDlg, ClearEmptiesTheGroups) {
  CExportUserItemsDlg dialog(false, false);
  dialog.SetGroupChooser([](QWidget*, int, const CLongVector&, CLongVector& chosen) {
    chosen = CLongVector(QStringLiteral("5"));
    return true;
  });
  dialog.show();
  Find<QPushButton>(dialog, 1510)->click();
  // The criteria hold the chosen group as soon as the chooser returns, before OK; Clear likewise
  // empties both the criteria and the text at once.
  EXPECT_EQ(dialog.GetSearchCriteria().GetIncludedGroups().ToString(), QStringLiteral("5"));
  Find<QPushButton>(dialog, 3)->click();
  EXPECT_TRUE(dialog.GetSearchCriteria().GetIncludedGroups().IsEmpty());
  EXPECT_EQ(Find<QLineEdit>(dialog, 1239)->text(), QString());
  Find<QPushButton>(dialog, 1)->click();
  // No type was picked in this dialog, and after OK the criteria list types 2 and 1, in that
  // order.
  EXPECT_EQ(dialog.GetSearchCriteria().GetItemTypes().ToString(), QStringLiteral("2,1"));
}
