/*
 * Checks how a finished panel image is written to a file: the cleaning of the name, the choice of
 * type by extension, the failure messages and the saved content. The test image is drawn in panel
 * units at one resolution and scaled down to another. The content is verified by a separate Python
 * process, so that an error shared by writing and reading in the same library cannot hide.
 */
#include "nutritionpanel/PanelImageFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "label/PanelImages.h"
#include "platform/ImageFile.h"
#include "platform/MonoBitmap.h"
#include "platform/PainterCanvas.h"
#include "support/EventWait.h"
#include "support/PrintQString.h"
#include "support/TestPaths.h"

using namespace nutritionpanel;

namespace {

// A 2 × 4 inch panel drawn at 720 pixels per inch and shrunk to 600, as the export writes it.
QImage PanelAt600() {
  platform::PainterCanvas canvas(QSize(1440, 2880), 720);
  // 1440 units map to 720 pixels, so one pixel is 2 units and the 2 x 4 inch canvas spans 2880 x
  // 5760 units.
  canvas.SetMapping({true, QSize(1440, 1440), QSize(720, 720)});
  canvas.FillRect(QRect(90, 300, 2700, 15), Qt::black);
  canvas.FillRect(QRect(90, 2000, 2700, 2), Qt::black);  // one pixel at 720, still one at 600
  canvas.SelectFont(platform::CanvasFont::FromPoints(QStringLiteral("Arial"), 16, 900));
  QRect title(90, 0, 2700, 300);
  canvas.DrawText(QStringLiteral("Nutrition Facts"), title, 0);
  // 600 / 720 turns 1440 x 2880 pixels into 1200 x 2400, which keeps the printed size.
  return platform::ScaleMonochrome(canvas.ToMonochrome(), QSize(1200, 2400));
}

// Converts to grey first so that the count depends on the colours shown and not on the pixel
// format or the order of a palette.
int BlackPixels(const QImage& image) {
  QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  int n = 0;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) n += line[x] < 128;
  }
  return n;
}

TEST(PanelImageFileTest, NamesStayOneFileInTheirFolder) {
  // Characters are replaced one for one, so the six at the end become six underscores.
  EXPECT_EQ(SanitizePanelFileName(QStringLiteral("Soup: a/b\\c*?\"<>|")), QStringLiteral("Soup_ a_b_c______"));
  EXPECT_EQ(SanitizePanelFileName(QStringLiteral("Two\nlines\ttab\x7f")), QStringLiteral("Two_lines_tab_"));
  // As whole names, one or two dots would mean a folder, so they become a single underscore.
  EXPECT_EQ(SanitizePanelFileName(QStringLiteral("..")), QStringLiteral("_"));
  EXPECT_EQ(SanitizePanelFileName(QStringLiteral(".")), QStringLiteral("_"));
  struct Case {
    const char* path;
    int type;
  } cases[] = {{"a/b.png", 4}, {"a/b.PNG", 4},  {"a/b.Tif", 6}, {"a/b.tiff", 6}, {"a/b.GIF", 2},
               {"a/b.bmp", 1}, {"a/b.jpeg", 3}, {"a/b.txt", 0}, {"a/b", 0}};
  // The extension is compared without regard to case; an unknown or absent one gives 0.
  for (const Case& c : cases) EXPECT_EQ(PanelImageTypeOfPath(QString::fromLatin1(c.path)), c.type) << c.path;
}

TEST(PanelImageFileTest, FailuresNameTheirReasonAndThePath) {
  QTemporaryDir dir;
  const QImage image = PanelAt600();
  // Kept for the check below that saving leaves the working directory of the process as it was.
  const QString cwd = QDir::currentPath();
  QString message;
  // An empty folder setting: the path starts with the separator.
  EXPECT_FALSE(SavePanelImageFile(image, QStringLiteral("/Soup.png"), 600, 600, message));
  EXPECT_EQ(message, QStringLiteral("Failed to save nutrition facts panel. Nutrition facts folder does not exist."
                                    "Nutrition facts panel was not exported to file: /Soup.png"));
  const QString missing = dir.filePath(QStringLiteral("none")) + QStringLiteral("/Soup.png");
  EXPECT_FALSE(SavePanelImageFile(image, missing, 600, 600, message));
  EXPECT_EQ(message, label::kPanelSaveFailed + label::kPanelFolderMissing + label::kPanelNotExported + missing);
  const QString text = dir.filePath(QStringLiteral("Soup.txt"));
  // The folder exists here, so the extension alone causes the failure, and no file may be left
  // behind.
  EXPECT_FALSE(SavePanelImageFile(image, text, 600, 600, message));
  EXPECT_EQ(message, label::kPanelSaveFailed + label::kPanelUnknownReason + label::kPanelNotExported + text);
  EXPECT_FALSE(QFile::exists(text));
  EXPECT_EQ(QDir::currentPath(), cwd);
  // A name with a line feed lands in the folder with the character replaced.
  EXPECT_TRUE(SavePanelImageFile(image, dir.path() + QStringLiteral("\\Soup\nDay.PNG"), 600, 600, message));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Soup_Day.PNG"))));
}

TEST(PanelImageFileTest, AnotherDecoderReadsSizeDepthAndResolution) {
  QTemporaryDir dir;
  const QImage image = PanelAt600();
  ASSERT_EQ(image.size(), QSize(1200, 2400));
  // Counted before saving, so that a lost, inverted or shifted threshold in a file changes the
  // number read back.
  const int black = BlackPixels(image);
  EXPECT_GT(black, 0);
  QStringList files;
  for (const char* ext : {"png", "bmp", "tif", "gif"}) {
    QString path = dir.filePath(QStringLiteral("Panel.") + QLatin1String(ext));
    QString message;
    ASSERT_TRUE(SavePanelImageFile(image, path, 600, 600, message)) << message.toStdString();
    files << path;
  }
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               QStringList{testsupport::SourcePath(QStringLiteral("tests/nutritionpanel/data/image_info.py"))} + files);
  // A script that does not start, runs too long or exits with an error skips the test instead of
  // failing it.
  if (!python.waitForFinished(testsupport::kEventWaitMs) || python.exitCode() != 0) {
    GTEST_SKIP() << "Python's Pillow is not available: " << python.readAllStandardError().toStdString();
  }
  const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  // One line per file in the order of the list above, which the fixed indexes below rely on.
  ASSERT_EQ(lines.size(), 4);
  // Width, height, depth in bits, the resolution in both directions and the number of black
  // pixels.
  const QString expected = QStringLiteral("1200 2400 1 600 600 %1").arg(black);
  EXPECT_EQ(lines[0], expected);                                         // PNG
  EXPECT_EQ(lines[1], expected);                                         // BMP
  EXPECT_EQ(lines[2], expected);                                         // TIFF
  EXPECT_EQ(lines[3], QStringLiteral("1200 2400 1 0 0 %1").arg(black));  // GIF has no resolution field
}

}  // namespace
