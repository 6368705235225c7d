#pragma once
// An intake: the content of one day of a person's diet log, a list of meals kept in meal key
// type order. A food added to the intake goes into the meal of its meal key type, which is made
// when the day has none yet.
//
// Rows: one row of Intake (name, create and modify dates) and one IntakeItem row per meal.
#include "food/ItemFactory.h"
#include "person/DietFoodlist.h"

class CIntakeItem;

class CIntake : public CDietFoodlist {
 public:
  using CDietFoodlist::CDietFoodlist;

  bool IsLoaded() const override { return true; }
  bool HasNestedFoodlists() const override { return true; }
  // A new meal item holding a new meal of the type; null when none could be made.
  virtual std::unique_ptr<CFoodlistItem> CreateMealItem(int mealKeyType, int intakeKey) = 0;

  // Writes the intake's key down into its meals and their foods; answers the number of meals.
  int UpdateChildKeys();
  // New item keys and new meal keys for every meal, new item keys below.
  void AssignNewKeys();
  // The meal whose item key is the key, or that holds an item of the key at any depth.
  CFoodlistItem* FindMealByItemKey(int itemKey) const;
  // Removes an item of the same item key that sits elsewhere (another intake or meal key);
  // true when one was removed.
  bool DetachExistingItem(const CFoodlistItem& item);
};

class CPersonIntake : public CIntake {
 public:
  using CIntake::CIntake;

  int GetObjectType() const override { return ObjPersonIntake; }
  // Meals (type 11) are sorted into place by meal key type; foods (type 10) go into the meal of
  // their type. Anything else is refused.
  bool AddItem(std::unique_ptr<CFoodlistItem>& item, int mode = 0, int index = -1) override;
  std::unique_ptr<CFoodlistItem> CreateMealItem(int mealKeyType, int intakeKey) override;

  QString GetTableName() const override { return QStringLiteral("Intake"); }
  QString GetKeyColumnName() const override { return QStringLiteral("IntakeKey"); }
  QString GetItemTableName() const override { return QStringLiteral("IntakeItem"); }
  QString GetItemKeyColumnName() const override { return QStringLiteral("IntakeItemKey"); }
  QString GetItemParentKeyColumnName() const override { return QStringLiteral("IntakeKey"); }
  QString GetItemSelectSQL() const override;
  void ReadHeaderFields(const daxLayer::RecordsetPtr& rs) override;
  void WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const override;
  void ReadItemFields(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) override;
  void WriteItemFields(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) const override;
  CFoodlistItemFactory& GetItemFactory() override { return ItemFactory; }

 private:
  CPersonIntakeItemFactory ItemFactory;
};
