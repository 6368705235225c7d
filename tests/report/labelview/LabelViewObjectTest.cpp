/*
 * Tests the objects on a label page one by one: where their geometry lives, how the factory and
 * the list handle types, and how text, date, picture and barcode objects work out content and
 * size. Most tests make a label, open a page on it and then look an object up by its type. Object
 * and label share the layout record, so a change made through one shows up in the other. The
 * expected sizes move between inches, screen pixels and logical units of 1440 to the inch.
 */
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "LabelPageFixture.h"
#include "report/labelview/GenericLabelBitmap.h"
#include "report/labelview/LabelBarcode.h"
#include "report/labelview/LabelDate.h"
#include "report/labelview/LabelNutritionFacts.h"
#include "report/labelview/LabelObjectFactory.h"
#include "report/labelview/LabelTitle.h"

TEST_F(LabelPageTest, AnObjectKeepsItsGeometryInTheLayoutRecord) {
  AddRecipe(kBread);
  MakeLabel(1);
  CLabelViewObject* title = Page(LabelPageModeLabel).FindObject(LabelObjectTitle);
  ASSERT_NE(title, nullptr);
  CLabelPageLayout* record = label->GetPageLayouts()->FindByObjectType(LabelObjectTitle);
  // A negative position is stored as 0, but a negative size is stored as given, so a caller that
  // needs a smallest size has to enforce it.
  title->SetRect(-0.3, 1.25, -2.0, 0.75);
  EXPECT_EQ(record->GetLeft(), 0.0);
  EXPECT_EQ(record->GetTop(), 1.25);
  EXPECT_EQ(record->GetWidth(), -2.0);  // no lower bound on a size
  EXPECT_EQ(record->GetHeight(), 0.75);
  record->SetLeft(3.5);
  // The object reads its position from the record each time; it has no copy that could go stale.
  EXPECT_EQ(title->GetLeft(), 3.5);
  title->SetHidden(1);
  title->SetFrameHidden(0);
  EXPECT_TRUE(record->GetHideLabelObject());
  EXPECT_FALSE(record->GetHideLabelObjectFrame());
}

TEST_F(LabelPageTest, TheFactoryMakesTheKindsOfTheLayoutTypes) {
  CLabelObjectFactory factory;
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  // Layout types run from 1 to 11. The values just outside that range, and -1, give no object
  // rather than a default kind.
  for (int type : {0, 12, -1}) EXPECT_EQ(factory.CreateObject(canvas, type, &page), nullptr) << type;
  for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    auto object = factory.CreateObject(canvas, type, &page);
    ASSERT_NE(object, nullptr) << type;
    EXPECT_EQ(object->GetObjectType(), type);
  }
  // The object created here is destroyed at the end of the statement, so the cast pointer may only
  // be compared with null, not kept.
  EXPECT_NE(dynamic_cast<CLabelBarcode*>(factory.CreateObject(canvas, 10, &page).get()), nullptr);
  EXPECT_NE(dynamic_cast<CLabelBitmap2*>(factory.CreateObject(canvas, 7, &page).get()), nullptr);
  EXPECT_NE(dynamic_cast<CLabelNutritionFacts*>(factory.CreateObject(canvas, 2, &page).get()), nullptr);
}

TEST_F(LabelPageTest, TheListFindsTheFirstOfATypeAndRefusesWhatItLacks) {
  CLabelViewObjectList list;
  list.Add(std::make_unique<CLabelTitle>(nullptr));
  list.Add(std::make_unique<CLabelDate>(nullptr));
  // A second title behind the date shows that lookup and removal by type both take the first match
  // only.
  list.Add(std::make_unique<CLabelTitle>(nullptr));
  EXPECT_EQ(list.FindByType(LabelObjectTitle), list.GetAt(0));
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_FALSE(list.RemoveByType(LabelObjectBarcode));
  EXPECT_FALSE(list.RemoveAt(3));
  EXPECT_EQ(list.GetCount(), 3);
  // Index 0 goes and the rest move up, which leaves the date at 0 and the second title at 1.
  EXPECT_TRUE(list.RemoveByType(LabelObjectTitle));
  EXPECT_EQ(list.GetAt(0)->GetObjectType(), LabelObjectDate);
  EXPECT_EQ(list.FindByType(LabelObjectTitle), list.GetAt(1));
}

TEST_F(LabelPageTest, BuildingMakesAnObjectPerRecordAndRebuildingDropsEmptyOnes) {
  AddRecipe(kBread);
  MakeLabel(1);
  Prefs().DateFormat = QStringLiteral("%m/%d/%Y");
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  // Every record has an object.
  EXPECT_EQ(page.GetObjectCount(), 11);
  // Opening the page keeps even empty objects, one for each record; only this call removes them. A
  // pointer to an object found earlier should not be used after it.
  page.RebuildObjects(canvas);
  // Notes, claims, additional allergens and both pictures are empty; the barcode has no code.
  EXPECT_EQ(page.FindObject(LabelObjectNotes), nullptr);
  EXPECT_EQ(page.FindObject(LabelObjectNutrientContentClaim), nullptr);
  EXPECT_EQ(page.FindObject(LabelObjectBitmap1), nullptr);
  EXPECT_EQ(page.FindObject(LabelObjectBarcode), nullptr);
  EXPECT_NE(page.FindObject(LabelObjectAllergenStatement), nullptr);
  EXPECT_NE(page.FindObject(LabelObjectDate), nullptr);
}

TEST_F(LabelPageTest, TextFontsScaleForTheScreenAndForExport) {
  AddRecipe(kBread);
  MakeLabel(1);
  auto* title = dynamic_cast<CTextLabelObject*>(Page(LabelPageModeLabel).FindObject(LabelObjectTitle));
  ASSERT_NE(title, nullptr);
  // "Arial,12,400" is 16 screen pixels high.
  EXPECT_EQ(title->ScaledFont(canvas, false).height, 16 * 16);
  // 12 points are 12 * 96 / 72 = 16 pixels. The screen font is 16 times that, 256, while export
  // scales from 96 to 600 dots per inch: 16 * 600 / 96 = 100.
  EXPECT_EQ(title->ScaledFont(canvas, true).height, 16 * 600 / 96);
  label->GetPageLayouts()->FindByObjectType(LabelObjectTitle)->SetFont(QStringLiteral("Courier New,24,700"));
  // The font string is read from the record at each call, so the change works without rebuilding
  // the page. 24 points are 32 pixels, or 512 in screen units.
  const platform::CanvasFont bold = title->ScaledFont(canvas, false);
  EXPECT_EQ(bold.face, QStringLiteral("Courier New"));
  EXPECT_EQ(bold.height, 32 * 16);
  EXPECT_EQ(bold.weight, 700);
}

TEST_F(LabelPageTest, AnAutomaticHeightPutsTheFrameBottomOneInsetBelowTheLastLine) {
  AddRecipe(kBread);
  MakeLabel(1);
  // The name has to wrap to at least three lines, so that an error in the line height or in the
  // inset shows in the bottom edge.
  label->SetName(QStringLiteral("A bakery label with a name far too long for one line of an inch"));
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  auto* title = dynamic_cast<CTextLabelObject*>(page.FindObject(LabelObjectTitle));
  ASSERT_NE(title, nullptr);
  title->SetRect(0.5, 0.5, 1.5, 0.25);
  const int inset = Prefs().InsetFromLabelObjectFrame;
  const QRect layout = page.InchesToLogical(0.5, 0.5, 1.5, 0.25);
  for (bool framed : {true, false}) {
    SCOPED_TRACE(framed ? "framed" : "no frame");
    // The argument says whether the frame is hidden, so 0 draws it and 1 removes it together with
    // its insets.
    title->SetFrameHidden(framed ? 0 : 1);
    // WrapText and TextMetrics measure with the font selected in the canvas, so the title's font
    // must be in place before either is used.
    platform::ScopedCanvasFont font(canvas, title->ScaledFont(canvas, false));
    // A frame takes one inset from each side, which can change where the lines break.
    const int textWidth = layout.width() - (framed ? 2 * inset : 0);
    const int lines = title->WrapText(canvas, title->GetText(), textWidth).count(QLatin1Char('\n')) + 1;
    EXPECT_GE(lines, 3);
    const int textTop = layout.top() + (framed ? inset : 0);
    QRect rect;
    title->CalcRect(canvas, rect);
    EXPECT_EQ(rect.left(), layout.left());
    EXPECT_EQ(rect.top(), layout.top());
    EXPECT_EQ(rect.right(), layout.right());
    // A QRect's bottom is top + height - 1, hence the -1. With the text starting at 100, three
    // lines of 20 and an inset of 10, the bottom is 100 + 60 - 1 + 10 = 169.
    EXPECT_EQ(rect.bottom(), textTop + lines * canvas.TextMetrics().height - 1 + (framed ? inset : 0));
  }
  // Without an automatic height the layout's height stays, whatever the text.
  label->GetPageLayouts()->FindByObjectType(LabelObjectTitle)->SetAutoSizeHeight(false);
  QRect rect;
  title->CalcRect(canvas, rect);
  EXPECT_EQ(rect, layout);
}

TEST_F(LabelPageTest, TheDateIsTheLocalDate) {
  // 23:30 at five hours behind UTC is already the next day in UTC.
  Prefs().DateFormat = QStringLiteral("%m/%d/%Y");
  // In UTC this moment is 04:30 on 15 December, so a conversion before formatting would show the
  // wrong day.
  const QDateTime evening(QDate(2026, 12, 14), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600);
  EXPECT_EQ(CLabelDate::DateText(evening), QStringLiteral("12/14/2026"));
}

TEST_F(LabelPageTest, APictureKeepsItsLastGoodImage) {
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("logo.png"));
  // Twice as wide as high, so that mixing up width and height shows in the size check below.
  QImage image(96, 48, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(good));
  AddRecipe(kBread);
  MakeLabel(1);
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  auto* picture = dynamic_cast<CGenericLabelBitmap*>(page.FindObject(LabelObjectBitmap1));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->IsEmpty());
  // -7 is no possible size: finding it unchanged proves that without an image the call leaves its
  // outputs alone.
  double width = -7, height = -7;
  picture->GetImageSizeInches(canvas, width, height);
  EXPECT_EQ(width, -7);
  EXPECT_EQ(height, -7);

  Prefs().BitmaPath1 = good;
  // Changing the path does nothing by itself; the picture picks it up when it is loaded again.
  picture->LoadImage(canvas);
  EXPECT_FALSE(picture->IsEmpty());
  EXPECT_EQ(picture->GetFileName(), good);
  picture->GetImageSizeInches(canvas, width, height);
  EXPECT_GT(width, height);

  // Neither a missing file nor an empty path replaces the loaded image, and the file name stays
  // that of the image actually shown.
  for (const QString& bad : {dir.filePath(QStringLiteral("missing.png")), QString()}) {
    Prefs().BitmaPath1 = bad;
    picture->LoadImage(canvas);
    EXPECT_EQ(picture->GetFileName(), good);
  }
  // A fresh canvas, so every record in it comes from this one draw.
  platform::RecordingCanvas drawn(96);
  picture->Draw(drawn, 0, 0, 200, 100, false);
  EXPECT_FALSE(drawn.Records().empty());
}

TEST_F(LabelPageTest, GeneratingTheBarcodeReplacesTheHandlerAndSizesTheObject) {
  AddRecipe(kBread);
  MakeLabel(1);
  CBarcodeData code;
  // The last digit is the UPC-A check digit. For 0 12345 67890 the odd places add up to 20, times
  // 3 is 60, and the even places add 25. That makes 85, and 5 more reach the next multiple of ten.
  code.SetProductType(QStringLiteral("0"));
  code.SetManufacturerCode(QStringLiteral("12345"));
  code.SetProductCode(QStringLiteral("67890"));
  label->SetBarcodeData(code);
  CLabelViewBaseReportHandler& page = Page(LabelPageModeLabel);
  auto* barcode = dynamic_cast<CLabelBarcode*>(page.FindObject(LabelObjectBarcode));
  ASSERT_NE(barcode, nullptr);
  EXPECT_FALSE(barcode->IsEmpty());
  // Before the first generation the text comes from the item's completed record.
  EXPECT_EQ(barcode->GetText(), QStringLiteral("0 12345 67890 5"));

  ASSERT_EQ(page.UpdateBarcode(nullptr), 1);
  // The next update replaces this handler, so the pointer is only checked for null here and not
  // used later. Comparing the two addresses would prove nothing, since memory can be reused.
  const CUPCABarcodeHandler* first = barcode->GetBarcodeHandler();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(page.UpdateBarcode(nullptr), 1);
  const CUPCABarcodeHandler* second = barcode->GetBarcodeHandler();
  EXPECT_NE(second, nullptr);
  const QRect extent = second->GetExtentRect();
  EXPECT_GT(extent.width(), 0);
  // The object takes its size from the generated barcode, in place of the width and height from
  // the layout.
  EXPECT_DOUBLE_EQ(barcode->GetWidth(), extent.width() / 1440.0);
  EXPECT_DOUBLE_EQ(barcode->GetHeight(), extent.height() / 1440.0);
  EXPECT_EQ(barcode->GetText(), QStringLiteral("0 12345 67890 5"));
  EXPECT_FALSE(barcode->RenderBarcodeBitmap().isNull());
}

TEST_F(LabelPageTest, ABarcodeWithoutACompleteCodeIsEmpty) {
  AddRecipe(kBread);
  MakeLabel(1);
  CBarcodeData code;
  code.SetProductType(QStringLiteral("0"));
  // The product code is left out, so the record has only two of the three parts the text needs.
  code.SetManufacturerCode(QStringLiteral("12345"));
  label->SetBarcodeData(code);
  Prefs().DefaultUPCABarcodeDataString = QString();
  auto* barcode = dynamic_cast<CLabelBarcode*>(Page(LabelPageModeLabel).FindObject(LabelObjectBarcode));
  ASSERT_NE(barcode, nullptr);
  // An incomplete code counts as empty, which is also what makes a rebuild drop the object from
  // the page.
  EXPECT_TRUE(barcode->IsEmpty());
  EXPECT_EQ(barcode->GetText(), QString());
}
