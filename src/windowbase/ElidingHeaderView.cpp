/*
 * Shortens the captions of a horizontal header before they are painted, by replacing the text in a
 * section's style option with one elided to the width the style leaves for it.
 */
#include "windowbase/ElidingHeaderView.h"

#include <QStyle>
#include <QStyleOptionHeader>

namespace windowbase {

ElidingHeaderView::ElidingHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
  setTextElideMode(Qt::ElideRight);
}

int ElidingHeaderView::LabelWidth(const QStyleOptionHeader& option, int sectionSize) const {
  QStyleOptionHeader measured = option;
  measured.rect =
      orientation() == Qt::Horizontal ? QRect(0, 0, sectionSize, height()) : QRect(0, 0, width(), sectionSize);
  int room = style()->subElementRect(QStyle::SE_HeaderLabel, &measured, this).width();
  // An icon takes its own width plus a gap of 2: a label area of 100 with a 16-pixel icon leaves
  // 82.
  if (!option.icon.isNull()) room -= style()->pixelMetric(QStyle::PM_SmallIconSize, &measured, this) + 2;
  return room;
}

void ElidingHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  if (orientation() != Qt::Horizontal || option->text.isEmpty()) return;
  // A very narrow section can make the room negative, hence the floor of 0.
  option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight,
                                                std::max(0, LabelWidth(*option, sectionSize(logicalIndex))));
}

}  // namespace windowbase
