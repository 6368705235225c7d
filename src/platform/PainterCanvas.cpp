#include "platform/PainterCanvas.h"

#include <QPainter>
#include <QTransform>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/MonoBitmap.h"
#include "platform/TextRunCache.h"

namespace platform {

PainterCanvas::PainterCanvas(QSize pixels, int pixelsPerInch, Surface surface)
    : Canvas(pixelsPerInch, pixelsPerInch),
      m_image(pixels.expandedTo(QSize(1, 1)),
              surface == Surface::Grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32) {
  m_image.fill(Qt::white);
  SetImageResolution(m_image, pixelsPerInch, pixelsPerInch);
}

PainterCanvas::~PainterCanvas() = default;

QPainter& PainterCanvas::Painter() {
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  return *m_painter;
}

const QImage& PainterCanvas::Finished() {
  m_painter.reset();  // ends painting, so that every drawn pixel is in the image
  return m_image;
}

namespace {

// A row of the 32-bit surface as 8-bit grey, the grey Qt's conversion gives: a grey pixel keeps
// its value; a row with a colour in it goes through Qt's conversion (one row at a time: Qt
// converts a large image in pieces on its thread pool).
void GreyRow(const QImage& image, int y, uchar* out) {
  const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  const int width = image.width();
  bool grey = true;
  for (int x = 0; x < width && grey; ++x) {
    const QRgb pixel = in[x];
    out[x] = static_cast<uchar>(qBlue(pixel));
    grey = qRed(pixel) == qBlue(pixel) && qGreen(pixel) == qBlue(pixel);
  }
  if (grey) return;
  const QImage row = QImage(image.constScanLine(y), width, 1, image.bytesPerLine(), image.format())
                         .convertToFormat(QImage::Format_Grayscale8);
  std::memcpy(out, row.constScanLine(0), width);
}

}  // namespace

QImage PainterCanvas::Image() {
  const QImage& image = Finished();
  if (image.format() == QImage::Format_Grayscale8) return image;
  QImage grey(image.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) GreyRow(image, y, grey.scanLine(y));
  grey.setDotsPerMeterX(image.dotsPerMeterX());
  grey.setDotsPerMeterY(image.dotsPerMeterY());
  return grey;
}

QImage PainterCanvas::ToMonochrome() {
  const QImage& image = Finished();
  if (image.format() == QImage::Format_Grayscale8) return ToMonochromeImage(image);
  QImage mono(image.size(), QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  const int width = image.width();
  std::vector<uchar> rowGreys;
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = mono.scanLine(y);
    std::memset(out, 0xff, mono.bytesPerLine());
    // 0 (black) for a pixel darker than mid-grey, eight pixels a byte, the first the highest bit.
    // A grey pixel is read by its value; a row with a colour in it as Qt converts it. Eight
    // pixels at a time: a pixel is white in its bit when its value's top bit is set.
    bool grey = true;
    const int whole = width & ~7;
    for (int x = 0; x < whole && grey; x += 8) {
      // Most of a drawing is white: eight white pixels are one test.
      QRgb all = 0xffffffff;
      for (int i = 0; i < 8; ++i) all &= in[x + i];
      if ((all | 0xff000000) == 0xffffffff) continue;
      QRgb colour = 0;
      uint bits = 0;
      for (int i = 0; i < 8; ++i) {
        const QRgb pixel = in[x + i];
        colour |= (pixel ^ (pixel >> 8)) & 0xffff;
        bits |= ((pixel >> 7) & 1u) << (7 - i);
      }
      grey = colour == 0;
      out[x >> 3] = static_cast<uchar>(bits);
    }
    for (int x = whole; x < width && grey; ++x) {
      const QRgb pixel = in[x];
      grey = ((pixel ^ (pixel >> 8)) & 0xffff) == 0;
      if ((pixel & 0xff) < 128) out[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
    }
    if (grey) continue;
    rowGreys.resize(width);
    GreyRow(image, y, rowGreys.data());
    std::memset(out, 0xff, mono.bytesPerLine());
    for (int x = 0; x < width; ++x)
      if (rowGreys[x] < 128) out[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
  }
  mono.setDotsPerMeterX(image.dotsPerMeterX());
  mono.setDotsPerMeterY(image.dotsPerMeterY());
  return mono;
}

QTransform PainterCanvas::LogicalTransform() const {
  QPointF one = LogicalToDevice(QPointF(1.0, 1.0));
  return QTransform::fromScale(one.x(), one.y());
}

QRect PainterCanvas::ToDevice(const QRect& logical) const {
  // Each edge goes to the nearest pixel edge; the right and bottom edges stay outside.
  QPointF tl = LogicalToDevice(QPointF(logical.x(), logical.y()));
  QPointF br = LogicalToDevice(QPointF(logical.x() + logical.width(), logical.y() + logical.height()));
  int l = static_cast<int>(std::lround(tl.x())), t = static_cast<int>(std::lround(tl.y()));
  int r = static_cast<int>(std::lround(br.x())), b = static_cast<int>(std::lround(br.y()));
  return QRect(QPoint(qMin(l, r), qMin(t, b)), QSize(std::abs(r - l), std::abs(b - t)));
}

void PainterCanvas::FillRect(const QRect& rect, QColor color) {
  QRect device = ToDevice(rect);
  if (device.isEmpty()) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  p.fillRect(device, color);
}

void PainterCanvas::Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) {
  if (points.size() < 2) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.setTransform(LogicalTransform());
  QPen pen(color, qMax(1, penWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PainterCanvas::StretchCopy(const QRect& source, const QRect& target) {
  QRect from = ToDevice(source).intersected(m_image.rect());
  QRect to = ToDevice(target);
  if (from.isEmpty() || to.isEmpty()) return;
  QImage strip = m_image.copy(from);
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  p.drawImage(to, strip);
}

void PainterCanvas::DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) {
  const QRect to = ToDevice(target);
  if (bitmap.isNull() || to.isEmpty()) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  if (mode == StretchMode::BlackOnWhite) {
    p.drawImage(to.topLeft(), ScaleMonochrome(bitmap, to.size()));
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(to, bitmap);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool PainterCanvas::SetKeptRun(const QFont& font, QPointF origin, const QString& line, const QRect& clip) {
  // A run kept as drawn in black on white gives its pixels where the surface is white under it.
  if (m_image.format() != QImage::Format_RGB32 || TextColor() != QColor(Qt::black)) return false;
  const QTransform transform = LogicalTransform();
  const std::optional<TextRunCache::Run> run = TextRunCache::ForThisThread().Find(font, transform, origin, line);
  if (!run) return false;
  if (run->ink.isNull()) return true;
  const QPointF device = transform.map(origin);
  const QRect inked(QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))) +
                        run->offset,
                    run->ink.size());
  // Inside the surface and the clip (Qt maps a clip rectangle to pixels as mapRect does), so that
  // none of it is cut.
  if (!m_image.rect().contains(inked)) return false;
  if (!clip.isNull() && !transform.mapRect(clip).contains(inked)) return false;
  for (int y = 0; y < inked.height(); ++y) {
    const auto* under = reinterpret_cast<const QRgb*>(m_image.constScanLine(inked.y() + y)) + inked.x();
    for (int x = 0; x < inked.width(); ++x)
      if ((under[x] | 0xff000000) != 0xffffffff) return false;
  }
  for (int y = 0; y < inked.height(); ++y) {
    const uchar* grey = run->ink.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(inked.y() + y)) + inked.x();
    for (int x = 0; x < inked.width(); ++x) out[x] = 0xff000000u | (grey[x] * 0x010101u);
  }
  return true;
}

void PainterCanvas::DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) {
  const QFont font = MakeQFont(Font());
  const QPointF origin(topLeft.x(), topLeft.y() + TextMetrics().ascent);
  if (SetKeptRun(font, origin, line, clip)) return;
  QPainter& p = Painter();
  p.setTransform(LogicalTransform());
  if (clip.isNull()) {
    p.setClipping(false);
  } else {
    p.setClipRect(clip);
  }
  p.setFont(font);
  p.setPen(TextColor());
  p.drawText(origin, line);
  p.setClipping(false);
}

}  // namespace platform
