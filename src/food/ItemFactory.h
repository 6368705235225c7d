#pragma once
// The item factories: business objects made by object type, new (with a fresh random key) or
// loaded from the database by key. The food library makes its own types; the libraries above it
// (persons, labels) register theirs at start-up (RegisterObjectType), so that the food library
// links none of them. A type that nobody registered gives no object.
//
// Whoever receives an object from a factory owns it.
#include <QString>
#include <functional>
#include <memory>

#include "database/DaxConnectionFwd.h"
#include "util/ObjectKey.h"

class CBaseFoodInterface;
class CIProgressDisplay;

// The outcome of CBaseFoodInterfaceFactory::AllocAndLoadFromDB.
enum FactoryStatus : int {
  FactoryDone = 0,       // an object is returned; or its load failed (see the error text)
  FactoryError = 1,      // no object: no connection, no object made, or a failure caught
  FactoryCancelled = 4,  // no object: the user cancelled the load
  FactoryNotRun = 5,     // set on entry
};

class CBaseFoodInterfaceFactory {
 public:
  // Makes an empty object of a type with the key's key, yield key and type (for an item type,
  // the key of the object the item stands for). Null when it cannot.
  using Creator = std::function<std::unique_ptr<CBaseFoodInterface>(const ObjectKey& key)>;

  // Registers (or replaces) the maker of an object type; an empty creator removes it. Returns
  // the maker it replaced (empty for none), so that a stand-in can put it back.
  static Creator RegisterObjectType(int type, Creator creator);
  static bool IsObjectTypeRegistered(int type);

  CBaseFoodInterfaceFactory() = default;
  CBaseFoodInterfaceFactory(const CBaseFoodInterfaceFactory&) = default;
  CBaseFoodInterfaceFactory& operator=(const CBaseFoodInterfaceFactory&) = default;
  virtual ~CBaseFoodInterfaceFactory() = default;

  // A new object of the type, initialised (Initialize, then SetUserAddedDefaults); null for a
  // type without a maker or when the object refuses to initialise. A key below 1 in the
  // caller's ObjectKey is replaced by a new random key first. Never throws.
  std::unique_ptr<CBaseFoodInterface> Alloc(int type, ObjectKey& key);

  // The object of the key's type, loaded (1.0 of measure 99) unless noLoad is set. The status
  // tells what happened (FactoryStatus); the error text describes the last call only.
  virtual std::unique_ptr<CBaseFoodInterface> AllocAndLoadFromDB(ObjectKey& key, bool noLoad,
                                                                 const daxLayer::ConnectionPtr& conn, int* status,
                                                                 CIProgressDisplay* progress);

  QString GetErrorText() const { return ErrorText; }

 private:
  QString ErrorText;
};

// A factory of the items of one kind of foodlist.
class CFoodlistItemFactory : public CBaseFoodInterfaceFactory {
 public:
  // A new object of the type with a new random key, yield key 1 and the type of what an item of
  // that type stands for (9, 10: not decided yet; 11: a person meal; 13: a person intake).
  std::unique_ptr<CBaseFoodInterface> CreateNew(int type);
  // A new item of the factory's item type.
  virtual std::unique_ptr<CBaseFoodInterface> CreateNewItem() = 0;
  // An item of the factory's item type standing for the object of the key.
  virtual std::unique_ptr<CBaseFoodInterface> AllocItem(ObjectKey key) = 0;
};

// The item factories differ only in their item type.
template <int ItemType>
class CItemTypeFactory : public CFoodlistItemFactory {
 public:
  static constexpr int kItemType = ItemType;
  std::unique_ptr<CBaseFoodInterface> CreateNewItem() override { return CreateNew(ItemType); }
  std::unique_ptr<CBaseFoodInterface> AllocItem(ObjectKey key) override { return Alloc(ItemType, key); }
};

class CRecipeItemFactory : public CItemTypeFactory<ObjRecipeItem> {};
class CPersonMealItemFactory : public CItemTypeFactory<ObjPersonMealItem> {};
class CPersonIntakeItemFactory : public CItemTypeFactory<ObjPersonIntakeItem> {};
class CPersonDietLogItemFactory : public CItemTypeFactory<ObjPersonDietLogItem> {};
class CLabelItemFactory : public CItemTypeFactory<ObjLabelItem> {};
class CLabelItemProxyFactory : public CItemTypeFactory<ObjLabelItemProxy> {};
