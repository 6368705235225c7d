// Group and HACCP paths: an item's groups (and a recipe's HACCP points) travel as the path of
// names from the top of their tree down to them, and are found again by name or created.
#include <algorithm>

#include "food/BaseFoodInterface.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "util/GroupKeys.h"
#include "util/NumberText.h"
#include "xml/XMLBaseFood.h"
#include "xml/XMLDataNode.h"

namespace {

const QString kGroup = QStringLiteral("Group");
const QString kGroupName = QStringLiteral("groupName");

// Depth first through every top-level record and its children: the first group of the name
// (without regard to case).
const CTreeItemInfo* FindGroupByName(const CTreeItemInfo& node, const QString& name) {
  if (node.GetName().compare(name, Qt::CaseInsensitive) == 0) return &node;
  for (const auto& child : node.GetChildren())
    if (const CTreeItemInfo* found = FindGroupByName(*child, name)) return found;
  return nullptr;
}

const CHACCPInfo* FindHACCPByName(const CHACCPInfo& node, const QString& name) {
  if (node.GetName().compare(name, Qt::CaseInsensitive) == 0) return &node;
  for (const CHACCPInfo& child : node.GetChildren())
    if (const CHACCPInfo* found = FindHACCPByName(child, name)) return found;
  return nullptr;
}

// Whether a parent key leads, through the top-level records of the tree, up to the allergens.
bool LeadsToAllergens(int key) {
  for (int step = 0; step < 64 && key != -1; ++step) {
    if (key == CXMLBaseFood::kAllergenParentKey) return true;
    const CBaseFoodGroupInfo* top = FindRootBaseFoodGroup(key);
    if (!top) return false;
    key = top->GetParentKey();
  }
  return false;
}

}  // namespace

bool CXMLBaseFood::LoadGroupTrees(const daxLayer::ConnectionPtr& conn) {
  if (GroupTreesLoaded) return true;
  CLongVector types;
  for (const int type : {2, 1, 3, 5}) types.Add(type);
  QString error;
  if (!kvb::LoadPrimaryBasefoodGroup(conn, types, CLongVector(), error)) return false;
  GroupTreesLoaded = true;
  return true;
}

bool CXMLBaseFood::WriteGroupData(CXMLDataNode& element, CBaseFoodInterface& item) {
  daxLayer::ConnectionPtr conn;
  if (!GetConnection(conn) || !LoadGroupTrees(conn)) return false;
  CXMLDataNode* groupData = element.AddChild(QStringLiteral("GroupData"));
  const CBaseFoodGroupTree& tree = GetBaseFoodGroupTree();
  for (int i = 0; i < item.GetGroupCount(); ++i) {
    std::unique_ptr<CXMLDataNode> inner;
    int key = item.GetGroupAt(i);
    for (int depth = 0; depth < 64; ++depth) {
      CBaseFoodGroupInfo* group = nullptr;
      if (!FindGroupInTree(key, tree, group) || !group) {
        inner.reset();
        break;
      }
      auto step = std::make_unique<CXMLDataNode>(kGroup);
      step->SetAttribute(kGroupName, group->GetName());
      step->SetAttribute(QStringLiteral("groupIsFolder"), group->IsHeading());
      if (group->GetParentKey() == kAllergenParentKey && IsAllergenGroup(group->GetKey())) {
        step->SetAttribute(QStringLiteral("groupSpanishText"), group->GetAllergenText(3));
        step->SetAttribute(QStringLiteral("groupFrenchText"), group->GetAllergenText(2));
      }
      if (inner) step->AddChild(std::move(inner));
      inner = std::move(step);
      if (group->GetParentKey() == -1) {
        groupData->AddChild(std::move(inner));
        break;
      }
      key = group->GetParentKey();
    }
  }
  return true;
}

bool CXMLBaseFood::ReadGroupPath(CXMLDataNode& group, CBaseFoodInterface& item, QString& errorText) {
  daxLayer::ConnectionPtr conn;
  if (group.GetAttribute(kGroupName).isEmpty() || !GetConnection(conn) || !LoadGroupTrees(conn)) return false;
  int key = ResolveGroupName(group.GetAttribute(kGroupName), kTopGroupParentKey, group, errorText);
  CXMLDataNode* step = &group;
  for (int depth = 0; key != -1 && depth < 64; ++depth) {
    step = step->FindChild(kGroup);
    if (!step) break;
    if (step->GetAttribute(kGroupName).isEmpty()) return false;
    key = ResolveGroupName(step->GetAttribute(kGroupName), key, *step, errorText);
  }
  if (key == -1) return false;
  // The membership as written: the stored key, never the user's view of the allergen groups.
  item.SetGroupMembership(key, true);
  return true;
}

int CXMLBaseFood::ResolveGroupName(const QString& name, int parentKey, CXMLDataNode& step, QString& errorText) {
  // Read whether or not the group is made here, so that a flag that does not read is said.
  bool folder = false;
  const bool folderRead = VersionTextToNumber(GetReadVersion()) > VersionTextToNumber(QStringLiteral("2.1.0")) &&
                          step.GetAttribute(QStringLiteral("groupIsFolder"), folder);
  CBaseFoodGroupTree& tree = GetBaseFoodGroupTree();
  for (const auto& top : tree)
    if (const CTreeItemInfo* found = FindGroupByName(*top, name)) return found->GetKey();
  CBaseFoodGroupInfo* parent = nullptr;
  if (!FindGroupInTree(parentKey, tree, parent) || !parent) return -1;
  auto group = std::make_unique<CBaseFoodGroupInfo>(-1, name, false, parent->GetGroupType());
  if (folderRead) group->SetIsHeading(folder);
  group->SetParentKey(parentKey);
  if (LeadsToAllergens(parentKey)) {
    group->SetAllergenText(1, name);
    group->SetAllergenText(2, step.GetAttribute(QStringLiteral("groupFrenchText")));
    group->SetAllergenText(3, step.GetAttribute(QStringLiteral("groupSpanishText")));
  }
  daxLayer::ConnectionPtr conn;
  GetConnection(conn);
  QString saveError;
  if (group->SaveToDB(conn, saveError) != 0) {
    errorText += saveError;
    return -1;
  }
  const int key = group->GetKey();
  CreatedGroups.push_back(key);
  AddBaseFoodGroup(std::move(group));
  return key;
}

int CXMLBaseFood::ResolveHACCPName(const QString& name, int parentKey, QString& errorText) {
  CHACCPTree& tree = GetHACCPTree();
  for (const CHACCPInfo& top : tree)
    if (const CHACCPInfo* found = FindHACCPByName(top, name)) return found->GetKey();
  CHACCPInfo point(-1, name, false, 1);
  point.SetParentKey(parentKey);
  daxLayer::ConnectionPtr conn;
  GetConnection(conn);
  QString saveError;
  if (point.SaveToDB(conn, saveError) != 0) {
    errorText += saveError;
    return -1;
  }
  CreatedHACCPs.push_back(point.GetKey());
  AddHACCPInfo(point);
  return point.GetKey();
}

void CXMLBaseFood::UndoCreatedTreeRecords() {
  daxLayer::ConnectionPtr conn;
  GetConnection(conn);
  CBaseFoodGroupTree& groups = GetBaseFoodGroupTree();
  for (const int key : CreatedGroups) {
    const auto it = std::find_if(groups.begin(), groups.end(),
                                 [key](const auto& group) { return group && group->GetKey() == key; });
    if (it == groups.end()) continue;
    QString ignored;
    if (conn) (*it)->RemoveFromDB(conn, ignored);
    groups.erase(it);
  }
  CHACCPTree& points = GetHACCPTree();
  for (const int key : CreatedHACCPs) {
    const auto it =
        std::find_if(points.begin(), points.end(), [key](const CHACCPInfo& point) { return point.GetKey() == key; });
    if (it == points.end()) continue;
    QString ignored;
    if (conn) it->RemoveFromDB(conn, ignored);
    points.erase(it);
  }
  CreatedGroups.clear();
  CreatedHACCPs.clear();
}
