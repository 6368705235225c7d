#pragma once
// The Recipe page without its widgets: what it shows of a recipe, the checks of what was typed
// (name, serving size, user code, common name) and the store into the recipe, the Finish rule
// of the new-recipe wizard, and the rescale of the recipe's own values when its serving weight
// moved.
#include <QString>

#include "dialogs/editing/ItemNameChecks.h"
#include "windowbase/PageProblem.h"

class CRecipe;

namespace editing {

// The controls a verdict names.
namespace recipeinfo {
constexpr int kName = 1003;
constexpr int kServings = 1233;
constexpr int kServingWeight = 1005;
constexpr int kUserCode = 1120;
constexpr int kCommonName = 2141;
}  // namespace recipeinfo

struct RecipeInfoFields {
  QString name;
  int servingChoice = -1;  // 0 the recipe makes servings, 1 a serving weighs, -1 neither
  QString servings;
  QString servingWeight;
  int measureKey = 8;  // the weight measure of the serving weight
  QString userCode;
  QString commonName;
  QString productName;
  QString supplierName;
  QString makersCode;
  bool showDates = true;  // the maker's recipes show no dates
  QString created;
  QString modified;
};

class CRecipeInfoController {
 public:
  CRecipeInfoController(CRecipe& recipe, bool readOnly, ItemNameCheck nameCheck = DatabaseItemNameCheck());

  // The fields of the recipe; remembers its serving weight.
  RecipeInfoFields Load();
  // Checks the fields and stores them into the recipe as far as they pass. A read-only page is
  // valid and stores nothing.
  PageProblem Store(const RecipeInfoFields& fields);

 private:
  CRecipe& m_recipe;
  bool m_readOnly;
  ItemNameCheck m_nameCheck;
  // The serving fields as Load showed them.
  RecipeInfoFields m_loaded;
};

}  // namespace editing
