/*
 * Copies, checks and clones a food of a meal, adding the diet-log keys to what the list item does.
 */
#include "person/MealItem.h"

#include "person/DietFoodlist.h"
#include "person/Meal.h"

bool CMealItem::Copy(const CBaseFoodInterface& source) {
  if (!CFoodlistItem::Copy(source)) return false;
  // A source of another type is still copied as a list item; the three keys then stay as they
  // were.
  if (const auto* other = dynamic_cast<const CMealItem*>(&source)) {
    MealKey = other->MealKey;
    IntakeKey = other->IntakeKey;
    MealKeyType = other->MealKeyType;
  }
  return true;
}

bool CMealItem::IsValid() {
  const bool valid = CFoodlistItem::IsValid();
  if (valid && (MealKeyType < 0 || MealKeyType > kLastMealKeyType)) MealKeyType = 0;
  return valid;
}

std::unique_ptr<CFoodlistItem> CMealItem::CloneWithNewKeys(const daxLayer::ConnectionPtr&) const {
  return CloneDietItemWithNewKeys(*this);
}
