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
// (without regard to case), of the type given unless it is -1.
const CTreeItemInfo* FindGroupByName(const CTreeItemInfo& node, const QString& name, int type) {
  if (node.GetName().compare(name, Qt::CaseInsensitive) == 0) {
    const auto* group = dynamic_cast<const CBaseFoodGroupInfo*>(&node);
    if (type == -1 || (group && group->GetGroupType() == type)) return &node;
  }
  for (const auto& child : node.GetChildren())
    if (const CTreeItemInfo* found = FindGroupByName(*child, name, type)) return found;
  return nullptr;
}

const CHACCPInfo* FindHACCPByName(const CHACCPInfo& node, const QString& name) {
  if (node.GetName().compare(name, Qt::CaseInsensitive) == 0) return &node;
  for (const CHACCPInfo& child : node.GetChildren())
    if (const CHACCPInfo* found = FindHACCPByName(child, name)) return found;
  return nullptr;
}

bool IsAllergenGroupOfUser(const CBaseFoodGroupInfo& group) {
  return group.GetGroupType() == kAllergenGroupType && group.GetKey() != kAllergenRootKey;
}

// The texts of an allergen group that travel beside its name (English is the name itself).
struct AllergenTextAttribute {
  int language;
  const char* attribute;
  const char* languageName;
};
constexpr AllergenTextAttribute kAllergenTextAttributes[] = {{3, "groupSpanishText", "Spanish"},
                                                             {2, "groupFrenchText", "French"}};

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
      // Every allergen group's texts travel with it, at any depth (the food sources below tree nuts,
      // fish and crustacean shellfish too), so that a statement reads the same in the database
      // the file is read into. A text the group does not have is not written.
      if (IsAllergenGroupOfUser(*group)) {
        for (const AllergenTextAttribute& text : kAllergenTextAttributes) {
          const QString value = group->GetAllergenText(text.language);
          if (!value.isEmpty()) step->SetAttribute(QLatin1String(text.attribute), value);
        }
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

bool CXMLBaseFood::ReadsAsFolder(const CXMLDataNode& step) const {
  bool folder = false;
  return VersionTextToNumber(GetReadVersion()) > VersionTextToNumber(QStringLiteral("2.1.0")) &&
         step.GetAttribute(QStringLiteral("groupIsFolder"), folder) && folder;
}

bool CXMLBaseFood::ReadGroupPath(CXMLDataNode& group, CBaseFoodInterface& item, QString& errorText) {
  daxLayer::ConnectionPtr conn;
  if (group.GetAttribute(kGroupName).isEmpty() || !GetConnection(conn) || !LoadGroupTrees(conn)) return false;
  int key = ResolveGroupName(group.GetAttribute(kGroupName), kTopGroupParentKey, group, errorText);
  CXMLDataNode* step = &group;
  // Below tree nuts, fish and crustacean shellfish the groups are the allergen's food sources,
  // which the allergen tree holds one level deep (Modify Database makes no folder there): a folder
  // of the file is not made, and a group deeper down is found or made as a source of the allergen.
  int sourcesOf = -1;
  QString sourcesOfName;
  bool endsInFolder = false;
  for (int depth = 0; key != -1 && depth < 64; ++depth) {
    CXMLDataNode* next = step->FindChild(kGroup);
    if (!next) break;
    if (next->GetAttribute(kGroupName).isEmpty()) return false;
    if (sourcesOf == -1 && IsAllergenNamedBySource(key)) {
      sourcesOf = key;
      sourcesOfName = step->GetAttribute(kGroupName);
    }
    const QString fileParent = step->GetAttribute(kGroupName);
    step = next;
    const QString name = step->GetAttribute(kGroupName);
    if (sourcesOf != -1 && ReadsAsFolder(*step)) {
      endsInFolder = true;
      AddReadWarning(QStringLiteral("the folder \"%1\" below \"%2\" is not made: a group below %2 is a food source and "
                                    "holds no other group; the groups inside it are taken as sources of %2.")
                         .arg(name, sourcesOfName));
      continue;
    }
    if (sourcesOf != -1 && !endsInFolder && fileParent.compare(sourcesOfName, Qt::CaseInsensitive) != 0)
      AddReadWarning(QStringLiteral("\"%1\" is taken as a source of %2, not as a group below \"%3\": a food source "
                                    "holds no other group.")
                         .arg(name, sourcesOfName, fileParent));
    endsInFolder = false;
    key = ResolveGroupName(name, sourcesOf != -1 ? sourcesOf : key, *step, errorText);
  }
  if (key == -1) return false;
  // A path that ends in a folder that was not made puts the item in no group.
  if (endsInFolder) return true;
  // The membership as written: the stored key, never the user's view of the allergen groups.
  item.SetGroupMembership(key, true);
  return true;
}

int CXMLBaseFood::ResolveGroupName(const QString& name, int parentKey, CXMLDataNode& step, QString& errorText) {
  // Read whether or not the group is made here, so that a flag that does not read is said.
  const bool folder = ReadsAsFolder(step);
  CBaseFoodGroupTree& tree = GetBaseFoodGroupTree();
  CBaseFoodGroupInfo* parent = nullptr;
  FindGroupInTree(parentKey, tree, parent);
  // A name is found anywhere in the tree; a group of the parent's type first, so that an allergen's
  // source is not taken for a food group of the same name.
  for (const int type : {parent ? parent->GetGroupType() : -1, -1}) {
    for (const auto& top : tree) {
      const auto* found = dynamic_cast<const CBaseFoodGroupInfo*>(FindGroupByName(*top, name, type));
      if (!found) continue;
      NoteAllergenTextsNotKept(*found, step);
      return found->GetKey();
    }
  }
  if (!parent) return -1;
  auto group = std::make_unique<CBaseFoodGroupInfo>(-1, name, false, parent->GetGroupType());
  // A food source of an allergen named by it is never a folder.
  if (!(parent->GetGroupType() == kAllergenGroupType && IsAllergenNamedBySource(parentKey)))
    group->SetIsHeading(folder);
  group->SetParentKey(parentKey);
  if (parent->GetGroupType() == kAllergenGroupType) {
    group->SetAllergenText(1, name);
    for (const AllergenTextAttribute& text : kAllergenTextAttributes)
      group->SetAllergenText(text.language, step.GetAttribute(QLatin1String(text.attribute)));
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

void CXMLBaseFood::NoteAllergenTextsNotKept(const CBaseFoodGroupInfo& group, const CXMLDataNode& step) {
  if (!IsAllergenGroupOfUser(group)) return;
  // The group of the database keeps its own texts; a different one in the file is said, not lost
  // in silence.
  for (const AllergenTextAttribute& text : kAllergenTextAttributes) {
    const QString fileText = step.GetAttribute(QLatin1String(text.attribute));
    const QString stored = group.GetAllergenText(text.language);
    if (fileText.isEmpty() || fileText == stored) continue;
    AddReadWarning(QStringLiteral("the allergen group \"%1\" keeps its %2 text of the database (%3); the file's \"%4\" "
                                  "is not kept (Database > Modify Database, Allergens changes it).")
                       .arg(group.GetName(), QLatin1String(text.languageName),
                            stored.isEmpty() ? QStringLiteral("none") : QLatin1Char('"') + stored + QLatin1Char('"'),
                            fileText));
  }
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
