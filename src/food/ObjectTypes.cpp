/*
 * Answers two questions about object type codes with fixed switches, holding no state. A code that
 * a switch does not name gets false, so a new type is refused by both functions until it is listed
 * here.
 */
#include "food/ObjectTypes.h"

bool IsFactoryObjectType(int type) {
  switch (type) {
    case ObjIngredient:
    case ObjRecipe:
    case ObjPerson:
    case ObjMenuPlan:
    case ObjPersonMeal:
    case ObjPersonIntake:
    case ObjRecipeItem:
    case ObjPersonMealItem:
    case ObjPersonIntakeItem:
    case ObjPersonDietLog:
    case ObjPersonDietLogItem:
    case ObjLabel:
    case ObjLabelProxy:
    case ObjLabelItem:
    case ObjLabelItemProxy:
      return true;
    default:
      return false;
  }
}

bool CanItemStandFor(int itemType, int objectType) {
  switch (itemType) {
    case ObjRecipeItem:
    case ObjPersonMealItem:
      return objectType == ObjIngredient || objectType == ObjRecipe;
    case ObjPersonIntakeItem:
      return objectType == ObjPersonMeal;
    // A diet log line accepts another diet log as well as an intake, so code that follows these
    // lines can meet logs inside logs.
    case ObjPersonDietLogItem:
      return objectType == ObjPersonIntake || objectType == ObjPersonDietLog;
    case ObjLabelItem:
    case ObjLabelItemProxy:
      return objectType == ObjRecipe;
    default:
      return false;
  }
}
