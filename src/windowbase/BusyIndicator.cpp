/*
 * Copies one square of a strip painted once in the constructor, so a repaint draws no dots anew.
 * The timer runs only between Start and Stop and needs an event loop to tick.
 */
#include "windowbase/BusyIndicator.h"

#include <QPainter>

#include "windowbase/Artwork.h"

namespace {
// 20 frames of 66 ms make one round in 1.32 seconds.
constexpr int kFrameMilliseconds = 66;
}

BusyIndicator::BusyIndicator(const QColor& background, QWidget* parent)
    : QWidget(parent), m_strip(windowbase::BusyAnimationStrip(background)) {
  setFixedSize(windowbase::kBusyFrameSize, windowbase::kBusyFrameSize);
  m_timer.setInterval(kFrameMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &BusyIndicator::Advance);
}

void BusyIndicator::Advance() {
  m_frame = (m_frame + 1) % windowbase::kBusyFrameCount;
  update();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int size = windowbase::kBusyFrameSize;
  painter.drawImage(QPoint(0, 0), m_strip, QRect(m_frame * size, 0, size, size));
}
