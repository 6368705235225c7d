// Ingredient Update and Ingredient Create.
#include <QScopeGuard>

#include "database/DaxConnection.h"
#include "database/DaxValues.h"
#include "database/PersistItemLookup.h"
#include "food/BaseFoodInterface.h"
#include "food/ObjectTypes.h"
#include "importexport/ImportOperations.h"
#include "importexport/ImportUnit.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "reference/FieldInfo.h"

int CImportOperations::ImportIngredientUpdate() {
  ImportItem item;
  while (File.GetNextItem(item)) {
    QString keyText;
    const int keyField = item.GetKeyText(keyText, Qualifier);
    QString holder;
    std::unique_ptr<CBaseFoodInterface> ingredient = FindImportItem(ObjIngredient, keyText, keyField, &holder);
    if (!holder.isEmpty()) {
      // Open in a window, or changed by another run: left as it is, and the run goes on.
      LogHeldItem(keyText, holder);
      if (Step(keyText, false)) return 4;
      continue;
    }
    if (!ingredient) {
      Log(QStringLiteral("Error: ") + Doc.GetLastMessage());
      return 1;
    }
    if (!MayChange(*ingredient, keyText)) return 1;
    ApplyItemFields(ingredient.get(), item);
    QString errorText;
    if (const int saved = SaveItem(*ingredient, errorText)) {
      const QString name = ingredient->GetName();
      if (name.isEmpty())
        Log(QStringLiteral("Item with key: %1 failed to save for reason: %2")
                .arg(keyText, daxLayer::OneLineText(errorText)));
      else
        Log(QStringLiteral("%1 (with key: %2) failed to save for reason: %3")
                .arg(name, keyText, daxLayer::OneLineText(errorText)));
      return saved;
    }
    if (Step(ingredient->GetName(), false)) return 4;
  }
  return 0;
}

int CImportOperations::ImportIngredientCreate() {
  SecureNewItems(ObjIngredient);
  CreatedUserCodes.clear();
  UnusedCodesAhead.clear();
  // The codes looked up ahead stand for this run's items only. Only PostgreSQL reads the lookups
  // together (one statement); elsewhere a lookup costs no round trip, and the coming items' would
  // only be gathered and dropped.
  LookAhead = Conn->GetBackend() == daxLayer::Backend::PostgreSQL;
  // Units of many items spare round trips on PostgreSQL, inside the run's transaction. A row
  // naming a product or supplier may add one, which a failed unit could not take back from the
  // lists read into memory: such runs make each item alone.
  const CLongVector fields = Doc.GetSelectedFields();
  UnitsWanted = Gathered && Conn->GetBackend() == daxLayer::Backend::PostgreSQL && Conn->TransactionLevel() > 0 &&
                !fields.Contains(fieldKeys::ProductName) && !fields.Contains(fieldKeys::SupplierName);
  const auto endLookAhead = qScopeGuard([this] {
    LookAhead = false;
    UnusedCodesAhead.clear();
    // A run that ends inside a unit is rolled back: the unit's rows are dropped.
    if (OpenUnit) DropUnit();
    UnitsWanted = false;
  });
  ImportItem item;
  while (File.GetNextItem(item)) {
    const ItemOutcome outcome = UnitsWanted ? CreateInUnit(item) : CreateIngredient(item);
    if (outcome.kind == ItemOutcome::EndsRun) return outcome.runResult;
  }
  return EndUnit().runResult;
}

CImportOperations::ItemOutcome CImportOperations::CreateIngredient(const ImportItem& item) {
  // A unit holds its items' lines itself.
  if (OpenUnit) return MakeIngredient(item, false);
  std::vector<HeldLine> lines;
  HeldLines = &lines;
  const auto writeLines = qScopeGuard([this, &lines] {
    HeldLines = nullptr;
    for (const HeldLine& line : lines) Doc.GetErrorLog().WriteLine(line.Text, line.Error ? 1 : 0);
  });
  const ItemOutcome outcome = MakeIngredient(item, false);
  if (outcome.kind != ItemOutcome::LookAgain) return outcome;
  lines.clear();
  return MakeIngredient(item, true);
}

CImportOperations::ItemOutcome CImportOperations::MakeIngredient(const ImportItem& item, bool lookedAgain) {
  QString keyText;
  const int keyField = item.GetKeyText(keyText, Qualifier);
  ObjectKey key(-1, 1, ObjIngredient);
  if (RefusesNewItem(ObjIngredient, keyText)) return {ItemOutcome::Done};
  const int way = ClearWayForNew(item, keyText, keyField, key);
  if (way == WayWaitForUnit) return {ItemOutcome::OutsideUnit};
  if (way == WayFailed) return ItemOutcome::Ends(1);
  if (way == WaySkipped) return {ItemOutcome::Done};
  int status = 0;
  std::unique_ptr<CBaseFoodInterface> ingredient = CreateItem(ObjIngredient, key, status);
  if (!ingredient) {
    Log(QStringLiteral("Failed to create ingredient with key: %1.").arg(keyText));
    return ItemOutcome::Ends(status ? status : 1);
  }
  NoteGroupsNotKept(*ingredient, keyText);
  ApplyItemFields(ingredient.get(), item);
  // The file gives the ingredient's rows, not the yields and measures other items use it by.
  if (ReplacedExisting && !KeepsLinesUsing(*ingredient)) return ItemOutcome::Ends(1);
  SecureNewItem(*ingredient);
  const QString userCode = ingredient->GetUserCode();
  const QString code = CPersist::FoldedItemText(userCode);
  // A code that an item of the open unit holds: the item is made once the unit is written.
  if (OpenUnit && !code.isEmpty() && UnitHolds(KeyFieldUserCode, userCode)) return {ItemOutcome::OutsideUnit};
  NoteSavedUserCode(userCode);
  const bool createdBefore = !code.isEmpty() && CreatedUserCodes.contains(code);
  QString errorText;
  NewItemSave save{.Item = &item, .LookedAgain = lookedAgain};
  const int saved = SaveItem(*ingredient, errorText, &save);
  if (save.FoundNow) return {ItemOutcome::LookAgain};
  // User codes are unique (other programs and the record locks find items by them): whether
  // an item stored before the run or one made earlier in it holds the code, that item keeps
  // it and this one is made without, as a document's "save as" clears it. Only an item made
  // with the code has replaced the one made before with it.
  if (createdBefore && !save.CodeCleared)
    Log(QStringLiteral("Warning: Item found with duplicate user code: %1.  The newer item has replaced the older "
                       "duplicate item.")
            .arg(userCode));
  if (saved) {
    Log(QStringLiteral("Item with key: %1 failed to save for reason: %2")
            .arg(keyText, daxLayer::OneLineText(errorText)));
    return ItemOutcome::Ends(saved);
  }
  if (save.CodeCleared) {
    Log(QStringLiteral("Warning: The user code '%1' is already in use. Clearing user code to continue: the item "
                       "with key: %2 was created without it.")
            .arg(userCode, keyText));
  } else if (!createdBefore && !code.isEmpty()) {
    CreatedUserCodes.insert(code);
    if (OpenUnit) OpenUnit->CreatedCodes << code;
  }
  if (OpenUnit) OpenUnit->Note(*ingredient);
  if (Step(ingredient->GetName(), true)) return ItemOutcome::Ends(4);
  return {ItemOutcome::Done};
}

bool CImportOperations::FoundOnLookingAgain(const ImportItem& item) {
  UnusedCodesAhead.clear();
  QString keyText;
  const int keyField = item.GetKeyText(keyText, Qualifier);
  ObjectKey key(-1, 1, ObjIngredient);
  const int found =
      keyField == KeyFieldName ? FindExistingByName(keyText, item, key) : FindExistingByCode(keyField, keyText, key);
  return found != LookupNone && found != LookupFailed;
}
