/*
 * Ties an intake's list item to the meal it holds: a meal key type is written to both but read
 * from the meal when there is one, so the item's own copy counts just while it holds no meal.
 */
#include "person/IntakeItem.h"

#include "person/DietFoodlist.h"
#include "person/Meal.h"

namespace {
CMeal* MealOf(const CFoodlistItem& item) { return dynamic_cast<CMeal*>(item.GetFoodlist()); }
}  // namespace

bool CIntakeItem::Copy(const CBaseFoodInterface& source) {
  if (!CFoodlistItem::Copy(source)) return false;
  if (const auto* other = dynamic_cast<const CIntakeItem*>(&source)) {
    IntakeKey = other->IntakeKey;
    MealKeyType = other->MealKeyType;
  }
  return true;
}

void CIntakeItem::SetMealKeyType(int type) {
  MealKeyType = type;
  if (CMeal* meal = MealOf(*this)) meal->SetMealKeyType(type);
}

int CIntakeItem::GetMealKeyType() const {
  const CMeal* meal = MealOf(*this);
  return meal ? meal->GetMealKeyType() : MealKeyType;
}

bool CIntakeItem::IsValid() {
  if (!CFoodlistItem::IsValid()) return false;
  const int type = GetMealKeyType();
  // A type of -1, the fallback when a row is read, fails here, as does 7; 0 and 6 pass.
  return type >= 0 && type <= kLastMealKeyType;
}

int CIntakeItem::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  CMeal* meal = MealOf(*this);
  return meal ? meal->Refresh(conn, errorText, progress) : 1;
}

std::unique_ptr<CFoodlistItem> CIntakeItem::CloneWithNewKeys(const daxLayer::ConnectionPtr&) const {
  return CloneDietItemWithNewKeys(*this);
}
