/*
 * Pins two predicates over the object type numbers: which item type may stand for which kind of
 * object, and which types a factory makes.
 */
#include <gtest/gtest.h>

#include "food/ObjectTypes.h"

TEST(ObjectTypes, ItemsStandForTheirKindsOfObject) {
  struct Case {
    int itemType;
    int objectType;
    bool allowed;
  };
  // The relation is directed: ObjIngredient on the item side is refused even against itself.
  for (const Case& c :
       {Case{ObjRecipeItem, ObjIngredient, true}, Case{ObjRecipeItem, ObjRecipe, true},
        Case{ObjRecipeItem, ObjPerson, false}, Case{ObjPersonMealItem, ObjRecipe, true},
        Case{ObjPersonIntakeItem, ObjPersonMeal, true}, Case{ObjPersonIntakeItem, ObjRecipe, false},
        Case{ObjPersonDietLogItem, ObjPersonIntake, true}, Case{ObjPersonDietLogItem, ObjPersonDietLog, true},
        Case{ObjPersonDietLogItem, ObjPersonMeal, false}, Case{ObjLabelItem, ObjRecipe, true},
        Case{ObjLabelItemProxy, ObjRecipe, true}, Case{ObjLabelItem, ObjIngredient, false},
        Case{ObjIngredient, ObjIngredient, false}, Case{ObjExerciseDayItem, ObjExerciseDay, false}})
    EXPECT_EQ(CanItemStandFor(c.itemType, c.objectType), c.allowed) << c.itemType << " -> " << c.objectType;
}

TEST(ObjectTypes, FactoriesMakeTheMarkedTypes) {
  // The two lists together cover 0 to 24 without a gap, so a type that changes sides fails with
  // its number printed.
  for (int type : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21}) EXPECT_TRUE(IsFactoryObjectType(type)) << type;
  for (int type : {0, 5, 6, 14, 15, 16, 17, 22, 23, 24}) EXPECT_FALSE(IsFactoryObjectType(type)) << type;
}
