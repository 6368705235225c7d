/*
 * Paints the pictures with QPainter into premultiplied ARGB images. The splash and the banner
 * share one leaf outline, given by a stalk point and a length, and lay gradient, leaf, vein and
 * name over each other in that order. The busy strip instead holds its animation frames side by
 * side, each shifted by one frame width, for a widget to show one square at a time.
 */
#include "windowbase/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace windowbase {

namespace {
// A leaf from its stalk end, pointing up and to the right; s is its length.
QPainterPath LeafPath(const QPointF& base, double s) {
  // Two curves make the outline: up the left side to the tip at (0.55 s, -s) from the stalk, then
  // back down the right. Negative y is up.
  QPainterPath leaf(base);
  leaf.cubicTo(base + QPointF(-s * 0.45, -s * 0.55), base + QPointF(s * 0.1, -s * 1.05), base + QPointF(s * 0.55, -s));
  leaf.cubicTo(base + QPointF(s * 0.6, -s * 0.45), base + QPointF(s * 0.35, -s * 0.05), base);
  return leaf;
}
}  // namespace

QImage BusyAnimationStrip(const QColor& background) {
  QImage strip(kBusyFrameSize * kBusyFrameCount, kBusyFrameSize, QImage::Format_ARGB32_Premultiplied);
  strip.fill(background);
  QPainter painter(&strip);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  constexpr int kDots = 10;
  for (int frame = 0; frame < kBusyFrameCount; ++frame) {
    const QPointF centre(frame * kBusyFrameSize + kBusyFrameSize / 2.0, kBusyFrameSize / 2.0);
    // The bright spot's place, counted in dots: 20 frames over 10 dots move it half a dot a frame,
    // so frame 19 stands at 9.5 and frame 0 follows without a jump.
    const double lead = frame * kDots / double(kBusyFrameCount);
    for (int dot = 0; dot < kDots; ++dot) {
      const double angle = 2 * M_PI * dot / kDots - M_PI / 2;
      // Dots behind the bright one fade out.
      double behind = lead - dot;
      while (behind < 0) behind += kDots;
      // The distance behind has been wrapped round the ring: in frame 0, dot 9 is 1 behind and
      // gets 255 - 40 = 215. Dots 6 or more behind stay at the floor of 40, so the whole ring
      // remains visible.
      const int alpha = qMax(40, 255 - int(behind * 255 / kDots * 1.6));
      painter.setBrush(QColor(46, 125, 50, alpha));
      // Ring radius 14 plus dot radius 3.5 is 17.5, inside the half frame of 20, so no dot spills
      // into the neighbouring frame.
      painter.drawEllipse(centre + QPointF(14 * qCos(angle), 14 * qSin(angle)), 3.5, 3.5);
    }
  }
  return strip;
}

QImage SplashPicture(const QSize& size, const QString& productName) {
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient field(0, 0, 0, size.height());
  field.setColorAt(0, QColor(232, 245, 233));
  field.setColorAt(1, QColor(165, 214, 167));
  painter.fillRect(picture.rect(), field);

  // A leaf: two arcs and a vein.
  const double s = size.height() * 0.5;
  const QPointF base(size.width() * 0.18, size.height() * 0.72);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(56, 142, 60));
  painter.drawPath(LeafPath(base, s));
  painter.setPen(QPen(QColor(200, 230, 201), 2));
  painter.drawLine(base, base + QPointF(s * 0.45, -s * 0.88));

  QFont title(QStringLiteral("Liberation Sans"));
  title.setPixelSize(qMax(12, size.height() / 6));
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(27, 94, 32));
  const QRectF text(size.width() * 0.36, 0, size.width() * 0.62, size.height() * 0.75);
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, productName);
  return picture;
}

QImage BannerPicture(int bannerId) {
  // The id only decides whether there is a picture; each valid id gets the same one.
  if (bannerId < 1 || bannerId > 0xFFFF) return QImage();
  QImage picture(kBannerWidth, kBannerHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient field(0, 0, 0, kBannerHeight);
  field.setColorAt(0, QColor(241, 248, 233));
  field.setColorAt(1, QColor(129, 199, 132));
  painter.fillRect(picture.rect(), field);

  // A large pale leaf behind a smaller bright one.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 70));
  painter.drawPath(LeafPath(QPointF(40, 178), 150));
  painter.setBrush(QColor(56, 142, 60));
  const QPointF base(58, 150);
  painter.drawPath(LeafPath(base, 78));
  painter.setPen(QPen(QColor(200, 230, 201), 2));
  painter.drawLine(base, base + QPointF(78 * 0.45, -78 * 0.88));

  QFont name(QStringLiteral("Liberation Sans"));
  name.setPixelSize(22);
  name.setBold(true);
  painter.setFont(name);
  painter.setPen(QColor(27, 94, 32));
  painter.drawText(QRectF(0, 12, kBannerWidth, 30), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Vardolin"));
  painter.setPen(QPen(QColor(27, 94, 32, 90), 1));
  // The half pixel centres a one-pixel pen on a pixel row, so that antialiasing does not smear it
  // over two; the border below does the same on all four sides.
  painter.drawLine(QPointF(30, 46.5), QPointF(kBannerWidth - 30, 46.5));
  painter.setPen(QPen(QColor(46, 125, 50), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0.5, 0.5, kBannerWidth - 1, kBannerHeight - 1));
  return picture;
}

}  // namespace windowbase
