#pragma once
// The logic of a tree with a check box on every item, without widgets: which keys are checked,
// the state of each item's box (greyed beneath a checked heading), the folder image of each
// heading (open or closed, with or without checked items inside), and what a press or the space
// bar does. The window's tree control shows these items and forwards its events here.
//
// Items are numbered in insertion order (depth first); every item carries its node's key.
#include <QString>
#include <functional>
#include <vector>

#include "util/LongVector.h"

class CTreeItemInfo;

class CCheckBoxTreeModel {
 public:
  // State images: 0 shows no box.
  enum State : int { NoBox = 0, Unchecked = 1, Checked = 2, UncheckedGreyed = 3, CheckedGreyed = 4 };
  // Images: leaves show 0; headings one of the four folders.
  enum Image : int {
    LeafImage = 0,
    ClosedFolder = 1,
    OpenFolder = 2,
    ClosedFolderChecked = 3,
    OpenFolderChecked = 4,
    HACCPImage = 5,
    AllergenImage = 6
  };
  // Keys of the user's own entries, painted in kUserColor (0x00BBGGRR).
  static constexpr int kFirstUserKey = 2000000;
  static constexpr unsigned kUserColor = 0x00C60000;

  struct Item {
    int key = -1;
    QString name;
    bool heading = false;
    int state = NoBox;
    int image = LeafImage;
    int parent = -1;
    bool expanded = false;  // shown expanded when filled
    std::vector<int> children;
  };

  explicit CCheckBoxTreeModel(bool readOnly = false) : ReadOnly(readOnly) {}
  virtual ~CCheckBoxTreeModel() = default;
  CCheckBoxTreeModel(const CCheckBoxTreeModel&) = delete;
  CCheckBoxTreeModel& operator=(const CCheckBoxTreeModel&) = delete;

  // The root node list (not owned).
  virtual std::vector<const CTreeItemInfo*> GetTreeItems() const = 0;
  virtual bool CanToggle() const { return true; }
  // A press on an item; the base toggles it.
  virtual void OnItemPressed(int item) { Toggle(item); }
  // Whether only a press on an item's box counts (else one anywhere on its row).
  virtual bool PressNeedsBox() const { return false; }
  // The state image of a new item: leaves show their key's check, headings no box.
  virtual int GetLeafState(const CTreeItemInfo& node) const;
  virtual int GetHeadingState(const CTreeItemInfo& node) const { return NoBox; }
  // The image of a new leaf, and of a new heading that does or does not hold checked leaves.
  virtual int GetLeafImage(const CTreeItemInfo& node) const { return LeafImage; }
  virtual int GetHeadingImage(const CTreeItemInfo& node, bool holdsChecked) const {
    return holdsChecked ? ClosedFolderChecked : ClosedFolder;
  }
  // Whether a node (and everything below it) is listed, at every depth.
  virtual bool IsNodeShown(const CTreeItemInfo& node) const { return true; }
  // The text of a node's item.
  virtual QString GetNodeText(const CTreeItemInfo& node) const;
  // Puts sibling nodes in the order they are listed; the base keeps the tree's order.
  virtual void OrderSiblings(std::vector<const CTreeItemInfo*>& nodes) const {}
  // Whether a new item starts expanded (its parent item is -1 for a top-level one).
  virtual bool IsExpandedAtStart(const Item& item) const { return false; }
  // Runs at the start of every Populate (a tree that reads settings reads them here).
  virtual void OnPopulate() {}

  // Replaces the checked keys; set them before Populate.
  void SetCheckedKeys(const CLongVector& keys) { CheckedKeys = keys; }
  CLongVector GetCheckedKeys() const { return CheckedKeys; }
  int GetCheckedCount() const { return CheckedKeys.GetCount(); }
  bool IsKeyChecked(int key) const { return CheckedKeys.Contains(key); }
  bool IsReadOnly() const { return ReadOnly; }

  // Fills the items from the root list (below the root folder when one is set); in read-only
  // mode every box is greyed. Refill is the same after a change of the nodes.
  void Populate();
  void Refill() { Populate(); }

  const std::vector<Item>& Items() const { return TreeItems; }
  const Item& GetItem(int item) const { return TreeItems[static_cast<size_t>(item)]; }
  int GetCount() const { return static_cast<int>(TreeItems.size()); }
  // The first item of the key (depth first), or -1.
  int FindItemByKey(int key) const;
  // Depth-first search of the nodes for the key.
  static const CTreeItemInfo* FindNode(int key, const std::vector<const CTreeItemInfo*>& nodes);
  // Whether any leaf beneath the nodes is checked.
  bool AnyChecked(const std::vector<const CTreeItemInfo*>& nodes) const;
  static bool IsUserKey(int key) { return key != 0 && key >= kFirstUserKey; }
  // A top-level folder of key 0 above every root node, open at the start ("Groups", "HACCP");
  // empty: none.
  void SetRootFolder(const QString& name) { RootFolder = name; }
  const QString& GetRootFolder() const { return RootFolder; }

  // Checks an unchecked item or unchecks a checked one: the items beneath a checked item are
  // greyed (each keeps its own check), the folders above show whether they hold checked items.
  // Nothing for an item without a box, a greyed item, or when CanToggle is false.
  void Toggle(int item);
  // The space bar on the selected item: a leaf is toggled; answers false when the item's node
  // is not in the tree (the key is then dropped).
  bool OnSpace(int item);
  // Greys or enables an item's box, keeping its check; an item without a box stays so.
  void SetItemEnabled(int item, bool enabled);
  void SetSubtreeEnabled(int item, bool childrenOnly, bool enabled);
  // An expansion opens a heading's folder image, a collapse closes it.
  void HandleItemExpanded(int item, bool expanded);

  // Called after every change of the checked keys (a toggle by press or by key).
  std::function<void()> CheckedKeysChanged;

  // The image size on a screen of the resolution: 16 pixels at 96 dots per inch, scaled.
  static int ScaledImageSize(int pixels, int dotsPerInch) {
    return dotsPerInch == 96 ? pixels : pixels * dotsPerInch / 96;
  }

 protected:
  void InsertChildren(int parent, const std::vector<const CTreeItemInfo*>& nodes);
  int InsertNode(int parent, const CTreeItemInfo& node);
  static std::vector<const CTreeItemInfo*> ChildrenOf(const CTreeItemInfo& node);

 private:
  bool ReadOnly;
  QString RootFolder;
  CLongVector CheckedKeys;
  std::vector<Item> TreeItems;
  std::vector<int> Roots;
};
