/*
 * Shows a model's nodes as tree items and sends input back to the model. Populate creates the
 * items in model order, so an item's place in m_items equals its model index, which the item also
 * carries under kIndexRole. Presses, the space bar and expansions change the model first; ShowItem
 * or ShowAll then redraws from the states it holds. Icons are painted on first use and kept in
 * m_icons.
 */
#include "controls/CheckBoxTreeCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

#include "windowbase/WaitCursor.h"

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
}  // namespace

CCheckBoxTreeCtrl::CCheckBoxTreeCtrl(std::unique_ptr<CCheckBoxTreeModel> model, QWidget* parent)
    : QTreeWidget(parent), m_model(std::move(model)) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  m_imageSize = CCheckBoxTreeModel::ScaledImageSize(16, logicalDpiX());
  // Twice as wide as high: the left half holds the box, the right half the folder or file picture.
  // IconFor and the hit test in mousePressEvent both rely on this split.
  setIconSize(QSize(2 * m_imageSize, m_imageSize));
  m_model->CheckedKeysChanged = [this] { Q_EMIT CheckedKeysChanged(); };
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // The model is told first, because ShowItem reads the item's image back from it.
    m_model->HandleItemExpanded(IndexOf(item), true);
    ShowItem(IndexOf(item));
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    m_model->HandleItemExpanded(IndexOf(item), false);
    ShowItem(IndexOf(item));
  });
}

// The callback captures this, and the model is destroyed only after this body, so it is cut off
// here before it could emit through a half-destroyed control.
CCheckBoxTreeCtrl::~CCheckBoxTreeCtrl() { m_model->CheckedKeysChanged = nullptr; }

void CCheckBoxTreeCtrl::Populate() {
  windowbase::WaitCursor wait;
  // Deletes the tree items that m_items points to, so that list has to be emptied along with it.
  clear();
  m_items.clear();
  m_model->Populate();
  for (int i = 0; i < m_model->GetCount(); ++i) {
    const CCheckBoxTreeModel::Item& modelItem = m_model->GetItem(i);
    // A parent must come before its children in the model, since m_items holds only the items
    // built so far. A negative parent makes a top-level item.
    QTreeWidgetItem* item = modelItem.parent < 0 ? new QTreeWidgetItem(this)
                                                 : new QTreeWidgetItem(m_items[static_cast<size_t>(modelItem.parent)]);
    item->setText(0, modelItem.name);
    item->setData(0, kKeyRole, modelItem.key);
    item->setData(0, kIndexRole, i);
    if (CCheckBoxTreeModel::IsUserKey(modelItem.key)) item->setForeground(0, QColor(0, 0, 198));
    m_items.push_back(item);
  }
  ShowAll();
  // setExpanded raises itemExpanded, so the constructor's handler runs here too and looks the item
  // up in m_items.
  for (int i = 0; i < m_model->GetCount(); ++i)
    if (m_model->GetItem(i).expanded) m_items[static_cast<size_t>(i)]->setExpanded(true);
}

QTreeWidgetItem* CCheckBoxTreeCtrl::ItemAt(int index) const {
  return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)] : nullptr;
}

int CCheckBoxTreeCtrl::IndexOf(const QTreeWidgetItem* item) const {
  return item ? item->data(0, kIndexRole).toInt() : -1;
}

// Does not ask PressNeedsBox: the call counts as a press on the box itself. An index outside the
// tree does nothing.
void CCheckBoxTreeCtrl::PressItem(int index) {
  if (!ItemAt(index)) return;
  m_model->OnItemPressed(index);
  ShowAll();
  setCurrentItem(ItemAt(index));
}

void CCheckBoxTreeCtrl::PressSpace() {
  const int index = IndexOf(currentItem());
  if (index < 0) return;
  m_model->OnSpace(index);
  ShowAll();
}

void CCheckBoxTreeCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  QTreeWidgetItem* item = itemAt(point);
  // Only a press on the item itself (its images or its text), not on the expand button.
  const QRect rect = item ? visualItemRect(item) : QRect();
  // A tree that toggles on the box alone takes presses on the box part of the item's image.
  const bool onBox = point.x() < rect.left() + m_imageSize + 4;
  // With m_imageSize 16 and the item's left edge at 20, the box part ends before x = 40. Further
  // right a press toggles only if the model does not insist on the box.
  if (item && event->button() == Qt::LeftButton && rect.contains(point) && (onBox || !m_model->PressNeedsBox())) {
    m_model->OnItemPressed(IndexOf(item));
    ShowAll();
  }
  // Runs after a toggle as well, so selecting and expanding work as in a plain tree.
  QTreeWidget::mousePressEvent(event);
}

void CCheckBoxTreeCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    const int index = IndexOf(currentItem());
    if (index >= 0) {
      // False from the model ends the key here, with no redraw and nothing passed to the base
      // class; otherwise the tree is redrawn and the base class gets the key too.
      if (!m_model->OnSpace(index)) {
        event->accept();
        return;
      }
      ShowAll();
    }
  }
  QTreeWidget::keyPressEvent(event);
}

void CCheckBoxTreeCtrl::ShowItem(int index) {
  QTreeWidgetItem* item = ItemAt(index);
  if (!item) return;
  const CCheckBoxTreeModel::Item& modelItem = m_model->GetItem(index);
  item->setIcon(0, IconFor(modelItem.state, modelItem.image));
  item->setData(0, Qt::AccessibleDescriptionRole, modelItem.state);
}

// One toggle can alter other items, such as the tick on a folder that holds checked ones, so the
// whole tree is redrawn.
void CCheckBoxTreeCtrl::ShowAll() {
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) ShowItem(i);
}

QIcon CCheckBoxTreeCtrl::IconFor(int state, int image) {
  // One number per state and image pair, unique while image stays within 0 to 15: state 2 with
  // image 3 gives 35.
  const int id = state * 16 + image;
  if (auto found = m_icons.find(id); found != m_icons.end()) return found->second;
  const int s = m_imageSize;
  QPixmap pixmap(2 * s, s);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // Without a box the left half stays transparent, so the pictures still line up.
  if (state != CCheckBoxTreeModel::NoBox) {
    QStyleOptionButton box;
    box.rect = QRect(1, 1, s - 2, s - 2);
    box.palette = palette();
    // State splits into two independent marks: CheckedGreyed is drawn ticked but disabled,
    // Unchecked empty but enabled.
    const bool checked = state == CCheckBoxTreeModel::Checked || state == CCheckBoxTreeModel::CheckedGreyed;
    const bool enabled = state == CCheckBoxTreeModel::Checked || state == CCheckBoxTreeModel::Unchecked;
    box.state =
        (checked ? QStyle::State_On : QStyle::State_Off) | (enabled ? QStyle::State_Enabled : QStyle::State_None);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
  }
  const QRect imageRect(s, 0, s, s);
  QStyle::StandardPixmap standard = QStyle::SP_FileIcon;
  if (image == CCheckBoxTreeModel::ClosedFolder || image == CCheckBoxTreeModel::ClosedFolderChecked)
    standard = QStyle::SP_DirClosedIcon;
  if (image == CCheckBoxTreeModel::OpenFolder || image == CCheckBoxTreeModel::OpenFolderChecked)
    standard = QStyle::SP_DirOpenIcon;
  style()->standardIcon(standard, nullptr, this).paint(&painter, imageRect);
  if (image == CCheckBoxTreeModel::ClosedFolderChecked || image == CCheckBoxTreeModel::OpenFolderChecked) {
    // A folder that holds checked items carries a small tick.
    QPainterPath tick;
    // Drawn in the right half, over the folder: for s = 16 from (23.2, 11.2) through (25.92,
    // 14.08) to (31.2, 7.2), with a pen 2 wide.
    tick.moveTo(s + s * 0.45, s * 0.70);
    tick.lineTo(s + s * 0.62, s * 0.88);
    tick.lineTo(s + s * 0.95, s * 0.45);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), qMax(2, s / 8)));
    painter.drawPath(tick);
  }
  painter.end();
  QIcon icon(pixmap);
  m_icons.emplace(id, icon);
  return icon;
}
