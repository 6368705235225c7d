/*
 * Checks the strings a label page builds from its recipes: title, ingredients, allergens,
 * additional allergens and claims. Recipes are added first, then the label is made and its options
 * set, and the page is opened last, in label mode or recipe mode. The label type decides how many
 * recipes contribute, and a "|" in a recipe's allergen text divides it between the two allergen
 * strings. The last test opens a page with neither recipe nor label, to pin down the fallback
 * values.
 */
#include "LabelPageFixture.h"

namespace {
// The third text splits at "|": "Contains wheat" goes to the allergen string and "Made near nuts"
// to the additional one.
const RecipeTexts kBilingualBread{QStringLiteral("Bread"), QStringLiteral("flour, water"),
                                  QStringLiteral("Contains wheat|Made near nuts"), QStringLiteral("harina, agua"),
                                  QStringLiteral("Contiene trigo")};
// The leading "|" leaves the allergen part empty, so jam contributes to the additional string
// only.
const RecipeTexts kJam{QStringLiteral("Jam"), QStringLiteral("berries, sugar"), QStringLiteral("|Packed with milk"),
                       QString(), QString()};
const RecipeTexts kCake{QStringLiteral("Cake"), QStringLiteral("eggs"), QStringLiteral("Contains egg"), QString(),
                        QString()};
}  // namespace

// Label type 6 shows two products, type 5 all of them, type 1 only the first.
TEST_F(LabelPageTest, LabelDocumentTextsCombineTheProducts) {
  struct Case {
    const char* what;
    int labelType;
    bool nameBeforeAllergen;
    bool nameBeforeAdditional;
    QString allergen;
    QString additional;
    QString ingredients;
  };
  // Cake has no "|", so the additional string holds only the bread's part, even in the rows that
  // show two products.
  const Case cases[] = {
      {"dual, names before the allergens", 6, true, false, QStringLiteral("Bread Contains wheat\nCake Contains egg"),
       QStringLiteral("Made near nuts"), QStringLiteral("INGREDIENTS: flour, water\n\neggs")},
      {"dual, no names", 6, false, true, QStringLiteral("Contains wheat\nContains egg"),
       QStringLiteral("Bread Made near nuts"), QStringLiteral("INGREDIENTS: flour, water\n\neggs")},
      {"standard shows the first product only", 1, false, false, QStringLiteral("Contains wheat"),
       QStringLiteral("Made near nuts"), QStringLiteral("INGREDIENTS: flour, water")},
  };
  AddRecipe(kBilingualBread);
  AddRecipe(kCake);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both name options are set in every row, so no expected text depends on an option's default.
    // Option 517 puts names before the allergens, 518 before the additional ones.
    MakeLabel(c.labelType).GetLabelOption()->SetBooleanOption(517, c.nameBeforeAllergen);
    label->GetLabelOption()->SetBooleanOption(518, c.nameBeforeAdditional);
    CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
    EXPECT_EQ(page.GetAllergenText(), c.allergen);
    EXPECT_EQ(page.GetAdditionalAllergenText(), c.additional);
    EXPECT_EQ(page.GetIngredientStatementText(), c.ingredients);
    // Claims belong to a recipe's own label.
    EXPECT_EQ(page.GetNutrientClaimsText(), QString());
    EXPECT_EQ(page.GetTitleText(), QStringLiteral("Bakery label"));
  }
}

TEST_F(LabelPageTest, AnEmptyAllergenPartAddsNoLineAndTheAdditionalPartsAreJoinedByBlankLines) {
  AddRecipe(kBilingualBread);
  AddRecipe(kJam);
  AddRecipe(kCake);
  MakeLabel(5).GetLabelOption()->SetBooleanOption(517, true);
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  // Names are switched on, yet no line with "Jam" alone appears: an empty part drops its name too.
  EXPECT_EQ(page.GetAllergenText(), QStringLiteral("Bread Contains wheat\nCake Contains egg"));
  // Allergen parts are joined by one line break, additional parts by two. Cake has no additional
  // part and leaves no trailing separator.
  EXPECT_EQ(page.GetAdditionalAllergenText(), QStringLiteral("Made near nuts\n\nPacked with milk"));
  EXPECT_EQ(page.GetIngredientStatementText(), QStringLiteral("INGREDIENTS: flour, water\n\nberries, sugar\n\neggs"));
}

TEST_F(LabelPageTest, ABilingualLabelEndsInABlankLineEvenWithoutSecondTexts) {
  AddRecipe(kCake);
  MakeLabel(1, true);
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  // The blank line separates the two languages and is written even though the Spanish side is
  // empty.
  EXPECT_EQ(page.GetAllergenText(), QStringLiteral("Contains egg\n\n"));
  EXPECT_EQ(page.GetAdditionalAllergenText(), QStringLiteral("\n\n"));
  // The Spanish heading, with its trailing space, also stays when nothing follows it.
  EXPECT_EQ(page.GetIngredientStatementText(), QStringLiteral("INGREDIENTS: eggs\n\nINGREDIENTES: "));
}

TEST_F(LabelPageTest, ARecipeLabelTakesItsTextsFromTheRecipe) {
  AddRecipe(kBilingualBread);
  MakeRecipeLabel(true);
  CLabelViewBaseReportHandler& page = Page(LabelPageModeRecipe);
  EXPECT_EQ(page.GetIngredientStatementText(),
            QStringLiteral("INGREDIENTS: flour, water\n\nINGREDIENTES: harina, agua"));
  EXPECT_EQ(page.GetAllergenText(), QStringLiteral("Contains wheat\n\nContiene trigo"));
  // The Spanish text holds no "|", so it has no additional part.
  EXPECT_EQ(page.GetAdditionalAllergenText(), QStringLiteral("Made near nuts\n\n"));
}

TEST_F(LabelPageTest, TheTitleFallsBackToTheNameWithoutACommonName) {
  AddRecipe(kBilingualBread);
  MakeLabel(1);
  Prefs().UseCommonName = 1;
  EXPECT_EQ(Page(LabelPageModeLabel).GetTitleText(), QStringLiteral("Bakery label"));
  label->SetCommonName(QStringLiteral("Bakery"));
  // The page is not reopened: the title is worked out from the label and the preference at each
  // call.
  EXPECT_EQ(handler->GetTitleText(), QStringLiteral("Bakery"));
  Prefs().UseCommonName = 0;
  EXPECT_EQ(handler->GetTitleText(), QStringLiteral("Bakery label"));
}

TEST_F(LabelPageTest, MissingLabelDataGivesEmptyTexts) {
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  for (const QString& text : {page.GetTitleText(), page.GetNotesText(), page.GetIngredientStatementText(),
                              page.GetAllergenText(), page.GetAdditionalAllergenText(), page.GetNutrientClaimsText()})
    EXPECT_EQ(text, QString());
  EXPECT_EQ(page.GetObjectCount(), 0);
  EXPECT_EQ(page.GetFactsPanelWidth(), 2.0);
  EXPECT_EQ(page.GetFactsPanelHeight(), 4.0);
  // Returns 0 because the page has no objects, hence no barcode to generate.
  EXPECT_EQ(page.UpdateBarcode(nullptr), 0);
}
