/*
 * Makes business objects by type number through one process-wide table of maker functions. The
 * table starts with three food makers, and RegisterObjectType replaces, adds or removes entries
 * while the program runs. Alloc looks up the maker, runs it and initialises the result; CreateNew
 * feeds it a fresh key, and AllocAndLoadFromDB adds the database load, a status and an error text.
 * A mutex guards the table, and the makers themselves run outside that lock.
 */
#include "food/ItemFactory.h"

#include <map>
#include <mutex>

#include "database/DaxLayer.h"
#include "database/RandomKey.h"
#include "food/BaseFoodInterface.h"
#include "food/Ingredient.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "food/RecipeItem.h"

namespace {

using Creator = CBaseFoodInterfaceFactory::Creator;

struct Registry {
  std::mutex lock;
  // No empty creator is stored here: a type without a maker has no entry at all.
  std::map<int, Creator> creators;
};

// The food library's own types are there from the start; the other libraries add theirs.
Registry& TheRegistry() {
  // The lambda runs once, at the first call, and the language makes other threads wait for it, so
  // they all see the filled table. The Registry is never deleted, so code that runs during program
  // exit can still look up a maker.
  static Registry* registry = [] {
    auto* r = new Registry;
    r->creators[ObjIngredient] = [](const ObjectKey& key) {
      return std::make_unique<CIngredient>(key.GetKey(), key.GetYieldKey(), key.GetType());
    };
    r->creators[ObjRecipe] = [](const ObjectKey& key) {
      return std::make_unique<CRecipe>(key.GetKey(), key.GetYieldKey(), key.GetType());
    };
    r->creators[ObjRecipeItem] = [](const ObjectKey& key) {
      return std::make_unique<CRecipeItem>(key.GetKey(), key.GetYieldKey(), key.GetType());
    };
    return r;
  }();
  return *registry;
}

// Copies the maker out under the lock. Alloc calls the copy after the lock is released, so a maker
// may use the factory again without blocking on the non-recursive mutex.
Creator FindCreator(int type) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto it = registry.creators.find(type);
  return it == registry.creators.end() ? Creator() : it->second;
}

// The type of what a new item of a type stands for (a new object of a type that is no item
// type stands for itself).
int StandsForType(int type) {
  switch (type) {
    case ObjIngredient:
    case ObjRecipe:
    case ObjPerson:
    case ObjPersonMeal:
    case ObjPersonIntake:
    case ObjPersonDietLog:
    case ObjLabel:
    case ObjLabelProxy:
      return type;
    case ObjPersonIntakeItem:
      return ObjPersonMeal;
    case ObjPersonDietLogItem:
      return ObjPersonIntake;
    default:  // recipe and meal items decide later; the rest stand for nothing
      return ObjNone;
  }
}

}  // namespace

CBaseFoodInterfaceFactory::Creator CBaseFoodInterfaceFactory::RegisterObjectType(int type, Creator creator) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  Creator previous;
  // The old entry is erased before the new one is stored, so an empty creator leaves the type
  // unregistered.
  if (auto it = registry.creators.find(type); it != registry.creators.end()) {
    previous = std::move(it->second);
    registry.creators.erase(it);
  }
  if (creator) registry.creators[type] = std::move(creator);
  return previous;
}

bool CBaseFoodInterfaceFactory::IsObjectTypeRegistered(int type) { return static_cast<bool>(FindCreator(type)); }

std::unique_ptr<CBaseFoodInterface> CBaseFoodInterfaceFactory::Alloc(int type, ObjectKey& key) {
  try {
    // This comes before the maker lookup, so the caller's key can change even when null is
    // returned.
    if (key.GetKey() < 1) key.SetKey(tarq::CRandomKey().GetKey());
    const Creator create = FindCreator(type);
    if (!create) return nullptr;
    std::unique_ptr<CBaseFoodInterface> object = create(key);
    if (!object || !object->Initialize()) return nullptr;
    object->SetUserAddedDefaults();
    return object;
  } catch (...) {
    return nullptr;
  }
}

std::unique_ptr<CBaseFoodInterface> CFoodlistItemFactory::CreateNew(int type) {
  // The key's type and the type to make can differ: for ObjPersonIntakeItem the key says
  // ObjPersonMeal, while Alloc still looks up the maker of ObjPersonIntakeItem.
  ObjectKey key(tarq::CRandomKey().GetKey(), 1, StandsForType(type));
  return Alloc(type, key);
}

std::unique_ptr<CBaseFoodInterface> CBaseFoodInterfaceFactory::AllocAndLoadFromDB(ObjectKey& key, bool noLoad,
                                                                                  const daxLayer::ConnectionPtr& conn,
                                                                                  int* status,
                                                                                  CIProgressDisplay* progress) {
  ErrorText.clear();
  int ignored = FactoryNotRun;
  // Without a status pointer the outcome goes to the local, so the code below writes it without a
  // check.
  int& outcome = status ? *status : ignored;
  outcome = FactoryNotRun;
  if (!noLoad && !conn) {
    ErrorText += QStringLiteral("Missing Connection. ");
    outcome = FactoryError;
    return nullptr;
  }
  try {
    std::unique_ptr<CBaseFoodInterface> object = Alloc(key.GetType(), key);
    if (object) {
      if (noLoad) {
        outcome = FactoryDone;
        object->SetUserAddedDefaults();
        return object;
      }
      QString loadError;
      // A stored value of the item that does not read is said with the item it belongs to.
      const CBaseFoodInterface* loading = object.get();
      const daxLayer::CUnreadValuesOfItem unread([&] {
        const QString name = loading->GetName();
        return name.isEmpty() ? QStringLiteral("the item %1").arg(key.GetKey())
                              : QStringLiteral("the item %1 (%2)").arg(key.GetKey()).arg(name);
      });
      outcome = object->LoadFromDB(CQuantityMeasure(1.0, 99), conn, loadError, progress);
      if (outcome == FactoryDone) return object;
      if (outcome == FactoryCancelled) return nullptr;
      ErrorText += loadError;
      outcome = FactoryDone;
      return nullptr;
    }
    ErrorText += QStringLiteral("Failed to allocate basefood. ");
  } catch (const daxLayer::CAPIException& e) {
    ErrorText += e.GetMessageString();
  } catch (...) {
    ErrorText += QStringLiteral("Unknown error. ");
  }
  // Only a null from Alloc or a caught exception leads here; the results of a load have returned
  // above.
  outcome = FactoryError;
  if (conn) ErrorText += daxLayer::TraceADOErrors(conn);
  ErrorText += QStringLiteral(" CBaseFoodInterfaceFactory::AllocAndLoadFromDB");
  return nullptr;
}
