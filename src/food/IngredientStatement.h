#pragma once
// The ingredient statement generated from a recipe's formulation: its ingredients by
// descending weight, like entries merged, sub-recipes shown as each recipe line's statement
// style asks, and, on request, the entries under 2 % of the weight gathered behind "Contains
// less than 2% of". One tree per statement language (1 English, 2 French, 3 Spanish).
//
//   CIngredientStatement statement;
//   statement.Build(recipe, 1, false);
//   QString text = GetIngredientStatementHeading(1) + GetIngredientStatementDynamicText(statement, 1, false, true);
#include <QString>
#include <array>
#include <memory>

#include "food/ISItem.h"

class CFoodlist;
class CFoodlistItem;

// How a recipe line that stands for another recipe appears in the statement.
enum IngredientStatementStyle : int {
  StatementStyleName = 1,        // one entry: the sub-recipe's statement name
  StatementStyleExpanded = 2,    // the sub-recipe's ingredients in its place (the default)
  StatementStyleNested = 3,      // its name with its ingredients in parentheses
  StatementStyleStoredText = 4,  // its name with its stored statement text in parentheses
};

class CIngredientStatement {
 public:
  CIngredientStatement() = default;
  CIngredientStatement(const CIngredientStatement& other) { *this = other; }
  CIngredientStatement& operator=(const CIngredientStatement& other);
  virtual ~CIngredientStatement() = default;

  // Builds the tree of a language from the recipe's items, replacing the language's previous
  // tree. upper upper-cases the stored texts that sub-recipes of style 4 bring in.
  void Build(const CFoodlist& recipe, int language, bool upper);
  // The tree of language 1, 2 or 3; null for another language or before a build.
  CISItemRecipe* GetRoot(int language) const;
  std::unique_ptr<CIngredientStatement> Clone() const { return std::make_unique<CIngredientStatement>(*this); }

  // Adds the entry (or entries) for one recipe line below the parent in the language, its weight
  // (as served) times the scale. A line of none of its food (0 g, 0 servings,
  // CFoodlistItem::HoldsNoneOfItsFood) adds nothing; a line of any other amount adds its entry,
  // also where it weighs nothing (a pinch, at 0 g); a sub-recipe whose lines hold none of their
  // food (a recipe of its own values) adds one entry by its name, whatever its style.
  static void AddFoodlistItem(CISItem& parent, const CFoodlistItem& item, int language, bool upper, double scale = 1.0);
  // Adds every line of the sub-recipe the line stands for, in list order, below the parent. The
  // lines weigh their share of the line's weight as served (times the scale): a sub-recipe that
  // its cooked yield or its yield adjustments make lighter than its lines weighs what it weighs
  // in the recipe, so that the shares of a recipe add up to 100 %.
  static void ExpandSubRecipe(CISItem& parent, const CFoodlistItem& item, int language, bool upper, double scale = 1.0);

 private:
  std::array<std::unique_ptr<CISItemRecipe>, 3> Roots;
};

// "INGREDIENTS: ", "INGRÉDIENTS: " or "INGREDIENTES: " for languages 1 to 3; empty otherwise.
QString GetIngredientStatementHeading(int language);

// The statement text of a language, without heading: each top-level entry after a blank,
// separated by ",", the gathered small entries (when asked) in alphabetical order, and ".".
// "GetIngredientStatementDynamicText Error" for a language outside 1 to 3; empty when the
// language was not built or has no entry.
QString GetIngredientStatementDynamicText(const CIngredientStatement& statement, int language, bool upper,
                                          bool lessThanTwoPercent);
