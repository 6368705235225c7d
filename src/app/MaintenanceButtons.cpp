#include "app/MaintenanceButtons.h"

#include "app/GroupSecurity.h"
#include "app/MaintenanceServices.h"
#include "database/PersistSecurity.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/ReferenceLookups.h"
#include "util/GroupKeys.h"

namespace maintenance {
namespace {

const CBaseFoodGroupInfo* FindGroup(int key, const CBaseFoodGroupTree& tree) {
  CBaseFoodGroupInfo* group = nullptr;
  if (key == 0 || !FindGroupInTree(key, tree, group)) return nullptr;
  return group;
}

void SetUpGroup(CBaseFoodGroupInfo& group, const QString& name, bool isFolder, int parentKey,
                const CBaseFoodGroupTree& tree, int dialogType) {
  group.SetName(name);
  group.SetIsHeading(isFolder);
  group.SetParentKey(parentKey);
  const CBaseFoodGroupInfo* parent = FindGroup(parentKey, tree);
  group.SetGroupType(parent ? parent->GetGroupType() : dialogType);
}

}  // namespace

CMaintenanceButtons TreeButtons(int key, bool isFolder) {
  CMaintenanceButtons buttons;
  buttons.New = key != 0 && isFolder;
  buttons.Edit = buttons.Remove = key >= kFirstUserKey;
  return buttons;
}

CMaintenanceButtons HACCPButtons(int key) {
  CHACCPInfo record;
  const bool found = key != 0 && FindHACCPInTree(key, GetHACCPTree(), record);
  return TreeButtons(key, found && record.IsHeading());
}

CMaintenanceButtons AllergenButtons(int key) {
  const CBaseFoodGroupInfo* group = FindGroup(key, GetAllergenGroupTree());
  CMaintenanceButtons buttons = TreeButtons(key, group && group->IsHeading());
  // A major allergen named by its food source takes the groups of its sources (the type of tree
  // nut, the species of fish or crustacean shellfish) below it.
  if (group && IsAllergenNamedBySource(key)) buttons.New = true;
  return buttons;
}

CMaintenanceButtons GroupButtons(int key, const CGroupSecurity& security, bool permissionsRead) {
  const CBaseFoodGroupInfo* group = FindGroup(key, GetBaseFoodGroupTree());
  CMaintenanceButtons buttons = TreeButtons(key, group && group->IsHeading());
  if (group && security.IsEnabled() && CPersist::IsSecuredGroupType(group->GetGroupType())) {
    const int level = permissionsRead ? security.GetAccessLevel(key) : CGroupSecurity::Unknown;
    if (level != CGroupSecurity::Full) buttons = {};
  }
  return buttons;
}

CHACCPInfo NewHACCPRecord(const QString& name, bool isFolder, int parentKey) {
  CHACCPInfo record;
  record.SetName(name);
  record.SetIsHeading(isFolder);
  record.SetParentKey(parentKey);
  CHACCPInfo parent;
  if (FindHACCPInTree(parentKey, GetHACCPTree(), parent)) record.SetHACCPType(parent.GetHACCPType());
  return record;
}

void SetUpNewGroup(CBaseFoodGroupInfo& group, const QString& name, bool isFolder, int parentKey) {
  SetUpGroup(group, name, isFolder, parentKey, GetBaseFoodGroupTree(), 1);
}

void SetUpNewAllergen(CBaseFoodGroupInfo& group, const QString& name, bool isFolder, int parentKey) {
  // A group below a major allergen is a food source of it: never a folder.
  SetUpGroup(group, name, isFolder && !IsAllergenNamedBySource(parentKey), parentKey, GetAllergenGroupTree(),
             kAllergenGroupType);
}

}  // namespace maintenance
