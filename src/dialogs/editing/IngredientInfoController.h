#pragma once
// The Ingredient page without its widgets: what it shows of an ingredient (name, the quantity
// and weight measure its values describe, codes, product, supplier, dates), the checks of what
// was typed and the store into the ingredient.
#include <QString>

#include "dialogs/editing/ItemNameChecks.h"
#include "windowbase/PageProblem.h"

class CBaseFoodInterface;

namespace editing {

namespace ingredientinfo {
constexpr int kName = 1003;
constexpr int kQuantity = 1005;
constexpr int kUserCode = 1120;
constexpr int kCommonName = 2141;
}  // namespace ingredientinfo

struct IngredientInfoFields {
  QString name;
  QString quantity;
  int measureKey = -1;  // the weight measure of the quantity; -1 none chosen
  QString userCode;
  QString commonName;
  QString productName;
  QString supplierName;
  QString makersCode;
  QString usdaCode;
  bool showCreated = true;
  bool showModified = true;
  QString created;
  QString modified;
};

class CIngredientInfoController {
 public:
  CIngredientInfoController(CBaseFoodInterface& ingredient, bool readOnly,
                            ItemNameCheck nameCheck = DatabaseItemNameCheck());

  // The fields of the ingredient over the ones shown so far (a basis weight of exactly 0
  // leaves quantity and measure as they were).
  IngredientInfoFields Load(const IngredientInfoFields& shown = {}) const;
  // Checks the fields and stores them as far as they pass. A read-only page is valid and
  // stores nothing.
  PageProblem Store(const IngredientInfoFields& fields);

 private:
  CBaseFoodInterface& m_ingredient;
  bool m_readOnly;
  ItemNameCheck m_nameCheck;
};

}  // namespace editing
