// The foodlist grid's Modify with the foodlist item dialog installed in its slot: the dialog
// edits a copy of the line, so a cancelled edit leaves the recipe as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "dialogs/editing/EditingDialogs.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "report/framework/FoodlistEditFixture.h"

namespace {

class FoodlistModifyWiringTest : public ::testing::Test, public foodlistedit::RecipeEditing {};

TEST_F(FoodlistModifyWiringTest, ModifyEditsACopyOfTheLine) {
  editing::InstallEditingDialogs();  // the fixture's slots come back after the test
  Select({Line(2)});
  const CFoodlistItem* original = Line(2);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CModifyFoodlistItemDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    shown = true;
    EXPECT_EQ(dialog->QuantityEdit()->text(), QStringLiteral("80"));
    dialog->QuantityEdit()->setText(QStringLiteral("999"));
    dialog->reject();
  });
  handler->ModifySelected(grid);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Line(2), original);
  EXPECT_EQ(Line(2)->GetAmountQuantity().GetValue(), 80.0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(view->hints.empty());
}

}  // namespace
