/*
 * Decides which pages a sheet gets and keeps the functions that build them. ItemSheetPages walks
 * the fixed table of the kind in row order, drops the rows that the mode and the switches rule
 * out, and turns the rest into specs. CreateItemPage looks up a spec's page together with the
 * sheet's kind in one shared map, which SetItemPageFactory fills. Factories therefore have to be
 * registered before a sheet asks for its pages.
 */
#include "dialogs/editing/ItemSheetPages.h"

#include <map>
#include <utility>

namespace editing {

namespace {

// One possible page of a sheet. The order of the rows is the order of the pages, so inserting or
// moving a row shifts the index of those after it.
struct PageRow {
  ItemPage page;
  const char* caption;
  int treeTemplate;
  int wizardTemplate;
  int bitmap;
};

// The tables of the three sheets; a bitmap differs by kind, so each kind has its own rows.
const PageRow kPersonRows[] = {
    {ItemPage::PersonInfo, "Personal", 167, 13098, 1120},
    {ItemPage::PersonClient, "Client", 1604, 13094, 323},
    {ItemPage::PersonMedical, "Medical", 1605, 13095, 322},
    {ItemPage::PersonRecommendations, "Recommendations", 168, 13096, 1218},
    {ItemPage::PersonWeightGainLoss, "Weight Gain/Loss", 1577, 13097, 1219},
    {ItemPage::Groups, "Groups", 1564, 13089, 1228},
    {ItemPage::Notes, "Notes", 206, 13084, 320},
    {ItemPage::Audits, "Audits", 13132, 13131, 1268},
};

const PageRow kRecipeRows[] = {
    {ItemPage::RecipeInfo, "Recipe", 174, 13085, 1171},
    {ItemPage::Nutrients, "Nutrients", 181, 0, 263},
    {ItemPage::Yields, "Yields/Measures", 1560, 0, 1172},
    {ItemPage::Cost, "Cost", 1540, 0, 262},
    {ItemPage::Groups, "Groups", 1564, 0, 1214},
    {ItemPage::CompareTo, "Compare To", 184, 0, 1215},
    {ItemPage::LabelServing, "Label Serving Information", 1576, 13091, 1216},
    {ItemPage::Method, "Preparation Method", 13076, 0, 1263},
    {ItemPage::Notes, "Notes", 206, 0, 268},
    {ItemPage::HACCP, "HACCP", 1702, 0, 1260},
    {ItemPage::Audits, "Audits", 13132, 13131, 475},
};

const PageRow kIngredientRows[] = {
    {ItemPage::IngredientInfo, "Ingredient", 178, 13100, 1173},
    {ItemPage::Nutrients, "Nutrients", 181, 13086, 1221},
    {ItemPage::Yields, "Yields/Measures", 1560, 13087, 1223},
    {ItemPage::Cost, "Cost", 1540, 13088, 1224},
    {ItemPage::Groups, "Groups", 1564, 13089, 1220},
    {ItemPage::Notes, "Notes", 206, 13084, 1225},
    {ItemPage::IngredientStatement, "Ingredient Statement", 435, 13103, 377},
    {ItemPage::Allergens, "Allergens", 522, 523, 450},
    {ItemPage::Audits, "Audits", 13132, 13131, 1264},
};

// The values are matched to the members of ItemPageSpec by position, so this list must follow
// their declaration order.
ItemPageSpec SpecOf(const PageRow& row, bool wizard, bool readOnly) {
  return {row.page, QString::fromLatin1(row.caption), row.treeTemplate, row.wizardTemplate, row.bitmap, wizard,
          readOnly};
}

// A static inside the function is created on first use, so a registration works whatever the order
// in which other static objects are set up.
std::map<std::pair<ItemPage, ItemSheetKind>, ItemPageFactory>& Factories() {
  static std::map<std::pair<ItemPage, ItemSheetKind>, ItemPageFactory> factories;
  return factories;
}

}  // namespace

std::vector<ItemPageSpec> ItemSheetPages(const ItemSheetOptions& options) {
  const bool wizard = options.mode == SheetMode::Wizard;
  std::vector<ItemPageSpec> pages;
  switch (options.kind) {
    case ItemSheetKind::Person:
      // A new person walks through every page but the audits.
      for (const PageRow& row : kPersonRows) {
        // With the audit trail on, an existing person gets 8 pages and a new one 7.
        if (row.page == ItemPage::Audits && (!options.auditTrail || wizard)) continue;
        pages.push_back(SpecOf(row, wizard, false));
      }
      break;
    case ItemSheetKind::Recipe:
      // A new recipe asks for its name only; the others are for an existing recipe.
      for (const PageRow& row : kRecipeRows) {
        if (wizard && row.page != ItemPage::RecipeInfo) continue;
        // Dropping this entry moves the later pages up by one, so a recipe page's index depends on
        // whether there is a proxy.
        if (row.page == ItemPage::LabelServing && !options.labelProxy) continue;
        if (row.page == ItemPage::Audits && !options.auditTrail) continue;
        // In wizard mode only the RecipeInfo row gets this far. Its wizard template 13085 is not
        // 0, so the flag is set and TemplateId answers 13085 instead of 174.
        const bool wizardFlag = row.wizardTemplate != 0 && wizard;
        pages.push_back(SpecOf(row, wizardFlag, false));
      }
      break;
    case ItemSheetKind::Ingredient:
      for (const PageRow& row : kIngredientRows) {
        // The ingredient statement page waits for its switch; the allergens page is always there, since
        // a new ingredient holds every major allergen until the user clears the ones it has not.
        if (row.page == ItemPage::IngredientStatement && !options.statementSwitch) continue;
        // With both switches on, the tree has 9 pages and the wizard 8; with both off, each has 7.
        if (row.page == ItemPage::Audits && (!options.auditTrail || wizard)) continue;
        const bool readOnly = row.page != ItemPage::Audits && options.readOnly;
        pages.push_back(SpecOf(row, wizard, readOnly));
      }
      break;
  }
  return pages;
}

void SetItemPageFactory(ItemPage page, std::vector<ItemSheetKind> kinds, ItemPageFactory factory) {
  // The factory is copied rather than moved, because each kind in the list keeps its own.
  for (ItemSheetKind kind : kinds) Factories()[{page, kind}] = factory;
}

bool HasItemPageFactory(ItemPage page, ItemSheetKind kind) {
  const auto found = Factories().find({page, kind});
  return found != Factories().end() && found->second;
}

CTARQPropertyPage* CreateItemPage(const ItemPageContext& context) {
  const auto found = Factories().find({context.spec.page, context.kind});
  // An entry that holds an empty function counts as not registered, as in HasItemPageFactory;
  // calling it would throw.
  if (found == Factories().end() || !found->second) return nullptr;
  return found->second(context);
}

}  // namespace editing
