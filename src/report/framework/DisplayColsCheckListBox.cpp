/*
 * Shows the columns of a CDisplayColsInfo as a check list and writes the user's edits back to it.
 * Init comes first, because filling, dropping and applying all reach the choice through the drop
 * target. Each row carries its column index as item data, from which a drop computes the new
 * order.
 */
#include "report/framework/DisplayColsCheckListBox.h"

#include <QMouseEvent>
#include <algorithm>

#include "report/framework/DisplayColsReorder.h"
#include "report/framework/ListBoxDragMouse.h"
#include "settings/DisplayColsInfo.h"

namespace {

// Refills the list with the columns of the order, checked as the choice shows them; the first
// visible row stays.
void FillRows(QListWidget& box, const CDisplayColsInfo& choice, const std::vector<int>& order) {
  // The top visible row is noted before the rows are cleared. indexAt gives row -1 where there is
  // no item, and max turns that into 0.
  const int top = box.count() > 0 ? std::max(0, box.indexAt(QPoint(1, 1)).row()) : 0;
  box.clear();
  for (int column : order) {
    auto* item = new QListWidgetItem(choice.GetName(column), &box);
    item->setData(Qt::UserRole, column);
    // A column that is always shown (the item name) stays checked: the grids show it whatever
    // its mark, so a mark the user could take off would say what is not so.
    const bool always = choice.IsAlwaysShown(column);
    item->setFlags(always ? item->flags() & ~Qt::ItemIsUserCheckable : item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(choice.IsShown(column) || always ? Qt::Checked : Qt::Unchecked);
    if (always) item->setToolTip(QStringLiteral("Always shown"));
  }
  // The noted row is capped at the last one, in case the new order has fewer rows.
  if (box.count() > 0) box.scrollToItem(box.item(std::min(top, box.count() - 1)), QAbstractItemView::PositionAtTop);
}

}  // namespace

QString CDisplayColsListItemOleDropTarget::GetItemText(int columnIndex) const {
  return m_choice ? m_choice->GetName(columnIndex) : QString();
}

void CDisplayColsListItemOleDropTarget::DropItem(const QPoint& point, int draggedRow) {
  DropOnRow(draggedRow, IndexFromPoint(point));
}

void CDisplayColsListItemOleDropTarget::DropOnRow(int draggedRow, int targetRow) {
  auto* box = GetList() ? GetList()->GetListBox() : nullptr;
  if (!box || !m_choice || targetRow == draggedRow || targetRow < 0) return;
  // The order is taken from the rows before FillRows clears them. Dragging row 0 of {4, 7, 9} onto
  // row 2 gives {7, 4, 9}.
  const std::vector<int> order = displaycols::MoveRowBefore(GetItemDataOfRows(), draggedRow, targetRow);
  FillRows(*box, *m_choice, order);
  for (int position = 0; position < static_cast<int>(order.size()); ++position)
    m_choice->SetOrderAt(position, order[static_cast<size_t>(position)]);
}

CDisplayColsCheckListBox::CDisplayColsCheckListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

// Revoked in the destructor body, while the drop target member and the QListWidget base still
// exist.
CDisplayColsCheckListBox::~CDisplayColsCheckListBox() { m_dropTarget.Revoke(); }

void CDisplayColsCheckListBox::Init(CDisplayColsInfo* choice) {
  // The choice must be set before Fill, which reads it back from the drop target.
  m_dropTarget.SetChoice(choice);
  m_dropTarget.RegisterListBox(this);
  Fill();
}

void CDisplayColsCheckListBox::Fill() {
  clear();
  const CDisplayColsInfo* choice = m_dropTarget.GetChoice();
  if (!choice) return;
  std::vector<int> order;
  for (int position = 0; position < choice->GetCount(); ++position) {
    const int column = choice->GetOrderAt(position);
    // A column with an empty name gets no row.
    if (!choice->GetName(column).isEmpty()) order.push_back(column);
  }
  FillRows(*this, *choice, order);
}

bool CDisplayColsCheckListBox::Apply() {
  CDisplayColsInfo* choice = m_dropTarget.GetChoice();
  if (!choice) return true;
  for (int row = 0; row < count(); ++row) {
    const int column = choice->GetOrderAt(row);
    bool check = item(row)->checkState() == Qt::Checked || choice->IsAlwaysShown(column);
    const bool shown = choice->IsShown(column);
    // The hook takes check by reference and runs before the comparison, so an override can still
    // change what is written.
    OnCheckChanging(choice->GetStringId(column), row, shown, check);
    if (check != shown) choice->SetShown(column, check);
  }
  return true;
}

void CDisplayColsCheckListBox::mousePressEvent(QMouseEvent* event) {
  // The base class handles the press first, so the selection is up to date when the drag start is
  // recorded.
  QListWidget::mousePressEvent(event);
  displaycols::RecordDragStart(*this, m_dropTarget, *event);
}

void CDisplayColsCheckListBox::mouseMoveEvent(QMouseEvent* event) {
  if (!displaycols::TryStartDrag(m_dropTarget, *event)) QListWidget::mouseMoveEvent(event);
}
