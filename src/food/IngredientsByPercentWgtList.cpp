/*
 * Turns a food's ingredient statement, a tree, into flat lines once, in the constructor; GetCount
 * and GetAt then read the finished entries without touching the food again.
 */
#include "food/IngredientsByPercentWgtList.h"

#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/IngredientStatement.h"
#include "util/DisplayTexts.h"

namespace {
// Spaces of indent per nesting level.
constexpr int kIndentPerLevel = 5;
}  // namespace

QString IngredientPercentEntry::GetPercentText(bool withIndent, int decimals) const {
  const QString number = FormatNumberText(m_fraction * 100.0, decimals, false);
  return withIndent ? m_indent + number : number;
}

CIngredientsByPercentWgtList::CIngredientsByPercentWgtList(const CBaseFoodInterface& food, int language, bool upper) {
  // The statement builder reads the list without changing it; AsFoodlist is not const.
  auto* foodlist = const_cast<CBaseFoodInterface&>(food).AsFoodlist();
  if (!foodlist) return;
  CIngredientStatement statement;
  statement.Build(*foodlist, language, upper);
  // The root gets no line of its own: its children start at depth 0, without indent.
  if (const CISItem* root = statement.GetRoot(language)) AddEntries(*root, 0, language, upper);
}

void CIngredientsByPercentWgtList::AddEntries(const CISItem& parent, int depth, int language, bool upper) {
  for (int i = 0; i < parent.GetItemCount(); ++i) {
    const CISItem* item = parent.GetItem(i);
    // A null child is skipped and leaves no gap in the list.
    if (!item) continue;
    // GetName answers English for any language outside 1 to 3.
    QString name = item->GetName(language);
    if (upper) name = name.toUpper();
    // The parent is added before the recursion, so its sub-ingredients follow it directly; at
    // depth 2 the indent is 2 * 5 = 10 spaces.
    m_entries.emplace_back(name, QString(depth * kIndentPerLevel, QLatin1Char(' ')), item->GetCumulativeFraction());
    AddEntries(*item, depth + 1, language, upper);
  }
}

IngredientPercentEntry CIngredientsByPercentWgtList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return m_entries[static_cast<size_t>(index)];
}
