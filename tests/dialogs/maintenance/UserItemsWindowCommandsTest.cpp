// The window parts of the user items' commands: the instruction dialogs hand their choices back.
#include "dialogs/maintenance/UserItemsWindowCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "FindControl.h"
#include "dialogs/maintenance/ExportUserItemsDlg.h"
#include "dialogs/maintenance/XMLImportInstructionsDlg.h"
#include "support/PrintQString.h"
#include "xml/ExportUserItems.h"

// Each ask function returns only after its dialog has closed, so WhenShown has to register the
// clicks before the call. Both halves follow that order: prepare the choices, register the action,
// ask, then read the result back from the same object.
TEST(UserItemsWindowCommands, TheInstructionDialogsHandBackWhatTheUserChose) {
  const UserItemsWindows windows = MakeUserItemsWindows(nullptr);
  CXMLImportInstructions choices(false, true, true);
  choices.SetChoices(0, 2);
  WhenShown<CXMLImportInstructionsDlg>([](CXMLImportInstructionsDlg& dialog) {
    Find<QRadioButton>(dialog, 13065)->click();
    Find<QPushButton>(dialog, 1)->click();
  });
  // Selection 0 and mode 2 are put in beforehand, so MatchMode 1 can only come from radio 13065,
  // while Selection 0 comes through untouched.
  ASSERT_TRUE(windows.askImportInstructions(QStringLiteral("/data/in.xml"), false, choices));
  EXPECT_EQ(choices.MatchMode, 1);
  EXPECT_EQ(choices.Selection, 0);
  EXPECT_EQ(choices.Recipes, 1);

  WhenShown<CXMLImportInstructionsDlg>([](CXMLImportInstructionsDlg& dialog) { dialog.reject(); });
  EXPECT_FALSE(windows.askImportInstructions(QStringLiteral("/data/in.xml"), false, choices));

  CExportUserItems exportChoices(true, true);
  WhenShown<CExportUserItemsDlg>([](CExportUserItemsDlg& dialog) {
    Find<QRadioButton>(dialog, 13050)->click();
    Find<QCheckBox>(dialog, 1090)->click();
    Find<QPushButton>(dialog, 1)->click();
  });
  ASSERT_TRUE(windows.askExportInstructions(exportChoices));
  EXPECT_EQ(exportChoices.Selection, 1);
  // Radio 13050 switches to selection by type, and ticking the single box 1090 leaves the item
  // type list reading "1".
  EXPECT_EQ(exportChoices.GetSearchCriteria().GetItemTypes().ToString(), QStringLiteral("1"));
}
