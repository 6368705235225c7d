// The data update of the additional reports on both backends: keys and days, the kinds'
// transfers (MyPlate twice for a recipe), the recipe card's panel picture, the header bitmap's
// size rules and checks, and the reader that shows only the current login's rows.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include "ExportTestSupport.h"
#include "food/ItemCaptions.h"
#include "importexport/AdditionalReportData.h"
#include "importexport/AdditionalReportDataXfer.h"
#include "importexport/ExportLabel.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "person/DietLog.h"
#include "platform/Prompt.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"

using CPersist::ReportTable;
using importexport::AdditionalReportRows;
using importexport::ReportHeaderSize;

namespace {

constexpr int kDataOwner = 2000001;
constexpr int kOtherOwner = 2000002;

// A .bmp file image of the pixel size with the resolution fields set to the pixels per metre.
QByteArray Bitmap(int width, int height, qint32 pixelsPerMetre) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "BMP"));
  qToLittleEndian<qint32>(pixelsPerMetre, bytes.data() + 38);
  qToLittleEndian<qint32>(pixelsPerMetre, bytes.data() + 42);
  return bytes;
}

class additional_report_data : public ExportDbTest {
 protected:
  InstalledPanelDrawing panelDrawing;
  void SetUp() override {
    ExportDbTest::SetUp();
    if (IsSkipped()) return;
    RegisterLabelObjectTypes();
    RegisterPersonObjectTypes();
    host.host.Connection = conn;
    host.host.OwnerId = kDataOwner;
    platform::SetPromptService(&prompts);
    SetExportLabelMaker(&MakeRecipeExportLabel);
    // No header picture unless a test gives one.
    context.prefs.AdditionalRptsHdrBmpFilepath = dir.filePath(QStringLiteral("none.bmp"));
  }
  void TearDown() override {
    SetExportLabelMaker({});
    platform::SetPromptService(nullptr);
    ExportDbTest::TearDown();
  }

  static std::unique_ptr<CIngredient> Food(const char* name, const std::vector<std::pair<int, double>>& per100g) {
    IngredientBuilder builder;
    builder.Name(QString::fromLatin1(name)).Basis(100);
    for (auto [key, value] : per100g) builder.Nutrient(key, value);
    return builder.Build();
  }

  // Ann, with three days of milk, the first and last included in the analysis.
  static std::unique_ptr<CPerson> Ann(int key = 2500100) {
    using namespace testsupport;
    PersonBuilder builder(key);
    builder.Names("Ann", "Lee").Profile(MakeProfile(42, 1, 61.9, 167.6, 2)).Recommendation(0, 2000);
    const char* names[] = {"Mon", "Tue", "Wed"};
    for (int day = 0; day < 3; ++day) {
      builder.Day(2100001 + day, QString::fromLatin1(names[day]), Utc(2011, 5, 16 + day), day != 1);
      builder.Food(
          MealFood(Food("Milk", {{0, 61}, {1, 3.2}, {524, 1}}), 250, kGram, mealtype::Breakfast, 2100001 + day));
    }
    return builder.Build();
  }

  // Toast, one serving, with a US label; compared with Ann when asked.
  static std::unique_ptr<CRecipe> Toast(int key, bool comparedWithAnn = false) {
    auto recipe = RecipeBuilder(key)
                      .Name("Toast")
                      .Servings(1)
                      .Item(Food("Bread", {{0, 265}, {1, 9}, {17, 3.2}, {23, 36}, {524, 1}}), 60, kGram)
                      .Build();
    recipe->SetLabelOption(CreateLabelOption(0, 1));
    recipe->GetLabelOption()->SetDefaultNutrientLines();
    if (comparedWithAnn) recipe->SetComparePerson(Ann());
    return recipe;
  }

  AdditionalReportRows Read(const CBaseFoodInterface& item, int dataType) {
    AdditionalReportRows rows;
    QString error;
    EXPECT_TRUE(importexport::ReadAdditionalReportRows(item, dataType, rows, error)) << error.toStdString();
    return rows;
  }

  platform::HeadlessPromptService prompts{nullptr};
};

TEST_P(additional_report_data, KeysAndDaysOfTheDocument) {
  importexport::ReportDocumentInfo info;
  ASSERT_TRUE(importexport::GetReportDocumentInfo(*Toast(2000123), 5, info));
  EXPECT_EQ(info.reportKey, 2000128);
  EXPECT_EQ(info.documentType, 2);
  EXPECT_EQ(info.numberOfDays, 1);
  ASSERT_TRUE(importexport::GetReportDocumentInfo(*Ann(), 2, info));
  EXPECT_EQ(info.reportKey, 2500102);
  EXPECT_EQ(info.documentType, 3);
  EXPECT_EQ(info.numberOfDays, 2);
  EXPECT_FALSE(importexport::GetReportDocumentInfo(*Food("Bread", {}), 2, info));
}

TEST_P(additional_report_data, EachKindWritesItsRowsUnderTheReportKey) {
  auto toast = Toast(2000123);
  for (int dataType = 1; dataType <= 8; ++dataType) {
    SCOPED_TRACE(dataType);
    ReportHeaderSize size;
    ASSERT_TRUE(importexport::UpdateAdditionalReportData(*toast, dataType, size));
    const AdditionalReportRows rows = Read(*toast, dataType);
    EXPECT_EQ(rows.keys.reportKey, 2000123 + dataType);
    EXPECT_EQ(rows.keys.ownerId, kDataOwner);
    EXPECT_EQ(rows.Table(ReportTable::DocumentRecipe).rows.size(), 1);
    EXPECT_EQ(rows.Value(ReportTable::DocumentRecipe, 0, QStringLiteral("Name")).toString(), QStringLiteral("Toast"));
    // Only the recipe card carries the panel picture, a bitmap that measures as the panel.
    ReportHeaderSize panel;
    EXPECT_EQ(importexport::MeasureReportBitmap(rows.Image(2), panel), dataType == 4);
    if (dataType == 4) {
      EXPECT_GT(panel.width, 1440);
    }
  }
  EXPECT_TRUE(prompts.Shown().empty());
}

// The single nutrient report stands on the window's basis: its foods are those of one serving
// (the window lists one serving's items), the most of the nutrient first, each with its share of
// the serving worked out from the values, and the document row's weight is written as Recipe
// Info writes it, zeros kept ("76.30 g", not "76.3 g").
TEST_P(additional_report_data, TheSingleNutrientReportListsOneServingUnderTheHeaderOfRecipeInfo) {
  auto toast = RecipeBuilder(2000140)
                   .Name("Buttered toast")
                   .Servings(2)
                   .Item(Food("Bread", {{0, 265}, {1, 9}}), 60, kGram)
                   .Item(Food("Butter", {{0, 717}, {1, 0.9}}), 16.3, kGram)
                   .Build();
  ReportHeaderSize size;
  CLongVector calories;
  calories.Add(0);
  ASSERT_TRUE(importexport::UpdateAdditionalReportData(*toast, 3, size, &calories));
  const AdditionalReportRows rows = Read(*toast, 3);
  EXPECT_EQ(rows.Value(ReportTable::DocumentRecipe, 0, QStringLiteral("Weight")).toString(), GetWeightText(*toast));
  EXPECT_EQ(rows.Value(ReportTable::DocumentRecipe, 0, QStringLiteral("Weight")).toString(),
            QStringLiteral("Weight: 76.30 g "));
  EXPECT_EQ(rows.Value(ReportTable::DocumentRecipe, 0, QStringLiteral("ServingSize")).toString(),
            GetServingsText(*toast));
  ASSERT_EQ(rows.Table(ReportTable::Details).rows.size(), 2);
  // Half of each (Col1, Col2), its calories (Col3) and their share (Col4) of one serving's
  // 137.94 kcal.
  QStringList lines;
  for (int row = 0; row < 2; ++row) {
    QStringList line{rows.Value(ReportTable::Details, row, QStringLiteral("Component")).toString()};
    for (const char* column : {"Col1", "Col2", "Col3", "Col4"})
      line << rows.Value(ReportTable::Details, row, QLatin1String(column)).toString();
    lines << line.join(QLatin1Char(' '));
  }
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Bread 30 g 79.50 57.64%"), QStringLiteral("Butter 8.15 g 58.44 42.36%")}));
}

TEST_P(additional_report_data, MyPlateRunsTwiceForARecipeComparedWithAPerson) {
  // The second pass writes the profile's person row into the recipe's report.
  auto toast = Toast(2000123, true);
  ReportHeaderSize size;
  ASSERT_TRUE(importexport::UpdateAdditionalReportData(*toast, 7, size));
  AdditionalReportRows rows = Read(*toast, 7);
  EXPECT_EQ(rows.Table(ReportTable::Details).rows.size(), 5);
  ASSERT_EQ(rows.Table(ReportTable::DocumentPerson).rows.size(), 1);
  EXPECT_TRUE(rows.Value(ReportTable::DocumentPerson, 0, QStringLiteral("Name")).toString().startsWith("Ann Lee"));

  // A recipe without a person to compare with, and a person, run one pass.
  auto alone = Toast(2000200);
  ASSERT_TRUE(importexport::UpdateAdditionalReportData(*alone, 7, size));
  EXPECT_TRUE(Read(*alone, 7).Table(ReportTable::DocumentPerson).rows.isEmpty());
  auto ann = Ann();
  ASSERT_TRUE(importexport::UpdateAdditionalReportData(*ann, 7, size));
  rows = Read(*ann, 7);
  EXPECT_EQ(rows.Table(ReportTable::Details).rows.size(), 5);
  EXPECT_EQ(rows.Table(ReportTable::DocumentPerson).rows.size(), 1);
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_P(additional_report_data, AFailedTransferSaysWhatFailedInTheUsersWords) {
  // The dairy density report is made for recipes: a person's cannot be written.
  auto ann = Ann();
  ReportHeaderSize size;
  ASSERT_TRUE(importexport::UpdateAdditionalReportData(*ann, 6, size));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  const QString text = prompts.Shown()[0].text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Failed to update the report's data"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("The dairy density report is made for recipes only.")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("QORN"))) << text.toStdString();
}

TEST_P(additional_report_data, AnotherOwnersRowsNeverShow) {
  auto toast = Toast(2000123);
  ReportHeaderSize size;
  ASSERT_TRUE(importexport::UpdateAdditionalReportData(*toast, 2, size));
  host.host.OwnerId = kOtherOwner;
  const AdditionalReportRows other = Read(*toast, 2);
  EXPECT_EQ(other.keys.ownerId, kOtherOwner);
  for (const CPersist::ReportRows& table : other.tables) EXPECT_TRUE(table.rows.isEmpty());
  host.host.OwnerId = kDataOwner;
  EXPECT_EQ(Read(*toast, 2).Table(ReportTable::DocumentRecipe).rows.size(), 1);
}

TEST_P(additional_report_data, TheHeaderBitmapIsStoredWhenItIsABitmapAndShown) {
  auto toast = Toast(2000123);
  const QString path = dir.filePath(QStringLiteral("header.bmp"));
  const struct {
    QByteArray file;
    int show;
    bool stored;
    int warnings;
  } cases[] = {
      {Bitmap(144, 72, 0), 1, true, 0},
      {Bitmap(144, 72, 0), 0, false, 0},
      {QByteArray("GIF89a this is no bitmap at all, whatever its name says....................."), 1, false, 1},
      {Bitmap(144, 72, 0).left(40), 1, false, 1},  // the info header cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.left(6).toStdString() + " show " + std::to_string(c.show));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file);
    file.close();
    context.prefs.AdditionalRptsHdrBmpFilepath = path;
    context.prefs.AdditionalRptsHdrShowBitmap = c.show;
    prompts.ClearShown();
    ReportHeaderSize size;
    ASSERT_TRUE(importexport::UpdateAdditionalReportData(*toast, 2, size));
    const QByteArray stored = Read(*toast, 2).Image(1);
    EXPECT_EQ(!stored.isEmpty(), c.stored);
    if (c.stored) {
      EXPECT_EQ(stored, c.file);
      EXPECT_EQ(size.width, 2880);
      EXPECT_EQ(size.height, 1440);
    } else {
      EXPECT_EQ(size.width, 0);
    }
    ASSERT_EQ(static_cast<int>(prompts.Shown().size()), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Warning);
    }
  }
}

TEST(additional_report_bitmap, SizeFollowsResolutionOrTheOverride) {
  CPreferences prefs;
  const struct {
    QByteArray file;
    int override;
    int width, height;
  } cases[] = {
      {Bitmap(144, 72, 0), 0, 2880, 1440},      // no resolution: 72 dots per inch
      {Bitmap(144, 72, -5), 0, 2880, 1440},     // a negative one too
      {Bitmap(300, 150, 11811), 0, 1440, 720},  // 300 dots per inch
      {Bitmap(144, 72, 10), 0, 2880, 1440},     // rounds to no dots per inch: 72, not a division by 0
      {Bitmap(144, 72, 0), 1, 3600, 1080},      // the override, 2.5 x 0.75 inches
      {Bitmap(300, 150, 11811), 1, 3600, 1080},
  };
  prefs.AdditionalRptsOverrideHeaderBitmapInchWidth = 2.5;
  prefs.AdditionalRptsOverrideHeaderBitmapInchHeight = 0.75;
  for (const auto& c : cases) {
    prefs.AdditionalRptsOverrideHeaderBitmapSize = c.override;
    ReportHeaderSize size;
    QString warning;
    ASSERT_TRUE(importexport::MeasureReportBitmap(c.file, prefs, size, warning)) << warning.toStdString();
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
  for (const QByteArray& bad : {QByteArray(), QByteArray("BM"), Bitmap(10, 10, 0).left(53),
                                QByteArray("PNG").append(Bitmap(10, 10, 0).mid(3))}) {
    ReportHeaderSize size;
    QString warning;
    EXPECT_FALSE(importexport::MeasureReportBitmap(bad, prefs, size, warning));
    EXPECT_FALSE(warning.isEmpty());
  }
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(additional_report_data);
