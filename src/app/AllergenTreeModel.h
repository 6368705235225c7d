#pragma once
// The allergen groups as a check-box tree: the select form (a box on every allergen, a press
// on an allergen toggles it, folders open) and the maintenance form (no boxes, nothing toggles,
// top-level folders open). Allergens are named by their English text: each fill writes that
// text into the process-wide record as its name, so later readers see it too (a group without
// English text keeps its name). Among siblings the allergens are ordered by name, by the code
// of their characters, ties by key; headings keep their places.
#include "app/CheckBoxTreeModel.h"

class CAllergenTreeModel : public CCheckBoxTreeModel {
 public:
  enum Form { Select, Maintain };
  explicit CAllergenTreeModel(Form form, bool readOnly = false) : CCheckBoxTreeModel(readOnly), TreeForm(form) {}

  std::vector<const CTreeItemInfo*> GetTreeItems() const override;
  bool CanToggle() const override { return TreeForm == Select; }
  void OnItemPressed(int item) override;
  int GetLeafState(const CTreeItemInfo& node) const override;
  int GetLeafImage(const CTreeItemInfo&) const override { return AllergenImage; }
  void OrderSiblings(std::vector<const CTreeItemInfo*>& nodes) const override;
  bool IsExpandedAtStart(const Item& item) const override;
  void OnPopulate() override;

  Form GetForm() const { return TreeForm; }
  // Orders siblings: by key, then the entries by name among the places entries hold.
  static void OrderAllergens(std::vector<const CTreeItemInfo*>& nodes);

 private:
  Form TreeForm;
};
