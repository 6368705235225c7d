#pragma once
// HACCP points: a tree of folders (headings) and points in two HACCP types, the points chosen
// for a recipe, and the grouping of the chosen points under the names of their ancestors.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "util/LongVector.h"

// One point (or folder) with its subtree, held and copied by value.
class CHACCPInfo {
 public:
  CHACCPInfo() = default;
  CHACCPInfo(int key, const QString& name, bool heading, int type)
      : Key(key), IsHeadingFlag(heading), Name(name), HACCPType(type) {}

  int GetKey() const { return Key; }
  void SetKey(int key) { Key = key; }
  int GetParentKey() const { return ParentKey; }
  void SetParentKey(int key) { ParentKey = key; }
  int GetHACCPtxtID() const { return HACCPtxtID; }
  void SetHACCPtxtID(int id) { HACCPtxtID = id; }
  bool IsHeading() const { return IsHeadingFlag; }
  void SetIsHeading(bool heading) { IsHeadingFlag = heading; }
  QString GetName() const { return Name; }
  void SetName(const QString& name) { Name = name; }
  int GetHACCPType() const { return HACCPType; }
  void SetHACCPType(int type) { HACCPType = type; }

  std::vector<CHACCPInfo>& GetChildren() { return Children; }
  const std::vector<CHACCPInfo>& GetChildren() const { return Children; }
  // Copies the i-th child out; false (out unchanged) when i is not below the child count.
  bool GetChild(unsigned i, CHACCPInfo& out) const;
  // Appends a copy when this record is a heading; otherwise nothing.
  void AddChild(const CHACCPInfo& child);

  // A name, type 1 or 2, and a key of 0 or more or exactly -1.
  bool IsValid() const { return (Key >= 0 || Key == -1) && !Name.isEmpty() && (HACCPType == 1 || HACCPType == 2); }

  // Fills this record's children of the type from the database, recursively. 0 or 1.
  int LoadTree(const daxLayer::ConnectionPtr& conn, int type, QString& errorText);
  // Loads the point of this record's key with its name and parent. 0 or 1.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Saves the name row and the point row; a new point gets a new random key and its link below
  // its parent. A name that another point carries is refused ("Duplicate HACCP name (key is
  // less than 0)", 1). 0, 1 failed, 2 the database refused a row.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Deletes the point's selections, its link to its parent, its row and its name row; its
  // children and their links stay. 0 or 1.
  int RemoveFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  int Key = -1;
  int ParentKey = -1;
  int HACCPtxtID = -1;
  bool IsHeadingFlag = true;
  QString Name;
  int HACCPType = 0;
  std::vector<CHACCPInfo> Children;
};

// The chosen points that share one heading (the names of their ancestors, each followed by
// " : ").
class CHACCPGroup {
 public:
  explicit CHACCPGroup(const QString& heading) : Heading(heading) {}
  QString GetHeading() const { return Heading; }
  void AddItem(const QString& text) { Items << text; }
  int GetItemCount() const { return static_cast<int>(Items.size()); }
  QString GetItem(int j) const { return Items.value(j); }

 private:
  QString Heading;
  QStringList Items;
};

// The HACCP points chosen for a food item, stored in BaseFoodHACCP.
class CSelectedHACCPsList {
 public:
  virtual ~CSelectedHACCPsList() = default;

  // Replaces keys, groups and heading level by the other list's; the stale flag stays.
  bool Copy(const CSelectedHACCPsList& other);
  void SetKeys(const CLongVector& keys);
  void GetKeys(CLongVector& out) const { out.Assign(Keys); }
  int GetCount() const { return Keys.GetCount(); }
  int GetKey(int i) const { return Keys.GetAt(i); }
  void Clear() { Keys.Clear(); }
  void AddKey(int key) { Keys.Add(key); }
  bool RemoveKey(int key) { return Keys.Remove(key); }
  bool HasKey(int key) const { return Keys.Contains(key); }
  int GetHeadingLevel() const { return HeadingLevel; }
  void SetHeadingLevel(int level) { HeadingLevel = level; }
  bool AreGroupsStale() const { return GroupsStale; }
  void SetGroupsStale() { GroupsStale = true; }
  // The heading level lies from 0 to 10.
  bool IsValid() const { return HeadingLevel >= 0 && HeadingLevel <= 10; }

  // Replaces the keys by the item's stored selection. 0 or 1.
  int LoadHACCPs(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText);
  // Replaces the item's stored selection by the keys (a key listed twice is stored once).
  // 0 or 1; removedrows::kNamesRemovedRow, writing nothing, when a point chosen since the list
  // was read no longer exists (another user or program removed it), errorText naming it.
  int SaveHACCPs(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText);
  // Rebuilds the groups from the keys, reading the names of each point and of as many
  // ancestors as the heading level asks for. A point that cannot be read is left out; the
  // climb stops at an ancestor that cannot be read. Clears the stale flag.
  bool BuildGroups(const daxLayer::ConnectionPtr& conn);
  int GetGroupCount() const { return static_cast<int>(Groups.size()); }
  QString GetGroupHeading(int i) const { return Groups[static_cast<size_t>(i)].GetHeading(); }
  int GetGroupItemCount(int i) const { return Groups[static_cast<size_t>(i)].GetItemCount(); }
  QString GetGroupItem(int i, int j) const { return Groups[static_cast<size_t>(i)].GetItem(j); }

  // The size of the first count characters of a text as drawn on the caller's device.
  using MeasureText = std::function<QSize(const QString& text, int count)>;
  // Breaks a heading, or an item (drawn as "    - " and the text), into lines narrower than
  // the width, cutting at blanks; continuation lines begin with six blanks. A piece without a
  // blank that is still too wide is cut after the last character that fits (at least one).
  // Each line's height is added to the height accumulator.
  static void WrapText(const QString& text, bool heading, int width, int& height, QStringList& lines,
                       const MeasureText& measure);

 private:
  CLongVector Keys;
  // The keys as LoadHACCPs read them: a point among them that is gone by a save is the stored
  // selection's own, written as it was.
  CLongVector KeysAsRead;
  bool GroupsStale = true;
  int HeadingLevel = 1;
  std::vector<CHACCPGroup> Groups;
};
