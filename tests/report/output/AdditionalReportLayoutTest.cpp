// The pages of the built-in additional reports from small sets of report rows: the definitions
// and their listing, the body of each data type, the header and footer slots as the preferences
// set them, and the PDF file read back with poppler's tools.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "report/framework/AdditionalReportRegistry.h"
#include "report/output/AdditionalReportDefinitions.h"
#include "report/output/AdditionalReportLayout.h"
#include "report/output/AdditionalReportPainter.h"
#include "support/PdfTools.h"
#include "support/PrintQString.h"

using CPersist::ReportTable;
using importexport::AdditionalReportRows;
using namespace reportoutput;

namespace {

// A table of rows: the columns and the values of each row.
void SetTable(AdditionalReportRows& rows, ReportTable table, const QStringList& columns,
              const QVector<QVector<QVariant>>& values) {
  // Columns and rows are both replaced whole, so a test can call this again to override a table
  // that RecipeRows filled, or pass two empty lists to blank it. Each row must list its values in
  // the order of the columns.
  CPersist::ReportRows& target = rows.tables[static_cast<int>(table)];
  target.columns = columns;
  target.rows = values;
}

// Makes a plain red picture as the bytes of a BMP file, red so that a rendered page can be checked
// by the colour of one pixel.
QByteArray LayoutBitmap(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  // Offsets 38 and 42 of a BMP file hold its horizontal and vertical pixels per metre. Zero leaves
  // the picture without a resolution of its own, and the tests expect such a picture to be sized
  // at 72 dpi: 144 pixels are 2 inches, or 2880 twips.
  qToLittleEndian<qint32>(0, bytes.data() + 38);
  qToLittleEndian<qint32>(0, bytes.data() + 42);
  return bytes;
}

// The rows a recipe's report of the data type has: the recipe row, and what the kind writes.
AdditionalReportRows RecipeRows(int dataType, int detailRows = 3) {
  AdditionalReportRows rows;
  rows.keys = {2000123 + dataType, 2000001, dataType, CPersist::kRecipeDocument};
  // The recipe's row is written for every data type, while the switch below adds only the tables
  // of the one asked for; the others stay empty.
  SetTable(rows, ReportTable::DocumentRecipe, {"Name", "ServingSize", "Weight"},
           {{"Toast", "Number of Servings: 1.00", "Weight: 60.00 g "}});
  // The values are finished text, as the layout prints them, and agree with each other: 265.00 per
  // 100 g gives 159.00 for the 60 g of toast, which is 7.95 percent of 2000.00. Protein likewise
  // goes from 9.00 to 5.40, or 10.80 percent of 50.00.
  QVector<QVector<QVariant>> analysis{{"Calories (kcal)", 0, "159.00", "265.00", "160", "", "2000.00", "7.95"},
                                      {"Protein (g)", 1, "5.40", "9.00", "5", "", "50.00", "10.80"}};
  const QStringList analysisColumns{"Description", "NutrientKey",  "DisplayValue", "Per100gValue",
                                    "LabelValue",  "LabelPercent", "RDI",          "PercentRDI"};
  switch (dataType) {
    case 1: {
      SetTable(rows, ReportTable::Header, {"ColumnCount", "Col1", "Col2", "Col3"},
               {{3, "Item Quantity", "Item Measure", "Cal (kcal)"}});
      QVector<QVector<QVariant>> details;
      // Only this data type uses detailRows. The default of 3 makes "Bread 0" to "Bread 2", and a
      // test that needs several pages asks for more.
      for (int i = 0; i < detailRows; ++i)
        details.append({1, i, "Toast", QStringLiteral("Bread %1").arg(i), "60", "g", "159.00"});
      SetTable(rows, ReportTable::Details, {"RowType", "RowOrder", "Item", "Component", "Col1", "Col2", "Col3"},
               details);
      break;
    }
    case 2:
    // The analysis and the bar graph are laid out from the same rows; only the definition decides
    // whether they become a table or bars.
    case 5:
      SetTable(rows, ReportTable::Analysis, analysisColumns, analysis);
      SetTable(rows, ReportTable::Label, {"Notes", "IngredientStatement", "AllergenStatement", "NutrientContentClaim"},
               {{"", " Bread.", " Wheat.", ""}});
      break;
    case 3:
      // The report's one nutrient, and the foods' amounts of it and shares (one without a value).
      SetTable(rows, ReportTable::Analysis, analysisColumns,
               {{"Sodium (mg)", 60, "120.00", "200.00", "", "", "--", "--"}});
      // The shares are parts of the 120.00 in the analysis row: 100.00 is 83.33% and 20.00 is
      // 16.67%. Jam has no value, so it adds nothing to the total and its share is empty text.
      SetTable(rows, ReportTable::Details, {"RowType", "RowOrder", "Item", "Component", "Col1", "Col2", "Col3", "Col4"},
               {{1, 0, "Toast", "Bread", "60", "g", "100.00", "83.33%"},
                {1, 1, "Toast", "Butter", "5", "g", "20.00", "16.67%"},
                {1, 2, "Toast", "Jam", "10", "g", "--", ""}});
      break;
    case 4:
      SetTable(rows, ReportTable::Analysis, analysisColumns, analysis);
      SetTable(rows, ReportTable::Label, {"Notes", "IngredientStatement", "AllergenStatement", "NutrientContentClaim"},
               {{"", " Bread.", "", ""}});
      // Picture 2 is the one the recipe card places as its panel; the header test stores its
      // picture under 1 in the same table.
      SetTable(rows, ReportTable::Image, {"ImageEnum", "ImageData"}, {{2, LayoutBitmap(144, 288)}});
      break;
    case 6:
      SetTable(rows, ReportTable::Details, {"Item", "Component", "Col1", "Col2", "Col3"},
               {{"Toast", "Dairy Density Values", "2.98", "77.00", "150.00"}});
      break;
    // Each row is a pair: the first four columns describe what was eaten of the group, the last
    // four what is recommended. The pair gives two bars, so five groups make ten.
    case 7: {
      QVector<QVector<QVariant>> groups;
      for (const char* group : {"Grains", "Vegetables", "Fruits", "Dairy", "Protein Foods"})
        groups.append({QString::fromLatin1(group) + " Intake", "50", "25", "1.50 oz equivalent",
                       QString::fromLatin1(group) + " Recommended", "100", "3 oz equivalent", "-1.000000"});
      SetTable(rows, ReportTable::Details, {"Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Col8"}, groups);
      SetTable(rows, ReportTable::DocumentPerson, {"Name", "Age", "Height", "Weight", "BMI"},
               {{"Ann Lee | All Days", "42 yrs.", "167 cm.", "61.90 kg.", "22.04"}});
      break;
    }
    case 8:
      // This data type has fewer columns than the other analyses, and LabelPercent is the share of
      // LabelValue reached: 20 of 18 is 111, 30 of 25 is 120.
      SetTable(rows, ReportTable::Analysis,
               {"Description", "NutrientKey", "DisplayValue", "LabelValue", "LabelPercent"},
               {{"Histidine", 99, "20", "18", "111"}, {"Isoleucine", 100, "30", "25", "120"}});
      break;
    default:
      break;
  }
  return rows;
}

// The print time is fixed, so no layout depends on the clock. The header settings keep their
// defaults, and a test that needs a header sets them on the result.
ReportPageSetup Footers(bool date, bool time, bool page) {
  ReportPageSetup setup;
  setup.showDate = date;
  setup.showTime = time;
  setup.showPageNumber = page;
  setup.printed = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
  return setup;
}

TEST(additional_report_layout, EightDefinitionsListedForTheirKindsAndFoundFromTheirPaths) {
  // The registry is shared by the whole process, so the reports are listed here and taken out
  // again at the end of the test, where the empty listing confirms it.
  ListAdditionalReports(true);
  const QList<reportframework::CListedFile> listing =
      reportframework::CAdditionalReportRegistry::Listing(QStringLiteral("AdditionalReports"));
  QStringList recipes, persons;
  for (const auto& file : listing) {
    const AdditionalReportDefinition* definition = FindAdditionalReportDefinition(file.path);
    ASSERT_TRUE(definition) << file.path.toStdString();
    (file.path.contains(QLatin1String("/Recipe/")) ? recipes : persons) << definition->name;
  }
  EXPECT_EQ(recipes, (QStringList{"Spreadsheet", "Analysis", "Single Nutrient", "Recipe Card", "Bar Graph",
                                  "Dairy Density", "MyPlate", "Protein Quality"}));
  // The recipe card and dairy density are offered for recipes only, so a person's list has six
  // entries against the recipe's eight.
  EXPECT_EQ(persons,
            (QStringList{"Spreadsheet", "Analysis", "Single Nutrient", "Bar Graph", "MyPlate", "Protein Quality"}));
  EXPECT_EQ(FindAdditionalReportDefinition(QStringLiteral("AdditionalReports/Recipe/Bar Graph.rpt"))->dataType, 5);
  // Each path fails for its own reason: a report not offered for persons, an unknown name, a wrong
  // extension, and a bare file name without its folders. The lookup answers each with null.
  for (const char* path : {"AdditionalReports/Person/Recipe Card.rpt", "AdditionalReports/Recipe/Unknown.rpt",
                           "AdditionalReports/Recipe/Analysis.txt", "Analysis.rpt"})
    EXPECT_EQ(FindAdditionalReportDefinition(QString::fromLatin1(path)), nullptr) << path;
  ListAdditionalReports(false);
  EXPECT_TRUE(reportframework::CAdditionalReportRegistry::Listing(QStringLiteral("AdditionalReports")).isEmpty());
}

TEST(additional_report_layout, EachDataTypeShowsTheRowsItsTransferWrites) {
  const struct {
    int dataType;
    bool landscape;
    QStringList shown;
  } cases[] = {
      {1, true, {"Spreadsheet", "Toast", "Item Quantity", "Cal (kcal)", "Toast - Bread 2", "159.00"}},
      {2, false, {"Analysis", "Calories (kcal)", "265.00", "7.95", "Ingredients", "Bread."}},
      {3,
       false,
       {"Single Nutrient", "Number of Servings: 1.00", "Sodium (mg)", "Toast - Bread", "83.33%", "16.67%", "--",
        "Per Serving: 120.00", "Per 100 g: 200.00"}},
      {4, false, {"Recipe Card", "Bread.", "Protein (g)"}},
      {5, false, {"Bar Graph", "Protein (g)", "10.80 %"}},
      {6, false, {"Dairy Density", "Dairy Density Values", "Moisture (g)", "77.00"}},
      {7, false, {"MyPlate", "Compared with: Ann Lee | All Days", "Grains Intake (50 %)", "3 oz equivalent"}},
      {8, false, {"Protein Quality", "Histidine", "111"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataType);
    const ReportLayout layout = LayOutAdditionalReport(*FindAdditionalReportDefinition(c.dataType),
                                                       RecipeRows(c.dataType), Footers(true, true, true));
    EXPECT_EQ(layout.landscape, c.landscape);
    // Sizes are in twips, 1440 to the inch, so 12240 x 15840 is a page of 8.5 x 11 inches. Of the
    // eight reports only the spreadsheet turns it on its side.
    EXPECT_EQ(layout.pageSize, c.landscape ? QSize(15840, 12240) : QSize(12240, 15840));
    ASSERT_EQ(layout.pages.size(), 1);
    const QString text = layout.pages[0].Text();
    for (const QString& shown : c.shown)
      EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in\n" << text.toStdString();
    for (const ReportBox& box : layout.pages[0].boxes) {
      // QRect::contains accepts a rectangle only when all of it lies inside, so a text or picture
      // that runs over a page edge fails here. Rules are exempt.
      if (box.kind != ReportBox::Kind::Rule) {
        EXPECT_TRUE(QRect(QPoint(0, 0), layout.pageSize).contains(box.rect))
            << box.text.toStdString() << " " << box.name.toStdString();
      }
    }
    // Bars for the bar graph and MyPlate only; the panel picture for the recipe card only.
    int bars = 0;
    for (const ReportBox& box : layout.pages[0].boxes) bars += box.kind == ReportBox::Kind::Bar;
    // The two analysis rows give the bar graph two bars, and MyPlate's five groups give two each.
    EXPECT_EQ(bars, c.dataType == 5 ? 2 : c.dataType == 7 ? 10 : 0);
    const ReportBox* panel = layout.pages[0].Find(QStringLiteral("NutritionFactsBlob"));
    EXPECT_EQ(panel != nullptr, c.dataType == 4);
    if (panel) {
      EXPECT_EQ(panel->rect.size(), QSize(2880, 5760));  // 144 x 288 pixels at 72 dpi
    }
  }
  // A printer across lays any report out across.
  EXPECT_TRUE(LayOutAdditionalReport(*FindAdditionalReportDefinition(2), RecipeRows(2), Footers(true, true, true), true)
                  .landscape);
}

TEST(additional_report_layout, MissingValuesShowTheNoDataTextAndNoShareOrBar) {
  // Dairy density without moisture, a MyPlate group no food carries, an amino acid without data,
  // a single nutrient report without a nutrient.
  AdditionalReportRows dairy = RecipeRows(6);
  SetTable(dairy, ReportTable::Details, {"Item", "Component", "Col1", "Col2", "Col3"},
           {{"Toast", "Dairy Density Values", "2.98", "--", "60.00"}});
  AdditionalReportRows plate = RecipeRows(7);
  SetTable(plate, ReportTable::Details, {"Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Col8"},
           {{"Fruits Intake", "--", "0", "--", "Fruits Recommended", "100", "2 cup equivalent", "-1.000000"}});
  AdditionalReportRows protein = RecipeRows(8);
  SetTable(protein, ReportTable::Analysis, {"Description", "NutrientKey", "DisplayValue", "LabelValue", "LabelPercent"},
           {{"Histidine", 99, "--", "18", "--"}});
  AdditionalReportRows nothing = RecipeRows(3);
  // With both tables blank the report has neither a nutrient nor foods, and must say so instead of
  // printing empty totals.
  SetTable(nothing, ReportTable::Analysis, {}, {});
  SetTable(nothing, ReportTable::Details, {}, {});
  const struct {
    int dataType;
    AdditionalReportRows rows;
    QStringList shown;
    // Texts that must not appear, such as a percent sign put after the no-data dashes.
    QStringList hidden;
  } cases[] = {
      {6, dairy, {"2.98", "--", "60.00"}, {}},
      {7, plate, {"Fruits Intake (--)", "2 cup equivalent"}, {"-- %"}},
      {8, protein, {"Histidine", "--", "18"}, {}},
      {3, nothing, {"No nutrient is chosen to view."}, {"Per Serving"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataType);
    const ReportLayout layout =
        LayOutAdditionalReport(*FindAdditionalReportDefinition(c.dataType), c.rows, Footers(false, false, false));
    ASSERT_EQ(layout.pages.size(), 1);
    const QString text = layout.pages[0].Text();
    for (const QString& shown : c.shown)
      EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in\n" << text.toStdString();
    for (const QString& hidden : c.hidden) EXPECT_FALSE(text.contains(hidden)) << hidden.toStdString();
    // The group without data has its recommendation's bar only, of the full length.
    if (c.dataType == 7) {
      int bars = 0;
      // A bar of no width counts as no bar, so the group without data may keep an empty box for
      // its intake.
      for (const ReportBox& box : layout.pages[0].boxes)
        if (box.kind == ReportBox::Kind::Bar && box.rect.width() > 0) ++bars;
      EXPECT_EQ(bars, 1);
    }
  }
}

TEST(additional_report_layout, FooterFieldsFollowTheirPreferencesAndCountEveryPage) {
  const struct {
    bool date, time, page;
  } cases[] = {{true, true, true}, {false, true, true}, {true, false, false}, {false, false, false}};
  for (const auto& c : cases) {
    const ReportLayout layout =
        LayOutAdditionalReport(*FindAdditionalReportDefinition(1), RecipeRows(1, 120), Footers(c.date, c.time, c.page));
    // With 120 detail rows there is at least one page between the first and the last, so the
    // checks below cover a middle page too.
    ASSERT_GE(layout.pages.size(), 3);
    for (int i = 0; i < layout.pages.size(); ++i) {
      const ReportPage& page = layout.pages[i];
      EXPECT_EQ(page.Find(QStringLiteral("DataDate")) != nullptr, c.date);
      EXPECT_EQ(page.Find(QStringLiteral("DataTime")) != nullptr, c.time);
      const ReportBox* number = page.Find(QStringLiteral("PageNofM"));
      ASSERT_EQ(number != nullptr, c.page);
      if (number) {
        // The total is the same on every page, the first included, so it can be filled in only
        // once the whole body has been divided into pages.
        EXPECT_EQ(number->text, QStringLiteral("Page %1 of %2").arg(i + 1).arg(layout.pages.size()));
      }
      // Every page repeats the table's captions.
      EXPECT_TRUE(page.Text().contains(QLatin1String("Item Quantity")));
    }
  }
}

TEST(additional_report_layout, HeaderSlotsTakeTheirPlacesAndNoBandWhenBothAreOff) {
  AdditionalReportRows rows = RecipeRows(3);
  SetTable(rows, ReportTable::Image, {"ImageEnum", "ImageData"}, {{1, LayoutBitmap(144, 72)}});
  // Header and footer boxes carry names and body boxes do not, so the first unnamed box marks
  // where the body starts. The result is -1 if a page has none.
  const auto bodyTop = [](const ReportLayout& layout) {
    for (const ReportBox& box : layout.pages[0].boxes)
      if (box.name.isEmpty()) return box.rect.top();
    return -1;
  };
  ReportPageSetup setup = Footers(true, true, true);
  const ReportLayout bare = LayOutAdditionalReport(*FindAdditionalReportDefinition(3), rows, setup);
  // 720 twips is the half-inch margin. The body begins right there although the rows hold a header
  // picture, because the setup has both slots off.
  EXPECT_EQ(bodyTop(bare), 720);
  EXPECT_EQ(bare.pages[0].Find(QStringLiteral("HeaderBitmap")), nullptr);

  setup.showBitmap = true;
  setup.bitmapInchLeft = 0.5;
  setup.bitmapInchTop = 0.25;
  // This size is in twips, while the positions and the text slot's measures around it are in
  // inches. It equals the stored picture of 144 x 72 pixels at 72 dpi.
  setup.headerSize = {2880, 1440};
  setup.showText = true;
  setup.text = QStringLiteral("Good Food Kitchen");
  setup.textInchLeft = 2;
  setup.textInchTop = 0;
  setup.textInchWidth = 3;
  setup.textInchHeight = 1;
  const ReportLayout headed = LayOutAdditionalReport(*FindAdditionalReportDefinition(3), rows, setup);
  const ReportBox* bitmap = headed.pages[0].Find(QStringLiteral("HeaderBitmap"));
  ASSERT_TRUE(bitmap);
  // Slot positions count from the margin: 0.5 inch is 720 twips and 0.25 inch is 360, so the
  // picture starts at (1440, 1080).
  EXPECT_EQ(bitmap->rect, QRect(720 + 720, 720 + 360, 2880, 1440));
  const ReportBox* text = headed.pages[0].Find(QStringLiteral("HeaderText"));
  ASSERT_TRUE(text);
  // Two inches from the margin put the left edge at 3600 twips, and the slot of 3 x 1 inches is
  // 4320 x 1440.
  EXPECT_EQ(text->rect, QRect(720 + 2880, 720, 4320, 1440));
  EXPECT_EQ(text->text, QStringLiteral("Good Food Kitchen"));
  // The picture reaches lower than the text, down to 2519 against 2159, so the body has to clear
  // the deeper of the two slots.
  EXPECT_GT(bodyTop(headed), bitmap->rect.bottom());

  // A header picture that was not stored (refused, or the preference was off when the rows were
  // written) is not drawn, whatever its size says.
  AdditionalReportRows without = RecipeRows(3);
  EXPECT_EQ(LayOutAdditionalReport(*FindAdditionalReportDefinition(3), without, setup)
                .pages[0]
                .Find(QStringLiteral("HeaderBitmap")),
            nullptr);
}

TEST(additional_report_layout, PdfReadsBackWithItsPagesAndOrientation) {
  QTemporaryDir dir;
  const struct {
    int dataType;
    int rows;
    const char* size;
  } cases[] = {{1, 120, "792 x 612"}, {2, 0, "612 x 792"}};
  for (const auto& c : cases) {
    // The row count matters to the spreadsheet alone, which is why the analysis can pass 0 and
    // still have a full page.
    const ReportLayout layout = LayOutAdditionalReport(*FindAdditionalReportDefinition(c.dataType),
                                                       RecipeRows(c.dataType, c.rows), Footers(false, false, true));
    const QString path = dir.filePath(QStringLiteral("report%1.pdf").arg(c.dataType));
    QString why;
    ASSERT_TRUE(WriteReportPdf(layout, path, why)) << why.toStdString();
    EXPECT_EQ(testsupport::PdfPageCount(path), layout.pages.size());
    // PDF sizes are in points, 72 to the inch: 792 x 612 is the 11 x 8.5 inch page on its side,
    // 612 x 792 the upright one.
    EXPECT_TRUE(testsupport::PdfInfo(path, QStringLiteral("Page size")).startsWith(QLatin1String(c.size)));
    const QString text = testsupport::PdfPageText(path);
    for (int page = 1; page <= layout.pages.size(); ++page)
      EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(layout.pages.size())))
          << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Toast"))) << text.toStdString();
  }
  QString why;
  // The folder does not exist and the writer does not create it, so the call must return false and
  // leave a reason in why.
  EXPECT_FALSE(WriteReportPdf(LayOutAdditionalReport(*FindAdditionalReportDefinition(2), RecipeRows(2), {}),
                              dir.filePath(QStringLiteral("missing/folder/report.pdf")), why));
  EXPECT_FALSE(why.isEmpty());
}

TEST(additional_report_layout, APageImageShowsThePanelAndRefusesAPictureThatIsNoBitmap) {
  AdditionalReportRows rows = RecipeRows(4);
  ReportLayout layout = LayOutAdditionalReport(*FindAdditionalReportDefinition(4), rows, Footers(true, true, true));
  const ReportBox* panel = layout.pages[0].Find(QStringLiteral("NutritionFactsBlob"));
  ASSERT_TRUE(panel);
  // At 72 dpi one pixel covers 20 twips, so the panel's centre is converted before it is looked up
  // in the rendered image. It is computed once, as the second rendering samples the same spot.
  const QPoint middle = panel->rect.center() * 72 / kTwipsPerInch;
  EXPECT_EQ(RenderReportPage(layout, 0, 72).pixelColor(middle), QColor(Qt::red));
  // The same box holding bytes that are no bitmap paints nothing there.
  for (ReportBox& box : layout.pages[0].boxes)
    if (box.name == QLatin1String("NutritionFactsBlob")) box.image = QByteArray("GIF89a not a bitmap");
  // The bytes are swapped in the finished layout, so the box keeps its place and size. White is
  // the bare page, which shows that the picture was skipped and nothing drawn in its stead.
  EXPECT_EQ(RenderReportPage(layout, 0, 72).pixelColor(middle), QColor(Qt::white));
}

}  // namespace
