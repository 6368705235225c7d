// Whether a line holds any of its food is one rule in one home (CFoodlistItem::HoldsNoneOfItsFood,
// an amount of nothing its first part, IsAmountOfNothing), read by every statement, the groups,
// the reports and Append Recipe Items. The table below is every route to the rule in src/, each
// with the test that holds it; the code's own list of routes (every call of the rule and of the
// functions that carry it to the reports, read from the sources) must be the table: a new route
// fails here until it has its row and its test. And no statement, group or report decides
// "nothing" by a weight of 0 (a pinch weighs 0 g and is an ingredient): a comparison of a weight
// with 0 stands only where the table of weights allows it.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "support/PrintQString.h"
#include "support/TestPaths.h"

namespace holdsnoneroutes {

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

// The comparisons of a weight with 0 that decide about a weight, not about what a line holds.
struct WeightCheck {
  const char* file;
  int count;
  const char* why;
};
constexpr WeightCheck kWeightChecks[] = {
    {"src/food/RecipeValues.cpp", 1, "a recipe of nothing weighs nothing (its lines are all known to weigh 0)"},
};

// The text of the file without its comments (line comments and block comments).
QString CodeOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QRegularExpression(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption));
  text.remove(QRegularExpression(QStringLiteral(R"(//[^\n]*)")));
  return text;
}

}  // namespace

TEST(line_holds_none_routes, EveryRouteToTheRuleHasARowAndNoStatementWeighsANothing) {
  const QString root = testsupport::SourcePath(QStringLiteral("src"));
  std::map<std::pair<QString, QString>, int> found;
  std::map<QString, int> weightChecks;
  QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    const QString relative = QStringLiteral("src/") + QDir(root).relativeFilePath(path);
    const QString code = CodeOf(path);
    for (auto it = kRouteCall.globalMatch(code); it.hasNext();) ++found[{relative, it.next().captured(1)}];
    for (auto it = kWeightIsZero.globalMatch(code); it.hasNext(); it.next()) ++weightChecks[relative];
  }
  std::map<std::pair<QString, QString>, int> table;
  for (const Route& route : kRoutes) table[{QLatin1String(route.file), QLatin1String(route.function)}] = route.calls;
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

  std::map<QString, int> allowed;
  for (const WeightCheck& check : kWeightChecks) allowed[QLatin1String(check.file)] = check.count;
  EXPECT_EQ(weightChecks, allowed) << "a weight compared with 0: what a line holds is HoldsNoneOfItsFood's";
}

}  // namespace holdsnoneroutes
