// The label page as a whole: geometry and limits, drawing on screen and on one printed page,
// object images and the clipboard, rebuilding and the generated objects.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "LabelPageFixture.h"
#include "platform/PainterCanvas.h"
#include "platform/Prompt.h"
#include "report/framework/ReportPrintInfo.h"
#include "report/labelview/LabelNutritionFacts.h"
#include "support/EventWait.h"
#include "support/PdfTools.h"
#include "support/TestPaths.h"

using testsupport::RunPdfTool;

// Adds a fixed paper size and a prompt service that records messages, so the geometry does not
// depend on the machine's printer and a test can check what the user would have been told.
class LabelPageHandlerTest : public LabelPageTest {
 protected:
  void SetUp() override {
    LabelPageTest::SetUp();
    platform::SetCurrentPrinterPage(std::nullopt);  // US Letter, quarter-inch margins: 8 x 10.5 in printable
  }
  // The title object of the bread label as a 2 x 0.5 inch text at the printable corner.
  CLabelViewObject* Title() {
    // The order matters: MakeLabel() takes in the recipes added so far and points the display at
    // the label, and Page() then builds its objects from that display.
    AddRecipe(kBread);
    MakeLabel(1);
    CLabelViewObject* title = Page(LabelPageModeLabel).FindObject(LabelObjectTitle);
    EXPECT_NE(title, nullptr);
    if (title) title->SetRect(0, 0, 2, 0.5);
    return title;
  }
  // Declared before the scoped object that takes its address, so it is still alive when that one
  // is destroyed.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scoped{&prompts};
};

TEST_F(LabelPageHandlerTest, LimitsKeepAnObjectOnThePrintableArea) {
  CLabelViewObject* title = Title();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetLeft(), 0.0);
  EXPECT_EQ(title->GetTop(), 0.0);
  // The arguments are width, height, left, top, minimum width and minimum height, in inches from
  // the printable corner. On 8 x 10.5 inches a 2 x 0.5 object can go to left 8 - 2 = 6 and top
  // 10.5 - 0.5 = 10. absLeft adds the quarter-inch margin.
  const LabelObjectLimits limits = handler->GetPositionLimits(2, 0.5, 0, 0, 1, 0.5);
  // The lower limits lie a hair below zero, so an object exactly at the corner is strictly inside
  // them and rounding cannot push it out.
  EXPECT_LT(limits.minLeft, title->GetLeft());
  EXPECT_LT(limits.minTop, title->GetTop());
  EXPECT_NEAR(limits.minLeft, -0.00001, 1e-9);
  EXPECT_NEAR(limits.maxLeft, 6.0, 1e-9);
  EXPECT_NEAR(limits.maxTop, 10.0, 1e-9);
  EXPECT_NEAR(limits.maxWidth, 8.0, 1e-9);
  EXPECT_NEAR(limits.absLeft, 0.25, 1e-9);
  EXPECT_EQ(limits.minWidth, 1.0);
  // An object further in has less room to grow.
  const LabelObjectLimits inner = handler->GetPositionLimits(2, 0.5, 3, 4, 1, 0.5);
  // With the left edge at 3 and the top at 4, 8 - 3 = 5 and 10.5 - 4 = 6.5 inches remain. The
  // absolute top is 4 + 0.25.
  EXPECT_NEAR(inner.maxWidth, 5.0, 1e-9);
  EXPECT_NEAR(inner.maxHeight, 6.5, 1e-9);
  EXPECT_NEAR(inner.absTop, 4.25, 1e-9);
}

TEST_F(LabelPageHandlerTest, TheZoomScalesPixelsButNotLogicalUnits) {
  CLabelViewObject* title = Title();
  ASSERT_NE(title, nullptr);
  title->SetRect(1, 2, 2, 0.5);
  const QSize extentAt100 = handler->GetPageExtent();
  EXPECT_EQ(extentAt100, QSize(96 * 17 / 2 + 12, 96 * 11 + 12));  // the paper and a sixteenth inch each side
  handler->SetZoom(2.0);
  handler->ApplyZoomMapping(canvas, 2.0);
  // One inch is 96 * 2 = 192 pixels at this zoom but still 1440 logical units, so positions in
  // logical units hold at any zoom.
  EXPECT_EQ(canvas.Mapping().viewport, QSize(192, 192));
  EXPECT_EQ(canvas.Mapping().window, QSize(1440, 1440));
  EXPECT_EQ(handler->GetPageExtent(), 2 * extentAt100);
  EXPECT_EQ(handler->GetPageMetrics()->logUnitsPerInch, QSize(1440, 1440));
  // Pixels are taken relative to the printable corner and divided by 192 per inch: the offset
  // (192, 384) gives 1 and 2 inches, and the size 384 x 96 gives 2 x 0.5.
  const QRectF inches =
      handler->PixelRectToInches(QRect(handler->GetPrintableRect().topLeft() + QPoint(192, 384), QSize(384, 96)));
  EXPECT_NEAR(inches.left(), 1.0, 1e-9);
  EXPECT_NEAR(inches.top(), 2.0, 1e-9);
  EXPECT_NEAR(inches.width(), 2.0, 1e-9);
  EXPECT_NEAR(inches.height(), 0.5, 1e-9);
}

TEST_F(LabelPageHandlerTest, AScreenPageHasAGreyFramedPrintableArea) {
  CLabelViewObject* title = Title();
  ASSERT_NE(title, nullptr);
  // The title starts at the printable corner and would lie over the part of the top edge that is
  // sampled below.
  title->SetHidden(1);
  platform::PainterCanvas screen(QSize(900, 1100), 96);
  // Black is a value that neither the paper nor the frame uses, so a pixel that stays black was
  // not drawn on. The paper begins a sixteenth of an inch in, 6 pixels, which leaves (2, 2)
  // outside it.
  screen.FillRect(QRect(0, 0, 900, 1100), Qt::black);
  // Title() set the handler up for the recording canvas; it is initialised again for the canvas
  // that is really drawn on.
  handler->Initialize(screen, &display, LabelPageModeLabel);
  handler->DrawPage(screen, nullptr);
  const QImage& image = screen.Image();
  const QRect printable = handler->GetPrintableRect();
  EXPECT_EQ(qGray(image.pixel(printable.left() + 50, printable.top())), 192);
  EXPECT_EQ(qGray(image.pixel(printable.left(), printable.top() + 50)), 192);
  EXPECT_EQ(qGray(image.pixel(printable.left() + 50, printable.top() + 50)), 255);  // the paper
  EXPECT_EQ(qGray(image.pixel(2, 2)), 0);  // outside the paper nothing is drawn
}

TEST_F(LabelPageHandlerTest, ATextObjectExportsAtTheExportResolution) {
  CLabelViewObject* title = Title();
  ASSERT_NE(title, nullptr);
  // The bitmap follows these settings and not the 96 dpi canvas: 2 x 0.5 inches at 300 dpi are 600
  // x 150 pixels.
  Prefs().HorizontalExportResolution = 300;
  Prefs().VerticalExportResolution = 300;
  QImage bitmap;
  ASSERT_TRUE(handler->RenderObjectBitmap(title, bitmap));
  EXPECT_EQ(bitmap.size(), QSize(600, 150));
  QTemporaryDir dir;
  QStringList files;
  for (const char* ext : {"bmp", "png", "tif", "gif"}) {
    files << dir.filePath(QStringLiteral("Title.") + QLatin1String(ext));
    EXPECT_TRUE(handler->ExportObjectImage(title, files.back())) << ext;
  }
  EXPECT_TRUE(prompts.Shown().empty());
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               QStringList{testsupport::SourcePath(QStringLiteral("tests/nutritionpanel/data/image_info.py"))} + files);
  if (!python.waitForFinished(testsupport::kEventWaitMs) || python.exitCode() != 0)
    GTEST_SKIP() << "Python's Pillow is not available: " << python.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  // The first three formats must also carry the resolution. For the GIF just the size is checked,
  // since that format has no field for dots per inch.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(lines[i].startsWith(QStringLiteral("600 150 ")) && lines[i].contains(QStringLiteral(" 300 300 ")))
        << lines[i].toStdString();
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("600 150 "))) << lines[3].toStdString();
  // Text was drawn: some pixels are black.
  EXPECT_FALSE(lines[1].endsWith(QStringLiteral(" 0"))) << lines[1].toStdString();
}

TEST_F(LabelPageHandlerTest, AFailedWriteIsShownWithTheFileName) {
  CLabelViewObject* title = Title();
  ASSERT_NE(title, nullptr);
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("no such folder/Title.png"));
  const QString unknownType = dir.filePath(QStringLiteral("Title.xyz"));
  // Two ways to fail: a folder that does not exist, and an extension that names no image format.
  // Each must give exactly one error that contains the full path, and leave no file behind.
  for (const QString& path : {missing, unknownType}) {
    // Without this the second pass would also count the first one's message.
    prompts.ClearShown();
    EXPECT_FALSE(handler->ExportObjectImage(title, path));
    ASSERT_EQ(prompts.Shown().size(), 1u) << path.toStdString();
    EXPECT_TRUE(prompts.Shown()[0].text.contains(path)) << prompts.Shown()[0].text.toStdString();
    EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(path));
  }
}

TEST_F(LabelPageHandlerTest, TheClipboardGetsTheImageWithItsResolutionAndTheText) {
  CLabelViewObject* title = Title();
  ASSERT_NE(title, nullptr);
  Prefs().HorizontalExportResolution = 300;
  Prefs().VerticalExportResolution = 300;
  ASSERT_TRUE(handler->CopyObjectImage(title));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(600, 150));
  // 300 dots per inch are 300 / 0.0254 = 11811.02 dots per metre, stored as a whole number.
  EXPECT_EQ(image.dotsPerMeterX(), 11811);
  EXPECT_EQ(image.dotsPerMeterY(), 11811);
  EXPECT_EQ(data->text(), QStringLiteral("Bakery label"));  // the title of the label shown
}

TEST_F(LabelPageHandlerTest, RebuildingKeepsThePanelAndTheBarcodeNeedsItsRecord) {
  AddRecipe(kBread);
  MakeLabel(1);
  // Done before Page() builds its objects, so the page starts without a barcode record in the
  // layouts.
  label->GetPageLayouts()->RemoveByObjectType(LabelObjectBarcode);
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  CLabelViewObject* panel = page.FindObject(LabelObjectLabel);
  ASSERT_NE(dynamic_cast<CLabelNutritionFacts*>(panel), nullptr);
  ASSERT_NE(page.FindObject(LabelObjectNotes), nullptr);
  page.RebuildObjects(canvas);
  // The rebuild must keep the same panel object, not just an equal one, so a pointer taken before
  // it stays valid. The notes object does not survive, so a pointer to that one must not be kept
  // across a rebuild.
  EXPECT_EQ(page.FindObject(LabelObjectLabel), panel);
  EXPECT_EQ(page.FindObject(LabelObjectNotes), nullptr);  // empty
  EXPECT_EQ(page.FindObject(LabelObjectBarcode), nullptr);
  // With no barcode object, the update reports 0 and shows no message.
  EXPECT_EQ(page.UpdateBarcode(nullptr), 0);
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(LabelPageHandlerTest, APageWithoutLabelDataDrawsEmpty) {
  AddRecipe(kBread);
  MakeLabel(1);
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  // The page is built with a label first and then loses it: the display returns null from here on,
  // though the fixture still owns the label. Each call below has to cope with that, leave the
  // texts empty and raise no prompt.
  display.label = nullptr;
  platform::PainterCanvas screen(QSize(900, 1100), 96);
  page.RebuildObjects(screen);
  page.UpdateFactsPanel(nullptr);
  page.RefreshGeneratedObjects(screen, nullptr, 5);
  page.DrawPage(screen, nullptr);
  for (int i = 0; i < page.GetObjectCount(); ++i) EXPECT_EQ(page.GetObject(i)->GetText(), QString()) << i;
  QImage image;
  // Rendering the facts panel still succeeds without any label data.
  EXPECT_TRUE(page.RenderObjectBitmap(page.FindObject(LabelObjectLabel), image));
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(LabelPageHandlerTest, ThePagePrintsAsOnePdfPageWithoutFrameWhateverTheZoom) {
  CLabelViewObject* title = Title();
  ASSERT_NE(title, nullptr);
  title->SetRect(1, 2, 3, 0.5);
  // With the other objects hidden, the title is the one thing that may leave marks on the page,
  // which the pixel check at the end relies on.
  for (int i = 0; i < handler->GetObjectCount(); ++i)
    if (handler->GetObject(i) != title) handler->GetObject(i)->SetHidden(1);
  QTemporaryDir dir;
  for (double zoom : {1.0, 2.5}) {
    handler->SetZoom(zoom);
    platform::PainterCanvas screen(QSize(300, 300), 96);
    // Drawing on screen just before printing applies the zoom to the handler, so a zoom that
    // carried over into the print would move the title or change the page size. The expected
    // values are the same in both passes.
    handler->DrawPage(screen, nullptr);  // the screen's zoom
    const QString path = dir.filePath(QStringLiteral("page-%1.pdf").arg(zoom));
    QString error;
    ASSERT_TRUE(handler->PrintPageToPdf(path, error)) << error.toStdString();
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {path});
    if (info.isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // US Letter in points: 8.5 * 72 = 612 and 11 * 72 = 792.
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    // The title's first word sits one inch right and two down from the printable corner (a quarter
    // inch in), inside its frame: 90 and 162 points, plus the frame's inset.
    const QString boxes = RunPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // Captures the left and top of the box around "Bakery", the first word of the label's name,
    // which the title object prints.
    const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Bakery<"));
    const QRegularExpressionMatch match = word.match(boxes);
    ASSERT_TRUE(match.hasMatch()) << boxes.toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), 90, 6) << zoom;
    EXPECT_NEAR(match.captured(2).toDouble(), 162, 8) << zoom;
    // No grey anywhere: the printable frame is the screen's alone.
    const QString ppm = dir.filePath(QStringLiteral("page"));
    // At 36 dpi the page is 306 x 396 pixels, small but enough to show a frame line. With
    // -singlefile the tool adds just ".png" to the name given.
    RunPdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"),
                                            QStringLiteral("-png"), QStringLiteral("-singlefile"), path, ppm});
    QImage rendered(ppm + QStringLiteral(".png"));
    ASSERT_FALSE(rendered.isNull());
    // The frame would lie a quarter inch in, at row 9 and column 9. The title starts at 1.25 * 36
    // = 45 across and 2.25 * 36 = 81 down, so it touches neither line.
    const int y = qRound(0.25 * 36), x = qRound(0.25 * 36);
    // The range stays inside both the width and the height of the image, so one loop can walk
    // along the row and down the column.
    for (int i = 20; i < 200; ++i) {
      EXPECT_EQ(qGray(rendered.pixel(i, y)), 255) << "top frame row, column " << i;
      EXPECT_EQ(qGray(rendered.pixel(x, i)), 255) << "left frame column, row " << i;
    }
  }
}
