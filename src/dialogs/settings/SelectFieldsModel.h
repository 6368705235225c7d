#pragma once
// The state of the field selection dialog apart from its windows: the chosen fields in file
// order and, for each page of the document's operation, the fields it still offers. The dialog's
// lists show what this holds; adding, removing and reordering go through it.
#include <QString>
#include <QStringList>
#include <vector>

#include "dialogs/settings/FieldSelectionRules.h"
#include "util/LongVector.h"

class CVDFieldLists;

// One row of a field list: the text it shows and the field's key.
struct FieldRow {
  QString Text;
  int Key = -1;
  bool operator==(const FieldRow&) const = default;
};

// AddSelected: the highlighted rows stay as they are.
constexpr int kKeepHighlight = -2;

class SelectFieldsModel {
 public:
  // The pages follow the document operation (import 0, export 1) and the operation.
  SelectFieldsModel(const CVDFieldLists& lists, int documentOperation, int operation);

  // The chosen fields become the keys that a field list knows, in order; every page is refilled.
  void SetSelectedKeys(const CLongVector& keys);
  // The chosen keys as the selected list holds them.
  CLongVector GetSelectedKeys() const;
  const std::vector<FieldRow>& SelectedRows() const { return m_selected; }
  // The selected list after a drag reordered it: the rows follow the keys' order. Keys that the
  // list does not hold are ignored.
  void SetSelectedOrder(const std::vector<int>& keys);

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  const FieldPageSpec& GetPage(int page) const { return m_pages[static_cast<size_t>(page)]; }
  // The fields a page offers, sorted by text as its list shows them.
  const std::vector<FieldRow>& AvailableRows(int page) const { return m_available[static_cast<size_t>(page)]; }

  // Refills the available list of a page: the page's fields, less the excluded ones and those
  // whose text the selected list already holds (letter case aside; the repeatable field always
  // stays).
  void FillAvailable(int page);
  void FillAllAvailable();

  // The highlighted rows of a page's available list (indexes, any order) join the end of the
  // selected list. Answers the available row to highlight afterwards, -1 for none.
  int AddSelected(int page, std::vector<int> highlighted);
  // Removes the highlighted rows of the selected list, except the fields the operation needs
  // (each refusal's message goes to refusals), then refills every page. Answers the selected row
  // to highlight afterwards, -1 for none.
  int RemoveSelected(std::vector<int> highlighted, QStringList& refusals);

  // A field's text: its description, or "not found" for a key no field list knows.
  QString FieldText(int key) const;

 private:
  const CVDFieldLists& m_lists;
  int m_documentOperation;
  int m_operation;
  std::vector<FieldPageSpec> m_pages;
  std::vector<std::vector<FieldRow>> m_available;
  std::vector<FieldRow> m_selected;
};

// The row to highlight after the highlighted rows left or stayed in a list of count rows: the
// bottom-most highlighted row less the number highlighted plus one, the last row beyond the end,
// -1 in an empty list.
int RowAfterRemoval(int bottomMost, int highlightedCount, int count);
