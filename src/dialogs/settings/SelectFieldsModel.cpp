/*
 * Keeps the chosen fields and, page by page, those still on offer, and moves rows between the two.
 * SetSelectedKeys loads the choice and fills the pages. AddSelected then edits a single page in
 * place, while RemoveSelected refills them all, as a chosen row does not say which page it came
 * from. Views read these rows by index, so they have to be refreshed after a change.
 */
#include "dialogs/settings/SelectFieldsModel.h"

#include <algorithm>

#include "importexport/FieldLists.h"

// With rows 2 and 3 of six removed, four are left and 3 - 2 + 1 = 2 is the row that moved up into
// the gap. With rows 4 and 5 removed the sum is 4, which the clamp brings down to 3, the last row.
int RowAfterRemoval(int bottomMost, int highlightedCount, int count) {
  if (count <= 0) return -1;
  const int row = bottomMost - highlightedCount + 1;
  return std::clamp(row, 0, count - 1);
}

// m_available takes its size from m_pages, so m_pages has to stay declared before it. The lists of
// the pages are empty until the first fill.
SelectFieldsModel::SelectFieldsModel(const CVDFieldLists& lists, int documentOperation, int operation)
    : m_lists(lists),
      m_documentOperation(documentOperation),
      m_operation(operation),
      m_pages(FieldPageRules::PagesFor(documentOperation, operation)),
      m_available(m_pages.size()) {}

QString SelectFieldsModel::FieldText(int key) const {
  CVDFieldInfo field;
  return m_lists.FindField(key, field) ? field.GetFieldDesc() : QStringLiteral("not found");
}

void SelectFieldsModel::SetSelectedKeys(const CLongVector& keys) {
  m_selected.clear();
  for (const ComboItem& item : m_lists.FieldListBoxItems(keys, 0)) m_selected.push_back(FieldRow{item.text, item.data});
  FillAllAvailable();
}

CLongVector SelectFieldsModel::GetSelectedKeys() const {
  CLongVector keys;
  for (const FieldRow& row : m_selected) keys.Add(row.Key);
  return keys;
}

// Each key takes the first row left with that key, so a field chosen twice keeps both its rows.
// Rows that no key names go to the end and are not lost: rows 5, 7, 9 with the order 9, 5 become
// 9, 5, 7.
void SelectFieldsModel::SetSelectedOrder(const std::vector<int>& keys) {
  std::vector<FieldRow> rest = m_selected, ordered;
  for (int key : keys) {
    auto it = std::find_if(rest.begin(), rest.end(), [key](const FieldRow& row) { return row.Key == key; });
    if (it == rest.end()) continue;
    ordered.push_back(*it);
    rest.erase(it);
  }
  ordered.insert(ordered.end(), rest.begin(), rest.end());
  m_selected = std::move(ordered);
}

void SelectFieldsModel::FillAvailable(int page) {
  const FieldPageSpec& spec = m_pages[static_cast<size_t>(page)];
  std::vector<FieldRow>& rows = m_available[static_cast<size_t>(page)];
  rows.clear();
  const auto selectedHolds = [this](const QString& text) {
    return std::any_of(m_selected.begin(), m_selected.end(),
                       [&text](const FieldRow& row) { return row.Text.compare(text, Qt::CaseInsensitive) == 0; });
  };
  // Rows are gathered class type by class type; the stable sort below keeps that order among texts
  // that differ only in letter case.
  for (int classType : spec.ClassTypes) {
    const int count = m_lists.GetFieldCount(classType);
    for (int i = 0; i < count; ++i) {
      const CVDFieldInfo field = m_lists.GetField(classType, i);
      if (FieldPageRules::IsFieldExcluded(spec, m_documentOperation, field)) continue;
      // By text, as the list finds rows: two fields of one description hide each other.
      if (field.GetFieldKey() != kRepeatableFieldKey && selectedHolds(field.GetFieldDesc())) continue;
      rows.push_back(FieldRow{field.GetFieldDesc(), field.GetFieldKey()});
    }
  }
  // The list keeps its rows sorted, letter case aside.
  std::stable_sort(rows.begin(), rows.end(), [](const FieldRow& a, const FieldRow& b) {
    return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
  });
}

void SelectFieldsModel::FillAllAvailable() {
  for (int page = 0; page < GetPageCount(); ++page) FillAvailable(page);
}

int SelectFieldsModel::AddSelected(int page, std::vector<int> highlighted) {
  std::vector<FieldRow>& rows = m_available[static_cast<size_t>(page)];
  const int count = static_cast<int>(rows.size());
  // Rows outside the list are dropped, then sorting and removing duplicates let the rows be erased
  // from the back and counted once each for RowAfterRemoval.
  highlighted.erase(
      std::remove_if(highlighted.begin(), highlighted.end(), [count](int r) { return r < 0 || r >= count; }),
      highlighted.end());
  std::sort(highlighted.begin(), highlighted.end());
  highlighted.erase(std::unique(highlighted.begin(), highlighted.end()), highlighted.end());
  if (highlighted.empty()) return -1;
  int lastFound = -1;
  for (int row : highlighted) {
    const int key = rows[static_cast<size_t>(row)].Key;
    CVDFieldInfo field;
    if (!m_lists.FindField(key, field)) continue;
    m_selected.push_back(FieldRow{field.GetFieldDesc(), key});
    // Only the last key found decides whether the highlighted rows leave the offer.
    lastFound = key;
  }
  const int bottomMost = highlighted.back();
  // The repeatable field stays on offer, and with it whatever was added alongside.
  if (lastFound == kRepeatableFieldKey) return kKeepHighlight;
  // From the back, since erasing row 1 first would turn row 3 into row 2 and the wrong row would
  // go.
  for (auto it = highlighted.rbegin(); it != highlighted.rend(); ++it) rows.erase(rows.begin() + *it);
  return RowAfterRemoval(bottomMost, static_cast<int>(highlighted.size()), static_cast<int>(rows.size()));
}

int SelectFieldsModel::RemoveSelected(std::vector<int> highlighted, QStringList& refusals) {
  const int count = static_cast<int>(m_selected.size());
  highlighted.erase(
      std::remove_if(highlighted.begin(), highlighted.end(), [count](int r) { return r < 0 || r >= count; }),
      highlighted.end());
  std::sort(highlighted.begin(), highlighted.end());
  highlighted.erase(std::unique(highlighted.begin(), highlighted.end()), highlighted.end());
  if (highlighted.empty()) return -1;
  // Going from the bottom up keeps the remaining indexes right after an erase; it also puts the
  // refusal of the lowest row first.
  for (auto it = highlighted.rbegin(); it != highlighted.rend(); ++it) {
    const FieldRow& row = m_selected[static_cast<size_t>(*it)];
    if (FieldPageRules::IsMandatory(m_documentOperation, m_operation, row.Key)) {
      refusals << FieldPageRules::RemoveRefusedMessage(m_documentOperation, m_operation, row.Text);
      continue;
    }
    m_selected.erase(m_selected.begin() + *it);
  }
  // A removed field's text no longer hides it, so it returns to the pages that offer it.
  FillAllAvailable();
  // Refused rows count as highlighted too: with rows 1 and 2 of five highlighted and row 1
  // refused, four are left and 2 - 2 + 1 = 1 highlights the refused row.
  return RowAfterRemoval(highlighted.back(), static_cast<int>(highlighted.size()), static_cast<int>(m_selected.size()));
}
