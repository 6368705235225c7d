// The read-only previews on the offscreen platform: which pages each shows, in what order, on
// which page it opens, its caption, and that the previewed item keeps its values.
#include <gtest/gtest.h>

#include <QStringList>

#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/FoodPages.h"
#include "dialogs/editing/ItemSheets.h"
#include "dialogs/editing/PersonPages.h"
#include "dialogs/editing/PreviewDialogs.h"
#include "dialogs/editing/RecipePages.h"
#include "food/Recipe.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "windowbase/TARQPropertyPage.h"

using namespace testsupport;

namespace {

QStringList Captions(const CBaseFoodPropertySheet& sheet) {
  QStringList captions;
  for (int i = 0; i < sheet.GetPageCount(); ++i) captions << sheet.GetPage(i)->GetCaption();
  return captions;
}

class PreviewDialogsTest : public ::testing::Test {
 protected:
  // The previews show the pages of the item sheets.
  void SetUp() override {
    editing::InstallItemSheets();
    editing::InstallPersonPages();
    editing::InstallFoodPages();
    editing::InstallRecipePages();
  }
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};

TEST_F(PreviewDialogsTest, PersonShowsItsEightPagesWithTheAudits) {
  RegisterPersonObjectTypes();
  auto person = PersonBuilder().Names("Ann", "Lee").Build();
  CPersonPreviewDialog dialog(*person);
  EXPECT_EQ(dialog.windowTitle(), "Person Preview");
  // The audit trail is off without an application: the preview shows the audits anyway.
  EXPECT_EQ(Captions(dialog.Sheet()), (QStringList{"Personal", "Client", "Medical", "Recommendations",
                                                   "Weight Gain/Loss", "Groups", "Notes", "Audits"}));
}

TEST_F(PreviewDialogsTest, RecipeOpensOnTheRecipeAndKeepsIt) {
  auto pie = RecipeBuilder().Name(QStringLiteral("Apple Pie")).ServingWeight(100).Nutrient(0, 250).Build();
  CPreviewRecipeAsIngredientDialog dialog(*pie);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Preview Recipe");
  const QStringList captions = Captions(dialog.Sheet());
  ASSERT_GE(captions.size(), 2);
  EXPECT_EQ(captions[0], "Recipe");
  EXPECT_EQ(captions[1], "Items");
  EXPECT_FALSE(captions.contains("Ingredient"));
  EXPECT_EQ(dialog.Sheet().GetActiveIndex(), 0);
  // Leaving the read-only recipe page changes nothing.
  dialog.Sheet().SetActivePage(1);
  dialog.accept();
  EXPECT_EQ(pie->GetName(), "Apple Pie");
}

TEST_F(PreviewDialogsTest, IngredientCaptionEndsInItsName) {
  auto apple = IngredientBuilder().Name(QStringLiteral("Apple, raw")).Basis(100).Build();
  CPreviewIngredientDialog dialog(*apple);
  EXPECT_EQ(dialog.windowTitle(), "Ingredient Preview: Apple, raw");
  EXPECT_EQ(Captions(dialog.Sheet()).front(), "Ingredient");
}

}  // namespace
