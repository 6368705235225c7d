#pragma once
// What the object type codes mean beyond their names: which types the item factories make, and
// which objects an item of each item type may stand for.
#include "util/ObjectKey.h"

// True for the types that the food item factories create: ingredient, recipe, person, menu
// plan, person meal and intake, recipe item, person meal, intake and diet log items, person diet
// log, label, label proxy, label item and label item proxy.
bool IsFactoryObjectType(int type);

// Whether an item of `itemType` may stand for an object of `objectType`:
//   recipe item (9) and person meal item (10): ingredient (1) or recipe (2);
//   person intake item (11): person meal (7);
//   person diet log item (13): person intake (8) or person diet log (12);
//   label item (20) and label item proxy (21): recipe (2).
// False for any other item type.
bool CanItemStandFor(int itemType, int objectType);
