// The routes of two rules of a recipe's lines, each read from the sources of src/ and compared with
// a table that names every route and the test that holds it: a new route fails here until it has
// its row and its test.
// - Whether a line holds any of its food is one rule in one home (CFoodlistItem::HoldsNoneOfItsFood,
//   an amount of nothing its first part, IsAmountOfNothing), read by every statement, the groups,
//   the reports and Append Recipe Items; and no statement, group or report decides "nothing" by a
//   weight of 0 (a pinch weighs 0 g and is an ingredient): a comparison of a weight with 0 stands
//   only where the table of weights allows it.
// - What an amount costs is a price per gram (PricePerGram) or a recipe's own cost of the amount
//   (GetCostForAmount): every reader of a cost has its row.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "support/PrintQString.h"
#include "support/TestPaths.h"

namespace linesroutes {

namespace {

// The functions of the rule and those that carry it to a report or an append.
const QRegularExpression kRouteCall(
    QStringLiteral(R"(\b(HoldsNoneOfItsFood|IsAmountOfNothing|HoldsNothing|HoldNothing|MakeListHoldAmount|)"
                   R"(ScaleListLinesToTheirAmounts|CreateReportRootItem)\s*\()"));
// A weight read and compared with 0.
const QRegularExpression kWeightIsZero(QStringLiteral(R"(\b(?!Set)\w*Weight\w*\([^;]*\)\s*[!=]=\s*0(\.0)?\b)"));

struct Route {
  const char* file;
  const char* function;
  int calls;  // call sites and definitions of the function in the file
  const char* route;
  const char* test;
};

// Every route, by file and function.
constexpr Route kRoutes[] = {
    // The rule and its home.
    {"src/food/FoodlistItem.h", "HoldsNoneOfItsFood", 1, "the rule's declaration", "recipe_counting_rules"},
    {"src/food/FoodlistItem.h", "IsAmountOfNothing", 1, "an amount of nothing", "recipe_counting_rules"},
    {"src/food/FoodlistItem.cpp", "HoldsNoneOfItsFood", 1, "the rule: an amount of nothing, or a list of nothing",
     "line_holds_none_statements"},
    {"src/food/FoodlistItem.cpp", "IsAmountOfNothing", 1, "the rule's first part", "line_holds_none_statements"},
    {"src/food/FoodlistItem.cpp", "HoldsNothing", 1, "the rule's second part", "line_holds_none_statements"},
    {"src/food/Foodlist.h", "HoldsNothing", 1, "a list that holds nothing", "line_holds_none_statements"},
    {"src/food/Foodlist.cpp", "HoldsNothing", 1, "no line holds any of its food", "line_holds_none_statements"},
    {"src/food/Foodlist.cpp", "HoldsNoneOfItsFood", 1, "each line by the rule", "line_holds_none_statements"},
    {"src/food/Recipe.h", "HoldsNothing", 1, "a recipe of its own values holds them", "recipe_own_values_db"},
    {"src/food/RecipeValues.cpp", "HoldsNothing", 2, "a recipe of its own values holds them", "recipe_own_values_db"},
    // The statements and the groups.
    {"src/food/IngredientStatement.cpp", "HoldsNoneOfItsFood", 2,
     "the ingredient statement (a line, and a sub-recipe of none of its lines)", "line_holds_none_statements"},
    {"src/food/Recipe.cpp", "HoldsNoneOfItsFood", 1, "Contains, May also contain, the food groups",
     "line_holds_none_statements, line_of_nothing_groups"},
    // The reports and Append Recipe Items.
    {"src/food/ItemCopies.h", "HoldNothing", 1, "every line under an amount of nothing at 0", "recipe_counting_rules"},
    {"src/food/ItemCopies.h", "MakeListHoldAmount", 1, "Append Recipe Items", "line_holds_none_statements"},
    {"src/food/ItemCopies.h", "ScaleListLinesToTheirAmounts", 1, "a report's lines", "recipe_counting_rules"},
    {"src/food/ItemCopies.h", "CreateReportRootItem", 1, "a report's root", "recipe_counts_once_db"},
    {"src/food/ItemCopies.cpp", "HoldNothing", 4, "lines under an amount of nothing, at any depth",
     "recipe_counting_rules"},
    {"src/food/ItemCopies.cpp", "IsAmountOfNothing", 1, "a report's line of an amount of nothing",
     "recipe_counting_rules"},
    {"src/food/ItemCopies.cpp", "MakeListHoldAmount", 1, "Append Recipe Items", "line_holds_none_statements"},
    {"src/food/ItemCopies.cpp", "ScaleListLinesToTheirAmounts", 3, "a report's lines at any depth",
     "recipe_counting_rules"},
    {"src/food/ItemCopies.cpp", "CreateReportRootItem", 1, "a report's root", "recipe_counts_once_db"},
    {"src/food/SingleNutrientRows.cpp", "CreateReportRootItem", 1, "the single nutrient report",
     "recipe_counts_once_db, recipe_own_values_db"},
    {"src/report/analysis/SpreadsheetReportHandler.cpp", "CreateReportRootItem", 1, "the spreadsheets",
     "recipe_counts_once_db"},
    {"src/importexport/PersonReportDataXfer.cpp", "CreateReportRootItem", 1, "a person's additional reports",
     "recipe_counts_once_db"},
    {"src/dialogs/editing/RecipeItemsController.cpp", "CreateReportRootItem", 1, "the Recipe Items page",
     "RecipeItemsController"},
    {"src/report/framework/FoodlistDocumentReportHandler.cpp", "MakeListHoldAmount", 1, "Append Recipe Items",
     "line_holds_none_statements"},
};

// The functions of a cost, and every reader of them.
const QRegularExpression kCostCall(
    QStringLiteral(R"(\b(PricePerGram|GetCostForAmount|GetCostPerServing|ListCostValue|GetYieldCostValue|GetCostValue|)"
                   R"(GetPriceAt|GetPricePerGramAt)\s*\()"));

constexpr Route kCostRoutes[] = {
    // Where a price becomes a price per gram of the item's own whole, and a recipe's cost of an
    // amount.
    {"src/food/BaseFood.h", "PricePerGram", 1, "a price per gram of the item's own whole", "recipe_counting_rules"},
    {"src/food/BaseFoodValues.cpp", "PricePerGram", 1, "the same", "recipe_counting_rules"},
    {"src/food/Ingredient.h", "GetCostValue", 1, "an ingredient's basis", "recipe_counting_rules"},
    {"src/food/Ingredient.h", "GetYieldCostValue", 2, "an ingredient's basis in a yield", "recipe_counting_rules"},
    {"src/food/Ingredient.cpp", "GetCostValue", 1, "an amount of an ingredient: its grams' share",
     "recipe_counting_rules"},
    {"src/food/Ingredient.cpp", "GetYieldCostValue", 1, "an ingredient's basis at its price per gram",
     "recipe_counting_rules"},
    {"src/food/Ingredient.cpp", "PricePerGram", 1, "an ingredient's price", "recipe_counting_rules"},
    {"src/food/Foodlist.h", "GetCostValue", 1, "a list's whole", "recipe_costs_db"},
    {"src/food/Foodlist.h", "GetYieldCostValue", 2, "a list's whole", "recipe_costs_db"},
    {"src/food/Foodlist.h", "ListCostValue", 1, "a list's whole: its price or its lines' costs", "recipe_costs_db"},
    {"src/food/FoodlistValues.cpp", "GetCostValue", 2, "a list's lines, and its Cost nutrient", "recipe_costs_db"},
    {"src/food/FoodlistValues.cpp", "GetYieldCostValue", 1, "a list's whole", "recipe_costs_db"},
    {"src/food/FoodlistValues.cpp", "ListCostValue", 3,
     "a list's whole; at a yield without a price, what its base yield's price makes it", "recipe_costs_db"},
    {"src/food/FoodlistValues.cpp", "PricePerGram", 1, "a list's price", "recipe_costs_db"},
    {"src/food/Recipe.h", "GetCostForAmount", 1, "a recipe's cost of an amount", "recipe_costs_db"},
    {"src/food/Recipe.h", "GetCostPerServing", 1, "a recipe's serving", "recipe_costs_db"},
    {"src/food/RecipeValues.cpp", "GetCostForAmount", 2, "a recipe's Cost nutrient of any amount", "recipe_costs_db"},
    {"src/food/RecipeValues.cpp", "GetCostPerServing", 2, "a recipe's serving", "recipe_costs_db"},
    {"src/food/RecipeValues.cpp", "ListCostValue", 3, "a recipe's whole", "recipe_costs_db"},
    {"src/food/FoodlistItem.h", "GetCostValue", 1, "a line's own amount", "recipe_counting_rules"},
    {"src/food/FoodlistItem.h", "GetYieldCostValue", 2, "a line's own amount", "recipe_counting_rules"},
    {"src/food/FoodlistItem.cpp", "GetCostForAmount", 1, "a line of a recipe, in a recipe, a meal or a day",
     "recipe_costs_db"},
    {"src/food/FoodlistItem.cpp", "GetCostValue", 1, "a line of a food that prices only itself",
     "recipe_counting_rules"},
    {"src/food/FoodlistItem.cpp", "GetYieldCostValue", 1, "a line's own amount", "recipe_counting_rules"},
    {"src/food/FoodlistItem.cpp", "PricePerGram", 1, "a line of a food other than an ingredient or a recipe",
     "recipe_counting_rules"},
    // Cooking changes no price: a yield without a price of its own costs at the price as bought.
    {"src/food/Ingredient.h", "GetPriceAt", 1, "the price that holds at a yield", "recipe_costs_db"},
    {"src/food/Ingredient.h", "GetPricePerGramAt", 1, "its rate per gram as bought", "recipe_costs_db"},
    {"src/food/Ingredient.cpp", "GetPriceAt", 2, "the yield's price, else the price as bought", "recipe_costs_db"},
    {"src/food/Ingredient.cpp", "GetPricePerGramAt", 2, "an ingredient's basis at any yield", "recipe_costs_db"},
    {"src/food/FoodlistItem.cpp", "GetPriceAt", 1, "a line of an ingredient: its count of the price, or its grams",
     "recipe_costs_db"},
    {"src/food/FoodlistItem.cpp", "GetPricePerGramAt", 1, "a line of an ingredient by its grams", "recipe_costs_db"},
    // The readers.
    {"src/food/BaseFoodInterface.h", "GetCostValue", 1, "every item's cost", "recipe_costs_db"},
    {"src/food/BaseFoodInterface.h", "GetYieldCostValue", 1, "every item's cost in a yield", "recipe_costs_db"},
    {"src/food/ItemCaptions.cpp", "GetCostValue", 1, "the recipe window's cost line", "recipe_counting_rules"},
    {"src/food/ItemCaptions.cpp", "GetCostPerServing", 1, "the recipe window's cost line", "recipe_counting_rules"},
    {"src/dialogs/editing/RecipeItemsController.cpp", "GetCostPerServing", 1, "the Recipe Items page",
     "RecipeInfoTest.TheItemsPageCostsTheWholeAsItsLinesCostAndAServingItsShare"},
    {"src/dialogs/editing/CostPageController.cpp", "GetCostPerServing", 1, "the Cost page's calculated cost",
     "YieldsAndCostsTest"},
    {"src/importexport/ExportBaseFood.cpp", "GetYieldCostValue", 1, "the exports' Cost field", "recipe_costs_db"},
    {"src/importexport/ExportRecipeAnalysis.cpp", "GetCostPerServing", 1, "the analysis export's Cost per Serving",
     "recipe_costs_db"},
    {"src/report/framework/FoodlistItemColumnProperties.cpp", "GetCostValue", 1, "the spreadsheets' Cost column",
     "recipe_counting_rules"},
    {"src/label/Label.h", "GetCostValue", 1, "a label costs nothing", "-"},
    {"src/label/Label.h", "GetYieldCostValue", 2, "a label costs nothing", "-"},
    {"src/label/LabelProxy.h", "GetCostValue", 1, "a label's recipe", "-"},
    {"src/label/LabelProxy.h", "GetYieldCostValue", 2, "a label's recipe", "-"},
    {"src/label/LabelProxy.cpp", "GetYieldCostValue", 2, "a label's recipe", "-"},
    {"src/person/MenuPlan.h", "GetCostValue", 1, "a menu plan costs nothing", "-"},
    {"src/person/MenuPlan.h", "GetYieldCostValue", 2, "a menu plan costs nothing", "-"},
    {"src/person/Person.h", "GetCostValue", 1, "a person's costs are her days'", "recipe_costs_db"},
    {"src/person/Person.h", "GetYieldCostValue", 2, "a person's costs are her days'", "recipe_costs_db"},
};

// The functions of a glycemic index: a line holds the carbohydrate its food's index is of, and a
// recipe's index is no amount (no weight, yield or loss changes it). Every reader has its row.
const QRegularExpression kGlycemicCall(
    QStringLiteral(R"(\b(GetGlycemicCarbohydrate|GetAvailableCarbohydrate|GetAvailableCarbohydrateOfItems)\s*\()"));

constexpr Route kGlycemicRoutes[] = {
    {"src/food/BaseFoodInterface.h", "GetGlycemicCarbohydrate", 1, "every item's", "recipe_costs_db"},
    {"src/food/BaseFood.h", "GetGlycemicCarbohydrate", 1, "an item's available carbohydrate", "recipe_costs_db"},
    {"src/food/BaseFoodValues.cpp", "GetGlycemicCarbohydrate", 2, "an item's, and its load", "recipe_costs_db"},
    {"src/food/Foodlist.h", "GetGlycemicCarbohydrate", 1, "a list's indexed carbohydrate", "recipe_costs_db"},
    {"src/food/Foodlist.h", "GetAvailableCarbohydrateOfItems", 1, "a list's carbohydrate, indexed or not",
     "recipe_costs_db"},
    {"src/food/FoodlistValues.cpp", "GetGlycemicCarbohydrate", 3, "a list's index: its lines' indexed carbohydrate",
     "recipe_costs_db"},
    {"src/food/FoodlistValues.cpp", "GetAvailableCarbohydrate", 1, "a list's carbohydrate, indexed or not",
     "recipe_costs_db"},
    {"src/food/FoodlistValues.cpp", "GetAvailableCarbohydrateOfItems", 1, "the same", "recipe_costs_db"},
    {"src/food/FoodlistItem.h", "GetGlycemicCarbohydrate", 1, "a line's indexed carbohydrate", "recipe_costs_db"},
    {"src/food/FoodlistItem.h", "GetAvailableCarbohydrate", 1, "a line's carbohydrate", "recipe_costs_db"},
    {"src/food/FoodlistItem.cpp", "GetGlycemicCarbohydrate", 2,
     "a line of a list: the list's indexed carbohydrate in the line", "recipe_costs_db"},
    {"src/food/FoodlistItem.cpp", "GetAvailableCarbohydrate", 2, "a line's carbohydrate", "recipe_costs_db"},
    {"src/food/FoodlistItem.cpp", "GetAvailableCarbohydrateOfItems", 1, "a list of an index of 0", "recipe_costs_db"},
    {"src/label/LabelProxy.h", "GetGlycemicCarbohydrate", 1, "a label's recipe", "-"},
    {"src/label/LabelProxy.cpp", "GetGlycemicCarbohydrate", 2, "a label's recipe", "-"},
};

// A line's quantity written where it is read again (a file, the clipboard) is the amount held, not
// its display: GetExactText, where the display's GetText would round 0.000004 to 0.
const QRegularExpression kQuantityTextCall(QStringLiteral(R"(\b(GetExactText|GetAmountQuantity\(\)\.GetText)\s*\()"));

constexpr Route kQuantityTextRoutes[] = {
    {"src/util/Quantity.h", "GetExactText", 1, "the text that reads back to the value", "Quantity"},
    {"src/util/Quantity.cpp", "GetExactText", 1, "the same", "Quantity"},
    {"src/importexport/ExportFoodlistItem.cpp", "GetExactText", 1, "the Quantity field of a line's export",
     "recipe_line_naming"},
    {"src/xml/FoodlistDocumentReportCutCopyPasteHandler.cpp", "GetExactText", 1, "a line copied to the clipboard",
     "ClipboardHandlers"},
    {"src/app/FoodlistItemPresenter.cpp", "GetAmountQuantity().GetText", 1,
     "the line window's quantity box (the user reads it)", "-"},
    {"src/importexport/SingleNutrientAdditionalReportDataXfer.cpp", "GetAmountQuantity().GetText", 1,
     "a report's quantity cell (the user reads it)", "-"},
};

// The comparisons of a weight with 0 that decide about a weight, not about what a line holds.
struct WeightCheck {
  const char* file;
  int count;
  const char* why;
};
constexpr WeightCheck kWeightChecks[] = {
    {"src/food/RecipeValues.cpp", 1, "a recipe of nothing weighs nothing (its lines are all known to weigh 0)"},
};


}  // namespace

namespace {

// Every call of the rule's functions in src/, by file and function, and every comparison of a
// weight with 0, by file.
struct Calls {
  std::map<std::pair<QString, QString>, int> routes;
  std::map<QString, int> weightChecks;
};

Calls CallsIn(const QRegularExpression& call) {
  const QString root = testsupport::SourcePath(QStringLiteral("src"));
  Calls calls;
  QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    const QString relative = QStringLiteral("src/") + QDir(root).relativeFilePath(path);
    const QString code = testsupport::CodeOfFile(path);
    for (auto it = call.globalMatch(code); it.hasNext();) ++calls.routes[{relative, it.next().captured(1)}];
    for (auto it = kWeightIsZero.globalMatch(code); it.hasNext(); it.next()) ++calls.weightChecks[relative];
  }
  return calls;
}

template <size_t N>
void ExpectEveryRouteHasARow(const std::map<std::pair<QString, QString>, int>& found, const Route (&routes)[N]) {
  std::map<std::pair<QString, QString>, int> table;
  for (const Route& route : routes) table[{QLatin1String(route.file), QLatin1String(route.function)}] = route.calls;
  for (const auto& [where, calls] : found) {
    const auto row = table.find(where);
    const std::string name = (where.first + QStringLiteral(": ") + where.second).toStdString();
    EXPECT_TRUE(row != table.end()) << name << " (" << calls
                                    << " calls) has no row: say which route it is and which test holds it";
    if (row != table.end()) {
      EXPECT_EQ(calls, row->second) << name;
    }
  }
  for (const auto& [where, calls] : table)
    EXPECT_TRUE(found.count(where)) << (where.first + QStringLiteral(": ") + where.second).toStdString()
                                    << " is in the table but not in the code";
}

}  // namespace

TEST(recipe_line_routes, EveryRouteToWhatALineHoldsHasARowAndNoStatementWeighsANothing) {
  const Calls calls = CallsIn(kRouteCall);
  ExpectEveryRouteHasARow(calls.routes, kRoutes);
  std::map<QString, int> allowed;
  for (const WeightCheck& check : kWeightChecks) allowed[QLatin1String(check.file)] = check.count;
  EXPECT_EQ(calls.weightChecks, allowed) << "a weight compared with 0: what a line holds is HoldsNoneOfItsFood's";
}

TEST(recipe_line_routes, EveryReaderOfACostHasARow) { ExpectEveryRouteHasARow(CallsIn(kCostCall).routes, kCostRoutes); }

TEST(recipe_line_routes, EveryReaderOfAGlycemicCarbohydrateHasARow) {
  ExpectEveryRouteHasARow(CallsIn(kGlycemicCall).routes, kGlycemicRoutes);
}

TEST(recipe_line_routes, EveryWriterOfALinesQuantityTextHasARow) {
  ExpectEveryRouteHasARow(CallsIn(kQuantityTextCall).routes, kQuantityTextRoutes);
}

}  // namespace linesroutes
