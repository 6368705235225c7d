#include "frame/TaskPanel.h"

#include <QHeaderView>

#include "frame/FrameIcons.h"
#include "report/framework/MenuData.h"

namespace {
constexpr int kCommandRole = Qt::UserRole + 1;
constexpr int kGroupRole = Qt::UserRole + 2;
}  // namespace

CTaskPanel::CTaskPanel(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("TaskPanel"));
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setIconSize(QSize(16, 16));
  setSelectionMode(QAbstractItemView::NoSelection);
  setMouseTracking(true);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (!item || !item->parent()) return;
    Q_EMIT commandChosen(item->data(0, kCommandRole).toInt());
  });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (!m_showing) m_model.SetExpanded(item->data(0, kGroupRole).toInt(), true);
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (!m_showing) m_model.SetExpanded(item->data(0, kGroupRole).toInt(), false);
  });
}

void CTaskPanel::Rebuild(reportframework::CReportsGroups* reportGroup) {
  m_model.Rebuild(reportGroup);
  ShowModel();
}

void CTaskPanel::ShowModel() {
  m_showing = true;
  setUpdatesEnabled(false);
  clear();
  for (const frame::TaskPanelGroup& group : m_model.GetGroups()) {
    auto* top = new QTreeWidgetItem(this, {group.caption});
    top->setData(0, kGroupRole, group.id);
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    top->setFlags(Qt::ItemIsEnabled);
    for (const frame::TaskPanelItem& entry : group.items) {
      auto* item = new QTreeWidgetItem(top, {entry.caption});
      item->setData(0, kCommandRole, entry.commandId);
      item->setFlags(Qt::ItemIsEnabled);
      if (entry.iconId) item->setIcon(0, frame::CommandIcon(entry.iconId));
      // The entry's markup escapes its caption and picture path; other items show plain text.
      item->setToolTip(0, entry.entry ? entry.entry->GetTooltipMarkup() : entry.caption.toHtmlEscaped());
    }
    top->setExpanded(group.expanded);
  }
  setUpdatesEnabled(true);
  m_showing = false;
}

QTreeWidgetItem* CTaskPanel::FindItem(int commandId) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = topLevelItem(i);
    for (int j = 0; j < top->childCount(); ++j)
      if (top->child(j)->data(0, kCommandRole).toInt() == commandId) return top->child(j);
  }
  return nullptr;
}
