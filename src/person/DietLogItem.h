#pragma once
// A day of a person's diet log: the list item that holds the day's intake. The day's key,
// name and date are the intake's; whether it counts in totals and averages is the item's.
#include "food/FoodlistItem.h"

class CDietLogItem : public CFoodlistItem {
 public:
  using CFoodlistItem::CFoodlistItem;

  // The key of the day's intake.
  int GetIntakeKey() const override { return GetKey(); }
  // The intake's refresh; 1 without an intake.
  int Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) override;
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr& conn) const override;
};

class CPersonDietLogItem : public CDietLogItem {
 public:
  using CDietLogItem::CDietLogItem;
  int GetObjectType() const override { return ObjPersonDietLogItem; }
};
