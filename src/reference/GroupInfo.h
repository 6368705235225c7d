#pragma once
// Group trees: folders (headings) and groups in which items are filed, per group type
// (1 ingredient, 2 database, 3 people, 4 groups with security rows, 5 allergens, 6), and their
// persistence in UBaseFoodGroupInfo, UBaseFoodGroupTree and UAllergenText.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"

// A node of a tree. The node owns its children.
class CTreeItemInfo {
 public:
  using ChildList = std::vector<std::unique_ptr<CTreeItemInfo>>;

  CTreeItemInfo() = default;
  CTreeItemInfo(int key, const QString& name, bool heading) : Key(key), IsHeadingFlag(heading), Name(name) {}
  virtual ~CTreeItemInfo() = default;
  CTreeItemInfo(const CTreeItemInfo&) = delete;
  CTreeItemInfo& operator=(const CTreeItemInfo&) = delete;

  int GetKey() const { return Key; }
  void SetKey(int key) { Key = key; }
  int GetParentKey() const { return ParentKey; }
  void SetParentKey(int key) { ParentKey = key; }
  QString GetName() const { return Name; }
  void SetName(const QString& name) { Name = name; }
  bool IsHeading() const { return IsHeadingFlag; }
  void SetIsHeading(bool heading) { IsHeadingFlag = heading; }

  const ChildList& GetChildren() const { return Children; }
  int GetChildCount() const { return static_cast<int>(Children.size()); }
  // The i-th child, null when i is not below the count.
  CTreeItemInfo* GetChild(unsigned i) const;
  // Takes the node when this node is a heading (true); otherwise false and the node is
  // destroyed with the unique pointer the caller passed.
  bool AddChild(std::unique_ptr<CTreeItemInfo> node);
  // Takes a node that is no heading below this one that is no heading either: a group of the food
  // source of a major allergen below the allergen (true); otherwise false, the node destroyed.
  bool AddSourceChild(std::unique_ptr<CTreeItemInfo> node);

  // A name, and a key above 0 or exactly -1 (not stored yet).
  bool IsValid() const { return (Key > 0 || Key == -1) && !Name.isEmpty(); }
  bool HasSameKey(const CTreeItemInfo& other) const { return Key == other.Key; }
  bool IsKeyBefore(const CTreeItemInfo& other) const { return Key < other.Key; }

 private:
  int Key = -1;
  int ParentKey = -1;
  bool IsHeadingFlag = true;
  QString Name;
  ChildList Children;
};

class CBaseFoodGroupInfo : public CTreeItemInfo {
 public:
  CBaseFoodGroupInfo() = default;
  CBaseFoodGroupInfo(int key, const QString& name, bool heading, int type)
      : CTreeItemInfo(key, name, heading), GroupType(type) {}

  int GetGroupType() const { return GroupType; }
  void SetGroupType(int type) { GroupType = type; }
  bool IsValid() const { return CTreeItemInfo::IsValid() && GroupType >= 1 && GroupType <= 6; }

  // The group's name in a statement language (1 English, 2 French, 3 Spanish); empty when
  // none is set.
  QString GetAllergenText(int language) const;
  void SetAllergenText(int language, const QString& text) { AllergenTexts[language] = text; }

  // Loads the group of this node's key with its parent key. 0 or 1.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // The parent of a group as the tree table links it; -1 when it has none.
  static int GetParentKeyFromDB(const daxLayer::ConnectionPtr& conn, int key);
  // Saves the group: a new group gets a new random key, its row, its allergen texts and its
  // link below its parent; an existing group changes its name and allergen texts only.
  // 0, 1 failed, 2 a group of that name and type exists.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Writes the allergen texts under the key (rows are added or updated, never deleted).
  void SaveAllergenTexts(const daxLayer::ConnectionPtr& conn, int key);
  // Whether a group of the name (without regard to case) and type exists.
  static bool GroupExists(const daxLayer::ConnectionPtr& conn, const QString& name, int type);
  // Deletes the group, its memberships, its link to its parent, its allergen texts and, for
  // a type-4 group, its security rows. Its own children and their links stay. 0 or 1.
  int RemoveFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  int GroupType = 0;
  std::map<int, QString> AllergenTexts;
};

// The Description of the UAllergenText row of the group and language (1 English, 2 French,
// 3 Spanish); empty when there is none. Failures reach the caller as exceptions.
void GetAllergenText(const daxLayer::ConnectionPtr& conn, QString& text, int groupKey, int language);
