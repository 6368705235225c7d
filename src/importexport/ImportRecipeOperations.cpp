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

    // The item's food: the one food its columns name (LineLoading.h).
    LineFoodNaming naming;
    QString itemText, description;
    if (RowText(row, ItemObjectType, text) && !TrimNumberText(Unquote(text)).isEmpty()) {
      // An ingredient (1) or a recipe (2); any other text is said, and names no type.
      int type = 0;
      if (ReadWholeNumberText(Unquote(text), type) && (type == ObjIngredient || type == ObjRecipe)) {
        naming.GivenType = type;
        naming.TypeCaption = GetFieldInfo(ItemObjectType).GetFieldDesc();
        naming.TypeText = Unquote(text);
      } else {
        LogFieldError(&recipe, ItemObjectType,
                      QStringLiteral("\"%1\" is no object type of an item (1 an ingredient, 2 a recipe); the item "
                                     "is looked for by its other columns.")
                          .arg(Unquote(text)));
      }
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
    naming.GivenYield = yieldKey;
    naming.YieldCaption = GetFieldInfo(ItemYieldKey).GetFieldDesc();
    const auto column = [&](int field, CPersist::ItemLookupKind kind, const QString& columnText) {
      naming.Columns.push_back({GetFieldInfo(field).GetFieldDesc(), kind, columnText});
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
      if (itemKey > 0) column(ItemPrimaryKey, CPersist::ItemLookupKind::PrimaryKey, QString::number(itemKey));
    }
    if (RowText(row, ItemTarqCode, text) && !text.isEmpty()) {
      if (itemText.isEmpty()) {
        description = QStringLiteral("TARQCode:") + text;
        itemText = text;
      }
      column(ItemTarqCode, CPersist::ItemLookupKind::TarqCode, Unquote(text));
    }
    if (RowText(row, ItemUserCode, text)) {
      const QString code = Unquote(text);
      if (itemText.isEmpty()) itemText = code;
      column(ItemUserCode, CPersist::ItemLookupKind::UserCode, code);
    }
    // The name, which the export writes "<name> (<yield's name>)" for a line of a further yield.
    // An empty name column names nothing, and leaves the line named by the text that did.
    QString nameText;
    if (RowText(row, ItemName, text) && !Unquote(text).trimmed().isEmpty()) {
      nameText = Unquote(text);
      if (itemText.isEmpty()) {
        description = text;
        itemText = text;
      }
      column(ItemName, CPersist::ItemLookupKind::Name, nameText);
    }
    LineFoodFound named;
    NeedRead(QStringLiteral("the food of line %1 of recipe %2").arg(Unquote(itemText), recipe.GetName()),
             {QStringLiteral("BaseFoodName"), QStringLiteral("BaseFoodUserCode")},
             [&](QString& error) { return NameLineFood(Conn, naming, named, error) == 0; });
    bool found = named.Found();
    ObjectKey foodKey = named.Food;
    // A yield column that is none leaves the line without a yield, and so unmade.
    if (hasYield && yieldKey == 0) foodKey.SetYieldKey(0);
    if (!named.Refusal.isEmpty()) itemError += named.Refusal + QLatin1Char(' ');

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
    if (found) load();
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
