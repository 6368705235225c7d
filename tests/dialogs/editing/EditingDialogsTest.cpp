// The entry editing dialogs as the user sees them, on the offscreen platform: the measure
// pop-up beside the measure edit (which keeps the focus), the Select Activity dialog without
// results, the exercise duration refused, the clinical pages, and the slots they fill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/editing/DlgUnitMeasureEdit.h"
#include "dialogs/editing/EditingDialogs.h"
#include "dialogs/editing/MeasureUnitsList.h"
#include "dialogs/editing/ModifyClinicalItemDialog.h"
#include "dialogs/editing/ModifyDayDialog.h"
#include "dialogs/editing/ModifyExerciseItemDialog.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "dialogs/editing/SelectActivityDialog.h"
#include "food/ProxyActivity.h"
#include "food/TestMeasures.h"
#include "person/Exercise.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "platform/Prompt.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "windowbase/ItemDialogs.h"

using namespace testsupport;
using namespace testMeasures;

namespace {

// Reload takes its key from the item it is given, so a reloaded apple keeps this key.
constexpr int kApple = 2000101;

// The fixture gives each test a fresh two-cup apple line and a prompt service that records
// messages, so a test can read a refusal from prompts.Shown() with no message box to close. The
// measure list is shared state outside the fixture: SetUp prepares it and TearDown empties it. The
// members are destroyed after TearDown, so the line outlives that clearing.
class EditingDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The measures and object types are set up before the line, because the food built for it is
    // already measured in cups.
    Fill();
    RegisterPersonObjectTypes();
    line = MealFood(IngredientBuilder(kApple).Name("Apple").Basis(100).Measure(1, Cup, 125).Build(), 2, Cup,
                    mealtype::Lunch, 2000201);
  }
  void TearDown() override { ClearMeasureInfoList(); }

  // Takes the place of the program's food loading, handed to the dialogs as a callback. It builds
  // the food anew under the item's own key, then scales the item to the wanted amount. The order
  // matters: the amount has to be applied to the food just set, not to the one it replaces. It
  // returns 0 and leaves the error text untouched.
  static int Reload(CFoodlistItem& item, const CQuantityMeasure& amount, QString&) {
    item.SetFood(IngredientBuilder(item.GetObjectKey().GetKey()).Name("Apple").Basis(100).Measure(1, Cup, 125).Build());
    item.ScaleToAmount(amount);
    return 0;
  }
  // Keyboard focus belongs to the active window, so being shown is not enough for the hasFocus
  // checks and typed keys of these tests. ASSERT_TRUE needs a void function, and on failure it
  // returns from this helper only: the calling test goes on with the failure recorded.
  static void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  platform::HeadlessPromptService prompts{nullptr};
  // Declared after prompts so that it is destroyed first: members go in reverse order, and the
  // scope holds a pointer to the service.
  platform::ScopedPromptService scope{&prompts};
  std::unique_ptr<CFoodlistItem> line;
};

TEST_F(EditingDialogsTest, ThePopUpStandsBesideTheMeasureEditWhichKeepsTheFocus) {
  CModifyFoodlistItemDialog dialog(*line, nullptr, QString(), {}, nullptr, &EditingDialogsTest::Reload);
  ShowActive(dialog);
  EXPECT_FALSE(dialog.SearchButton()->isEnabled());  // no item selection installed
  EXPECT_EQ(dialog.QuantityEdit()->text(), QStringLiteral("2"));
  EXPECT_EQ(dialog.MeasureEdit()->text(), QStringLiteral("c"));

  dialog.MeasureEdit()->setFocus();
  // The focus change is followed by a round of the event loop before the pop-up is looked at, so
  // that work queued by the change is done.
  QApplication::processEvents();
  CMeasureUnitsList* list = dialog.MeasureList();
  ASSERT_TRUE(list->isVisible());
  EXPECT_TRUE(dialog.MeasureEdit()->hasFocus());
  const QPoint editTopRight = dialog.MeasureEdit()->mapToGlobal(QPoint(dialog.MeasureEdit()->width(), 0));
  // The pop-up is a window of its own, so its position is in screen coordinates; the edit's top
  // right corner is mapped to the screen before the two are compared. The gap between them is 2
  // pixels.
  EXPECT_EQ(list->pos().x(), editTopRight.x() + 2);
  EXPECT_EQ(list->height(), dialog.Presenter().Measures().ListHeight(list->RowHeight()));

  // "g" picks the next measure starting with g after cup (gallon) and completes its name, the
  // rest selected; "r" goes on typing: gallon no longer fits, gram does.
  dialog.MeasureEdit()->selectAll();
  // The whole text was selected, so this letter replaces "c" instead of being added to it.
  QTest::keyClicks(dialog.MeasureEdit(), QStringLiteral("g"));
  EXPECT_EQ(dialog.MeasureEdit()->text(), QStringLiteral("gallon"));
  EXPECT_EQ(dialog.MeasureEdit()->selectedText(), QStringLiteral("allon"));
  // The completed "allon" is still selected, so the letter overwrites it: "g" plus "r" gives "gr",
  // which is then completed to "gram" with "am" selected.
  QTest::keyClicks(dialog.MeasureEdit(), QStringLiteral("r"));
  EXPECT_EQ(dialog.Presenter().Measures().GetSelectedKey(), Gram);
  EXPECT_EQ(dialog.MeasureEdit()->text(), QStringLiteral("gram"));
  EXPECT_FALSE(dialog.MeasureNote()->isVisible());
  EXPECT_TRUE(dialog.MeasureEdit()->hasFocus());

  // A letter that leaves every measure: the text stays, no measure is picked, and the line
  // under the field says so.
  QTest::keyClicks(dialog.MeasureEdit(), QStringLiteral("x"));
  // The same overwriting again: "x" replaces the selected "am", which leaves "grx" with no
  // completion.
  EXPECT_EQ(dialog.MeasureEdit()->text(), QStringLiteral("grx"));
  // Key 0 means that no measure is selected.
  EXPECT_EQ(dialog.Presenter().Measures().GetSelectedKey(), 0);
  EXPECT_TRUE(dialog.MeasureNote()->isVisible());
  EXPECT_EQ(dialog.MeasureNote()->text(), QStringLiteral("No measure matches \"grx\"."));

  // A click on a measure of the list takes it; the field keeps the focus.
  const int tablespoonRow = dialog.Presenter().Measures().IndexOfKey(Tablespoon);
  // A fatal check, because the row is used below both for the click position and as an index into
  // the measures.
  ASSERT_GE(tablespoonRow, 0);
  // The click lands in the middle of the row, below a 1 pixel edge at the top of the list. With
  // row 3 and a row height of 16, y would be 1 + 48 + 8 = 57.
  QTest::mouseClick(list, Qt::LeftButton, {},
                    QPoint(10, 1 + tablespoonRow * list->RowHeight() + list->RowHeight() / 2));
  EXPECT_EQ(dialog.Presenter().Measures().GetSelectedKey(), Tablespoon);
  EXPECT_EQ(dialog.MeasureEdit()->text(), dialog.Presenter().Measures().GetAt(tablespoonRow).GetName());
  // The name is selected as a whole, so the next typed letter starts a new search for a measure.
  EXPECT_EQ(dialog.MeasureEdit()->selectedText(), dialog.MeasureEdit()->text());
  EXPECT_FALSE(dialog.MeasureNote()->isVisible());
  EXPECT_TRUE(dialog.MeasureEdit()->hasFocus());

  dialog.QuantityEdit()->setFocus();  // the quantity field shows the list too
  QApplication::processEvents();
  EXPECT_TRUE(list->isVisible());
  dialog.OkButton()->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(list->isVisible());

  dialog.reject();
  // Tablespoon was selected in the dialog, yet the caller's line still says Cup: a choice reaches
  // the line through OK only.
  EXPECT_EQ(line->GetAmountMeasureKey(), Cup);  // Cancel: the line is as it was
}

// Typed letters that pick a measure by its abbreviation leave the field as typed until it is
// left, when the measure's name shows.
TEST_F(EditingDialogsTest, AnAbbreviationShowsItsMeasuresNameOnceTheFieldIsLeft) {
  CModifyFoodlistItemDialog dialog(*line, nullptr, QString(), {}, nullptr, &EditingDialogsTest::Reload);
  ShowActive(dialog);
  dialog.MeasureEdit()->setFocus();
  dialog.MeasureEdit()->selectAll();
  QTest::keyClicks(dialog.MeasureEdit(), QStringLiteral("tbs"));
  EXPECT_EQ(dialog.Presenter().Measures().GetSelectedKey(), Tablespoon);
  EXPECT_EQ(dialog.MeasureEdit()->text(), QStringLiteral("tbs"));
  // Moving the focus to another field is what replaces the typed abbreviation by the name.
  dialog.QuantityEdit()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(dialog.MeasureEdit()->text(), dialog.Presenter().GetMeasureText());
  // Needed beside the line above, which would also hold if the measure's text were "tbs" itself.
  EXPECT_NE(dialog.MeasureEdit()->text(), QStringLiteral("tbs"));
  dialog.OkButton()->click();
  EXPECT_EQ(line->GetAmountMeasureKey(), Tablespoon);
}

TEST_F(EditingDialogsTest, OKCopiesTheLineBack) {
  CModifyFoodlistItemDialog dialog(*line, nullptr, QString(), {}, nullptr, &EditingDialogsTest::Reload);
  ShowActive(dialog);
  dialog.QuantityEdit()->selectAll();
  // The old "2" is selected and so replaced. The field takes fractions: "1/2" reaches the line as
  // 0.5.
  QTest::keyClicks(dialog.QuantityEdit(), QStringLiteral("1/2"));
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(line->GetAmountQuantity().GetValue(), 0.5);
}

TEST_F(EditingDialogsTest, AnActivitySearchWithoutResults) {
  int searches = 0;
  // The callback reports success but adds no rows, which is a search that found nothing rather
  // than one that failed. The counter is captured by reference and therefore declared before the
  // dialog.
  CSelectActivityDialog dialog(QStringLiteral("qqq"), nullptr, [&](const QString&, CProxyActivityList&, QString&) {
    ++searches;
    return true;
  });
  ShowActive(dialog);
  EXPECT_EQ(searches, 1);  // the search runs on opening
  EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("Total Items = 0"));
  EXPECT_FALSE(dialog.SelectButton()->isEnabled());
  EXPECT_FALSE(dialog.PrintButton()->isEnabled());
  // As the default button, Search answers the Enter key while the focus is in the search field.
  EXPECT_TRUE(dialog.SearchButton()->isDefault());
  EXPECT_TRUE(dialog.SearchEdit()->hasFocus());
  QTest::mouseDClick(dialog.Grid()->viewport(), Qt::LeftButton);  // an empty grid: nothing
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EditingDialogsTest, ADoubleClickedActivityIsChosen) {
  CSelectActivityDialog dialog(QStringLiteral("walk"), nullptr, [](const QString&, CProxyActivityList& list, QString&) {
    // Two rows with different keys and names, so that the key read at the end tells which of them
    // was chosen.
    for (int key : {10, 11}) {
      CProxyActivity row;
      row.SetName(QStringLiteral("Walking %1").arg(key));
      row.SetObjectKey(ObjectKey(key, 1, ObjActivity));
      row.SetMETs(3.5);
      list.AddUnique(row);
    }
    return true;
  });
  ShowActive(dialog);
  ASSERT_EQ(dialog.Grid()->topLevelItemCount(), 2);
  // Column 1 holds the METs, written with two decimals: 3.5 becomes "3.50".
  EXPECT_EQ(dialog.Grid()->topLevelItem(0)->text(1), QStringLiteral("3.50"));
  EXPECT_TRUE(dialog.SelectButton()->isEnabled());
  // visualItemRect answers in viewport coordinates, so the clicks go to the viewport and not to
  // the grid itself.
  const QRect second = dialog.Grid()->visualItemRect(dialog.Grid()->topLevelItem(1));
  QTest::mouseClick(dialog.Grid()->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(dialog.Grid()->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Key 11 belongs to the second row; a dialog that took the first row regardless would give 10.
  EXPECT_EQ(dialog.GetSelectedKey().GetKey(), 11);
}

TEST_F(EditingDialogsTest, ADurationOverADayIsRefused) {
  CExerciseDayItem entry(ObjectKey(900001, 1, ObjActivity));
  auto activity = std::make_unique<CActivity>(ObjectKey(900001, 1, ObjActivity));
  activity->SetName(QStringLiteral("Walking"));
  activity->SetMETs(3.5);
  // The entry takes over the activity; the local pointer is null from here on.
  entry.SetObject(std::move(activity));
  CModifyExerciseItemDialog dialog(entry, nullptr, false, {}, nullptr,
                                   [](CExerciseListItem&, QString&) { return true; });
  ShowActive(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Exercise"));
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  // Exactly 24 hours, 1440 minutes, is still accepted. The one minute typed next makes 1441 and
  // goes over the limit.
  QTest::keyClicks(dialog.HoursEdit(), QStringLiteral("24"));
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  QTest::keyClicks(dialog.MinutesEdit(), QStringLiteral("1"));
  // Fatal, so that the element read on the next line exists.
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("An exercise activity cannot be longer than 24 hours."));
  EXPECT_TRUE(dialog.MinutesEdit()->text().isEmpty());
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  // Nothing was confirmed with OK, so the entry keeps the -1 it has while no duration is set.
  EXPECT_EQ(entry.GetDuration(), -1);
}

TEST_F(EditingDialogsTest, ClinicalPagesKeepNumbersAndWriteWhatWasShown) {
  CPersonTrackingItem entry;
  // Set before the dialog opens, so that the last check can tell an untouched value from one
  // overwritten by an empty field.
  entry.SetLab(CPersonTrackingItem::kSodium, 140);
  CModifyClinicalItemDialog dialog(entry, nullptr, 0, 2);
  ShowActive(dialog);
  EXPECT_EQ(dialog.WeightUnit()->text(), QStringLiteral("lb."));
  QTest::keyClicks(dialog.WeightEdit(), QStringLiteral("154"));
  QTest::keyClicks(dialog.WeightEdit(), QStringLiteral("x"));
  // The field takes digits and drops the letter, so the weight stays readable as a number.
  EXPECT_EQ(dialog.WeightEdit()->text(), QStringLiteral("154"));
  dialog.Tabs()->setCurrentIndex(1);  // leaving the page writes it
  // Typed in pounds, stored in kilograms: 154 / 2.204622 is about 69.85.
  EXPECT_NEAR(entry.GetWeight(), 154 / 2.204622, 1e-9);
  QTest::keyClicks(dialog.LabEdit(CPersonTrackingItem::kIron), QStringLiteral("75"));
  // Accepting writes the page in view, here the one with iron, without another change of tab.
  dialog.accept();
  EXPECT_EQ(entry.GetLab(CPersonTrackingItem::kIron), 75);
  EXPECT_EQ(entry.GetLab(CPersonTrackingItem::kSodium), 140);  // its page was never shown
}

TEST_F(EditingDialogsTest, TheDayNameFollowsThePickedDate) {
  CModifyDayDialog dialog(QStringLiteral("Party 1/5/2024"), Utc(2024, 1, 5));
  ShowActive(dialog);
  EXPECT_EQ(dialog.NameEdit()->maxLength(), 60);
  dialog.DateEdit()->setDate(QDate(2024, 1, 12));
  // Only the date inside the name is exchanged, in month/day/year form; "Party " stays.
  EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Party 1/12/2024"));
  dialog.NameEdit()->clear();
  dialog.accept();
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Name is Empty"));
  // An empty name is refused with a prompt, and the dialog stays open for another try although
  // accept() was called.
  EXPECT_TRUE(dialog.isVisible());
}

TEST(EditingDialogsInstall, FillsItsSlots) {
  // The slots are shared by the whole process, so a copy is kept and put back at the end; tests
  // that run later find them as they were. The checks are EXPECT and not ASSERT, so a failing one
  // does not skip that last step.
  windowbase::ItemDialogs saved = windowbase::GetItemDialogs();
  editing::InstallEditingDialogs();
  const windowbase::ItemDialogs& slots = windowbase::GetItemDialogs();
  EXPECT_TRUE(slots.ModifyFoodlistItem);
  EXPECT_TRUE(slots.ModifyDay);
  EXPECT_TRUE(slots.ModifyMeal);
  EXPECT_TRUE(slots.SelectActivity);
  EXPECT_TRUE(slots.ModifyExerciseItem);
  EXPECT_TRUE(slots.ModifyClinicalItem);
  windowbase::GetItemDialogs() = saved;
}

}  // namespace
