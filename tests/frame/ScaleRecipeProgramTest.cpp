// Edit > Scale Recipe in the window program, on both backends, as a user meets it: a stored stew
// of 500 g raw with a moisture loss (10 % of its water) and a serving of 150 g (3.13 servings of
// its 470 g as served) opens,
// the dialog offers the 3.13 servings the window counts, says that "Recipe weighs" is the raw
// weight, and "Recipe makes 4 servings" leaves the stew making 4 servings of 150 g as its window
// counts them.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ItemProgramSupport.h"
#include "app/RecipeDoc.h"
#include "dialogs/editing/ScaleRecipeIngredientsDialog.h"
#include "dialogs/maintenance/FindControl.h"
#include "food/NutrientFormatOption.h"
#include "support/ItemBuilders.h"

// Named: the folder's test files build as one unit.
namespace scalerecipeprogramtest {

constexpr int kGram = 8;

class ScaleRecipeProgramTest : public ItemProgramDbTest {
 protected:
  // The stew, stored with its beef.
  void StoreStew() {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    ASSERT_TRUE(conn);
    QString error;
    auto beef = IngredientBuilder().Name(QStringLiteral("Stewing beef")).Basis(100).Nutrient(0, 250).Nutrient(23, 60);
    std::unique_ptr<CIngredient> stored = beef.Build();
    ASSERT_EQ(stored->SaveToDB(conn, error), 0) << error.toStdString();
    auto stew = RecipeBuilder()
                    .Name(QStringLiteral("Scaled stew"))
                    .ServingWeight(150)
                    .Item(std::move(stored), 500, kGram)
                    .YieldAdjustment(0, 0, 10, -2)
                    .Recalculated()
                    .Build();
    ASSERT_EQ(stew->SaveToDB(conn, error), 0) << error.toStdString();
  }
};

TEST_P(ScaleRecipeProgramTest, RecipeMakesFourServingsOfTheYieldTheWindowShows) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  ASSERT_NO_FATAL_FAILURE(StoreStew());
  CBaseFoodDocument* opened = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenItem(*items, framecmd::OpenRecipe, QStringLiteral("Scaled stew"), opened));
  auto* document = dynamic_cast<CRecipeDoc*>(opened);
  ASSERT_NE(document, nullptr);
  const CRecipe& stew = *document->GetRecipe();
  // 470 g as served: 3.13 servings.
  ASSERT_NEAR(stew.GetServings(CNutrientFormatOption::kApplyBoth), 470.0 / 150.0, 1e-9);

  bool answered = false;
  WhenModal<CScaleRecipeIngredientsDialog>([&answered](CScaleRecipeIngredientsDialog& dialog) {
    EXPECT_EQ(dialog.WeighsButton()->text(), QStringLiteral("Recipe weighs (raw)"));
    // The servings it makes now are the window's count at its yield, not the raw weight's 3.33.
    EXPECT_EQ(dialog.ServingsEdit()->text(), QStringLiteral("3.13"));
    dialog.MakesButton()->click();
    dialog.ServingsEdit()->setText(QStringLiteral("4"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
    answered = true;
  });
  items->Frame().Execute(framecmd::ScaleRecipe);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(document->IsModified());
  // 4 servings of 150 g as served (the amounts rounded to kitchen measures, a hundredth of a gram).
  EXPECT_NEAR(stew.GetServings(CNutrientFormatOption::kApplyBoth), 4.0, 1e-3);
  EXPECT_NEAR(stew.GetItem(0)->GetAmountQuantity().GetValue(), 500.0 * 600.0 / 470.0, 0.005);

  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  items->Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(ScaleRecipeProgramTest);

}  // namespace scalerecipeprogramtest
