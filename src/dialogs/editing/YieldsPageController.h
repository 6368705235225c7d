#pragma once
// What the Yields/Measures page does with its buttons, without widgets: add a yield (edited in
// the measures-and-yields dialog first), remove one, edit one on a copy, and validate.
#include <QString>
#include <functional>

#include "dialogs/editing/YieldsTreeModel.h"
#include "windowbase/PageProblem.h"

class CBaseFoodInterface;
class CBaseFoodProperty;

namespace editing {

class CYieldsPageController {
 public:
  // Runs the measures-and-yields dialog on a yield; true when the user confirmed.
  using YieldEditor = std::function<bool(CBaseFoodProperty& yield)>;
  static constexpr int kGridId = 2127;

  CYieldsPageController(CBaseFoodInterface* item, bool recipe, bool readOnly);

  CYieldsTreeModel& Tree() { return m_tree; }
  // Builds the columns and rows and selects the first row.
  void Initialize();

  // Add Yield and Remove Yield exist for an ingredient of the user's, not read-only; Edit
  // Measures wherever the page is not read-only.
  bool CanAddOrRemoveYields() const;
  bool CanEditMeasures() const { return !m_readOnly; }
  // The item's own yield (key 1) is never removed, also not through one of its measure rows.
  bool IsRemoveEnabled() const;

  // Adds a yield of the key after the editor confirmed it. A key the item already has is
  // refused before anything is edited, with the message; true when the yield was added.
  bool AddYield(int yieldKey, const YieldEditor& edit);
  // Removes the selected yield (never the item's own); true when one was removed.
  bool RemoveSelectedYield();
  // Edits a copy of the selected yield and stores it on confirmation; true when stored.
  bool EditSelectedYield(const YieldEditor& edit);

  // The selected yield must be valid; with none selected, every yield. The message names the
  // first yield that is not.
  PageProblem Validate() const;

 private:
  CBaseFoodInterface* m_item;
  bool m_recipe;
  bool m_readOnly;
  CYieldsTreeModel m_tree;
};

}  // namespace editing
