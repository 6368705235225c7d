/*
 * Fills the check-box tree with the process-wide allergen groups and decides what the select and
 * maintenance forms show and allow. The model passes on bare pointers to the shared nodes and
 * copies none, so those nodes must outlive their use here. OrderAllergens sorts by the names the
 * nodes hold at that moment, so the renaming in OnPopulate has to come first for the English order
 * to result.
 */
#include "app/AllergenTreeModel.h"

#include <algorithm>

#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "util/GroupKeys.h"

namespace {
constexpr int kEnglish = 1;

void NameInEnglish(CTreeItemInfo& node) {
  if (!node.IsHeading()) {
    if (auto* group = dynamic_cast<CBaseFoodGroupInfo*>(&node)) {
      const QString english = group->GetAllergenText(kEnglish);
      if (!english.isEmpty()) group->SetName(english);
    }
  }
  for (const auto& child : node.GetChildren()) NameInEnglish(*child);
}
}  // namespace

std::vector<const CTreeItemInfo*> CAllergenTreeModel::GetTreeItems() const {
  std::vector<const CTreeItemInfo*> roots;
  for (const auto& group : GetAllergenGroupTree())
    if (group) roots.push_back(group.get());
  return roots;
}

void CAllergenTreeModel::OnPopulate() {
  for (const auto& group : GetAllergenGroupTree())
    if (group) NameInEnglish(*group);
}

void CAllergenTreeModel::OnItemPressed(int item) {
  if (TreeForm == Select && item >= 0 && item < GetCount() && !GetItem(item).heading) Toggle(item);
}

int CAllergenTreeModel::GetLeafState(const CTreeItemInfo& node) const {
  return TreeForm == Select ? CCheckBoxTreeModel::GetLeafState(node) : NoBox;
}

bool CAllergenTreeModel::IsExpandedAtStart(const Item& item) const {
  // A major allergen named by its food source shows the groups of its sources.
  if (!item.heading) return IsAllergenNamedBySource(item.key);
  return TreeForm == Select || item.parent < 0;
}

void CAllergenTreeModel::OrderSiblings(std::vector<const CTreeItemInfo*>& nodes) const { OrderAllergens(nodes); }

// Two passes: keys fix which places hold headings, then names fill the other places. Nodes C (key
// 4), heading H (key 2) and A (key 6) become H, C, A by key; the entries sort to A, C, giving H,
// A, C. The name order is case-sensitive, so "Z" comes before "a".
void CAllergenTreeModel::OrderAllergens(std::vector<const CTreeItemInfo*>& nodes) {
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const CTreeItemInfo* a, const CTreeItemInfo* b) { return a->GetKey() < b->GetKey(); });
  // The entries are sorted among the places that entries hold; headings stay where they are.
  std::vector<const CTreeItemInfo*> entries;
  for (const CTreeItemInfo* node : nodes)
    if (!node->IsHeading()) entries.push_back(node);
  std::stable_sort(entries.begin(), entries.end(), [](const CTreeItemInfo* a, const CTreeItemInfo* b) {
    return QString::compare(a->GetName(), b->GetName(), Qt::CaseSensitive) < 0;
  });
  auto next = entries.begin();
  for (const CTreeItemInfo*& node : nodes)
    if (!node->IsHeading()) node = *next++;
}
