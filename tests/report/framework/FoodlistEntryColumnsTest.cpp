/*
 * Checks how the columns of a foodlist entry grid are reordered and chosen, first as plain vector
 * moves, then through the dialog's two lists. The widget tests call a list's drop target directly
 * instead of playing mouse events, then compare row texts and the order the dialog or the
 * preferences hold. Edits stay in the dialog's own copy until it is accepted, so the tests look
 * both at that copy and at the caller's data.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "report/framework/DisplayColsCheckListBox.h"
#include "report/framework/DisplayColsReorder.h"
#include "report/framework/DisplayNutrientColsListBox.h"
#include "report/framework/FoodlistEntryColumnsDialog.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

namespace {

// Each value equals its starting row, so a result shows directly which old row went where.
const std::vector<int> kSix = {0, 1, 2, 3, 4, 5};

// The target counts rows before the move: 0 onto 2 gives 1, 0, 2, since the row lands in front of
// old row 2. Target 6, one past the last row, means the end. A row dropped on itself, a target of
// -1 or 7, or a dragged row 6 leaves the order as it was.
TEST(DisplayColsReorderTest, TheColumnsRowGoesBeforeTheRowDroppedOn) {
  struct Case {
    int dragged, target;
    std::vector<int> order;
  };
  const Case cases[] = {
      {3, 0, {3, 0, 1, 2, 4, 5}},
      {3, 6, {0, 1, 2, 4, 5, 3}},
      {0, 2, {1, 0, 2, 3, 4, 5}},
      {3, 3, kSix},
      {3, -1, kSix},
      {6, 0, kSix},
      {2, 7, kSix},
  };
  for (const Case& c : cases) {
    // Names the failing pair, as the cases share one expectation.
    SCOPED_TRACE(testing::Message() << c.dragged << " onto " << c.target);
    EXPECT_EQ(displaycols::MoveRowBefore(kSix, c.dragged, c.target), c.order);
  }
}

TEST(DisplayColsReorderTest, TheSelectedNutrientRowsMoveTogether) {
  const std::vector<bool> oneAndFour = {false, true, false, false, true, false};
  EXPECT_EQ(displaycols::MoveSelectedRows(kSix, oneAndFour, 1, 2), std::vector<int>({0, 1, 4, 2, 3, 5}));
  EXPECT_EQ(displaycols::MoveSelectedRows(kSix, oneAndFour, 4, 6), std::vector<int>({0, 2, 3, 5, 1, 4}));
  // The target among the selected rows comes last of them.
  EXPECT_EQ(displaycols::MoveSelectedRows(kSix, oneAndFour, 1, 4), std::vector<int>({0, 2, 3, 1, 4, 5}));
  // A drag started on a row that is not selected keeps that row: it moves with the others.
  EXPECT_EQ(displaycols::MoveSelectedRows(kSix, oneAndFour, 3, 0), std::vector<int>({1, 3, 4, 0, 2, 5}));
  // A drop on the dragged row itself changes nothing, even though row 4 is selected too and would
  // otherwise be drawn up to it.
  EXPECT_EQ(displaycols::MoveSelectedRows(kSix, oneAndFour, 1, 1), kSix);
  EXPECT_EQ(displaycols::MoveSelectedRows(kSix, oneAndFour, 1, -1), kSix);
  EXPECT_EQ(displaycols::MoveSelectedRows(kSix, oneAndFour, 9, 0), kSix);
}

CPrimaryDisplayColsInfo DefaultChoice() {
  CDisplayColsSettings settings;
  // A fatal ASSERT needs a void function, so a helper that returns a value has to use EXPECT.
  EXPECT_TRUE(settings.FromString(QString::fromLatin1(IDS_DEFAULT_COLS_INFO_STRING)));
  return settings.primary;
}

QStringList RowTexts(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row)
    texts << (list.item(row)->checkState() == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-")) +
                 list.item(row)->text();
  return texts;
}

TEST(FoodlistEntryColumnsDialogTest, AColumnDroppedFromRowThreeOntoRowZeroComesFirst) {
  const CPrimaryDisplayColsInfo choice = DefaultChoice();
  CFoodlistEntryColumnsDialog dialog(choice, CDisplayColsOrderList());
  CDisplayColsCheckListBox& list = *dialog.GetPrimaryList();
  // Fatal, because item() returns null past the end and the steps below dereference rows up to 21.
  ASSERT_EQ(list.count(), 22);
  EXPECT_EQ(RowTexts(list).mid(0, 5),
            QStringList({"+Item Name", "+Quantity", "+Measure", "-Common Name", "+TARQ Code"}));
  // The item name keeps its mark: the user cannot take it off.
  EXPECT_FALSE(list.item(0)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(list.item(1)->flags() & Qt::ItemIsUserCheckable);

  // A mark changed before the drop returns to the choice's value: marks reach it on OK only.
  list.item(5)->setCheckState(Qt::Checked);
  static_cast<CDisplayColsListItemOleDropTarget*>(list.GetDropTarget())->DropOnRow(3, 0);
  EXPECT_EQ(RowTexts(list).mid(0, 6),
            QStringList({"-Common Name", "+Item Name", "+Quantity", "+Measure", "+TARQ Code", "-User Code"}));
  // GetOrderAt takes a row and gives the column's key: Common Name, key 3, now stands in row 0.
  EXPECT_EQ(dialog.GetChoice().GetOrderAt(0), 3);
  EXPECT_EQ(dialog.GetChoice().GetOrderAt(1), 0);
  // Below the last row: the end.
  static_cast<CDisplayColsListItemOleDropTarget*>(list.GetDropTarget())->DropOnRow(0, 22);
  EXPECT_EQ(list.item(21)->text(), QStringLiteral("Common Name"));
  EXPECT_EQ(dialog.GetChoice().GetOrderAt(21), 3);

  // OK applies the marks; the caller's choice was never touched.
  list.item(0)->setCheckState(Qt::Unchecked);  // Item Name is always shown
  // With Common Name at the end, the rows from 0 are Item Name, Quantity, Measure, TARQ Code and
  // User Code.
  list.item(3)->setCheckState(Qt::Checked);    // TARQ Code
  list.item(4)->setCheckState(Qt::Checked);    // User Code
  dialog.accept();
  EXPECT_TRUE(dialog.GetChoice().IsShown(0));
  // IsShown takes the column's key, not its row: User Code was ticked in row 4 but has key 5.
  EXPECT_TRUE(dialog.GetChoice().IsShown(5));
  EXPECT_EQ(choice.GetOrderAt(0), 0);
  EXPECT_FALSE(choice.IsShown(5));
  // Key 3 is absent between 2 and 4 because its column was moved to the last row.
  EXPECT_TRUE(dialog.GetChoice().ToString().startsWith(QStringLiteral("0,1,2,4,5,")));
}

// The dialog runs share one preferences object, so each starts from what the one before left
// there.
TEST(FoodlistEntryColumnsDialogTest, NutrientColumnsMoveAsASelectionAndOkWritesThePreferences) {
  CPreferences preferences;
  preferences.PrimaryDisplayColsInfo = DefaultChoice();
  preferences.NutrientsDisplayColsInfo.FromString(QStringLiteral("10,11,12,13,14,15"));
  CFoodlistEntryColumnsDialog::SetNutrientKeysEditor({});

  // The dialog runs modal: its steps run from the event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CFoodlistEntryColumnsDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // No editor is installed, so there is nothing for the button to call.
    EXPECT_FALSE(dialog->GetEditButton()->isEnabled());
    CDisplayNutrientColsListBox& list = *dialog->GetNutrientList();
    ASSERT_EQ(list.count(), 6);
    list.item(1)->setSelected(true);
    list.item(4)->setSelected(true);
    static_cast<CDisplayNutrientColsListItemOleDropTarget*>(list.GetDropTarget())->DropOnRow(1, 2);
    // Ends the modal loop; until then ChooseFoodlistEntryColumns does not return.
    dialog->accept();
  });
  EXPECT_TRUE(reportframework::ChooseFoodlistEntryColumns(preferences));
  // Rows 1 and 4 held keys 11 and 14, which went together before row 2, key 12.
  EXPECT_EQ(preferences.NutrientsDisplayColsInfo.ToString(), QStringLiteral("10,11,14,12,13,15"));

  // Cancel: nothing changes.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CFoodlistEntryColumnsDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    static_cast<CDisplayNutrientColsListItemOleDropTarget*>(dialog->GetNutrientList()->GetDropTarget())
        ->DropOnRow(0, 6);
    // The drop had moved key 10 to the end of the dialog's list, and rejecting discards that.
    dialog->reject();
  });
  EXPECT_FALSE(reportframework::ChooseFoodlistEntryColumns(preferences));
  EXPECT_EQ(preferences.NutrientsDisplayColsInfo.ToString(), QStringLiteral("10,11,14,12,13,15"));

  // Edit... hands the keys to the installed editor.
  CFoodlistEntryColumnsDialog::SetNutrientKeysEditor([](CDisplayColsOrderList& keys, QWidget*) {
    keys.ClearOrder();
    keys.Add(20);
    return true;
  });
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CFoodlistEntryColumnsDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->GetEditButton()->isEnabled());
    dialog->GetEditButton()->click();
    EXPECT_EQ(dialog->GetNutrientList()->count(), 1);
    dialog->accept();
  });
  EXPECT_TRUE(reportframework::ChooseFoodlistEntryColumns(preferences));
  EXPECT_EQ(preferences.NutrientsDisplayColsInfo.ToString(), QStringLiteral("20"));
  // The editor is static and outlives the dialogs, so it is cleared to keep it out of later tests.
  CFoodlistEntryColumnsDialog::SetNutrientKeysEditor({});
}

}  // namespace
