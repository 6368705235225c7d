// The label option and page that recipes and labels get from the user's label preferences, and
// the options with fixed defaults.
#include <gtest/gtest.h>

#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "settings/LabelPageLayout.h"
#include "settings/Preferences.h"
#include "support/AnswerOverrides.h"
#include "support/ItemBuilders.h"
#include "util/LogFontText.h"

namespace {

// Each test starts with a fresh application whose preferences hold the values set in SetUp,
// several of them unlike the fixed defaults (footnote position 2 against 1, width 3.5 against
// 2.0). A test clears or sets the option and page of a recipe, runs InitNewLabel or
// ResetLabelOption on it, and reads the result back, so a value shows which source it came from.
class LabelSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto preferences = std::make_unique<CVDPreferences>();
    // The raw pointer is taken before the move, because the application owns the preferences
    // afterwards; tests change them through it.
    prefs = preferences.get();
    app.SetPreferences(std::move(preferences));
    prefs->LabelPrimaryRule = 0;
    prefs->LabelRule = 1;
    prefs->SetLabelType(1);
    prefs->SetLabelFormat(1);
    prefs->LabelFootnotePosition = 2;
    prefs->LabelProgramCalculatesSize = 0;
    prefs->LabelLogicalWidth = 3.5;
    prefs->WrapTextPecent = 0.7;
    prefs->MainColumnPercent = 0.6;
    prefs->NutritionFactsPercent = 0.3;
    prefs->NutritionFactsFontSize = 22;
    // The language comes first, then its position, then the country: this call is read back as
    // GetLanguage(1, 0) == 3.
    prefs->SetLabelLanguage(3, 1, 0);
    prefs->SetLabelLanguage(1, 2, 0);
    // The default page as the user's preferences hold it.
    auto page = std::make_unique<CLabelPageLayoutList>(1);
    page->CreateDefaultObjects(1);
    prefs->SetLabelPageLayouts(std::move(page));
  }

  std::unique_ptr<CRecipe> Recipe() { return RecipeBuilder().Name(QStringLiteral("Soup")).Build(); }

  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
};

// Parses the font text, so that fonts are compared by their fields and can be matched with the
// LOGFONT that GetLabelObjectFont returns.
LOGFONT Font(const QString& text) {
  LOGFONT font;
  ParseLogFontString(text, font);
  return font;
}

TEST_F(LabelSetupTest, ANewOptionTakesEveryLabelPreference) {
  std::unique_ptr<CRecipe> recipe = Recipe();
  ASSERT_TRUE(recipe);
  // InitNewLabel keeps an option that is already there, so both option and page are cleared to
  // make it build them from the preferences.
  recipe->SetLabelOption(nullptr);
  recipe->SetPageLayouts(nullptr);
  EXPECT_TRUE(app.InitNewLabel(recipe.get()));

  ASSERT_TRUE(recipe->HasLabelOption());
  CLabelOption& option = *recipe->GetLabelOption();
  EXPECT_EQ(option.GetCountry(), 0);
  EXPECT_EQ(option.GetLabelType(), 1);
  EXPECT_EQ(option.GetLabelElementType(), 1);
  EXPECT_EQ(option.GetStyleFormat(), 1);
  EXPECT_EQ(option.GetFootnoteOrientation(), 2);
  EXPECT_FALSE(option.GetProgramCalculatesLabelSize());
  EXPECT_DOUBLE_EQ(option.GetSpacingWidth(), 3.5);
  EXPECT_DOUBLE_EQ(option.GetWrapTextPercent(), 0.7);
  EXPECT_DOUBLE_EQ(option.GetFirstColPercent(), 0.6);
  // 22 is the NutritionFactsFontSize of SetUp, which the option holds as integer option 3036.
  EXPECT_EQ(option.GetIntegerOption(3036), 22);
  EXPECT_EQ(option.GetLanguage(1, 0), 3);
  EXPECT_EQ(option.GetLanguage(2, 0), 1);
  EXPECT_GT(option.GetNutrientLineCount(), 0);
  EXPECT_EQ(option.GetSupplementElementCount(), 0);

  // The page is the preferences' default page.
  ASSERT_TRUE(recipe->HasPageLayouts());
  EXPECT_EQ(recipe->GetPageLayouts()->GetCount(), prefs->GetLabelPageLayouts()->GetCount());
}

TEST_F(LabelSetupTest, SupplementTypesGetTheirDefaultNutrientsAndCanadaItsLanguages) {
  const struct {
    int country, rule;
    bool supplement;
  } cases[] = {{0, 7, true}, {0, 11, true}, {0, 1, false}, {1, 1, false}};
  // Country 1 gets languages 2 and 1 in its two positions, the reverse of what the last case would
  // show if the order were lost; the entries of country 0 from SetUp stay apart.
  prefs->SetLabelLanguage(2, 1, 1);
  prefs->SetLabelLanguage(1, 2, 1);
  for (const auto& c : cases) {
    prefs->LabelPrimaryRule = c.country;
    prefs->LabelRule = c.rule;
    // A new recipe for each case, since an option left from the case before would be kept and hide
    // the new country and rule.
    std::unique_ptr<CRecipe> recipe = Recipe();
    recipe->SetLabelOption(nullptr);
    app.InitNewLabel(recipe.get());
    ASSERT_TRUE(recipe->HasLabelOption());
    const CLabelOption& option = *recipe->GetLabelOption();
    EXPECT_EQ(option.GetCountry(), c.country);
    EXPECT_EQ(option.GetSupplementElementCount() > 0, c.supplement) << c.rule;
    if (c.country == 1) {
      EXPECT_EQ(option.GetLanguage(1, 1), 2);
      EXPECT_EQ(option.GetLanguage(2, 1), 1);
    }
  }
}

TEST_F(LabelSetupTest, WithoutLabelsTheElementTypeAndStyleFormatAreZero) {
  std::unique_ptr<CRecipe> recipe = Recipe();
  {
    // The override lasts only for this block, so the option is built under it, while the checks
    // below read the values it stored. SetUp's preferences would otherwise give 1 for both.
    struct NoLabels : ProductOverride {
      bool HasLabels() const override { return false; }
    } noLabels;
    recipe->SetLabelOption(nullptr);
    app.InitNewLabel(recipe.get());
  }
  ASSERT_TRUE(recipe->HasLabelOption());
  EXPECT_EQ(recipe->GetLabelOption()->GetLabelElementType(), 0);
  EXPECT_EQ(recipe->GetLabelOption()->GetStyleFormat(), 0);
}

TEST_F(LabelSetupTest, AnExistingOptionStaysAndTheExistingPageTakesThePreferencesFonts) {
  std::unique_ptr<CRecipe> recipe = Recipe();
  // The option has country 1 while the preferences say 0, so the country checked below tells a
  // kept option from a rebuilt one.
  recipe->SetLabelOption(app.CreateDefaultLabelOption(1, 1));
  CLabelOption* kept = recipe->GetLabelOption();
  auto page = std::make_unique<CLabelPageLayoutList>();
  page->CreateDefaultObjects(0);
  ASSERT_GT(page->GetCount(), 1);
  // One font on every object marks those that InitNewLabel leaves alone.
  for (int i = 0; i < page->GetCount(); ++i) page->GetAt(i)->SetFont(QStringLiteral("Courier,30,700"));
  const int countBefore = page->GetCount();
  recipe->SetPageLayouts(std::move(page));

  // The preferences' page: one object type in a font of its own; the others keep the default.
  CLabelPageLayoutList& defaults = *prefs->GetLabelPageLayouts();
  ASSERT_GT(defaults.GetCount(), 0);
  const int styled = defaults.GetAt(0)->GetObjectType();
  // Changes the preferences' own page in place, so one type differs from the other defaults and a
  // font copied from the wrong object would show.
  defaults.GetAt(0)->SetFont(QStringLiteral("Liberation Serif,14,400"));

  app.InitNewLabel(recipe.get());
  EXPECT_EQ(recipe->GetLabelOption(), kept);
  EXPECT_EQ(kept->GetCountry(), 1);
  CLabelPageLayoutList& result = *recipe->GetPageLayouts();
  EXPECT_EQ(result.GetCount(), countBefore);
  for (int i = 0; i < result.GetCount(); ++i) {
    const CLabelPageLayout& object = *result.GetAt(i);
    const LOGFONT expected = prefs->GetLabelObjectFont(object.GetObjectType());
    // Only object types that the preferences' page also has take its font; the others keep the
    // marker font, and no object is added or removed.
    if (defaults.FindByObjectType(object.GetObjectType()))
      EXPECT_EQ(Font(object.GetFont()), expected) << object.GetObjectType();
    else
      EXPECT_EQ(object.GetFont(), QStringLiteral("Courier,30,700")) << object.GetObjectType();
  }
  // The recipe's page was made with another argument to CreateDefaultObjects, so it need not have
  // the styled type.
  if (const CLabelPageLayout* object = result.FindByObjectType(styled)) {
    EXPECT_EQ(Font(object->GetFont()), Font(QStringLiteral("Liberation Serif,14,400")));
  }
}

TEST_F(LabelSetupTest, DefaultOptionsAndTheirResetKeepOnlyCountryAndType) {
  std::unique_ptr<CLabelOption> fresh = app.CreateDefaultLabelOption(0, 2);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->GetLabelType(), 2);
  EXPECT_EQ(fresh->GetFootnoteOrientation(), 1);
  EXPECT_DOUBLE_EQ(fresh->GetSpacingWidth(), 2.0);
  EXPECT_EQ(fresh->GetLabelElementType(), 0);
  EXPECT_EQ(fresh->GetStyleFormat(), 0);
  EXPECT_FALSE(fresh->GetBilingual());
  EXPECT_TRUE(fresh->GetProgramCalculatesLabelSize());
  EXPECT_GT(fresh->GetNutrientLineCount(), 0);

  // Type 0 keeps the item's type; every other setting goes back to the fixed defaults.
  std::unique_ptr<CRecipe> recipe = Recipe();
  recipe->SetLabelOption(nullptr);
  app.InitNewLabel(recipe.get());
  // The element type must be 1 before the reset, or the 0 expected after it would prove nothing.
  ASSERT_EQ(recipe->GetLabelOption()->GetLabelElementType(), 1);
  // Country 1 replaces the preferences' 0, while type 0 leaves the label type at 1.
  app.ResetLabelOption(recipe.get(), 1, 0);
  ASSERT_TRUE(recipe->HasLabelOption());
  const CLabelOption& reset = *recipe->GetLabelOption();
  EXPECT_EQ(reset.GetCountry(), 1);
  EXPECT_EQ(reset.GetLabelType(), 1);
  EXPECT_EQ(reset.GetLabelElementType(), 0);
  EXPECT_EQ(reset.GetFootnoteOrientation(), 1);
  EXPECT_DOUBLE_EQ(reset.GetSpacingWidth(), 2.0);
  EXPECT_TRUE(reset.GetProgramCalculatesLabelSize());

  // An item without an option stays without one.
  recipe->SetLabelOption(nullptr);
  app.ResetLabelOption(recipe.get(), 0, 1);
  EXPECT_FALSE(recipe->HasLabelOption());
}

}  // namespace
