#include "person/DietFoodlist.h"

#include "database/RandomKey.h"

std::unique_ptr<CFoodlistItem> CDietFoodlist::AsItem(std::unique_ptr<CBaseFoodInterface> made) {
  auto* item = dynamic_cast<CFoodlistItem*>(made.get());
  if (!item) return nullptr;
  (void)made.release();
  return std::unique_ptr<CFoodlistItem>(item);
}

std::unique_ptr<CFoodlistItem> CloneDietItemWithNewKeys(const CFoodlistItem& item) {
  std::unique_ptr<CFoodlistItem> clone = CDietFoodlist::AsItem(item.Clone());
  if (!clone) return nullptr;
  clone->SetItemKey(tarq::CRandomKey::GetKey());
  if (CFoodlist* inner = clone->GetFoodlist()) inner->AssignNewItemKeys();
  return clone;
}
