/*
 * Carries out the page's add, remove and edit actions on the item's yields and keeps the tree in
 * step. The tree's entries point at yields inside the item, so each action that reaches the item
 * refills the tree and then sets a new selection. Dialogs come in as a callback that edits a yield
 * and reports whether the user confirmed.
 */
#include "dialogs/editing/YieldsPageController.h"

#include <memory>

#include "food/BaseFoodInterface.h"
#include "food/BaseFoodProperty.h"
#include "platform/Prompt.h"

namespace editing {

namespace {

QString InvalidYieldMessage(const CBaseFoodInterface& item, const CBaseFoodProperty& yield) {
  return QStringLiteral(
             "The yield \"%1\" is not valid: its cooked yield must be 0 or more with a refuse of 0 to "
             "100 percent, and a price needs an amount and a measure.")
      .arg(CYieldsTreeModel::YieldName(item, yield.GetYieldKey()));
}

}  // namespace

CYieldsPageController::CYieldsPageController(CBaseFoodInterface* item, bool recipe, bool readOnly)
    : m_item(item), m_recipe(recipe), m_readOnly(readOnly), m_tree(item) {}

void CYieldsPageController::Initialize() {
  // The order matters: rows need their columns, and SelectEntry can only find rows that Fill has
  // made.
  m_tree.BuildColumns();
  m_tree.Fill();
  m_tree.SelectEntry(0);
}

bool CYieldsPageController::CanAddOrRemoveYields() const {
  return !m_readOnly && !m_recipe && m_item && !m_item->IsTarqItem();
}

bool CYieldsPageController::IsRemoveEnabled() const {
  if (!CanAddOrRemoveYields()) return false;
  // A measure row resolves to the yield above it, so the key tested is that of the owning yield.
  const CBaseFoodProperty* yield = m_tree.GetSelectedProperty();
  return yield && yield->GetYieldKey() != 1;
}

bool CYieldsPageController::AddYield(int yieldKey, const YieldEditor& edit) {
  if (!m_item || !CanAddOrRemoveYields() || yieldKey == 0) return false;
  if (m_item->GetProperty(yieldKey)) {
    // Adding would copy the new yield's figures over the existing one's.
    platform::ShowMessage(QStringLiteral("Failed to add new base food property."), platform::PromptIcon::Error);
    return false;
  }
  // The new yield stays outside the item while it is edited; if the editor is cancelled it is
  // simply discarded.
  auto yield = std::make_unique<CBaseFoodProperty>();
  yield->Initialize(yieldKey);
  if (!edit || !edit(*yield)) return false;
  if (!m_item->AddProperty(yield)) {
    platform::ShowMessage(QStringLiteral("Failed to add new base food property."), platform::PromptIcon::Error);
    return false;
  }
  m_tree.Fill();
  m_tree.SelectEntry(static_cast<int>(m_tree.GetEntries().size()) - 1);
  // The last record is the new yield's row (its measures follow it).
  for (int i = static_cast<int>(m_tree.GetEntries().size()) - 1; i >= 0; --i) {
    // Measure entries have no yield pointer, so the walk goes back past them. If the last entries
    // are yield, measure, measure at 3, 4 and 5, it stops at 3.
    if (m_tree.GetEntries()[static_cast<size_t>(i)].yield) {
      m_tree.SelectEntry(i);
      break;
    }
  }
  return true;
}

bool CYieldsPageController::RemoveSelectedYield() {
  if (!IsRemoveEnabled()) return false;
  // The key is read first because the selected pointer must not be relied on once the item has
  // removed the yield.
  const int key = m_tree.GetSelectedProperty()->GetYieldKey();
  const bool removed = m_item->RemoveProperty(key);
  // The refill happens even when the removal failed, so the rows match the item either way.
  m_tree.Fill();
  m_tree.SelectEntry(0);
  return removed;
}

bool CYieldsPageController::EditSelectedYield(const YieldEditor& edit) {
  if (!m_item || m_readOnly || !edit) return false;
  const CBaseFoodProperty* selected = m_tree.GetSelectedProperty();
  if (!selected) return false;
  // Editing a clone means a cancelled dialog leaves the item's own yield unchanged.
  auto copy = selected->Clone();
  if (!edit(*copy)) return false;
  // The item copies the edited yield into its own of the same key.
  m_item->AddProperty(copy);
  m_tree.Fill();
  m_tree.SelectEntry(0);
  return true;
}

PageProblem CYieldsPageController::Validate() const {
  if (!m_item) return {};
  // A selection narrows the check to that one yield, so an invalid yield elsewhere does not block
  // the page; the loop below runs only without a selection.
  if (const CBaseFoodProperty* selected = m_tree.GetSelectedProperty()) {
    if (selected->IsValid()) return {};
    return PageProblem::Invalid(InvalidYieldMessage(*m_item, *selected), kGridId);
  }
  for (int i = 0; i < m_item->GetPropertyCount(); ++i) {
    const CBaseFoodProperty* yield = m_item->GetPropertyAt(i);
    if (yield && !yield->IsValid()) return PageProblem::Invalid(InvalidYieldMessage(*m_item, *yield), kGridId);
  }
  return {};
}

}  // namespace editing
