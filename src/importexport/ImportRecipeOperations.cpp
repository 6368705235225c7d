// Recipe Update and Recipe Create: a recipe is one import item of several rows, each holding the
// recipe's fields and one recipe item.
#include "database/DaxValues.h"
#include "database/PersistItemsUsed.h"
#include "database/StartupReads.h"
#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/LineLoading.h"
#include "food/ObjectTypes.h"
#include "food/QuantityMeasure.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ImportOperations.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "reference/FieldInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "reference/ReferenceRecords.h"
#include "util/KeyText.h"
#include "util/NumberText.h"

namespace {

enum RecipeItemField : int {
  ItemName = 12000,
  ItemPrimaryKey = 12001,
  ItemQuantity = 12002,
  ItemMeasure = 12003,
  ItemTarqCode = 12005,
  ItemUserCode = 12006,
  ItemObjectType = 12011,
  ItemYieldKey = 12012,
};

// The yield that the Recipe Ingredients export names after the name of a line of a further
// yield, "<name> (<yield's name>)", with the name before it; 0 (and no stem) where the text does
// not end so.
int NamedYield(const QString& name, QString& stem) {
  stem.clear();
  for (int i = 0; i < GetYieldCount(); ++i) {
    const CYieldInfo yield = GetYieldInfoAt(i);
    if (yield.GetKey() <= 1 || yield.GetName().isEmpty()) continue;
    const QString suffix = QStringLiteral(" (") + yield.GetName() + QLatin1Char(')');
    if (name.size() <= suffix.size() || !name.endsWith(suffix, Qt::CaseInsensitive)) continue;
    stem = name.left(name.size() - suffix.size()).trimmed();
    return yield.GetKey();
  }
  return 0;
}

bool SameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

QString YieldText(int yieldKey) {
  const QString name = GetYieldInfo(yieldKey).GetName();
  return name.isEmpty() ? QString::number(yieldKey) : QStringLiteral("%1 (%2)").arg(yieldKey).arg(name);
}

}  // namespace

bool CImportOperations::ReplacesRecipeItems() const {
  // A row names its line's food by any of its four ways, the name among them: the rows of a file
  // that names its lines by name alone are its lines as much as those by a key.
  const CLongVector fields = Doc.GetSelectedFields();
  const bool namesFood = fields.Contains(ItemPrimaryKey) || fields.Contains(ItemTarqCode) ||
                         fields.Contains(ItemUserCode) || fields.Contains(ItemName);
  return namesFood && fields.Contains(ItemQuantity) && fields.Contains(ItemMeasure);
}

int CImportOperations::ImportRecipeUpdate() {
  const bool replaceItems = ReplacesRecipeItems();
  ImportItem item;
  while (File.GetNextItem(item)) {
    QString keyText;
    const int keyField = item.GetKeyText(keyText, Qualifier);
    QString holder;
    std::unique_ptr<CBaseFoodInterface> object = FindImportItem(ObjRecipe, keyText, keyField, &holder);
    if (!holder.isEmpty()) {
      LogHeldItem(keyText, holder);
      if (Step(keyText, false)) return 4;
      continue;
    }
    CFoodlist* recipe = object ? object->AsFoodlist() : nullptr;
    if (!recipe) {
      Log(QStringLiteral("Error: Item with key - %1 failed to load for reason: %2")
              .arg(keyText, daxLayer::OneLineText(Doc.GetLastMessage())));
      return 1;
    }
    if (!MayChange(*recipe, keyText)) return 1;
    if (replaceItems)
      while (recipe->GetItemCount() > 0) recipe->RemoveItemAt(0);
    if (!ApplyRecipeRows(*recipe, item)) {
      Log(QStringLiteral("Error adding items to recipe %1: report not updated.").arg(recipe->GetName()));
      return 1;
    }
    QString errorText;
    if (const int saved = SaveItem(*recipe, errorText)) {
      Log(QStringLiteral("Error: Item with key - %1 failed to save for reason: %2")
              .arg(keyText, daxLayer::OneLineText(errorText)));
      return saved;
    }
    if (Step(recipe->GetName(), false)) return 4;
  }
  return 0;
}

int CImportOperations::ImportRecipeCreate() {
  SecureNewItems(ObjRecipe);
  ImportItem item;
  while (File.GetNextItem(item)) {
    const int result = CreateImportRecipe(item);
    if (result == 1 || result == 4) return result;
  }
  return 0;
}

int CImportOperations::CreateImportRecipe(const ImportItem& item) {
  QString keyText;
  const int keyField = item.GetKeyText(keyText, Qualifier);
  ObjectKey key(-1, 1, ObjRecipe);
  if (RefusesNewItem(ObjRecipe, keyText)) return 2;
  const int way = ClearWayForNew(item, keyText, keyField, key);
  if (way == WayFailed) return 1;
  if (way == WaySkipped) return 2;
  const bool replaced = ReplacedExisting;
  int status = 0;
  std::unique_ptr<CBaseFoodInterface> object = CreateItem(ObjRecipe, key, status);
  CFoodlist* recipe = object ? object->AsFoodlist() : nullptr;
  if (!recipe) {
    Log(QStringLiteral("Failed to create recipe with key: %1.").arg(keyText));
    return status ? status : 1;
  }
  NoteGroupsNotKept(*recipe, keyText);
  if (!ApplyRecipeRows(*recipe, item)) {
    Log(QStringLiteral("%1: Recipe not imported due to error adding items.").arg(recipe->GetName()));
    return 1;
  }
  // The file gives the recipe's rows, not the yields and measures that other items use it by:
  // a replacement that lacks one would leave their lines counting nothing.
  if (replaced && !KeepsLinesUsing(*recipe)) return 1;
  SecureNewItem(*recipe);
  QString errorText;
  if (const int saved = SaveItem(*recipe, errorText)) {
    Log(QStringLiteral("Item with key: %1 failed to save for reason: %2")
            .arg(keyText, daxLayer::OneLineText(errorText)));
    return saved;
  }
  if (Step(recipe->GetName(), false)) return 4;
  return 0;
}

bool CImportOperations::KeepsLinesUsing(const CBaseFoodInterface& replacement) {
  const QString source =
      replacement.GetObjectType() == ObjRecipe ? QStringLiteral("the file's recipe") : QStringLiteral("the file's ingredient");
  QStringList dropped;
  // Uses that could not be read are no uses: the run stops.
  NeedRead(QStringLiteral("the items that use %1").arg(replacement.GetName()), {}, [&](QString& error) {
    return LinesTheReplacementDrops(Conn, replacement.GetKey(), replacement, source, dropped, error) == 0;
  });
  for (const QString& sentence : dropped) Log(sentence);
  if (!dropped.isEmpty()) Log(ReplacementRefusedText(replacement, source));
  return dropped.isEmpty();
}

bool CImportOperations::ApplyRecipeRows(CFoodlist& recipe, const ImportItem& item) {
  const CLongVector fields = Doc.GetSelectedFields();
  const bool withItems = Doc.GetOperation() == RecipeCreate || ReplacesRecipeItems();
  bool result = true;
  QString refusedServing;
  UnreadNumbers unread;
  RefusedName.clear();
  for (int r = 0; r < item.GetRowCount(); ++r) {
    const ImportRow& row = item.RowAt(r);
    QString text;
    // A row whose item name is a qualified text starting with an asterisk is left out.
    if (RowText(row, ItemName, text) && text.indexOf(QLatin1Char('*')) == 1) continue;
    const QString refused = ApplyRowMeasures(recipe, row, unread);
    if (refusedServing.isEmpty()) refusedServing = refused;
    // As an ingredient's: said once the row's fields are set, naming the recipe.
    QList<std::pair<int, QString>> fieldErrors;
    for (int i = 0; i < fields.GetCount(); ++i) {
      int key = fields.GetAt(i);
      if (!RowText(row, key, text)) continue;
      QString errorText;
      PrepareFieldText(key, text, errorText);
      if (!recipe.SetFieldFromText(key, text, FieldSettings, errorText)) NoteRefusedName(key, text);
      if (!NoteUnreadNutrient(key, errorText, unread)) fieldErrors.append({key, errorText});
    }
    for (const auto& [key, errorText] : fieldErrors) LogFieldError(&recipe, key, errorText);
    if (!withItems) continue;

    // The item's food, by primary key, maker's code, user code, then name.
    ObjectKey foodKey(-1, 1, ObjIngredient);
    QString itemText, description;
    int type = 0;
    if (RowText(row, ItemObjectType, text) && !TrimNumberText(Unquote(text)).isEmpty()) {
      // An ingredient (1) or a recipe (2); any other text is said, and the line's food is looked
      // for as an ingredient.
      if (ReadWholeNumberText(Unquote(text), type) && (type == ObjIngredient || type == ObjRecipe))
        foodKey.SetType(type);
      else
        LogFieldError(&recipe, ItemObjectType,
                      QStringLiteral("\"%1\" is no object type of an item (1 an ingredient, 2 a recipe); the item "
                                     "is looked for as an ingredient.")
                          .arg(Unquote(text)));
    }
    QString yieldText;
    const bool hasYield = RowText(row, ItemYieldKey, yieldText);
    // The yield read as every key is: one that is no key (an empty one too) leaves the item
    // without a yield, and so unmade, rather than take the "1" of "1.5" or "1abc".
    int yieldKey = 0;
    if (hasYield && ReadKeyText(Unquote(yieldText), yieldKey) != KeyTextReading::Key) yieldKey = 0;
    QString itemError;
    if (hasYield && yieldKey == 0 && !TrimNumberText(Unquote(yieldText)).isEmpty())
      itemError = QStringLiteral("The yield key \"%1\" is not a key. ").arg(Unquote(yieldText));
    // A key of no yield of the program names the food at no yield it can have.
    if (hasYield && yieldKey > 0 && !IsYieldKey(yieldKey)) {
      itemError = QStringLiteral("The yield key \"%1\" is no yield of the program. ").arg(Unquote(yieldText));
      yieldKey = 0;
    }
    // Every column that names the food is looked up: the first that names one gives the line's
    // food, and a column that names another food leaves the line's food unknown (said below),
    // rather than take one of the two in silence. A column that names no food says nothing.
    const int wantedType = foodKey.GetType();
    bool found = false;
    int foundField = 0;
    QString conflict;
    const auto take = [&](int field, const QString& shown, int kind, const QString& lookupText) {
      ObjectKey key(-1, 1, wantedType);
      if (FindItemFood(kind, lookupText, key) != 1) return;
      if (!found) {
        found = true;
        foundField = field;
        foodKey = key;
      } else if (key.GetKey() != foodKey.GetKey() && conflict.isEmpty()) {
        conflict = QStringLiteral("Its %1 \"%2\" names another food than its %3 does. ")
                       .arg(GetFieldInfo(field).GetFieldDesc(), shown, GetFieldInfo(foundField).GetFieldDesc());
      }
    };
    if (RowText(row, ItemPrimaryKey, text)) {
      // A key that is none names no food: said, and the food is looked for by the other columns.
      int itemKey = 0;
      if (!TrimNumberText(Unquote(text)).isEmpty() && ReadKeyText(Unquote(text), itemKey) != KeyTextReading::Key)
        LogFieldError(&recipe, ItemPrimaryKey,
                      QStringLiteral("\"%1\" is no key of an item; the line's food is looked for by its other columns.")
                          .arg(Unquote(text)));
      description = QStringLiteral("Primary Key:") + text;
      itemText = text;
      take(ItemPrimaryKey, Unquote(text), ItemFoodByPrimaryKey, Unquote(text));
    }
    if (RowText(row, ItemTarqCode, text) && !text.isEmpty()) {
      // The export writes a food without a maker's code as 0: a code of 0 or below names no food
      // (the items without one all hold it).
      int code = 0;
      const bool noCode = ReadWholeNumberText(Unquote(text), code) && code <= 0;
      if (!found) {
        description = QStringLiteral("TARQCode:") + text;
        itemText = text;
      }
      if (!noCode) take(ItemTarqCode, Unquote(text), ItemFoodByTarqCode, Unquote(text));
    }
    if (RowText(row, ItemUserCode, text)) {
      const QString code = Unquote(text);
      if (!found) itemText = code;
      if (!code.isEmpty()) take(ItemUserCode, code, ItemFoodByUserCode, code);
    }
    // The name, which the export writes "<name> (<yield's name>)" for a line of a further yield.
    // An empty name column names nothing, and leaves the line named by the text that did.
    QString nameText, nameStem;
    int nameYield = 0;
    if (RowText(row, ItemName, text) && !Unquote(text).trimmed().isEmpty()) {
      nameText = Unquote(text);
      nameYield = NamedYield(nameText, nameStem);
    }
    if (!found && !nameText.isEmpty()) {
      description = text;
      itemText = text;
      ObjectKey key(-1, 1, wantedType);
      const int lookup = FindItemFoodByName(nameText, key);
      if (lookup == LookupFound) {
        found = true;
        nameYield = 0;
      } else if (lookup == LookupNone && nameYield > 0) {
        // The food of that name, where no food holds the whole text (several that do are no
        // answer).
        found = FindItemFoodByName(nameStem, key) == LookupFound;
      }
      if (found) {
        foundField = ItemName;
        foodKey = key;
      }
    }
    // The file's yield is the line's, whichever way the row names the food (a lookup gives the
    // food alone); without the column, the yield its name gives.
    if (hasYield)
      foodKey.SetYieldKey(yieldKey);
    else if (foundField == ItemName && nameYield > 0)
      foodKey.SetYieldKey(nameYield);
    if (!conflict.isEmpty()) {
      found = false;
      itemError += conflict;
    }

    std::unique_ptr<CFoodlistItem> recipeItem;
    if (found && foodKey.IsValid()) {
      recipeItem = recipe.AllocItem(foodKey);
    } else {
      found = false;
      recipeItem = recipe.CreateNewItem();
      if (recipeItem) {
        recipeItem->SetKeyType(1);
        recipeItem->SetKey(-1);
        recipeItem->SetYieldKey(1);
        recipeItem->SetName(QStringLiteral("Item ") + itemText);
      }
    }
    if (!recipeItem) {
      LogAddItemError(&recipe, nullptr, QStringLiteral("Invalid item skipped"));
      result = false;
      continue;
    }

    double quantity = -1.0;
    int measureKey = 0;
    QString measureText;
    QString quantityText;
    const bool hasQuantity = RowText(row, ItemQuantity, quantityText);
    const bool quantityRead = hasQuantity && ParseQuantity(Unquote(quantityText), quantity);
    if (RowText(row, ItemMeasure, measureText)) measureKey = FindMeasureInfo(Unquote(measureText)).GetMeasureKey();
    const CQuantityMeasure amount(quantity, measureKey);
    // The text that made the amount invalid is the one named: a quantity that is no number
    // ("1,000", "½") is not the measure's fault.
    if (hasQuantity && !quantityRead)
      itemError += QStringLiteral("Invalid quantity \"") + Unquote(quantityText) + QStringLiteral("\". ");
    else if (!amount.IsValid())
      itemError += QStringLiteral("Invalid quantity/measure. \"") + measureText + QStringLiteral("\". ");
    recipeItem->SetAmount(amount);
    // A food found that does not load (at a yield it does not have) would be a line of figures
    // not known: it is refused with the load's reason, as an item that names no food is, and so is
    // one whose columns name two foods or two yields.
    bool lineRefused = false;
    const auto load = [&] {
      // A food the database failed or refused to read is no food that is missing: the run stops.
      QString loadError;
      NeedRead(QStringLiteral("the food %1 of recipe %2").arg(Unquote(itemText), recipe.GetName()), {}, [&](QString&) {
        recipeItem->LoadFromDB(amount, Conn, loadError, nullptr);
        return true;
      });
      if (recipeItem->IsLoaded()) return true;
      recipeItem->SetName(description);
      lineRefused = true;
      itemError += loadError.isEmpty() ? QStringLiteral("The food did not load. ") : loadError + QLatin1Char(' ');
      return false;
    };
    if (found && load() && !nameText.isEmpty()) {
      // The name names the food found, or the food at a yield: the yield is the line's (where the
      // row has no yield column, the line takes it); a name that is another food's leaves the
      // line's food unknown.
      const QString foodName = recipeItem->GetName(NameKindName);
      const bool namesTheFood = SameName(nameText, foodName);
      const bool namesAYield = !namesTheFood && nameYield > 0 && SameName(nameStem, foodName);
      QString nameConflict;
      if (namesAYield && hasYield && nameYield != yieldKey) {
        nameConflict = QStringLiteral("Its %1 \"%2\" names the yield %3, its %4 the yield %5. ")
                           .arg(GetFieldInfo(ItemName).GetFieldDesc(), nameText, YieldText(nameYield),
                                GetFieldInfo(ItemYieldKey).GetFieldDesc(), YieldText(yieldKey));
      } else if (namesAYield && recipeItem->GetYieldKey() != nameYield) {
        recipeItem->SetYieldKey(nameYield);
        load();
      } else if (!namesTheFood && !namesAYield) {
        ObjectKey byName(-1, 1, wantedType);
        int lookup = FindItemFoodByName(nameText, byName);
        if (lookup == LookupNone && nameYield > 0) lookup = FindItemFoodByName(nameStem, byName);
        if (lookup == LookupFound && byName.GetKey() != recipeItem->GetKey())
          nameConflict =
              QStringLiteral("Its %1 \"%2\" names another food than its %3 does. ")
                  .arg(GetFieldInfo(ItemName).GetFieldDesc(), nameText, GetFieldInfo(foundField).GetFieldDesc());
      }
      if (!nameConflict.isEmpty()) {
        lineRefused = true;
        itemError += nameConflict;
      }
    }
    for (int i = 0; i < fields.GetCount(); ++i) {
      const int key = fields.GetAt(i);
      if (!RowText(row, key, text)) continue;
      QString errorText;
      recipeItem->SetFieldFromText(key, text, FieldSettings, errorText);
      // Named with the recipe and its line's food.
      if (!errorText.isEmpty())
        Log(QStringLiteral("%1 -- item %2 error:  %3 %4")
                .arg(recipe.GetName(), recipeItem->GetName(), GetFieldInfo(key).GetFieldDesc(), errorText));
    }
    // An item must stand for a stored food: one that names none would be saved pointing nowhere.
    if (!lineRefused && recipeItem->IsValid() && recipeItem->GetKey() > 0) {
      recipe.AddItem(recipeItem);
    } else {
      itemError += QStringLiteral("Invalid item skipped");
      LogAddItemError(&recipe, recipeItem.get(), itemError);
      result = false;
    }
  }
  if (!refusedServing.isEmpty()) LogRefusedServing(recipe, refusedServing);
  LogUnreadNumbers(recipe, unread);
  return result;
}

void CImportOperations::LogAddItemError(const CBaseFoodInterface* recipe, const CBaseFoodInterface* item,
                                        const QString& errorText) {
  QString line;
  if (recipe) line += recipe->GetName();
  line += QStringLiteral(" -- error adding item ");
  if (item) line += item->GetName();
  Log(line + QStringLiteral(" : ") + errorText);
}
