#pragma once
// What the editing of a foodlist grid asks of the application beyond the item dialogs: making a
// line for a stored food, the user's right to read an item, loading a recipe to append and the
// substitute recorded for a food that is gone. The program's answers go through the application
// object (AppFoodlistEditServices); tests give their own.
#include <QString>
#include <functional>
#include <memory>

class CFoodlistItem;
class CFoodlistItemFactory;
class CQuantityMeasure;
class CRecipe;
class ObjectKey;

namespace reportframework {

struct FoodlistEditServices {
  // A line of the factory for the stored food of the key in the amount, its food loaded; null
  // after the user was told why.
  std::function<std::unique_ptr<CFoodlistItem>(const ObjectKey& key, const CQuantityMeasure& amount,
                                               CFoodlistItemFactory& factory)>
      CreateItem;
  // Whether the user may read the stored item of the key (no connection: no).
  std::function<bool(const ObjectKey& key)> MayReadItem;
  // Whether the key and type of a pasted or dropped line name one stored food (the rule of every
  // reader of a line's food): false with the line that refuses it.
  std::function<bool(const ObjectKey& key, QString& refusal)> JudgeFood;
  // The stored recipe of the key, loaded; null after the user was told why.
  std::function<std::unique_ptr<CRecipe>(const ObjectKey& key)> LoadRecipe;
  // The key of the food recorded as the substitute of a food that is gone; 0 when there is none.
  std::function<int(int missingKey)> FindSubstitute;
};

// The application's answers (CTARQApp, on new connections of its own).
FoodlistEditServices AppFoodlistEditServices();

}  // namespace reportframework
