/*
 * Paints the welcome image in code: a vertical gradient, nine tilted half-transparent ellipses
 * towards the right, then the title and two lines of text on top.
 */
#include "shell/WelcomePicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QImage WelcomePicture() {
  // 340 x 172 dialog units at the dialog font: about 510 x 280 pixels.
  QImage image(510, 280, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, image.height());
  sky.setColorAt(0, QColor(34, 96, 62));
  sky.setColorAt(1, QColor(120, 178, 92));
  // A new QImage starts with uninitialised pixels; this opaque fill covers them all.
  p.fillRect(image.rect(), sky);
  // A few leaves, for the program's subject.
  p.setPen(Qt::NoPen);
  const QColor leaves[] = {QColor(190, 222, 120, 150), QColor(236, 206, 92, 140), QColor(222, 120, 80, 130)};
  for (int i = 0; i < 9; ++i) {
    // Without save and restore the shift and rotation would add up from leaf to leaf. Leaf 5 falls
    // in column 2, row 1: centre (440, 110), turned 125 degrees, third colour.
    p.save();
    p.translate(330 + (i % 3) * 55, 40 + (i / 3) * 70);
    p.rotate(25.0 * i);
    p.setBrush(leaves[i % 3]);
    p.drawEllipse(QRectF(-34, -14, 68, 28));
    p.restore();
  }
  // The leaves switched the pen off, and text is drawn with the pen.
  p.setPen(Qt::white);
  QFont title(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(28, 70, 420, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vardolin SQL"));
  QFont line(QStringLiteral("Liberation Sans"), 12);
  p.setFont(line);
  p.drawText(QRect(30, 130, 440, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Import and export of ingredients, recipes and persons"));
  p.drawText(QRect(30, 215, 440, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Start a new export or import, or open a settings document."));
  return image;
}
