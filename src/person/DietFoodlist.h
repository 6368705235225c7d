#pragma once
// What the three lists of a person's diet (the diet log, an intake day and a meal) share: they
// count as one serving of themselves, never carry an ingredient statement of their own, and make
// their items through the item factory of their kind.
#include <memory>

#include "food/Foodlist.h"

class CDietFoodlist : public CFoodlist {
 public:
  using CFoodlist::CFoodlist;

  int GetServingSizeType() const override { return 1; }
  bool GetUseStaticIngrStmt() const override { return false; }
  void SetUseStaticIngrStmt(bool) override {}
  void ClearIngredientStatement() override {}
  QString GetChildTableName() const override { return GetItemTableName(); }
  QString GetChildKeyColumnName() const override { return GetItemKeyColumnName(); }
  std::unique_ptr<CFoodlistItem> CreateNewItem() override { return AsItem(GetItemFactory().CreateNewItem()); }
  std::unique_ptr<CFoodlistItem> AllocItem(const ObjectKey& key) override {
    return AsItem(GetItemFactory().AllocItem(key));
  }

  // The object as a list item; null (and the object deleted) when it is none.
  static std::unique_ptr<CFoodlistItem> AsItem(std::unique_ptr<CBaseFoodInterface> made);
};

// A copy of a diet item with a new item key, and new item keys for everything below it.
std::unique_ptr<CFoodlistItem> CloneDietItemWithNewKeys(const CFoodlistItem& item);
