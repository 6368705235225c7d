// "Configure Reports to Show" under the offscreen platform: the lists and buttons follow the
// model, clicks and double-clicks move entries, and only "OK" reaches the live group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "report/framework/ReportsOriginalGroup.h"
#include "report/framework/SelectTaskPanelItemsDialog.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

using reportframework::CReportsOriginalGroup;
using reportframework::CSelectTaskPanelItemsDialog;

namespace {

// Texts from top to bottom, so comparing the result checks the order of the entries as well as
// which ones are there.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

class SelectTaskPanelItemsDialogTest : public ::testing::Test {
 protected:
  // Selection "3" puts one entry, Multi-Column, in the show list; the other eight stay in the More
  // list. Each test starts from this state.
  SelectTaskPanelItemsDialogTest() : group(2, &preferences) {
    group.SetListing({});
    group.Build();
    group.LoadSelection(QStringLiteral("3"));
  }
  template <class T>
  T* Find(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Declared before the group, which is handed its address: members are built in this order and
  // destroyed in reverse, so the preferences outlive the group.
  CPreferences preferences;
  CReportsOriginalGroup group;
};

TEST_F(SelectTaskPanelItemsDialogTest, ButtonsAndDoubleClicksMoveEntries) {
  CSelectTaskPanelItemsDialog dialog(nullptr, &group);
  // isVisible() is false for children of a window that isn't shown, so the visibility checks below
  // need the dialog on screen first.
  dialog.show();
  QApplication::processEvents();
  auto* showList = Find<QListWidget>(dialog, "showList");
  auto* moreList = Find<QListWidget>(dialog, "moreList");
  EXPECT_EQ(dialog.windowTitle(), "Configure Reports to Show");
  EXPECT_EQ(Rows(showList), (QStringList{"Multi-Column"}));
  EXPECT_EQ(moreList->count(), 8);
  EXPECT_TRUE(moreList->isVisible());
  // The tree and the check box exist in the dialog but stay hidden for this group, which uses the
  // plain More list.
  EXPECT_FALSE(Find<QTreeWidget>(dialog, "reportsTree")->isVisible());
  EXPECT_FALSE(Find<QCheckBox>(dialog, "showMoreList")->isVisible());
  EXPECT_EQ(Find<QLabel>(dialog, "moreLabel")->text(), "More Reports List:");
  EXPECT_TRUE(showList->item(0)->toolTip().contains("Multi-Column"));

  // Row 0 of the More list is Label Display. It lands below Multi-Column and becomes the selected
  // row 1, the last one, so it can go up but not down.
  moreList->setCurrentRow(0);
  QTest::mouseClick(Find<QPushButton>(dialog, "putInShow"), Qt::LeftButton);
  EXPECT_EQ(Rows(showList), (QStringList{"Multi-Column", "Label Display"}));
  EXPECT_EQ(showList->currentRow(), 1);
  EXPECT_FALSE(Find<QPushButton>(dialog, "moveDown")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(dialog, "moveUp")->isEnabled());

  QTest::mouseClick(Find<QPushButton>(dialog, "moveUp"), Qt::LeftButton);
  EXPECT_EQ(Rows(showList), (QStringList{"Label Display", "Multi-Column"}));
  EXPECT_EQ(group.GetOrderChanged(), 1);

  showList->setCurrentRow(1);
  // The signal is emitted directly instead of simulating the mouse. The entry goes to the end of
  // the More list and is selected there.
  Q_EMIT showList->itemDoubleClicked(showList->item(1));
  QApplication::processEvents();
  EXPECT_EQ(Rows(showList), (QStringList{"Label Display"}));
  EXPECT_EQ(Rows(moreList).last(), "Multi-Column");
  EXPECT_EQ(moreList->currentRow(), moreList->count() - 1);

  showList->setCurrentRow(0);
  QTest::mouseClick(Find<QPushButton>(dialog, "putInMore"), Qt::LeftButton);
  EXPECT_EQ(showList->count(), 0);
  EXPECT_FALSE(Find<QPushButton>(dialog, "putInMore")->isEnabled());
}

TEST_F(SelectTaskPanelItemsDialogTest, OkCopiesTheWorkingGroupBackAndSavesIt) {
  // Both passes share one group and one preference, so each pass resets them before opening the
  // dialog.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    group.LoadSelection(QStringLiteral("3"));
    preferences.ShowRecipeReportsOriginalListString = QStringLiteral("3");
    // Configure() blocks while the dialog is open, so the clicks are queued beforehand and run
    // from the dialog's own event loop.
    QTimer::singleShot(0, [this, ok] {
      auto* dialog = qobject_cast<CSelectTaskPanelItemsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // No row is chosen first: the More list opens with row 0 selected, which is Label Display,
      // entry 0. OK therefore stores "3,0", and Cancel leaves "3".
      QTest::mouseClick(Find<QPushButton>(*dialog, "putInShow"), Qt::LeftButton);
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_EQ(CSelectTaskPanelItemsDialog::Configure(nullptr, group), ok);
    EXPECT_EQ(group.GetShownCount(), ok ? 2 : 1);
    EXPECT_EQ(preferences.ShowRecipeReportsOriginalListString, ok ? "3,0" : "3");
  }
}

}  // namespace
