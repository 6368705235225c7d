/*
 * Supplies the nodes of a check-box tree and decides which are shown. LoadGroups must have filled
 * the shared group tree first, since GetTreeItems just reads it. On each fill, OnPopulate
 * refreshes the access levels that IsNodeShown then consults for every entry.
 */
#include "app/SelectGroupsTreeModel.h"

#include "app/TARQApp.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "util/LongVector.h"

std::vector<const CTreeItemInfo*> CSelectGroupsTreeModel::GetTreeItems() const {
  std::vector<const CTreeItemInfo*> roots;
  for (const auto& group : GetBaseFoodGroupTree())
    if (group) roots.push_back(group.get());
  return roots;
}

bool CSelectGroupsTreeModel::IsNodeShown(const CTreeItemInfo& node) const {
  if (!IsGroupOffered(node.GetKey(), TypeMask)) return false;
  if (!PermissionFilter || node.IsHeading()) return true;
  // A node of another class fails the cast and is judged as group type 0.
  const auto* group = dynamic_cast<const CBaseFoodGroupInfo*>(&node);
  return CGroupSecurity::IsOffered(SecurityLevels.GetAccessLevel(node.GetKey()), group ? group->GetGroupType() : 0);
}

void CSelectGroupsTreeModel::OnPopulate() {
  if (PermissionFilter && ReadsSecurity) SecurityLevels.LoadForCurrentUser();
}

void CSelectGroupsTreeModel::OnItemPressed(int item) {
  // The range test comes first so that GetItem never gets an index outside the list.
  if (item >= 0 && item < GetCount() && !GetItem(item).heading) Toggle(item);
}

bool CSelectGroupsTreeModel::IsGroupOffered(int key, int typeMask) {
  if (typeMask == 0) return true;
  switch (key) {
    case 10:
      return (typeMask & 0x2) != 0;
    case 12:
      return (typeMask & 0x4) != 0;
    case 13:
      return (typeMask & 0x1) != 0;
    default:
      return true;
  }
}

void CSelectGroupsTreeModel::GetLoadLists(int typeMask, bool securityEnabled, CLongVector& groupTypes,
                                          CLongVector& excludedKeys) {
  // Earlier contents are dropped. Mask 0x3 without security gives types 2, 1, 3 and excludes
  // 600000.
  groupTypes.Clear();
  excludedKeys.Clear();
  groupTypes.Add(2);
  if (typeMask & (0x2 | 0x4)) groupTypes.Add(1);
  if (typeMask & 0x1) groupTypes.Add(3);
  if (securityEnabled) groupTypes.Add(4);
  if (typeMask & 0x2) excludedKeys.Add(600000);
}

bool CSelectGroupsTreeModel::LoadGroups(const daxLayer::ConnectionPtr& conn, int typeMask, bool securityEnabled,
                                        QString& errorText) {
  CLongVector groupTypes, excludedKeys;
  GetLoadLists(typeMask, securityEnabled, groupTypes, excludedKeys);
  return kvb::LoadPrimaryBasefoodGroup(conn, groupTypes, excludedKeys, errorText);
}

bool CSelectGroupsTreeModel::LoadGroups(int typeMask, QString& errorText) {
  CTARQApp* app = CTARQApp::GetApp();
  if (!app) return false;
  const daxLayer::ConnectionPtr conn = app->GetDatabaseConnection();
  // GetDatabaseConnection has already shown the failure through the error handler, so errorText
  // stays unchanged.
  if (!conn) return false;
  return LoadGroups(conn, typeMask, app->IsSecurityEnabled(conn), errorText);
}
