// The pages each item sheet holds: which, in what order and with which template, by kind,
// mode, audit trail, label proxy, statement switch and read-only flag.
#include <gtest/gtest.h>

#include <QStringList>

#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/ItemSheetPages.h"

using namespace editing;

namespace {

QStringList Captions(const std::vector<ItemPageSpec>& pages) {
  QStringList captions;
  for (const ItemPageSpec& page : pages) captions << page.caption;
  return captions;
}

struct PageListCase {
  const char* name;
  ItemSheetOptions options;
  QStringList captions;
};

TEST(ItemSheetPagesTest, PagesByKindModeAndSwitches) {
  const QStringList person{"Personal", "Client", "Medical", "Recommendations", "Weight Gain/Loss", "Groups", "Notes"};
  const QStringList recipe{"Recipe", "Nutrients",  "Yields/Measures",           "Cost",
                           "Groups", "Compare To", "Label Serving Information", "Preparation Method",
                           "Notes",  "HACCP"};
  QStringList recipeNoProxy = recipe;
  recipeNoProxy.removeAll("Label Serving Information");
  const QStringList ingredient{"Ingredient", "Nutrients", "Yields/Measures", "Cost", "Groups", "Notes"};
  const PageListCase cases[] = {
      {"new person: seven pages, no audits even with the trail on",
       {ItemSheetKind::Person, SheetMode::Wizard, true},
       person},
      {"person edited with the audit trail",
       {ItemSheetKind::Person, SheetMode::Tree, true},
       person + QStringList{"Audits"}},
      {"person edited without the audit trail", {ItemSheetKind::Person, SheetMode::Tree, false}, person},
      {"new recipe: its name only", {ItemSheetKind::Recipe, SheetMode::Wizard, true, true}, {"Recipe"}},
      {"recipe with a label proxy", {ItemSheetKind::Recipe, SheetMode::Tree, false, true}, recipe},
      {"recipe without a proxy keeps the order", {ItemSheetKind::Recipe, SheetMode::Tree, false, false}, recipeNoProxy},
      {"recipe with the audit trail",
       {ItemSheetKind::Recipe, SheetMode::Tree, true, true},
       recipe + QStringList{"Audits"}},
      // The allergens page is there whatever the switch: an ingredient's allergens are set on it.
      {"ingredient, statement switch off",
       {ItemSheetKind::Ingredient, SheetMode::Tree, true},
       ingredient + QStringList{"Allergens", "Audits"}},
      {"ingredient, statement switch on",
       {ItemSheetKind::Ingredient, SheetMode::Tree, false, false, true},
       ingredient + QStringList{"Ingredient Statement", "Allergens"}},
      {"new ingredient: no audits, its allergens asked for",
       {ItemSheetKind::Ingredient, SheetMode::Wizard, true},
       ingredient + QStringList{"Allergens"}},
  };
  for (const PageListCase& c : cases) EXPECT_EQ(Captions(ItemSheetPages(c.options)), c.captions) << c.name;
}

TEST(ItemSheetPagesTest, TemplatesFollowTheWizardFlag) {
  // A new person's pages use their wizard templates.
  const auto person = ItemSheetPages({ItemSheetKind::Person, SheetMode::Wizard});
  EXPECT_EQ(person.front().TemplateId(), 13098);
  EXPECT_EQ(person.back().TemplateId(), 13084);
  // In a recipe's tree sheet only the info, label serving and audits pages have two templates;
  // the pages with one keep it in the wizard flag's absence.
  const auto recipe = ItemSheetPages({ItemSheetKind::Recipe, SheetMode::Tree, true, true});
  for (const ItemPageSpec& page : recipe) {
    EXPECT_FALSE(page.wizard) << page.caption.toStdString();
    EXPECT_EQ(page.TemplateId(), page.treeTemplate) << page.caption.toStdString();
  }
  EXPECT_EQ(ItemSheetPages({ItemSheetKind::Recipe, SheetMode::Wizard}).front().TemplateId(), 13085);
}

TEST(ItemSheetPagesTest, ReadOnlyIngredientSheetLeavesTheAuditsWritable) {
  ItemSheetOptions options{ItemSheetKind::Ingredient, SheetMode::Tree, true};
  options.readOnly = true;
  for (const ItemPageSpec& page : ItemSheetPages(options))
    EXPECT_EQ(page.readOnly, page.page != ItemPage::Audits) << page.caption.toStdString();
}

TEST(ItemSheetPagesTest, FactoriesAreFoundByPageAndKind) {
  const ItemSheetOptions options{ItemSheetKind::Recipe};
  const ItemPageSpec spec = ItemSheetPages(options).front();
  int calls = 0;
  SetItemPageFactory(ItemPage::RecipeInfo, {ItemSheetKind::Recipe}, [&calls](const ItemPageContext&) {
    ++calls;
    return nullptr;
  });
  CBaseFoodPropertySheet sheet(nullptr, QStringLiteral("Recipe Information"), SheetMode::Tree);
  EXPECT_EQ(CreateItemPage({ItemSheetKind::Recipe, spec, sheet}), nullptr);
  EXPECT_EQ(calls, 1);
  // The same page of another kind has no factory.
  EXPECT_EQ(CreateItemPage({ItemSheetKind::Person, spec, sheet}), nullptr);
  EXPECT_EQ(calls, 1);
  SetItemPageFactory(ItemPage::RecipeInfo, {ItemSheetKind::Recipe}, {});
}

}  // namespace
