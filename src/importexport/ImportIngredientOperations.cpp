// Ingredient Update and Ingredient Create.
#include <QScopeGuard>

#include "food/BaseFoodInterface.h"
#include "food/ObjectTypes.h"
#include "importexport/ImportOperations.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"

int CImportOperations::ImportIngredientUpdate() {
  ImportItem item;
  while (File.GetNextItem(item)) {
    QString keyText;
    const int keyField = item.GetKeyText(keyText, Qualifier);
    std::unique_ptr<CBaseFoodInterface> ingredient = FindImportItem(ObjIngredient, keyText, keyField);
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
        Log(QStringLiteral("Item with key: %1 failed to save for reason: %2").arg(keyText, errorText));
      else
        Log(QStringLiteral("%1 (with key: %2) failed to save for reason:\n %3").arg(name, keyText, errorText));
      return saved;
    }
    if (Step(ingredient->GetName(), false)) return 4;
  }
  return 0;
}

int CImportOperations::ImportIngredientCreate() {
  CreatedUserCodes.clear();
  UnusedCodesAhead.clear();
  // The codes looked up ahead stand for this run's items only.
  LookAhead = true;
  const auto endLookAhead = qScopeGuard([this] {
    LookAhead = false;
    UnusedCodesAhead.clear();
  });
  ImportItem item;
  while (File.GetNextItem(item)) {
    QString keyText;
    const int keyField = item.GetKeyText(keyText, Qualifier);
    ObjectKey key(-1, 1, ObjIngredient);
    const int way = ClearWayForNew(item, keyText, keyField, key);
    if (way == WayFailed) return 1;
    if (way == WaySkipped) continue;
    int status = 0;
    std::unique_ptr<CBaseFoodInterface> ingredient = CreateItem(ObjIngredient, key, status);
    if (!ingredient) {
      Log(QStringLiteral("Failed to create ingredient with key: %1.").arg(keyText));
      return status ? status : 1;
    }
    ApplyItemFields(ingredient.get(), item);
    const QString userCode = ingredient->GetUserCode();
    NoteSavedUserCode(userCode);
    const bool createdBefore = !userCode.isEmpty() && CreatedUserCodes.contains(userCode.toCaseFolded());
    if (createdBefore)
      Log(QStringLiteral("Warning: Item found with duplicate user code: %1.  The newer item has replaced the older "
                         "duplicate item.")
              .arg(userCode));
    QString errorText;
    bool codeCleared = false;
    if (const int saved = SaveItem(*ingredient, errorText, &codeCleared)) {
      Log(QStringLiteral("Item with key: %1 failed to save for reason: %2").arg(keyText, errorText));
      return saved;
    }
    // User codes are unique (other programs and the record locks find items by them): whether
    // an item stored before the run or one made earlier in it holds the code, that item keeps
    // it and this one is made without, as a document's "save as" clears it.
    if (codeCleared)
      Log(QStringLiteral("Warning: The user code '%1' is already in use. Clearing user code to continue: the item "
                         "with key: %2 was created without it.")
              .arg(userCode, keyText));
    else if (!createdBefore && !userCode.isEmpty())
      CreatedUserCodes.insert(userCode.toCaseFolded());
    if (Step(ingredient->GetName(), true)) return 4;
  }
  return 0;
}

bool CImportOperations::DropTakenUserCode(CBaseFoodInterface& item) {
  if (!UserCodeTakenByOther(item.GetUserCode(), item.GetKey())) return false;
  item.SetUserCode(QString());
  return true;
}
