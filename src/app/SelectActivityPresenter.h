#pragma once
// The Select Activity dialog without its window: the search of the reference activities by
// words of their names (through CTARQApp::SearchActivities, or a search given by a test), the
// rows found with their METs as the grid shows them, the buttons that follow from them, the
// key chosen, and the list written to a text file.
#include <QString>
#include <functional>
#include <vector>

#include "util/ObjectKey.h"

class CProxyActivityList;

class CSelectActivityPresenter {
 public:
  using SearchFunction = std::function<bool(const QString& text, CProxyActivityList& list, QString& errorText)>;

  struct Row {
    QString name;
    QString mets;  // as the grid shows it
    int key = -1;
  };

  // An empty search runs the application's; decimals below 0 take the NumberOfDecimals
  // preference.
  explicit CSelectActivityPresenter(const QString& searchText, SearchFunction search = {}, int decimals = -1);

  const QString& GetSearchText() const { return m_searchText; }
  void SetSearchText(const QString& text) { m_searchText = text; }

  // Replaces the rows with what the search finds; false with the reason when it failed (the
  // rows are then empty).
  bool RunSearch(QString& errorText);
  const std::vector<Row>& GetRows() const { return m_rows; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }

  // "Total Items = n".
  QString GetStatusText() const;
  // Select and Print List need rows; Select is the default button then, else Search.
  bool CanSelect() const { return !m_rows.empty(); }
  bool CanPrint() const { return !m_rows.empty(); }
  bool IsSelectDefault() const { return !m_rows.empty(); }

  // OK on a row: true with the row's activity as the selected key; a row outside the list
  // keeps the dialog open.
  bool Select(int row);
  // Key -1, yield 1, type 0 until a row was chosen.
  const ObjectKey& GetSelectedKey() const { return m_selected; }

  // The export: "Name", a tab and "METs", then a line per row, each line ending in CR LF.
  QString ExportText() const;
  // Export List: asks for a text file through the file-choice service and writes the list.
  // Nothing without rows or when cancelled; a file that cannot be written is skipped. True when
  // written.
  bool ExportList() const;
  bool WriteExport(const QString& path) const;

 private:
  QString m_searchText;
  SearchFunction m_search;
  int m_decimals;
  std::vector<Row> m_rows;
  ObjectKey m_selected{-1, 1, 0};
};
