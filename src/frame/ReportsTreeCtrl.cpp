/*
 * Keeps the check boxes of the report tree and the shown flag of the report entries in step. The
 * state sits in an item data role of its own beside the view's check mark, so a click shows up as
 * a difference between the two. Clicks and the space key both end in ToggleCheck, which stores the
 * new state and passes it to the entry; m_setting marks the control's own writes so that they are
 * not taken for clicks.
 */
#include "frame/ReportsTreeCtrl.h"

#include <QKeyEvent>

#include "report/framework/MenuData.h"

namespace {
constexpr int kEntryRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;
}  // namespace

CReportsTreeCtrl::CReportsTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setIconSize(QSize(16, 16));
  // The view changed a box: the toggle rule decides the new state, not the view.
  connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (m_setting || !item) return;
    const int stored = item->data(0, kStateRole).toInt();
    const int shown = item->checkState(0) == Qt::Checked ? 2 : 1;
    // With 1 stored, a click makes the view show 2; they differ, so ToggleCheck stores 2 and the
    // entry is shown. Changes that leave the box alone find them equal.
    if (stored != 0 && shown != stored) ToggleCheck(item);
  });
}

QTreeWidgetItem* CReportsTreeCtrl::InsertItem(const QString& text, const QIcon& image,
                                              reportframework::CMenuData* entry, int checkState,
                                              QTreeWidgetItem* parent, QTreeWidgetItem* after) {
  QTreeWidgetItem* item = nullptr;
  if (parent)
    item = after ? new QTreeWidgetItem(parent, after) : new QTreeWidgetItem(parent);
  else
    item = after ? new QTreeWidgetItem(this, after) : new QTreeWidgetItem(this);
  m_setting = true;
  item->setText(0, text);
  item->setIcon(0, image);
  item->setData(0, kEntryRole, QVariant::fromValue(static_cast<void*>(entry)));
  m_setting = false;
  SetCheck(item, checkState);
  return item;
}

int CReportsTreeCtrl::GetCheck(const QTreeWidgetItem* item) { return item ? item->data(0, kStateRole).toInt() : 0; }

// Changes the item alone; unlike ToggleCheck it does not touch the entry's shown flag.
void CReportsTreeCtrl::SetCheck(QTreeWidgetItem* item, int state) {
  if (!item) return;
  m_setting = true;
  item->setData(0, kStateRole, state);
  if (state == 0) {
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    item->setData(0, Qt::CheckStateRole, QVariant());
  } else {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, state == 2 ? Qt::Checked : Qt::Unchecked);
  }
  m_setting = false;
}

reportframework::CMenuData* CReportsTreeCtrl::GetEntry(const QTreeWidgetItem* item) {
  return item ? static_cast<reportframework::CMenuData*>(item->data(0, kEntryRole).value<void*>()) : nullptr;
}

void CReportsTreeCtrl::ToggleCheck(QTreeWidgetItem* item) {
  if (!item) return;
  const int state = GetCheck(item) == 1 ? 2 : 1;
  SetCheck(item, state);
  if (reportframework::CMenuData* entry = GetEntry(item)) entry->SetShown(state == 2 ? 1 : 0);
}

void CReportsTreeCtrl::keyPressEvent(QKeyEvent* event) {
  // Space is not passed on: the base view flips a box on that key too, which would undo the
  // toggle.
  if (event->key() == Qt::Key_Space && currentItem()) {
    ToggleCheck(currentItem());
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}
