/*
 * Ties each person-library type code to a function that builds the matching class from an
 * ObjectKey, using one template for all of them, and installs the function that makes the
 * compare-to profile.
 */
#include "person/PersonTypes.h"

#include "food/ItemFactory.h"
#include "person/CompareToProfile.h"
#include "person/DietLog.h"
#include "person/DietLogItem.h"
#include "person/Intake.h"
#include "person/IntakeItem.h"
#include "person/Meal.h"
#include "person/MealItem.h"
#include "person/MenuPlan.h"
#include "person/Person.h"

namespace {
// T needs a constructor taking key, yield key and type in that order. The object receives the type
// held in its ObjectKey, as the lambda captures nothing.
template <class T>
void Register(int type) {
  CBaseFoodInterfaceFactory::RegisterObjectType(type, [](const ObjectKey& key) -> std::unique_ptr<CBaseFoodInterface> {
    return std::make_unique<T>(key.GetKey(), key.GetYieldKey(), key.GetType());
  });
}
}  // namespace

void RegisterPersonObjectTypes() {
  Register<CPerson>(ObjPerson);
  Register<CMenuPlan>(ObjMenuPlan);
  Register<CPersonMeal>(ObjPersonMeal);
  Register<CPersonIntake>(ObjPersonIntake);
  Register<CPersonMealItem>(ObjPersonMealItem);
  Register<CPersonIntakeItem>(ObjPersonIntakeItem);
  Register<CPersonDietLog>(ObjPersonDietLog);
  Register<CPersonDietLogItem>(ObjPersonDietLogItem);
  SetCompareProfileMaker([] { return std::make_unique<CCompareToProfile>(); });
}
