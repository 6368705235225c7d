/*
 * Keeps one image with its palette and paints images through a shared helper. Load ends in Attach,
 * which replaces the old picture and rebuilds the palette. CDib::Draw and DrawBitmap both go
 * through DrawImage, which fills in absent rectangles and refuses a null image.
 */
#include "controls/Dib.h"

#include <QPainter>

namespace {

// The source part (the whole picture when none) into the destination (the source's place and
// size when none), with or without filtering.
bool DrawImage(QPainter& painter, const QImage& image, std::optional<QRect> destination, std::optional<QRect> source,
               bool smooth) {
  if (image.isNull()) return false;
  const QRect from = source ? *source : QRect(QPoint(0, 0), GetBitmapSize(image));
  // An absent destination takes the source's position too: a 30x40 part at (10, 20) is drawn
  // unscaled at (10, 20).
  const QRect to = destination ? *destination : from;
  // Saved and restored so the smoothing hint does not leak into the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter.drawImage(to, image, from);
  painter.restore();
  return true;
}

}  // namespace

bool CDib::Load(const QString& path) {
  QImage image;
  // Loaded into a local image, so a failed load leaves the attached picture alone.
  if (!image.load(path)) return false;
  return Attach(image);
}

bool CDib::Attach(const QImage& image) {
  if (image.isNull()) return false;
  DeleteObject();
  m_image = image;
  return CreatePalette();
}

void CDib::DeleteObject() {
  m_palette.clear();
  m_image = QImage();
}

bool CDib::Draw(QPainter& painter, std::optional<QRect> destination, std::optional<QRect> source, bool smooth) const {
  return DrawImage(painter, m_image, destination, source, smooth);
}

int CDib::GetColorTable(QList<QRgb>& table) const {
  table = m_image.colorTable().mid(0, 256);
  return static_cast<int>(table.size());
}

bool CDib::CreatePalette() {
  QList<QRgb> table;
  m_palette = GetColorTable(table) > 0 ? table : HalftonePalette();
  return !m_palette.isEmpty();
}

QList<QRgb> CDib::HalftonePalette() {
  QList<QRgb> palette;
  palette.reserve(256);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) palette.append(qRgb(r * 51, g * 51, b * 51));
  for (int i = 0; i < 40; ++i) {
    // The division keeps the greys strictly between black and white, which the cube already holds:
    // i = 0 gives 6, i = 39 gives 248.
    const int grey = (i + 1) * 255 / 41;
    palette.append(qRgb(grey, grey, grey));
  }
  return palette;
}

bool DrawBitmap(QPainter& painter, const QImage& image, std::optional<QRect> destination, std::optional<QRect> source) {
  return DrawImage(painter, image, destination, source, false);
}

QSize GetBitmapSize(const QImage& image) { return image.isNull() ? QSize(0, 0) : image.size(); }
