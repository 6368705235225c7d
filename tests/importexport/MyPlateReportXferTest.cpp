// The MyPlate recommendation report's rows (data type 7) on both backends: a person's report
// in one pass, a recipe's in two (its own, then its compare-to profile's person row), the
// columns' arithmetic, the captions of the group names, and the report's own rules where the
// MyPlate window's differ: bars against the largest recommendation only, an uncapped
// percentage and no 2000 kcal stand-in for a profile without an energy recommendation.
#include <gtest/gtest.h>

#include "ExportTestSupport.h"
#include "database/PersistReportTables.h"
#include "importexport/AdditionalReportKinds.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/MyPyramidRcmdAdditionalReportDataXfer.h"
#include "importexport/PersonReportDataXfer.h"
#include "importexport/RecipeReportDataXfer.h"
#include "label/LabelTypes.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"

using CPersist::ReportRowKeys;
using CPersist::ReportRows;
using CPersist::ReportTable;

namespace {

constexpr int kPlateOwner = 2000001;
constexpr int kPlateRecipeKey = 2000300;
constexpr int kPlatePersonKey = 2500300;
constexpr int kMyPlateDataType = 7;
enum : int { kGrains = 524, kVegetables = 525, kFruits = 510, kDairy = 521, kProtein = 526 };

class myplate_xfer : public ExportDbTest {
 protected:
  void SetUp() override {
    ExportDbTest::SetUp();
    if (IsSkipped()) return;
    RegisterLabelObjectTypes();
    RegisterPersonObjectTypes();
    options = CreateExportFormatOptions(QLatin1Char('\t'), QLatin1Char('"'), false, 2, QStringLiteral("--"));
  }

  // 100 g of a food of these amounts per 100 g (group nutrients; a group left out has no value).
  static std::unique_ptr<CIngredient> Plate(const std::vector<std::pair<int, double>>& per100g) {
    IngredientBuilder builder;
    builder.Name(QStringLiteral("Plate")).Basis(100);
    for (auto [key, value] : per100g) builder.Nutrient(key, value);
    return builder.Build();
  }

  // A one-serving recipe of 100 g of the plate; a standard profile of the key to compare with
  // (none for -1).
  static std::unique_ptr<CRecipe> Lunch(const std::vector<std::pair<int, double>>& per100g, int profile = -1) {
    return RecipeBuilder(kPlateRecipeKey)
        .Name(QStringLiteral("Lunch"))
        .ServingWeight(100)
        .Item(Plate(per100g), 100, kGram)
        .With(
            [profile](CRecipe& recipe) { recipe.SetCompareStandardProfile(ObjectKey(profile, 1, ObjStandardProfile)); })
        .Build();
  }

  // Ann Lee, one day of 100 g of the plate, an energy recommendation of 2000 kcal.
  static std::unique_ptr<CPerson> Ann(const std::vector<std::pair<int, double>>& per100g) {
    using namespace testsupport;
    return PersonBuilder(kPlatePersonKey)
        .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .Profile(MakeProfile(42, 1, 61.9, 167.6, 2))
        .Recommendation(0, 2000)
        .Day(2100001, QStringLiteral("Mon"), Utc(2011, 5, 16))
        .Food(MealFood(Plate(per100g), 100, kGram, mealtype::Lunch, 2100001))
        .Build();
  }

  bool Run(CAdditionalReportDataXfer& xfer, int itemKey, CExportBaseFoodAnalysis& exporter, QString& error) {
    return xfer.TransferData(conn, kMyPlateDataType, MakeReportKey(itemKey, kMyPlateDataType), kPlateOwner, exporter,
                             error);
  }

  // The report's own pass, as the application makes it.
  bool RunReport(CDocReportDataXfer& doc, int itemKey, CExportBaseFoodAnalysis& exporter, QString& error) {
    std::unique_ptr<CAdditionalReportDataXfer> xfer = CreateAdditionalReportDataXfer(kMyPlateDataType, &doc);
    EXPECT_TRUE(xfer);
    return xfer && Run(*xfer, itemKey, exporter, error);
  }

  static ReportRowKeys PlateKeys(int itemKey, int documentType) {
    return {MakeReportKey(itemKey, kMyPlateDataType), kPlateOwner, kMyPlateDataType, documentType};
  }

  ReportRows Rows(ReportTable table, const ReportRowKeys& keys) const {
    return CPersist::ReadReportRows(conn, table, keys);
  }

  // The detail rows as "Col1|...|Col8" lines in row type order; the item, component and row
  // type checked on the way.
  QStringList Details(const ReportRowKeys& keys, const QString& item) const {
    const ReportRows rows = Rows(ReportTable::Details, keys);
    QStringList lines;
    for (int i = 0; i < rows.rows.size(); ++i) {
      const auto column = [&](const QString& name) { return rows.rows[i].value(rows.columns.indexOf(name)); };
      EXPECT_EQ(column(QStringLiteral("RowType")).toInt(), i);
      EXPECT_EQ(column(QStringLiteral("Item")).toString(), item);
      EXPECT_EQ(column(QStringLiteral("Component")).toString(), QStringLiteral("Pyramid Recommendation Values"));
      QStringList cells;
      for (int c = 1; c <= 8; ++c) cells << column(QStringLiteral("Col%1").arg(c)).toString();
      EXPECT_TRUE(column(QStringLiteral("Col9")).isNull());
      lines << cells.join(QLatin1Char('|'));
    }
    return lines;
  }

  std::unique_ptr<ExportFormatOptions> options;
};

TEST_P(myplate_xfer, APersonsReportRunsOnceAgainstThePatternOfTheEnergyRecommendation) {
  // 2000 kcal: pattern 5, recommendations 6, 2.5, 2, 3 and 5.5; the largest is 6. Fruits eaten
  // at twice the recommendation give 200 %, the bar of the largest recommendation only.
  auto ann = Ann({{kGrains, 4.5}, {kVegetables, 2.5}, {kFruits, 4}, {kProtein, 0}});
  CExportPersonAnalysis exporter(ann.get(), options.get());
  CPersonReportDataXfer doc;
  QString error;
  ASSERT_TRUE(RunReport(doc, kPlatePersonKey, exporter, error)) << error.toStdString();
  const ReportRowKeys keys = PlateKeys(kPlatePersonKey, CPersist::kPersonDocument);
  EXPECT_EQ(Details(keys, QStringLiteral("Ann Lee")),
            QStringList({"Grains Intake|75|75|4.50 oz equivalent|Grains Recommended|100|6 oz equivalent|2000.000000",
                         "Vegetables Intake|100|42|2.50 cup equivalent|Vegetables Recommended|42|2.5 cup "
                         "equivalent|2000.000000",
                         "Fruits Intake|200|67|4.00 cup equivalent|Fruits Recommended|33|2 cup equivalent|2000.000000",
                         "Dairy Intake|--|0|--|Dairy Recommended|50|3 cup equivalent|2000.000000",
                         "Protein Foods Intake|0|0|0 oz equivalent|Protein Foods Recommended|92|5.5 oz "
                         "equivalent|2000.000000"}));
  EXPECT_EQ(Rows(ReportTable::DocumentPerson, keys).rows.size(), 1);
  for (ReportTable table :
       {ReportTable::Header, ReportTable::DocumentRecipe, ReportTable::Analysis, ReportTable::Label})
    EXPECT_TRUE(Rows(table, keys).rows.isEmpty()) << CPersist::ReportTableName(table).toStdString();
}

TEST_P(myplate_xfer, ARecipesReportRunsTwiceTheProfilePassAddingTheProfilesPersonRow) {
  // No compare-to profile: no energy, the first pattern (grains 3 oz, protein 2 oz, the largest
  // recommendation 3); an intake above it fills the bar and the percentage goes on.
  auto lunch = Lunch({{kGrains, 0.5}, {kVegetables, 1}, {kFruits, 0}, {kProtein, 4}});
  CExportRecipeAnalysis recipeExporter(lunch.get(), nullptr, options.get());
  CRecipeReportDataXfer recipeDoc;
  QString error;
  ASSERT_TRUE(RunReport(recipeDoc, kPlateRecipeKey, recipeExporter, error)) << error.toStdString();
  const ReportRowKeys keys = PlateKeys(kPlateRecipeKey, CPersist::kRecipeDocument);
  const QStringList rows = Details(keys, QStringLiteral("Lunch"));
  EXPECT_EQ(rows,
            QStringList({"Grains Intake|17|17|0.50 oz equivalent|Grains Recommended|100|3 oz equivalent|-1.000000",
                         "Vegetables Intake|100|33|1.00 cup equivalent|Vegetables Recommended|33|1 cup "
                         "equivalent|-1.000000",
                         "Fruits Intake|0|0|0 cup equivalent|Fruits Recommended|33|1 cup equivalent|-1.000000",
                         "Dairy Intake|--|0|--|Dairy Recommended|67|2 cup equivalent|-1.000000",
                         "Protein Foods Intake|200|100|4.00 oz equivalent|Protein Foods Recommended|67|2 oz "
                         "equivalent|-1.000000"}));
  EXPECT_EQ(Rows(ReportTable::DocumentRecipe, keys).rows.size(), 1);
  EXPECT_TRUE(Rows(ReportTable::DocumentPerson, keys).rows.isEmpty());

  // The profile pass: the person row of the profile joins the recipe's report; the group rows
  // and the recipe row stay, and nothing is written under the person's document type.
  auto ann = Ann({{kGrains, 9}});
  CExportPersonAnalysis profileExporter(ann.get(), options.get());
  CPersonReportDataXfer personDoc;
  CMyPyramidRcmdAdditionalReportDataXfer profilePass(&personDoc, true);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(Run(profilePass, kPlateRecipeKey, profileExporter, error)) << error.toStdString();
    EXPECT_EQ(Details(keys, QStringLiteral("Lunch")), rows);
    EXPECT_EQ(Rows(ReportTable::DocumentRecipe, keys).rows.size(), 1);
    const ReportRows person = Rows(ReportTable::DocumentPerson, keys);
    ASSERT_EQ(person.rows.size(), 1);
    EXPECT_TRUE(person.rows[0].value(person.columns.indexOf(QStringLiteral("Name"))).toString().startsWith("Ann Lee"));
  }
  for (ReportTable table : CPersist::kReportTables)
    EXPECT_TRUE(Rows(table, PlateKeys(kPlateRecipeKey, CPersist::kPersonDocument)).rows.isEmpty());

  // The report's own pass again clears the profile's row.
  ASSERT_TRUE(RunReport(recipeDoc, kPlateRecipeKey, recipeExporter, error)) << error.toStdString();
  EXPECT_TRUE(Rows(ReportTable::DocumentPerson, keys).rows.isEmpty());
  EXPECT_EQ(Details(keys, QStringLiteral("Lunch")).size(), 5);
}

TEST_P(myplate_xfer, ALabelProfileWithoutEnergyTakesTheFirstPattern) {
  // The window compares such a profile with 2000 kcal; the report has no stand-in.
  auto lunch = Lunch({{kGrains, 3}}, 100);
  CExportRecipeAnalysis exporter(lunch.get(), nullptr, options.get());
  ASSERT_LT(exporter.GetEnergyRecommendation(), 0);
  CRecipeReportDataXfer doc;
  QString error;
  ASSERT_TRUE(RunReport(doc, kPlateRecipeKey, exporter, error)) << error.toStdString();
  const QStringList rows = Details(PlateKeys(kPlateRecipeKey, CPersist::kRecipeDocument), QStringLiteral("Lunch"));
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0], QStringLiteral("Grains Intake|100|100|3.00 oz equivalent|Grains Recommended|100|3 oz "
                                    "equivalent|-1.000000"));
}

TEST_P(myplate_xfer, GroupCaptionsDropTenCharactersWhateverTheyAre) {
  const struct {
    const char* name;
    const char* intake;
    const char* recommended;
  } cases[] = {
      {"MyPlate - ", " Intake", " Recommended"},
      {"Grains", " Intake", " Recommended"},
      {"0123456789Cereals", "Cereals Intake", "Cereals Recommended"},
  };
  auto lunch = Lunch({{kGrains, 1}});
  CExportRecipeAnalysis exporter(lunch.get(), nullptr, options.get());
  CRecipeReportDataXfer doc;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE UNutrientInfo SET Name = ? WHERE NutrientKey = ?"),
                                  {QString::fromLatin1(c.name), static_cast<int>(kGrains)});
    ClearNutrientInfoList();
    QString loadError;
    ASSERT_TRUE(LoadNutrientInfoList(conn, loadError)) << loadError.toStdString();
    QString error;
    ASSERT_TRUE(RunReport(doc, kPlateRecipeKey, exporter, error)) << error.toStdString();
    const QStringList first =
        Details(PlateKeys(kPlateRecipeKey, CPersist::kRecipeDocument), QStringLiteral("Lunch")).value(0).split('|');
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[0], QString::fromLatin1(c.intake));
    EXPECT_EQ(first[4], QString::fromLatin1(c.recommended));
  }
}

TEST_P(myplate_xfer, AFailureSaysWhyAndKeepsThePreviousRows) {
  auto lunch = Lunch({{kGrains, 1}});
  CExportRecipeAnalysis exporter(lunch.get(), nullptr, options.get());
  CRecipeReportDataXfer doc;
  QString error;
  ASSERT_TRUE(RunReport(doc, kPlateRecipeKey, exporter, error)) << error.toStdString();
  const ReportRowKeys keys = PlateKeys(kPlateRecipeKey, CPersist::kRecipeDocument);

  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE ReportDocumentRecipe"));
  EXPECT_FALSE(RunReport(doc, kPlateRecipeKey, exporter, error));
  EXPECT_TRUE(error.contains(QLatin1String("ReportDocumentRecipe"), Qt::CaseInsensitive)) << error.toStdString();
  EXPECT_EQ(conn->TransactionLevel(), 0);
  EXPECT_EQ(Details(keys, QStringLiteral("Lunch")).size(), 5);
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(myplate_xfer);
