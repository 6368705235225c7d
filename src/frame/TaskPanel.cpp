/*
 * Shows the groups of the task panel model as a two-level tree and sends the user's actions back.
 * Rebuild has the model make its groups, then ShowModel throws away the old rows and makes new
 * ones, storing a group id on each heading and a command on each item. Clicks leave as
 * commandChosen, while opening or closing a heading is written to the model, so it survives the
 * next rebuild. PaintRows colours the rows, and runs after new rows are made as well as after a
 * theme change.
 */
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
    // Headings have no parent and carry no command, so without this test a click on one would send
    // command 0.
    if (!item || !item->parent()) return;
    Q_EMIT commandChosen(item->data(0, kCommandRole).toInt());
  });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // ShowModel opens headings itself, and that raises this signal too; m_showing keeps such
    // changes from being written back to the model being read.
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
  // Deletes every row, so a pointer got from FindItem does not outlive this call.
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
      // An icon id of 0 means no picture, as for "More..." and "Configure...".
      if (entry.iconId) item->setIcon(0, frame::CommandIcon(entry.iconId));
      // The entry's markup escapes its caption and picture path; other items show plain text.
      item->setToolTip(0, entry.entry ? entry.entry->GetTooltipMarkup() : entry.caption.toHtmlEscaped());
    }
    // The tree keeps the expansion, not the item, so this works only once the row belongs to the
    // tree.
    top->setExpanded(group.expanded);
  }
  PaintRows();
  setUpdatesEnabled(true);
  m_showing = false;
}

// Searches item rows only and returns the first match from the top.
QTreeWidgetItem* CTaskPanel::FindItem(int commandId) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = topLevelItem(i);
    for (int j = 0; j < top->childCount(); ++j)
      if (top->child(j)->data(0, kCommandRole).toInt() == commandId) return top->child(j);
  }
  return nullptr;
}

void CTaskPanel::SetTheme(int theme, int colorChoice) {
  // The frame's colours, as the bar holding the panel inherits them; the panel's own style sheet
  // below leaves them alone.
  const QPalette frameColors = parentWidget() ? parentWidget()->palette() : palette();
  m_colors = frame::TaskPanelColorsOf(theme, colorChoice, frameColors);
  if (m_colors) {
    setStyleSheet(QStringLiteral("CTaskPanel { border: none; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                                 "stop: 0 %1, stop: 1 %2); }")
                      .arg(m_colors->backgroundTop.name(), m_colors->backgroundBottom.name()));
  } else {
    setStyleSheet(QString());
  }
  PaintRows();
}

void CTaskPanel::PaintRows() {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = topLevelItem(i);
    // An empty QVariant removes the brush an earlier theme left, so the row falls back to the
    // palette.
    top->setData(0, Qt::BackgroundRole, m_colors ? QVariant(QBrush(m_colors->caption)) : QVariant());
    top->setData(0, Qt::ForegroundRole, m_colors ? QVariant(QBrush(m_colors->captionText)) : QVariant());
    for (int j = 0; j < top->childCount(); ++j) {
      top->child(j)->setData(0, Qt::BackgroundRole, m_colors ? QVariant(QBrush(m_colors->items)) : QVariant());
      top->child(j)->setData(0, Qt::ForegroundRole, m_colors ? QVariant(QBrush(m_colors->itemText)) : QVariant());
    }
  }
}
