/*
 * Turns a tree of group nodes into a flat list of check box items that refer to each other by
 * index, and keeps their check states, greying and folder images in step with the set of checked
 * keys. Populate builds the list and must run before an index means anything; a later run replaces
 * the items, so indexes kept from before no longer hold. Toggle then changes one item, the key set
 * and the folders above it. Questions about what a folder holds go to the source nodes, found
 * again by key, and not to the items.
 */
#include "app/CheckBoxTreeModel.h"

#include "reference/GroupInfo.h"

// The pointers are borrowed: the node still owns its children, so the list is good only while the
// node lives.
std::vector<const CTreeItemInfo*> CCheckBoxTreeModel::ChildrenOf(const CTreeItemInfo& node) {
  std::vector<const CTreeItemInfo*> out;
  out.reserve(node.GetChildren().size());
  for (const auto& child : node.GetChildren()) out.push_back(child.get());
  return out;
}

QString CCheckBoxTreeModel::GetNodeText(const CTreeItemInfo& node) const { return node.GetName(); }

void CCheckBoxTreeModel::Populate() {
  OnPopulate();
  TreeItems.clear();
  Roots.clear();
  // Stays -1 without a root folder, which makes the top nodes roots themselves; with one, they
  // become children of item 0.
  int top = -1;
  if (!RootFolder.isEmpty()) {
    Item folder;
    folder.key = 0;
    folder.name = RootFolder;
    folder.heading = true;
    folder.image = OpenFolder;
    folder.expanded = true;
    TreeItems.push_back(std::move(folder));
    Roots.push_back(0);
    top = 0;
  }
  InsertChildren(top, GetTreeItems());
  // Greying keeps the checks visible, and Toggle refuses greyed items.
  if (ReadOnly)
    for (const int root : std::vector<int>(Roots)) SetSubtreeEnabled(root, false, false);
}

// A node that is not shown takes its whole subtree with it, since only shown nodes are descended
// into.
void CCheckBoxTreeModel::InsertChildren(int parent, const std::vector<const CTreeItemInfo*>& nodes) {
  std::vector<const CTreeItemInfo*> shown;
  for (const CTreeItemInfo* node : nodes)
    if (node && IsNodeShown(*node)) shown.push_back(node);
  OrderSiblings(shown);
  for (const CTreeItemInfo* node : shown) InsertNode(parent, *node);
}

int CCheckBoxTreeModel::InsertNode(int parent, const CTreeItemInfo& node) {
  Item item;
  item.key = node.GetKey();
  item.name = GetNodeText(node);
  item.heading = node.IsHeading();
  item.parent = parent;
  const std::vector<const CTreeItemInfo*> children = ChildrenOf(node);
  if (item.heading) {
    item.state = GetHeadingState(node);
    // The image depends on checked groups at any depth below, including those that IsNodeShown
    // keeps out of the list.
    item.image = GetHeadingImage(node, AnyChecked(children));
  } else {
    item.state = GetLeafState(node);
    item.image = GetLeafImage(node);
  }
  item.expanded = IsExpandedAtStart(item);
  // The item's index is fixed before its children are added, so a parent comes before its
  // descendants. Indexes are used from here on because the recursion grows TreeItems and may move
  // its elements.
  const int index = GetCount();
  TreeItems.push_back(std::move(item));
  (parent < 0 ? Roots : TreeItems[static_cast<size_t>(parent)].children).push_back(index);
  // Headings hold groups; a group that is no heading holds the groups of its food sources, if any.
  if (!children.empty()) InsertChildren(index, children);
  return index;
}

int CCheckBoxTreeModel::GetLeafState(const CTreeItemInfo& node) const {
  return IsKeyChecked(node.GetKey()) ? Checked : Unchecked;
}

// Returns the first match in list order, or -1; key 0 finds the root folder when there is one.
int CCheckBoxTreeModel::FindItemByKey(int key) const {
  for (int i = 0; i < GetCount(); ++i)
    if (TreeItems[static_cast<size_t>(i)].key == key) return i;
  return -1;
}

// Searches depth first, a node before its descendants, and skips null entries.
const CTreeItemInfo* CCheckBoxTreeModel::FindNode(int key, const std::vector<const CTreeItemInfo*>& nodes) {
  for (const CTreeItemInfo* node : nodes) {
    if (!node) continue;
    if (node->GetKey() == key) return node;
    if (node->GetChildCount() > 0)
      if (const CTreeItemInfo* found = FindNode(key, ChildrenOf(*node))) return found;
  }
  return nullptr;
}

// A heading's own key does not count, only the groups below it; a group's food sources are looked
// at even when the group itself is unchecked.
bool CCheckBoxTreeModel::AnyChecked(const std::vector<const CTreeItemInfo*>& nodes) const {
  for (const CTreeItemInfo* node : nodes) {
    if (!node) continue;
    if ((!node->IsHeading() && IsKeyChecked(node->GetKey())) || AnyChecked(ChildrenOf(*node))) return true;
  }
  return false;
}

void CCheckBoxTreeModel::Toggle(int index) {
  if (index < 0 || index >= GetCount() || !CanToggle()) return;
  Item& item = TreeItems[static_cast<size_t>(index)];
  if (item.state == NoBox || item.state == UncheckedGreyed || item.state == CheckedGreyed) return;
  const bool checked = item.state == Unchecked;
  item.state = checked ? Checked : Unchecked;
  const int key = item.key;
  // A checked heading greys what it holds; the groups below a checked group (its food sources)
  // stay to be checked on their own.
  if (item.heading) SetSubtreeEnabled(index, true, !checked);
  int parent = TreeItems[static_cast<size_t>(index)].parent;
  if (checked) {
    CheckedKeys.Add(key);
  } else {
    CheckedKeys.Remove(key);
    // Folders left without checked items open plainly, up to the first that still holds one.
    const std::vector<const CTreeItemInfo*> roots = GetTreeItems();
    // Example: folder A holds folder B and a checked group. Unchecking the last group in B makes B
    // plain; the walk stops at A, and the loop below marks A and the folders above it as checked.
    for (; parent >= 0; parent = TreeItems[static_cast<size_t>(parent)].parent) {
      if (!TreeItems[static_cast<size_t>(parent)].heading) continue;  // a group holding its sources: no folder
      const CTreeItemInfo* node = FindNode(TreeItems[static_cast<size_t>(parent)].key, roots);
      if (!node || AnyChecked(ChildrenOf(*node))) break;
      TreeItems[static_cast<size_t>(parent)].image = OpenFolder;
    }
  }
  for (; parent >= 0; parent = TreeItems[static_cast<size_t>(parent)].parent)
    if (TreeItems[static_cast<size_t>(parent)].heading)
      TreeItems[static_cast<size_t>(parent)].image = OpenFolderChecked;
  if (CheckedKeysChanged) CheckedKeysChanged();
}

// False only when the item's key has no source node. A heading gives true but is left as it is, so
// space toggles groups only.
bool CCheckBoxTreeModel::OnSpace(int index) {
  if (index < 0 || index >= GetCount()) return true;
  const CTreeItemInfo* node = FindNode(TreeItems[static_cast<size_t>(index)].key, GetTreeItems());
  if (!node) return false;
  if (!node->IsHeading()) Toggle(index);
  return true;
}

// Switches between the plain and greyed form of the same check, so enabling again brings back the
// earlier state; an item without a box stays so.
void CCheckBoxTreeModel::SetItemEnabled(int index, bool enabled) {
  Item& item = TreeItems[static_cast<size_t>(index)];
  if (item.state == NoBox) return;
  const bool checked = item.state == Checked || item.state == CheckedGreyed;
  item.state = enabled ? (checked ? Checked : Unchecked) : (checked ? CheckedGreyed : UncheckedGreyed);
}

// With childrenOnly, changes all descendants but not the item. Without it, the run starts at the
// item and goes on to its last sibling, each with its descendants: with roots 0, 4 and 9, index 4
// changes 4 and 9 and leaves 0.
void CCheckBoxTreeModel::SetSubtreeEnabled(int index, bool childrenOnly, bool enabled) {
  if (index < 0 || index >= GetCount()) return;
  if (childrenOnly) {
    for (const int child : TreeItems[static_cast<size_t>(index)].children) {
      SetSubtreeEnabled(child, true, enabled);
      SetItemEnabled(child, enabled);
    }
    return;
  }
  // The item and each sibling after it.
  const int parent = TreeItems[static_cast<size_t>(index)].parent;
  const std::vector<int>& siblings = parent < 0 ? Roots : TreeItems[static_cast<size_t>(parent)].children;
  bool reached = false;
  for (const int sibling : siblings) {
    reached = reached || sibling == index;
    if (!reached) continue;
    SetSubtreeEnabled(sibling, true, enabled);
    SetItemEnabled(sibling, enabled);
  }
}

// Swaps only between the open and closed form of the same folder, keeping its checked mark; other
// images stay, and the item's expanded flag is not touched here.
void CCheckBoxTreeModel::HandleItemExpanded(int index, bool expanded) {
  if (index < 0 || index >= GetCount()) return;
  int& image = TreeItems[static_cast<size_t>(index)].image;
  if (expanded) {
    if (image == ClosedFolder) image = OpenFolder;
    if (image == ClosedFolderChecked) image = OpenFolderChecked;
  } else {
    if (image == OpenFolder) image = ClosedFolder;
    if (image == OpenFolderChecked) image = ClosedFolderChecked;
  }
}
