#pragma once
// The group selection over the process-wide base-food group tree: which group trees are loaded
// for an item-type mask (0x1 persons, 0x2 recipes, 0x4 ingredients), which of their groups are
// offered, and the check-box tree of them, where a press checks a group but never a folder.
//
// With the permission filter on (the default), every fill first reads what the current login
// may do on each group (CGroupSecurity) and leaves out the entries it may not use; headings are
// always listed.
#include <QString>

#include "app/CheckBoxTreeModel.h"
#include "app/GroupSecurity.h"
#include "database/DaxConnectionFwd.h"

class CSelectGroupsTreeModel : public CCheckBoxTreeModel {
 public:
  explicit CSelectGroupsTreeModel(int typeMask, bool readOnly = false, bool permissionFilter = true)
      : CCheckBoxTreeModel(readOnly), TypeMask(typeMask), PermissionFilter(permissionFilter) {}

  // The loaded tree's top groups.
  std::vector<const CTreeItemInfo*> GetTreeItems() const override;
  void OnItemPressed(int item) override;
  // The kind filter at every depth, and the permission filter on entries.
  bool IsNodeShown(const CTreeItemInfo& node) const override;
  // Reads the login's permissions when the filter is on.
  void OnPopulate() override;

  int GetTypeMask() const { return TypeMask; }
  bool HasPermissionFilter() const { return PermissionFilter; }
  // The permissions the last fill read (tests may set them and turn the reading off).
  CGroupSecurity& Security() { return SecurityLevels; }
  void SetReadsSecurity(bool reads) { ReadsSecurity = reads; }

  // The groups 10, 12 and 13 are offered only for recipes, ingredients and persons in turn; a
  // mask of 0 offers every group.
  static bool IsGroupOffered(int key, int typeMask);
  // The group types loaded for the mask (2; 1 for recipes or ingredients; 3 for persons; 4 when
  // the database's security is on) and the groups left out (600000 for recipes).
  static void GetLoadLists(int typeMask, bool securityEnabled, CLongVector& groupTypes, CLongVector& excludedKeys);
  // Loads the process-wide group tree for the mask. False with the failure appended to the text.
  static bool LoadGroups(const daxLayer::ConnectionPtr& conn, int typeMask, bool securityEnabled, QString& errorText);
  // The same through the application's connection; false without one.
  static bool LoadGroups(int typeMask, QString& errorText);

 private:
  int TypeMask;
  bool PermissionFilter;
  bool ReadsSecurity = true;
  CGroupSecurity SecurityLevels;
};
