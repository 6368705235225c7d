/*
 * Supplies the ingredient's part of an item document: loading through the application, editing a
 * new item through the installed document choices, and typed access to the item.
 */
#include "app/IngredientDoc.h"

#include "app/DocumentChoices.h"
#include "app/TARQApp.h"
#include "food/Ingredient.h"

QString CIngredientDoc::GetSaveQuestionName() const { return QStringLiteral("Ingredient: %1").arg(GetItemName()); }

std::unique_ptr<CBaseFoodInterface> CIngredientDoc::LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                                             bool create, bool checkGroups, int& status) {
  std::unique_ptr<CIngredient> ingredient;
  status = CTARQApp::GetApp()->LoadIngredient(conn, key, create, checkGroups, ingredient, false);
  return ingredient;
}

bool CIngredientDoc::InitNewItem(bool) {
  const int result = DocumentChoices().EditNewItem(*this, -1);
  return result == kChoiceOk || result == kChoiceFinish;
}

// Null when the document holds no item or one of another class, so test the result before use.
CIngredient* CIngredientDoc::GetIngredient() const { return dynamic_cast<CIngredient*>(GetBaseFood()); }
