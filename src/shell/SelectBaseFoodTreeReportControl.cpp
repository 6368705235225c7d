/*
 * Adds sorting by header click, a column menu on the right button and double-click reporting to
 * the food tree. The header's sort indicator is also the memory of the current sort: a click reads
 * it to choose the next order, and clearing the sort hides it. Menu commands travel as ids in the
 * actions' data to OnColumnMenuCommand, and the owner learns of changes through signals.
 */
#include "shell/SelectBaseFoodTreeReportControl.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

CSelectBaseFoodTreeReportControl::CSelectBaseFoodTreeReportControl(QWidget* parent)
    : CBaseFoodTreeReportControl(parent) {
  // Rows keep the search's order until a header is clicked.
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
  connect(header(), &QHeaderView::sectionClicked, this, &CSelectBaseFoodTreeReportControl::OnHeaderClicked);
}

void CSelectBaseFoodTreeReportControl::OnHeaderClicked(int section) {
  // A hidden indicator counts as unsorted. The first click on a column therefore sorts ascending,
  // the second descending and the third ascending again, while another column or a cleared sort
  // starts over at ascending.
  const bool again = header()->isSortIndicatorShown() && header()->sortIndicatorSection() == section;
  const Qt::SortOrder order =
      again && header()->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  header()->setSortIndicator(section, order);
  header()->setSortIndicatorShown(true);
  Model()->sort(section, order);
}

QMenu* CSelectBaseFoodTreeReportControl::CreateColumnMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (const BaseFoodTreeModel::ColumnMenuItem& item : Model()->ColumnMenu()) {
    QAction* action = menu->addAction(item.text);
    action->setData(item.id);
    action->setStatusTip(item.statusTip);
    action->setCheckable(true);
    action->setChecked(item.checked);
  }
  menu->addSeparator();
  QAction* clear = menu->addAction(QStringLiteral("Clear Sort"));
  // This id shares one number space with the column ids, so it must differ from them all;
  // OnColumnMenuCommand tests it before it treats an id as a column.
  clear->setData(kClearSort);
  clear->setStatusTip(QStringLiteral("Clear the current sorting method."));
  connect(menu, &QMenu::triggered, this, [this](QAction* action) { OnColumnMenuCommand(action->data().toInt()); });
  return menu;
}

void CSelectBaseFoodTreeReportControl::OnColumnMenuCommand(int id) {
  if (id == kClearSort) {
    // Without this the next click on the same header would continue the old sort's alternation
    // instead of starting at ascending.
    header()->setSortIndicatorShown(false);
    BuildColumns();
    Q_EMIT sortCleared();
    return;
  }
  // The signal goes out only when the model answers true to the toggle.
  if (Model()->ToggleColumn(id)) Q_EMIT columnToggled();
}

void CSelectBaseFoodTreeReportControl::mouseDoubleClickEvent(QMouseEvent* event) {
  CBaseFoodTreeReportControl::mouseDoubleClickEvent(event);
  // A double click on the empty space below the rows finds no valid index and is not reported.
  if (indexAt(event->position().toPoint()).isValid()) Q_EMIT rowDoubleClicked();
}

void CSelectBaseFoodTreeReportControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    CBaseFoodTreeReportControl::mousePressEvent(event);
    return;
  }
  // The column menu takes the right button; the row under it is not selected.
  event->accept();
  QMenu* menu = CreateColumnMenu(this);
  // popup returns at once while the menu stays open, so the menu has to outlive this call; it is
  // deleted when it closes, or they would pile up as children of the control.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPosition().toPoint());
}
