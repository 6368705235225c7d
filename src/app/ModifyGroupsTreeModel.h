#pragma once
// The base-food group tree of the maintenance page: every group below one folder "Groups", no
// boxes, nothing toggles. The groups 10, 12 and 13 follow the application's item kinds, which
// here offer every group.
#include "app/CheckBoxTreeModel.h"

class CModifyGroupsTreeModel : public CCheckBoxTreeModel {
 public:
  explicit CModifyGroupsTreeModel(int typeMask = 0);

  std::vector<const CTreeItemInfo*> GetTreeItems() const override;
  bool CanToggle() const override { return false; }
  void OnItemPressed(int) override {}
  int GetLeafState(const CTreeItemInfo&) const override { return NoBox; }
  bool IsNodeShown(const CTreeItemInfo& node) const override;

 private:
  int TypeMask;
};
