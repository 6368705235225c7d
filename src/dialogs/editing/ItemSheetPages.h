#pragma once
// Which pages an item's sheet holds, in which order and built how, without widgets; and the
// factories that build them. Each page set registers its factories when its library installs
// (the pages live in several files); the sheets ask CreateItemPage for every entry of the list.
#include <QString>
#include <functional>
#include <vector>

#include "windowbase/SheetNavigator.h"

class CBaseFoodPropertySheet;
class CLabelInterface;
class CTARQPropertyPage;

namespace editing {

enum class ItemSheetKind { Person, Recipe, Ingredient };

// The pages of the three sheets. Groups, Notes, Nutrients, Yields, Cost and Audits exist for
// several kinds: the factory gets the kind with the entry.
enum class ItemPage {
  PersonInfo,
  PersonClient,
  PersonMedical,
  PersonRecommendations,
  PersonWeightGainLoss,
  RecipeInfo,
  IngredientInfo,
  Nutrients,
  Yields,
  Cost,
  Groups,
  CompareTo,
  LabelServing,
  Method,
  Notes,
  HACCP,
  IngredientStatement,
  Allergens,
  Audits,
};

struct ItemPageSpec {
  ItemPage page;
  QString caption;
  int treeTemplate = 0;
  int wizardTemplate = 0;  // 0: the page has only its tree template
  int bitmap = 0;
  bool wizard = false;    // built with its wizard template
  bool readOnly = false;  // built read-only

  int TemplateId() const { return wizard && wizardTemplate != 0 ? wizardTemplate : treeTemplate; }
};

struct ItemSheetOptions {
  ItemSheetKind kind = ItemSheetKind::Recipe;
  SheetMode mode = SheetMode::Tree;
  bool auditTrail = false;       // the application's audit trail is on
  bool labelProxy = false;       // a recipe sheet was given a label proxy
  bool statementSwitch = false;  // the application's ingredient-statement switch
  bool readOnly = false;         // an ingredient sheet shown read-only
};

// The pages of a sheet in the order they are added.
std::vector<ItemPageSpec> ItemSheetPages(const ItemSheetOptions& options);

// What a page factory gets: the entry, the sheet's kind, the sheet (its item through GetItem)
// and, for a recipe's label serving page, the label proxy.
struct ItemPageContext {
  ItemSheetKind kind;
  const ItemPageSpec& spec;
  CBaseFoodPropertySheet& sheet;
  CLabelInterface* labelProxy = nullptr;
};

using ItemPageFactory = std::function<CTARQPropertyPage*(const ItemPageContext&)>;

// Registers the factory of a page for the kinds given (the last registration wins).
void SetItemPageFactory(ItemPage page, std::vector<ItemSheetKind> kinds, ItemPageFactory factory);
// Whether a factory is registered for the page and kind.
bool HasItemPageFactory(ItemPage page, ItemSheetKind kind);
// The page built by its factory; null when none is registered for the page and kind.
CTARQPropertyPage* CreateItemPage(const ItemPageContext& context);

}  // namespace editing
