#pragma once
// What a drop target needs of the list whose rows it lets the user drag: the list's target, the
// notice that a row moved, and the list window itself.
class CListItemOleDropTarget;
class QListWidget;

class IDragAndDropEnabledListBox {
 public:
  virtual ~IDragAndDropEnabledListBox() = default;
  virtual CListItemOleDropTarget* GetDropTarget() = 0;
  // A row was moved by a drag; it now stands at newIndex.
  virtual void OnItemMoved(int newIndex) = 0;
  virtual QListWidget* GetListBox() = 0;
};
