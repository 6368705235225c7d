/*
 * Supplies the rows of a group tree: the roots of the base-food group tree as plain pointers, each
 * node then filtered by the rule the group selection tree uses.
 */
#include "app/ModifyGroupsTreeModel.h"

#include "app/SelectGroupsTreeModel.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"

CModifyGroupsTreeModel::CModifyGroupsTreeModel(int typeMask) : TypeMask(typeMask) {
  SetRootFolder(QStringLiteral("Groups"));
}

std::vector<const CTreeItemInfo*> CModifyGroupsTreeModel::GetTreeItems() const {
  std::vector<const CTreeItemInfo*> roots;
  // Empty entries are left out, so no root handed on is null.
  for (const auto& group : GetBaseFoodGroupTree())
    if (group) roots.push_back(group.get());
  return roots;
}

bool CModifyGroupsTreeModel::IsNodeShown(const CTreeItemInfo& node) const {
  return CSelectGroupsTreeModel::IsGroupOffered(node.GetKey(), TypeMask);
}
