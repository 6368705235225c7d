/*
 * Lets Qt's item views show report cells by handing painting and row measuring to the paint
 * manager, while the item model translates each index into its record and item. Clicks on a check
 * box go back through the model's setData. The paint manager must not be null and, like the model,
 * must outlive the delegate.
 */
#include "report/framework/ReportItemDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "report/framework/TARQReportPaintManager.h"

namespace reportframework {

ReportItemDelegate::ReportItemDelegate(ReportItemModel& model, const CTARQReportPaintManager* paint, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_paint(paint) {}

void ReportItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  ReportCellPaint cell;
  cell.model = &m_model.Model();
  cell.record = m_model.RecordOf(index);
  cell.item = m_model.ItemOf(index);
  cell.column = m_model.Model().GetColumn(index.column());
  cell.columnIndex = index.column();
  cell.rect = option.rect;
  cell.selected = (option.state & QStyle::State_Selected) != 0;
  if (!cell.record || !cell.column) return;
  m_paint->DrawCell(*painter, cell);
}

QSize ReportItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const ReportModel& model = m_model.Model();
  const ReportRecord* record = m_model.RecordOf(index);
  const ReportColumn* column = model.GetColumn(index.column());
  if (!record || !column) return {};
  std::vector<int> widths;
  // The row height is measured from the widths of all columns, not just this cell's, so the cells
  // of a row ask for the same height.
  for (int i = 0; i < model.GetColumnCount(); ++i) widths.push_back(model.GetColumn(i)->GetWidth());
  return {column->GetWidth(), m_paint->MeasureRowHeight(model, *record, widths)};
}

bool ReportItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
  if (!(index.flags() & Qt::ItemIsUserCheckable)) return QStyledItemDelegate::editorEvent(event, model, option, index);
  if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const int glyph = CTARQReportPaintManager::kGlyphSize + 1;
  // The box starts at the cell's left edge and takes the full row height, so a click above or
  // below the glyph still counts.
  const QRect box(option.rect.left(), option.rect.top(), glyph + 1, option.rect.height());
  // Answering false here keeps the event from the base class, which would look for the check box
  // where the style places it.
  if (mouse->button() != Qt::LeftButton || !box.contains(mouse->position().toPoint())) return false;
  // The release before the double click has already toggled the box; taking this event as handled
  // keeps it from toggling once more.
  if (event->type() == QEvent::MouseButtonDblClick) return true;
  // A partly checked cell counts as not checked and becomes checked.
  const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace reportframework
