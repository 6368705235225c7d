#include "person/DietLogItem.h"

#include "food/Foodlist.h"
#include "person/DietFoodlist.h"

int CDietLogItem::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  CFoodlist* intake = GetFoodlist();
  return intake ? intake->Refresh(conn, errorText, progress) : 1;
}

std::unique_ptr<CFoodlistItem> CDietLogItem::CloneWithNewKeys(const daxLayer::ConnectionPtr&) const {
  return CloneDietItemWithNewKeys(*this);
}
