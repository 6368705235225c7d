#include "platform/TextRunCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace platform {

namespace {

// Room around the run's measured box in which its pixels are looked for: a glyph may reach
// beyond its font's box (an italic's overhang, a slash below the baseline).
constexpr int kRoom = 8;
// A larger run (a texts of thousands of pixels) is drawn as it comes.
constexpr int kLargestSide = 8192;

QString RunKey(const QFont& font, const QTransform& transform, QPointF fraction, const QString& text) {
  return font.key() + QLatin1Char('\x1f') + QString::number(transform.m11(), 'g', 17) + QLatin1Char(',') +
         QString::number(transform.m22(), 'g', 17) + QLatin1Char(',') + QString::number(fraction.x(), 'g', 17) +
         QLatin1Char(',') + QString::number(fraction.y(), 'g', 17) + QLatin1Char('\x1f') + text;
}

}  // namespace

TextRunCache& TextRunCache::ForThisThread() {
  thread_local TextRunCache cache;
  return cache;
}

std::optional<TextRunCache::Run> TextRunCache::Find(const QFont& font, const QTransform& transform, QPointF origin,
                                                    const QString& text) {
  if (transform.type() > QTransform::TxScale) return std::nullopt;
  const QPointF device = transform.map(origin);
  const QPointF whole(std::floor(device.x()), std::floor(device.y()));
  const QString key = RunKey(font, transform, device - whole, text);
  if (const auto found = m_byKey.constFind(key); found != m_byKey.constEnd()) {
    m_runs.splice(m_runs.begin(), m_runs, *found);
    return m_runs.front().run;
  }

  // The run drawn alone on a white surface around its box, from the same fraction of a pixel.
  const QFontMetricsF metrics(font);
  const QRectF box = metrics.boundingRect(text).united(
      QRectF(0.0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()));
  const QRectF deviceBox = QTransform::fromScale(transform.m11(), transform.m22()).mapRect(box);
  const QRect area(static_cast<int>(std::floor(deviceBox.left())) - kRoom,
                   static_cast<int>(std::floor(deviceBox.top())) - kRoom,
                   static_cast<int>(std::ceil(deviceBox.width())) + 2 * kRoom + 2,
                   static_cast<int>(std::ceil(deviceBox.height())) + 2 * kRoom + 2);
  if (area.width() > kLargestSide || area.height() > kLargestSide) return std::nullopt;
  QImage surface(area.size(), QImage::Format_RGB32);
  surface.fill(Qt::white);
  {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setTransform(transform * QTransform::fromTranslate(-(whole.x() + area.x()), -(whole.y() + area.y())));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(origin, text);
  }
  // Its pixels: greys only, and none on the edge of the surface (the run would reach beyond it).
  QRect inked;
  for (int y = 0; y < surface.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
    int left = -1, right = -1;
    for (int x = 0; x < surface.width(); ++x) {
      const QRgb pixel = row[x] & 0xffffff;
      if (pixel == 0xffffff) continue;
      if (qRed(pixel) != qBlue(pixel) || qGreen(pixel) != qBlue(pixel)) return std::nullopt;
      if (left < 0) left = x;
      right = x;
    }
    if (left < 0) continue;
    if (y == 0 || y == surface.height() - 1 || left == 0 || right == surface.width() - 1) return std::nullopt;
    inked |= QRect(left, y, right - left + 1, 1);
  }
  Run run;
  if (!inked.isEmpty()) {
    run.ink = QImage(inked.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < inked.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(surface.constScanLine(inked.y() + y)) + inked.x();
      uchar* grey = run.ink.scanLine(y);
      for (int x = 0; x < inked.width(); ++x) grey[x] = static_cast<uchar>(qBlue(row[x]));
    }
    run.offset = area.topLeft() + inked.topLeft();
  }

  m_runs.push_front({key, run});
  m_byKey.insert(key, m_runs.begin());
  m_bytes += run.ink.sizeInBytes() + key.size() * 2;
  while (m_bytes > kKeptBytes && m_runs.size() > 1) {
    const Kept& oldest = m_runs.back();
    m_bytes -= oldest.run.ink.sizeInBytes() + oldest.key.size() * 2;
    m_byKey.remove(oldest.key);
    m_runs.pop_back();
  }
  return run;
}

}  // namespace platform
