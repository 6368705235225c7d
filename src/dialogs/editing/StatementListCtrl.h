#pragma once
// CStatementListCtrl: stored ingredient statements in a list, one row per statement with its
// English (and, when shown, French and Spanish) alternate name and text, ordered by English
// alternate name and text; each row knows its statement key.
#include <QTreeWidget>
#include <vector>

class CIngredientStatementInfo;

class CStatementListCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  CStatementListCtrl(bool french, bool spanish, QWidget* parent = nullptr);

  // Replaces the rows; the columns follow the list's width.
  void Fill(std::vector<CIngredientStatementInfo> statements);
  // The key of a row, -1 for none.
  int RowKey(int row) const;
  int SelectedKey() const;
  // Selects and shows the row of the key; false when no row has it.
  bool SelectKey(int key);
  void SelectRow(int row);

 private:
  bool m_french;
  bool m_spanish;
};
