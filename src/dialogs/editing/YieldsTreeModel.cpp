/*
 * Turns an item's yields and their measures into a two-level report tree with three columns. Fill
 * keeps a flat list of entries parallel to the rows, and each row's first cell stores its index in
 * that list. Selection works through this index in both directions: SelectEntry looks for the row
 * that carries it, and GetSelectedProperty follows it back to a yield. The entries do not own the
 * yields, so Fill must run again after the item's yields change.
 */
#include "dialogs/editing/YieldsTreeModel.h"

#include "food/BaseFoodInterface.h"
#include "food/BaseFoodProperty.h"
#include "reference/ReferenceLookups.h"
#include "report/framework/ReportAlignment.h"
#include "util/DisplayTexts.h"

namespace editing {

using reportframework::ReportColumn;
using reportframework::ReportRecord;

// Key 1 gets a fixed caption here, whereas YieldName shows the item's own name for it.
QString CYieldsTreeModel::DialogYieldName(int yieldKey) {
  return yieldKey == 1 ? QStringLiteral("Primary Item") : GetYieldInfo(yieldKey).GetName();
}

QString CYieldsTreeModel::YieldName(const CBaseFoodInterface& item, int yieldKey) {
  return yieldKey == 1 ? item.GetName(0) : GetYieldInfo(yieldKey).GetName();
}

void CYieldsTreeModel::BuildColumns() {
  // Clears the rows as well but not the entry list, so Fill has to follow before the indexes are
  // used again.
  m_model.RemoveAllRecords();
  m_model.ClearColumns();
  auto name =
      std::make_unique<ReportColumn>(0, QStringLiteral("Name: ") + (m_item ? m_item->GetName(0) : QString()), 200);
  name->SetAutoSize(true);
  name->SetSortable(false);
  m_model.AddColumn(std::move(name));
  auto cooked = std::make_unique<ReportColumn>(1, QStringLiteral("Cooked Yield"), 75);
  cooked->SetHeaderAlignment(reportframework::kAlignCenter);
  cooked->SetAlignment(reportframework::kAlignRight);
  cooked->SetSortable(false);
  cooked->SetResizable(false);
  m_model.AddColumn(std::move(cooked));
  auto refuse = std::make_unique<ReportColumn>(2, QStringLiteral("% Refuse"), 75);
  refuse->SetHeaderAlignment(reportframework::kAlignRight);
  refuse->SetAlignment(reportframework::kAlignRight);
  refuse->SetSortable(false);
  refuse->SetResizable(false);
  m_model.AddColumn(std::move(refuse));
  m_model.SetTreeColumn(0);
}

void CYieldsTreeModel::Fill() {
  m_model.RemoveAllRecords();
  m_entries.clear();
  const int count = m_item ? m_item->GetPropertyCount() : 0;
  for (int i = 0; i < count; ++i) {
    CBaseFoodProperty* yield = m_item->GetPropertyAt(i);
    if (!yield) continue;
    ReportRecord* record = m_model.AddRecord();
    double cooked = -1.0;
    double refuse = -1.0;
    yield->GetCookedYield().Get(cooked, refuse);
    // The size before the push is the index the new entry will get. A yield with two listed
    // measures, followed by another yield, gives the indexes 0, 1, 2 and 3.
    record->AddItem(YieldName(*m_item, yield->GetYieldKey()))->SetItemData(static_cast<qint64>(m_entries.size()));
    record->AddItem(FormatNumberText(cooked, -2, false));
    record->AddItem(FormatNumberText(refuse, -2, false));
    m_entries.push_back({yield, 0});
    for (int m = 0; m < yield->GetMeasureCount(); ++m) {
      const CBaseFoodMeasure measure = yield->GetMeasureAt(m);
      // A skipped measure takes no entry, so an entry's distance from its yield can differ from
      // the measure's position in the item.
      if (measure.LacksGramWeight()) continue;
      auto child = std::make_unique<ReportRecord>();
      child->AddItem(FormatMeasureText(measure.GetQuantity(), measure.GetMeasureKey(), measure.GetGramWeight()))
          ->SetItemData(static_cast<qint64>(m_entries.size()));
      // Two empty cells fill the cooked yield and refuse columns, which apply to the yield alone.
      child->AddItem();
      child->AddItem();
      record->AddChild(std::move(child));
      // The null pointer marks a measure row; YieldOfEntry relies on it to keep searching upwards.
      m_entries.push_back({nullptr, measure.GetMeasureKey()});
    }
  }
  m_model.Populate();
  // SelectEntry searches only visible rows, so the measure rows must be expanded to be found.
  m_model.ExpandAll(true);
}

CBaseFoodProperty* CYieldsTreeModel::YieldOfEntry(int index) const {
  // Walks back to the nearest yield entry, which owns the measures after it: with yields at 0 and
  // 3, index 2 gives the yield at 0. An index past the end is clamped to the last entry; a
  // negative index or an empty list gives null.
  for (int i = std::min(index, static_cast<int>(m_entries.size()) - 1); i >= 0; --i)
    if (m_entries[static_cast<size_t>(i)].yield) return m_entries[static_cast<size_t>(i)].yield;
  return nullptr;
}

CBaseFoodProperty* CYieldsTreeModel::GetSelectedProperty() const {
  // Only the first selected record counts, and nothing selected gives null.
  const auto selected = m_model.GetSelectedRecords();
  if (selected.empty() || !selected.front()->GetItem(0)) return nullptr;
  return YieldOfEntry(static_cast<int>(selected.front()->GetItem(0)->GetItemData()));
}

void CYieldsTreeModel::SelectEntry(int index) {
  for (const auto& row : m_model.GetVisibleRows()) {
    if (row.record->GetItem(0) && row.record->GetItem(0)->GetItemData() == index) {
      m_model.SelectRecord(row.record, true);
      m_model.SetFocusedRecord(row.record);
      return;
    }
  }
  // Reached when no visible row carries the index, as with index 0 in an empty tree; an old
  // selection is not kept.
  m_model.ClearSelection();
}

bool CYieldsTreeModel::IsFirstRowSelected() const {
  const auto selected = m_model.GetSelectedRecords();
  const auto rows = m_model.GetVisibleRows();
  return !selected.empty() && !rows.empty() && selected.front() == rows.front().record;
}

}  // namespace editing
