// The framework bitmap: loading keeps the old picture on failure, sizes convert through the
// page metrics, and the canvas keeps its mapping.
#include "app/TARQBitmap.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/MetricsCanvas.h"
#include "support/PrintQString.h"

namespace {

TEST(TARQBitmapTest, AFailedLoadKeepsThePictureLoadedBefore) {
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("logo.png"));
  QImage image(300, 150, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(good));
  const QString broken = dir.filePath(QStringLiteral("broken.png"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closing flushes the buffered text to disk, so the load below meets a file with undecodable
  // contents rather than an empty one.
  file.close();

  CTARQBitmap bitmap;
  EXPECT_FALSE(bitmap.IsLoaded());
  ASSERT_TRUE(bitmap.Load(good));
  EXPECT_EQ(bitmap.GetSizePixels(), QSize(300, 150));
  // The three paths fail differently: no file, a file that is no image, and an empty path. One
  // bitmap goes through them all, so the first picture must outlast every failure in turn.
  for (const QString& path : {dir.filePath(QStringLiteral("missing.png")), broken, QString()}) {
    EXPECT_FALSE(bitmap.Load(path)) << path.toStdString();
    EXPECT_EQ(bitmap.GetSizePixels(), QSize(300, 150)) << path.toStdString();
  }
}

TEST(TARQBitmapTest, SizesConvertBetweenPixelsAndInchesAndTheCanvasKeepsItsMapping) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logo.png"));
  QImage image(300, 150, QImage::Format_RGB32);
  image.fill(Qt::black);
  ASSERT_TRUE(image.save(path));
  CTARQBitmap bitmap;
  ASSERT_TRUE(bitmap.Load(path));

  platform::MetricsCanvas canvas(150);
  // Its unequal scales, 2 across and 3 down, make a mapping left behind by a conversion show up in
  // the comparisons below.
  platform::CanvasMapping own;  // a mapping of the canvas's own, not the inch mapping
  own.anisotropic = true;
  own.window = QSize(1, 1);
  own.viewport = QSize(2, 3);
  canvas.SetMapping(own);

  // At 150 pixels per inch, 300 x 150 pixels give 300 / 150 = 2 by 150 / 150 = 1 inches.
  const QSizeF inches = bitmap.GetSizeInches(canvas);
  EXPECT_DOUBLE_EQ(inches.width(), 2.0);
  EXPECT_DOUBLE_EQ(inches.height(), 1.0);
  EXPECT_EQ(canvas.Mapping(), own);
  // The expected units are 1440 to the inch: 1.5 * 1440 = 2160 and 0.25 * 1440 = 360.
  EXPECT_EQ(bitmap.InchesToUnits(canvas, 1.5, 0.25), QPoint(2160, 360));
  EXPECT_EQ(bitmap.InchesToUnits(canvas, 0.0007, 0.0), QPoint(1, 0));  // toward zero
  EXPECT_EQ(canvas.Mapping(), own);
}

}  // namespace
