/*
 * Turns HACCP records into the nodes that the check-box tree shows. Each fill drops the old copies
 * and builds new ones, children included, from Source or the process-wide tree. TreeForm then
 * decides whether presses, boxes and heading images follow the base class or the fixed maintenance
 * look.
 */
#include "app/HACCPTreeModel.h"

#include "reference/ReferenceLookups.h"

CHACCPTreeModel::CHACCPTreeModel(Form form, bool readOnly) : CCheckBoxTreeModel(readOnly), TreeForm(form) {
  if (form == Maintain) SetRootFolder(QStringLiteral("HACCP"));
}

std::unique_ptr<CTreeItemInfo> CHACCPTreeModel::Copy(const CHACCPInfo& point) {
  auto node = std::make_unique<CTreeItemInfo>(point.GetKey(), point.GetName(), point.IsHeading());
  node->SetParentKey(point.GetParentKey());
  for (const CHACCPInfo& child : point.GetChildren()) node->AddChild(Copy(child));
  return node;
}

void CHACCPTreeModel::OnPopulate() {
  Copies.clear();
  for (const CHACCPInfo& point : Source ? *Source : GetHACCPTree()) Copies.push_back(Copy(point));
}

// The pointers are borrowed from Copies, so they are valid only until the next OnPopulate clears
// it; fetch them again after a fill.
std::vector<const CTreeItemInfo*> CHACCPTreeModel::GetTreeItems() const {
  std::vector<const CTreeItemInfo*> roots;
  roots.reserve(Copies.size());
  for (const auto& node : Copies) roots.push_back(node.get());
  return roots;
}

void CHACCPTreeModel::OnItemPressed(int item) {
  if (TreeForm == Select) Toggle(item);
}

int CHACCPTreeModel::GetLeafState(const CTreeItemInfo& node) const {
  return TreeForm == Select ? CCheckBoxTreeModel::GetLeafState(node) : NoBox;
}

int CHACCPTreeModel::GetHeadingImage(const CTreeItemInfo& node, bool holdsChecked) const {
  return TreeForm == Maintain ? ClosedFolder : CCheckBoxTreeModel::GetHeadingImage(node, holdsChecked);
}
