// The recipe and ingredient pages as the user sees them, on the offscreen platform: the method
// page's message and focus, the compare page's controls, the label serving page's language, the
// HACCP page's edit and levels, the statement page's tabs and buttons, and the page factories.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include "controls/SelectAllergensTreeCtrl.h"
#include "dialogs/editing/AllergensGroupsPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/IngredientIngrStmtPage.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/editing/RecipeCompareToProfilePage.h"
#include "dialogs/editing/RecipeHACCPPage.h"
#include "dialogs/editing/RecipeItemsPage.h"
#include "dialogs/editing/RecipeLabelServingInfoPage.h"
#include "dialogs/editing/RecipeMethodPage.h"
#include "dialogs/editing/RecipePages.h"
#include "food/IngredientStatementChecks.h"
#include "food/Recipe.h"
#include "food/TestMeasures.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/LabelOptionTypes.h"
#include "platform/Prompt.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportRecord.h"
#include "settings/Preferences.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"

using namespace testsupport;

namespace {

// Fixture for pages built on items made in memory, with no database behind them. Messages go to
// the headless prompts, so a refused field does not stop the test in a modal box and its text can
// be read afterwards.
class RecipePagesWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPersonObjectTypes(); }
  // A widget reports the focus only while its window is active, so a test that checks hasFocus
  // must wait for that first. The function returns void because ASSERT_TRUE needs it.
  static void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};

TEST_F(RecipePagesWidgetTest, MethodPageNamesTheTooLongFieldsAndSelectsTheFirst) {
  auto recipe = RecipeBuilder().Name("Stew").Build();
  recipe->SetCookMethod(QStringLiteral("Braise"));
  CRecipeMethodPage page(*recipe, false);
  page.OnInitDialog();
  ShowActive(page);
  using C = CRecipeMethodController;
  EXPECT_EQ(page.Edit(C::kCookMethod)->text(), QStringLiteral("Braise"));
  // Each text is one character over its limit, 16 for 15 and 31 for 30, so both fields fail
  // together.
  page.Edit(C::kCookTime)->setText(QString(16, QLatin1Char('t')));
  page.Edit(C::kCookMethod)->setText(QString(31, QLatin1Char('m')));
  // Drops the earlier messages, so that the count of one below covers this validation alone.
  prompts.ClearShown();
  EXPECT_FALSE(page.Validate(true));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  // One message names both fields, cook time first although it was not the only one filled
  // wrongly, and the focus goes to that first field.
  EXPECT_EQ(prompts.Shown()[0].text,
            QStringLiteral("The length for field Cook Time is greater than 15 and the length for field Cook Method "
                           "is greater than 30."));
  EXPECT_TRUE(page.Edit(C::kCookTime)->hasFocus());
  // The typed texts reach the recipe only through OnOK, so a failed validation leaves the old
  // method in place.
  EXPECT_EQ(recipe->GetCookMethod(), QStringLiteral("Braise"));

  page.Edit(C::kCookTime)->setText(QStringLiteral("1 h"));
  page.Edit(C::kCookMethod)->setText(QStringLiteral("Slow cook"));
  // The instructions have no such short limit: 9000 characters pass the validation and arrive in
  // the recipe uncut.
  page.InstructionsEdit()->setPlainText(QString(9000, QLatin1Char('i')));
  ASSERT_TRUE(page.Validate(false));
  page.OnOK();
  EXPECT_EQ(recipe->GetCookTime(), QStringLiteral("1 h"));
  EXPECT_EQ(recipe->GetPreparationInstructions().size(), 9000);
}

TEST_F(RecipePagesWidgetTest, ComparePageOpensDisabledWithoutAComparisonAndSetOnTheProfileRequest) {
  auto recipe = RecipeBuilder().Name("Soup").Build();
  CRecipeCompareToProfilePage page(*recipe, false, false, false);
  page.OnInitDialog();
  // A new recipe has no comparison, so the box starts unchecked and the profile list is disabled,
  // though its first entry is already selected.
  EXPECT_FALSE(page.CompareBox()->isChecked());
  EXPECT_EQ(page.ProfileList()->currentIndex(), 0);
  EXPECT_FALSE(page.ProfileList()->isEnabled());
  EXPECT_TRUE(page.DefaultButton()->isEnabled());
  // No persons in this program: the person choice is hidden.
  EXPECT_TRUE(page.PersonButton()->isHidden());
  EXPECT_TRUE(page.SelectButton()->isHidden());
  EXPECT_FALSE(page.CompareBox()->isHidden());

  page.CompareBox()->click();
  EXPECT_TRUE(page.ProfileList()->isEnabled());
  page.ProfileList()->setCurrentIndex(2);
  // Unchecked again after a profile was picked, so the selection at index 2 is still in the list
  // but must not count.
  page.CompareBox()->click();
  CPreferences prefs;
  // A real key is put in first, so that its replacement can be seen: with the box unchecked,
  // SetAsDefault stores the empty key, which prints as "-1|-1|0".
  prefs.SetCompareToProfileObjectKey(ObjectKey(7, 1, ObjStandardProfile));
  page.SetAsDefault(&prefs);
  EXPECT_EQ(prefs.GetCompareToProfileObjectKey().ToString(), QStringLiteral("-1|-1|0"));

  CRecipeCompareToProfilePage asked(*recipe, false, false, false);
  // Asked for before OnInitDialog, which sets up the controls. The page then opens with the box
  // checked although the recipe has no comparison yet.
  asked.SetAskForProfile(true);
  asked.OnInitDialog();
  EXPECT_TRUE(asked.CompareBox()->isChecked());
  EXPECT_TRUE(asked.ProfileList()->isEnabled());
  // The entry at index 1 becomes comparison kind 1, written to the recipe by OnOK.
  asked.ProfileList()->setCurrentIndex(1);
  ASSERT_TRUE(asked.Validate(false));
  asked.OnOK();
  int kind = 0;
  EXPECT_TRUE(recipe->GetCompareKind(kind));
  EXPECT_EQ(kind, 1);

  // The recipe has a comparison by now, so on an editable page the list would be in use; read only
  // must disable it all the same.
  CRecipeCompareToProfilePage readOnly(*recipe, true, false, false);
  readOnly.OnInitDialog();
  EXPECT_FALSE(readOnly.CompareBox()->isEnabled());
  EXPECT_FALSE(readOnly.DefaultButton()->isEnabled());
  EXPECT_FALSE(readOnly.ProfileList()->isEnabled());
}

TEST_F(RecipePagesWidgetTest, LabelServingPageKeepsTheEnglishTextsOfAFrenchFirstLabel) {
  RegisterLabelObjectTypes();
  auto recipe = RecipeBuilder().Name("Tarte").Build();
  auto option = CreateLabelOption(LabelCountryCanada, 1);
  // Makes French, language 2, the language of the first label, so the page shows and edits the
  // text stored for 2 and not the English one.
  option->SetLanguage(2, 1, LabelCountryCanada);
  option->SetServingSizeText(QStringLiteral("1 slice"), 1);
  option->SetServingSizeText(QStringLiteral("1 tranche"), 2);
  recipe->SetLabelOption(std::move(option));
  // The proxy is given a plain pointer to the recipe, which must therefore outlive it. The check
  // after it makes sure that the label option is found before a page is built on the proxy.
  CLabelProxy proxy(ObjectKey(0, 1, ObjLabelProxy), recipe.get());
  ASSERT_NE(proxy.GetLabelOptionPtr(), nullptr);

  CRecipeLabelServingInfoPage page(CLabelInterfaceServingInfoPage::kTreeTemplate, 1216, &proxy, false);
  page.OnInitDialog();
  EXPECT_EQ(page.HouseholdMeasureEdit()->text(), QStringLiteral("1 tranche"));
  EXPECT_FALSE(page.HideGramWeightBox()->isChecked());
  page.HouseholdMeasureEdit()->setText(QStringLiteral("2 tranches"));
  page.HideGramWeightBox()->setChecked(true);
  ASSERT_TRUE(page.Validate(false));
  page.OnOK();
  EXPECT_EQ(recipe->GetLabelOption()->GetServingSizeText(2), QStringLiteral("2 tranches"));
  // Only the text of the label's own language is written back; the English one must stay as it
  // was.
  EXPECT_EQ(recipe->GetLabelOption()->GetServingSizeText(1), QStringLiteral("1 slice"));
  EXPECT_TRUE(recipe->GetLabelOption()->GetBooleanOption(501));

  CLabelInterfaceServingInfoPage readOnly(CLabelInterfaceServingInfoPage::kTreeTemplate, 1216, &proxy, true, false);
  readOnly.OnInitDialog();
  EXPECT_FALSE(readOnly.HouseholdMeasureEdit()->isEnabled());
  // In Qt a call to setText changes even a disabled edit, so the control now differs from the
  // recipe. OnOK of a read-only page must still write nothing.
  readOnly.HouseholdMeasureEdit()->setText(QStringLiteral("ignored"));
  readOnly.OnOK();
  EXPECT_EQ(recipe->GetLabelOption()->GetServingSizeText(2), QStringLiteral("2 tranches"));
}

TEST_F(RecipePagesWidgetTest, HACCPEditTakesTheCheckedPointsAndCancelChangesNothing) {
  auto recipe = RecipeBuilder().Name("Chili").Build();
  recipe->GetSelectedHACCPs().AddKey(21);
  int rebuilds = 0;
  bool accept = false;
  // Two functions stand in for the outside parts. The first counts its calls and returns false;
  // the second plays the edit dialog, which adds point 22 to the list it is handed and reports OK
  // or Cancel through accept.
  CRecipeHACCPPage page(
      *recipe, 1260, false, false,
      [&](CSelectedHACCPsList&) {
        ++rebuilds;
        return false;
      },
      [&](CSelectedHACCPsList& copy, bool, QWidget*) {
        copy.AddKey(22);
        return accept;
      });
  page.OnInitDialog();
  page.OnSetActive();
  // Opening the page may already have called the first function, so the later checks compare with
  // this count and not with a fixed number.
  const int before = rebuilds;
  page.EditHACCP();
  // The dialog did add 22, but to a copy that is dropped on Cancel, so the recipe keeps its one
  // point and nothing is rebuilt.
  EXPECT_EQ(recipe->GetSelectedHACCPs().GetCount(), 1);
  EXPECT_EQ(rebuilds, before);
  accept = true;
  page.EditHACCP();
  // The copy starts from the recipe's own list: 21 plus the new 22 make two. Accepting causes
  // exactly one rebuild.
  EXPECT_EQ(recipe->GetSelectedHACCPs().GetCount(), 2);
  EXPECT_TRUE(recipe->GetSelectedHACCPs().HasKey(22));
  EXPECT_EQ(rebuilds, before + 1);

  // The spin button stays within 0 to 5; a level outside is clamped.
  EXPECT_EQ(page.LevelSpin()->minimum(), 0);
  EXPECT_EQ(page.LevelSpin()->maximum(), 5);
  page.SetHeadingLevel(9);
  // The asked level 9 becomes 5 in the recipe as well as in the spin button, so the two cannot
  // drift apart. In the other direction, a new value in the spin button goes straight into the
  // recipe.
  EXPECT_EQ(recipe->GetHACCPHeadingLevel(), 5);
  EXPECT_EQ(page.LevelSpin()->value(), 5);
  page.LevelSpin()->setValue(0);
  EXPECT_EQ(recipe->GetHACCPHeadingLevel(), 0);
}

TEST_F(RecipePagesWidgetTest, StatementPageTabsAndButtons) {
  auto item = IngredientBuilder(2005001).Name("Syrup").Basis(100).Build();
  CIngredientStatementInfo held;
  held.SetStatement(1, true, QStringLiteral("Syrup"), QStringLiteral("Maple syrup"));
  held.SetStatement(2, true, QStringLiteral("Sirop"), QStringLiteral("Sirop d'érable"));
  item->SetIngredientStatementInfo(held);

  // The item holds French texts too, yet with all these flags false the page has an English tab
  // alone and shows the text in its own case.
  CIngredientIngrStmtPage one(*item, false, false, false, false, false);
  one.OnInitDialog();
  EXPECT_EQ(one.Tabs()->count(), 1);
  EXPECT_EQ(one.Tabs()->tabText(0), QStringLiteral("English"));
  EXPECT_EQ(one.TextEdit()->toPlainText(), QStringLiteral("Maple syrup"));
  EXPECT_TRUE(one.EditButton()->isEnabled());

  CIngredientIngrStmtPage::Dialogs dialogs;
  int firstTab = -1;
  // Plays the edit dialog: it changes the French text of the statement it is given by reference
  // and returns true, as for OK. It also notes which tab the page asked it to open.
  dialogs.edit = [&](CIngredientStatementInfo& statement, int itemKey, int tab, QWidget*) {
    EXPECT_EQ(itemKey, 2005001);
    firstTab = tab;
    statement.SetText(QStringLiteral("Sirop pur"), 2);
    return true;
  };
  CIngredientIngrStmtPage french(*item, false, false, true, false, true, dialogs);
  french.OnInitDialog();
  ASSERT_EQ(french.Tabs()->count(), 2);
  french.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(french.AltNameEdit()->text(), QStringLiteral("Sirop"));
  // The capitals take in accented letters, so "é" shows as "É".
  EXPECT_EQ(french.TextEdit()->toPlainText(), QStringLiteral("SIROP D'ÉRABLE"));
  french.EditButton()->click();
  // Tabs are counted from 0 and languages from 1, so tab 1 is language 2, the one the function
  // edits.
  EXPECT_EQ(firstTab, 1);
  EXPECT_TRUE(french.IsModified());
  // The item takes the text as the dialog left it, while the page shows it again at once in
  // capitals without being reopened.
  EXPECT_EQ(item->GetIngredientStatementInfo().GetText(2), QStringLiteral("Sirop pur"));
  EXPECT_EQ(french.TextEdit()->toPlainText(), QStringLiteral("SIROP PUR"));

  // Clear asks nothing for a statement never stored.
  prompts.ClearShown();
  french.ClearButton()->click();
  EXPECT_TRUE(prompts.Shown().empty());

  CIngredientIngrStmtPage readOnly(*item, true, false, false, false, false);
  readOnly.OnInitDialog();
  EXPECT_FALSE(readOnly.EditButton()->isEnabled());
  EXPECT_FALSE(readOnly.SelectButton()->isEnabled());
  EXPECT_FALSE(readOnly.ClearButton()->isEnabled());
  // Also shows that the Clear above, on a statement without a stored key, left the item's English
  // text in place.
  EXPECT_EQ(readOnly.TextEdit()->toPlainText(), QStringLiteral("Maple syrup"));
}

TEST_F(RecipePagesWidgetTest, AllergensPageWithoutTheListStaysUninitializedAndValid) {
  auto item = IngredientBuilder(2005001).Name("Syrup").Basis(100).Build();
  CAllergensGroupsPage page(*item, false, false, [] { return false; });
  page.OnInitDialog();
  // The function passed to the page reports that the allergens could not be loaded, so the tree
  // stays empty. Validation still succeeds, so that a missing list does not keep the user from
  // leaving the page.
  EXPECT_FALSE(page.IsInitialized());
  EXPECT_TRUE(page.Validate(true));
  EXPECT_EQ(page.Tree()->topLevelItemCount(), 0);
  // Clear All with nothing checked still marks the page changed.
  page.OnClearAllAllergens();
  EXPECT_TRUE(page.IsModified());
}

TEST_F(RecipePagesWidgetTest, ItemsPageListsOneServingOfTheItemsInTheAnalysis) {
  using namespace testMeasures;
  // The measures live in a list outside this test, so they are filled in before the recipes need
  // grams and cleared at the end, which keeps them from reaching other tests.
  Fill();
  StoreMeasureInfo(CMeasureInfo(8, 1, 1.0, QStringLiteral("gram"), QStringLiteral("g")));
  auto ingredient = [](int key, const char* name) {
    return IngredientBuilder(key).Name(QString::fromLatin1(name)).Basis(100).Build();
  };
  auto sauce = RecipeBuilder(2006010)
                   .Name(QStringLiteral("Sauce"))
                   .Servings(1)
                   .Item(ingredient(2006001, "Tomatoes"), 60, Gram)
                   .Item(ingredient(2006002, "Salt"), 40, Gram)
                   .Build();
  // The sauce is moved in as the third item, one whole recipe. Items are counted from 0, so the
  // call that sets the analysis flag at index 1 takes out Garnish and leaves Flour and Sauce.
  auto pasta = RecipeBuilder(2006020)
                   .Name(QStringLiteral("Pasta"))
                   .Servings(4)
                   .Item(ingredient(2006003, "Flour"), 300, Gram)
                   .Item(ingredient(2006004, "Garnish"), 10, Gram)
                   .Item(std::move(sauce), 1, WholeItem)
                   .With([](CRecipe& r) { r.GetItem(1)->SetIncludeInAnalysis(false); })
                   .Build();
  CPreferences prefs;
  // With the cost switched off the cost label must stay empty.
  prefs.SetShowCost(0);
  CRecipeItemsPage page(*pasta, false, &prefs);
  page.OnInitDialog();
  EXPECT_EQ(page.NameLabel()->text(), QStringLiteral("Pasta"));
  EXPECT_TRUE(page.CostLabel()->text().isEmpty());
  EXPECT_TRUE(page.Validate(false));
  reportframework::ReportModel& model = page.Grid()->GetModel();
  EXPECT_EQ(model.GetColumnCount(), 3);
  ASSERT_EQ(model.GetRecordCount(), 2) << "Garnish is left out of the analysis";
  // As Garnish has no record, index 1 is the sauce, with Tomatoes and Salt as its children.
  EXPECT_EQ(model.GetRecord(1)->GetChildCount(), 2) << "the sauce's own items below it";
  ClearMeasureInfoList();
}

TEST_F(RecipePagesWidgetTest, TheFactoriesBuildTheRecipePagesOfTheSheet) {
  // Must come before the loop, since CreateItemPage relies on the factories installed here for the
  // three pages checked.
  editing::InstallRecipePages();
  auto recipe = RecipeBuilder().Name("Pie").Build();
  CBaseFoodPropertySheet sheet(recipe.get(), QStringLiteral("Recipe"), SheetMode::Tree);
  editing::ItemSheetOptions options;
  options.kind = editing::ItemSheetKind::Recipe;
  int built = 0;
  for (const editing::ItemPageSpec& spec : editing::ItemSheetPages(options)) {
    const editing::ItemPageContext context{options.kind, spec, sheet, nullptr};
    // Owned inside the loop, so each page is destroyed before the sheet it was made for, including
    // those passed over by the continue.
    std::unique_ptr<CTARQPropertyPage> page(editing::CreateItemPage(context));
    const bool mine = spec.page == editing::ItemPage::Method || spec.page == editing::ItemPage::HACCP ||
                      spec.page == editing::ItemPage::CompareTo;
    // Other pages of the sheet are not tested here and may come back null, so the null check
    // applies to these three only.
    if (!mine) continue;
    ASSERT_NE(page, nullptr) << spec.caption.toStdString();
    EXPECT_EQ(page->GetCaption(), spec.caption);
    EXPECT_EQ(page->GetDialogId(), spec.TemplateId());
    ++built;
  }
  // Without this count the test would also pass if the sheet listed none of the three pages.
  EXPECT_EQ(built, 3);
}

}  // namespace
