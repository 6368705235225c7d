// The picture class and the notify button.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "controls/Dib.h"
#include "controls/NotifyButton.h"

namespace {

// The picture is 4 wide and 2 high: columns 0 to 2 are red and column 3 is blue. The uneven split
// lets a test tell from single pixels where each source column landed.
QImage TwoColours() {
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 2; ++y) image.setPixel(3, y, qRgb(0, 0, 255));
  return image;
}

}  // namespace

TEST(Dib, DrawsTheWholePictureAtItsSizeAtTheOriginAndStretchesExactly) {
  CDib dib;
  QImage target(8, 8, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  // With nothing attached yet, Draw reports false instead of counting an empty picture as drawn.
  EXPECT_FALSE(dib.Draw(painter));
  ASSERT_TRUE(dib.Attach(TwoColours()));
  EXPECT_TRUE(dib.Draw(painter));
  EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(3, 1), qRgb(0, 0, 255));
  // These two pixels are the first to the right of the 4x2 picture and the first below it. They
  // are still white, so without a target rectangle the picture is not stretched over the 8x8
  // image.
  EXPECT_EQ(target.pixel(4, 0), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(0, 2), qRgb(255, 255, 255));
  // Unfiltered stretching keeps the colours: the right column becomes two pure blue columns.
  EXPECT_TRUE(dib.Draw(painter, QRect(0, 4, 8, 4), std::nullopt, false));
  painter.end();
  // At double width, source column x covers target columns 2x and 2x+1: red column 2 fills 4 and
  // 5, blue column 3 fills 6 and 7. Any blending would show at this border.
  EXPECT_EQ(target.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(6, 5), qRgb(0, 0, 255));
  EXPECT_EQ(GetBitmapSize(QImage()), QSize(0, 0));
  dib.DeleteObject();
  EXPECT_TRUE(dib.IsEmpty());
  EXPECT_TRUE(dib.GetPalette().isEmpty());
}

TEST(Dib, AnIndexedPictureKeepsItsColoursAndTrueColourGetsTheHalftonePalette) {
  CDib dib;
  ASSERT_TRUE(dib.Attach(TwoColours()));
  // A 32-bit picture carries no colour table of its own, so GetPalette answers with the shared
  // 256-entry one.
  EXPECT_EQ(dib.GetPalette(), CDib::HalftonePalette());
  EXPECT_EQ(dib.GetPalette().size(), 256);
  const QImage indexed = TwoColours().convertToFormat(QImage::Format_Indexed8);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("p.bmp"));
  ASSERT_TRUE(indexed.save(path));
  ASSERT_TRUE(dib.Load(path));
  QList<QRgb> table;
  // Only a lower bound is checked, since a stored table may hold more entries than the two colours
  // in use.
  EXPECT_GE(dib.GetColorTable(table), 2);
  EXPECT_EQ(dib.GetPalette(), table);
  EXPECT_TRUE(dib.GetPalette().contains(qRgb(0, 0, 255)));
  EXPECT_FALSE(dib.Load(folder.filePath(QStringLiteral("missing.bmp"))));
}

TEST(NotifyButton, AClickSetsTheFlagTheHostTakes) {
  CNotifyButton button;
  button.show();
  EXPECT_FALSE(button.IsClicked());
  QTest::mouseClick(&button, Qt::LeftButton);
  // TakeClicked returns the flag and clears it in one step, so a click is handled once; IsClicked
  // only looks.
  EXPECT_TRUE(button.TakeClicked());
  EXPECT_FALSE(button.IsClicked());
}
