#pragma once
// A meal of an intake day: the foods eaten at one of seven meal times, kept in display order. Its
// name always follows its meal key type; a meal of type 0 ("No Meal") has no row of its own in
// report trees, its foods stand directly under the day.
//
// Rows: one row of Meal (its key and type) and one MealItem row per food.
#include <QString>

#include "food/ItemFactory.h"
#include "person/DietFoodlist.h"

// MealKeyType 0 "No Meal" to 6 "Evening Snack"; any other type "Undefined".
QString GetMealName(int mealKeyType);
constexpr int kLastMealKeyType = 6;

class CMeal : public CDietFoodlist {
 public:
  using CDietFoodlist::CDietFoodlist;

  int GetMealKeyType() const { return MealKeyType; }
  void SetMealKeyType(int type) { MealKeyType = type; }

  bool Copy(const CBaseFoodInterface& source) override;
  // The list's load, then the foods sorted by display order.
  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  using CBaseFoodInterface::GetName;
  QString GetName(int) const override { return GetMealName(MealKeyType); }
  bool HasNestedFoodlists() const override { return false; }
  int GetDisplayMode() const override { return MealKeyType == 0 ? 1 : CDietFoodlist::GetDisplayMode(); }
  // Keys of the foods below: foodlist key and meal key the meal's, intake key the given one.
  int UpdateChildKeys(int intakeKey);

 private:
  int MealKeyType = 0;
};

class CPersonMeal : public CMeal {
 public:
  using CMeal::CMeal;

  int GetObjectType() const override { return ObjPersonMeal; }
  // Takes foods (object type 10) only; the food's meal key becomes this meal's key.
  bool AddItem(std::unique_ptr<CFoodlistItem>& item, int mode = 0, int index = -1) override;

  QString GetTableName() const override { return QStringLiteral("Meal"); }
  QString GetKeyColumnName() const override { return QStringLiteral("MealKey"); }
  QString GetItemTableName() const override { return QStringLiteral("MealItem"); }
  QString GetItemKeyColumnName() const override { return QStringLiteral("MealItemKey"); }
  QString GetItemParentKeyColumnName() const override { return QStringLiteral("MealKey"); }
  QString GetItemSelectSQL() const override;
  void ReadHeaderFields(const daxLayer::RecordsetPtr& rs) override;
  void WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const override;
  void ReadItemFields(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) override;
  void WriteItemFields(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) const override;
  CFoodlistItemFactory& GetItemFactory() override { return ItemFactory; }

 private:
  CPersonMealItemFactory ItemFactory;
};
