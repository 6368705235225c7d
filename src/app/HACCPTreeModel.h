#pragma once
// The HACCP tree as a check-box tree: the select form (a box on every point; a press counts only
// on the box, the space bar on a point) and the maintenance form (no boxes, nothing toggles, the
// whole tree below one folder "HACCP" whose folders always show closed at first). The tree is
// read from copies of the process-wide HACCP records taken at each fill, so a later change of
// the process-wide tree shows only after the next fill.
#include <memory>

#include "app/CheckBoxTreeModel.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"

class CHACCPTreeModel : public CCheckBoxTreeModel {
 public:
  enum Form { Select, Maintain };
  explicit CHACCPTreeModel(Form form, bool readOnly = false);

  std::vector<const CTreeItemInfo*> GetTreeItems() const override;
  bool CanToggle() const override { return TreeForm == Select; }
  bool PressNeedsBox() const override { return true; }
  void OnItemPressed(int item) override;
  int GetLeafState(const CTreeItemInfo& node) const override;
  int GetLeafImage(const CTreeItemInfo&) const override { return HACCPImage; }
  int GetHeadingImage(const CTreeItemInfo& node, bool holdsChecked) const override;
  void OnPopulate() override;

  Form GetForm() const { return TreeForm; }
  // The tree to show instead of the process-wide one (tests); null: the process-wide one.
  void SetSourceTree(const std::vector<CHACCPInfo>* tree) { Source = tree; }

 private:
  static std::unique_ptr<CTreeItemInfo> Copy(const CHACCPInfo& point);

  Form TreeForm;
  const std::vector<CHACCPInfo>* Source = nullptr;
  std::vector<std::unique_ptr<CTreeItemInfo>> Copies;
};
