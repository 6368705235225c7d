/*
 * Shows ingredient statements as flat rows and translates between rows and statement keys. Fill
 * rebuilds columns and rows from the helpers in statementlists, which decide captions, widths,
 * order and cell texts. It stores each key in the first cell, where the lookup and selection
 * methods find it again.
 */
#include "dialogs/editing/StatementListCtrl.h"

#include <QHeaderView>
#include <algorithm>

#include "dialogs/editing/IngredientStatementLists.h"
#include "food/IngredientStatementInfo.h"

CStatementListCtrl::CStatementListCtrl(bool french, bool spanish, QWidget* parent)
    : QTreeWidget(parent), m_french(french), m_spanish(spanish) {
  setRootIsDecorated(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAllColumnsShowFocus(true);
  setMinimumSize(480, 200);
}

// The vector is taken by value, so sorting it leaves the caller's order alone.
void CStatementListCtrl::Fill(std::vector<CIngredientStatementInfo> statements) {
  clear();
  // The minimum width serves as a floor while the viewport is still narrow: at 100 pixels the
  // columns are computed for 480.
  const std::vector<statementlists::Column> columns =
      statementlists::Columns(qMax(viewport()->width(), minimumWidth()), m_french, m_spanish);
  QStringList captions;
  for (const statementlists::Column& column : columns) captions << column.caption;
  setHeaderLabels(captions);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) setColumnWidth(i, columns[static_cast<size_t>(i)].width);
  // A stable sort keeps statements that compare equal in the order they were passed in.
  std::stable_sort(statements.begin(), statements.end(), statementlists::RowLess);
  for (const CIngredientStatementInfo& statement : statements) {
    auto* row = new QTreeWidgetItem(statementlists::Cells(statement, m_french, m_spanish));
    row->setData(0, Qt::UserRole, statement.GetIngStmtKey());
    addTopLevelItem(row);
  }
}

int CStatementListCtrl::RowKey(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

int CStatementListCtrl::SelectedKey() const {
  const QTreeWidgetItem* item = currentItem();
  // With extended selection the current row can be deselected, for example by a Ctrl click, so
  // being current is not enough.
  if (!item || !item->isSelected()) return -1;
  return item->data(0, Qt::UserRole).toInt();
}

bool CStatementListCtrl::SelectKey(int key) {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (RowKey(i) != key) continue;
    SelectRow(i);
    return true;
  }
  return false;
}

void CStatementListCtrl::SelectRow(int row) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return;
  // The row becomes both current and selected, since SelectedKey requires both.
  setCurrentItem(item);
  item->setSelected(true);
  scrollToItem(item);
}
