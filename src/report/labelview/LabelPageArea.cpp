/*
 * Gives the label window its scrolled surface and passes paint, mouse and key events on to the
 * view. The page size is the state it keeps, and the scroll ranges are derived from it. A new page
 * size or a resized viewport sets the ranges, and the view is then told to read the position again
 * through ScrollPosition.
 */
#include "report/labelview/LabelPageArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "report/labelview/LabelViewBase.h"
#include "report/labelview/LabelViewController.h"

CLabelPageArea::CLabelPageArea(CLabelViewBase& view, QWidget* parent) : QAbstractScrollArea(parent), m_view(view) {
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive with no button held too, because the view changes the pointer shape over the
  // tracker handles.
  viewport()->setMouseTracking(true);
}

QPoint CLabelPageArea::ScrollPosition() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

void CLabelPageArea::SetPageSize(const QSize& pixels) {
  const bool changed = pixels != m_page;
  m_page = pixels;
  UpdateRanges();
  // The size hint is built from the page size, so the layout has to be told when it changes.
  if (changed) updateGeometry();
}

QSize CLabelPageArea::sizeHint() const {
  if (m_page.isEmpty()) return QAbstractScrollArea::sizeHint();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return m_page + QSize(2 * frameWidth() + bar, 2 * frameWidth() + bar);
}

void CLabelPageArea::UpdateRanges() {
  const QSize window = viewport()->size();
  // The bar's signals go out: the area shows a bar once its range is more than nothing (and
  // hides it again), and the page follows a position the new range moved. The viewport resized
  // by a bar that came or went sets the ranges again (resizeEvent).
  const auto apply = [](QScrollBar* bar, int page, int window) {
    const int oldRange = bar->maximum();
    const int position = bar->value();
    // A page that fits gives 0 and nothing to scroll; a page of 1000 pixels in a window of 400
    // gives 600.
    const int newRange = std::max(0, page - window);
    bar->setPageStep(window);
    bar->setSingleStep(std::max(1, window / 20));
    bar->setRange(0, newRange);
    // The position and the old range are read before setRange, which may clamp the value; position
    // 300 of 600 becomes 150 of 300.
    bar->setValue(CLabelViewController::KeepScrollFraction(position, oldRange, newRange));
  };
  apply(horizontalScrollBar(), m_page.width(), window.width());
  apply(verticalScrollBar(), m_page.height(), window.height());
}

void CLabelPageArea::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  m_view.PaintPage(painter);
}

void CLabelPageArea::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  m_view.MousePress(event->position().toPoint(), event->button(), event->modifiers(),
                    event->globalPosition().toPoint());
}

void CLabelPageArea::mouseMoveEvent(QMouseEvent* event) { m_view.MouseMove(event->position().toPoint()); }

void CLabelPageArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_view.MouseRelease();
}

void CLabelPageArea::keyPressEvent(QKeyEvent* event) {
  // A key the view takes must not reach the base class, which would scroll the page with the arrow
  // keys.
  if (m_view.KeyPress(event->key(), event->count(), event->modifiers())) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void CLabelPageArea::scrollContentsBy(int, int) { m_view.ScrollChanged(); }

void CLabelPageArea::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateRanges();
  m_view.ScrollChanged();
}
