// The additional-report data transfers on both backends. A recipe with a sub-recipe and a
// person with three diet-log days (two included) run every kind twice; the seven report tables
// are dumped as CSV and compared with golden files. Then the cases of the kinds, one table each.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExportTestSupport.h"
#include "database/PersistReportTables.h"
#include "importexport/AdditionalReportDataXfer.h"
#include "importexport/AdditionalReportKinds.h"
#include "importexport/DairyDensityAdditionalReportDataXfer.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportWriters.h"
#include "importexport/PersonReportDataXfer.h"
#include "importexport/ProteinQualityAdditionalReportDataXfer.h"
#include "importexport/RecipeReportDataXfer.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "person/DietLog.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "support/ReferenceFixtures.h"

using namespace testsupport;
using CPersist::ReportRowKeys;
using CPersist::ReportRows;
using CPersist::ReportTable;

namespace {

// Measure key for the pancakes in Ann's log: the amount there is one serving, a quarter of the
// batch.
constexpr int kServing = 31;
constexpr int kOwner = 2000001;
constexpr int kRecipeKey = 2000100;
constexpr int kPersonKey = 2500100;

// The CSV text of a value: NULL empty, texts quoted (inner quotes doubled), numbers bare.
QString CsvValue(const QVariant& v) {
  // NULL is tested before the type so that it prints as nothing, while an empty text prints as two
  // quotes. The golden files can thus tell the two apart.
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::QString) {
    QString text = v.toString();
    // Inner quotes are doubled before the outer pair is added, as the outer ones must stay single:
    // 5" pan becomes "5"" pan".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
  }
  return v.toString();
}

// A table's rows as CSV: a line naming the table, the columns that hold a value in some row,
// then the rows.
QString Csv(const QString& table, const ReportRows& rows) {
  // Indexes of the columns worth printing. The inner loop stops at the first row with a value, so
  // a column enters once and the table's order is kept: the rows (1, NULL, NULL) and (2, NULL, x)
  // keep the first and third columns.
  QVector<int> used;
  for (int i = 0; i < rows.columns.size(); ++i)
    for (const auto& row : rows.rows)
      if (!row[i].isNull()) {
        used << i;
        break;
      }
  // The count line is printed for an empty table too, so a table that loses or gains its rows
  // shows up as a difference in the golden file.
  QString out = QStringLiteral("# %1: %2 rows\r\n").arg(table).arg(rows.rows.size());
  if (rows.rows.isEmpty()) return out;
  QStringList names;
  for (int i : used) names << rows.columns[i];
  out += names.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  for (const auto& row : rows.rows) {
    QStringList values;
    // Cells are picked by the same index list as the names, so a NULL in a kept column leaves an
    // empty cell and the later cells stay under their headings.
    for (int i : used) values << CsvValue(row[i]);
    out += values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  }
  return out;
}

// An exporter whose label-row fields answer from a table (the rest as the recipe writer).
class CannedRecipeExporter : public CExportRecipeAnalysis {
 public:
  using CExportRecipeAnalysis::CExportRecipeAnalysis;
  // Returns true for every key. A key that is not in the table yields its own number, as
  // "<10080>", so a column filled from an unplanned field can be recognised in the row.
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) override {
    info = CVDFieldInfo(fieldKey, QString(), 2, 2);
    text = texts.value(fieldKey, QStringLiteral("<%1>").arg(fieldKey));
    return true;
  }
  // Field key to text; to be filled before the transfer runs, as it is read on each call.
  QMap<int, QString> texts;
};

// Fixture for the transfers. A test builds a recipe or person, wraps it in an exporter with the
// user's columns, calls Run to write the rows and reads them back with Read or Dump. The rows are
// found only if Keys gets the same item key, kind and owner as Run, and the document type that
// belongs to the transfer object passed in.
class ReportXfer : public ExportDbTest {
 protected:
  void SetUp() override {
    ExportDbTest::SetUp();
    // A skip in the base class only ends the base's SetUp, so it has to be checked here before the
    // rest is set up.
    if (IsSkipped()) return;
    RegisterLabelObjectTypes();
    RegisterPersonObjectTypes();
    // The label row's allergen statement names the allergens of the recipe's foods.
    testReference::FillAllergenTree(testReference::MajorAllergens());
  }
  // Takes down the allergen tree before the base class does its own clean-up, so that no test sees
  // the groups of the one before. It also runs after a skipped SetUp, when no tree was filled.
  void TearDown() override {
    ClearAllergenGroupTree();
    ExportDbTest::TearDown();
  }

  // Two decimals, "--" for a missing number, grams as the display measure, the statement
  // features on, the less-than-2% choice off.
  static std::unique_ptr<ExportFormatOptions> Options(const QList<int>& keys, bool metric = false) {
    // The order of the keys is the order of the cells: the first key fills Col1, the second Col2.
    // Tests that look at a cell by number depend on it.
    CLongVector list;
    for (int key : keys) list.Add(key);
    const CApplicationDisplayOption display(2, false, metric, 0, QLatin1Char('.'), GetMeasureInfo(kGram), false, false);
    return std::make_unique<ExportFormatOptions>(2, QStringLiteral("--"), &list, ExportPanelImage{}, false, false, 4,
                                                 display, false, QStringLiteral("\""), QStringLiteral("\t"));
  }

  // A food with its values per 100 g, holding the major allergens of the keys given and no other.
  static std::unique_ptr<CIngredient> Food(const char* name, const std::vector<std::pair<int, double>>& per100g,
                                           const std::vector<int>& allergens = {}) {
    // With a basis of 100, amounts scale by weight: flour with 10 of nutrient 1 brings 20 to a
    // recipe that uses 200 g. A nutrient not listed stays without a value, which is not the same
    // as 0. Each major allergen is set one way or the other, so none is left undecided.
    IngredientBuilder builder;
    builder.Name(QString::fromLatin1(name)).Basis(100);
    for (auto [key, value] : per100g) builder.Nutrient(key, value);
    builder.With([allergens](CIngredient& food) {
      for (const testReference::Allergen& allergen : testReference::MajorAllergens())
        food.SetGroup(allergen.key, std::find(allergens.begin(), allergens.end(), allergen.key) != allergens.end());
    });
    return builder.Build();
  }

  // A recipe is marked free of the major allergens itself (it holds those of its foods).
  static void MarkedFreeOfMajorAllergens(CRecipe& recipe) {
    // Only the recipe's own marks are set here. The wheat (407) and milk (401) of its foods still
    // reach the label, which reads "Contains Milk, Wheat."
    for (const testReference::Allergen& allergen : testReference::MajorAllergens())
      recipe.SetGroup(allergen.key, false, true);
  }

  // Pancakes: flour (wheat), milk (milk) and a syrup that is itself a recipe; four servings.
  // Every item is well above 2% of the weight, so the ingredient statement does not depend on
  // the less-than-2% choice.
  static std::unique_ptr<CRecipe> Pancakes(int key = kRecipeKey) {
    // The syrup weighs 80 + 20 = 100 g and goes in whole, as one item of 100 g. The batch is then
    // 200 + 300 + 100 = 600 g, or 150 g a serving. Even the smallest part, the syrup's 20 g of
    // water, is 3.3% of it. Reports list three items, not the four basic foods.
    auto syrup = RecipeBuilder(2000101)
                     .Name("Syrup")
                     .Servings(1)
                     .Item(Food("Sugar", {{0, 387}, {2, 100}, {23, 0}}), 80, kGram)
                     .Item(Food("Water", {{0, 0}, {23, 100}}), 20, kGram)
                     .With(MarkedFreeOfMajorAllergens)
                     .Build();
    auto recipe = RecipeBuilder(key)
                      .Name("Pancakes")
                      .Servings(4)
                      .Item(Food("Flour", {{0, 364}, {1, 10}, {2, 76}, {17, 1}, {23, 12}}, {407}), 200, kGram)
                      .Item(Food("Milk", {{0, 61}, {1, 3.2}, {2, 4.8}, {17, 3.3}, {23, 88}}, {401}), 300, kGram)
                      .Item(std::move(syrup), 100, kGram)
                      .With(MarkedFreeOfMajorAllergens)
                      .Build();
    // The label option is given to the recipe first, as the default nutrient lines are then set on
    // the option the recipe holds. Tests that need another country replace it afterwards.
    recipe->SetLabelOption(CreateLabelOption(0, 1));
    recipe->GetLabelOption()->SetDefaultNutrientLines();
    return recipe;
  }

  // Ann, 42, with three days: Mon and Wed included, Tue not; on Mon she ate pancakes.
  static std::unique_ptr<CPerson> Ann(const std::vector<bool>& included = {true, false, true}, double years = 42) {
    // The flags decide both how many days there are and which are included. At most three may be
    // given, as there are three day names. An empty list makes a person without any day.
    auto person = PersonBuilder(kPersonKey)
                      .Names("Ann", "Lee")
                      .Profile(MakeProfile(years, 1, 61.9, 167.6, 2))
                      .Recommendation(0, 2000)
                      .Build();
    CPersonDietLog* log = person->GetDietLog();
    const char* names[] = {"Mon", "Tue", "Wed"};
    int day = 0;
    for (bool include : included) {
      // The intake key ties a day to its foods: the same number goes to CreateDay and to each
      // MealFood of that day.
      const int intake = 2100001 + day;
      std::unique_ptr<CFoodlistItem> item =
          log->CreateDay(intake, QString::fromLatin1(names[day]), Utc(2011, 5, 16 + day));
      // The flag is set on the day, not on its foods; the foods of an excluded day are in the log
      // but stay out of the reports.
      item->SetIncludeInAnalysis(include);
      EXPECT_TRUE(log->AddItem(item));
      std::unique_ptr<CFoodlistItem> food =
          MealFood(Food("Milk", {{0, 61}, {1, 3.2}, {17, 3.3}}), 250, kGram, mealtype::Breakfast, intake);
      EXPECT_TRUE(log->AddItem(food));
      // The pancakes hang on the first day whatever its flag. They carry a recipe key of their
      // own, apart from kRecipeKey, so the person's meal and the recipe under test are different
      // items.
      if (day == 0) {
        food = MealFood(Pancakes(2000200), 1, kServing, mealtype::Lunch, intake);
        EXPECT_TRUE(log->AddItem(food));
      }
      ++day;
    }
    return person;
  }

  // Every table's rows of the report, as CSV.
  QString Dump(const ReportRowKeys& keys) const {
    // Walks all the report tables, also those the kind does not fill, so a row written to the
    // wrong table changes the dump.
    QString out;
    for (ReportTable table : CPersist::kReportTables)
      out += Csv(CPersist::ReportTableName(table), CPersist::ReadReportRows(conn, table, keys));
    return out;
  }

  // Runs the kind's transfer; the result and the error text.
  bool Run(int dataType, CDocReportDataXfer& doc, CExportBaseFoodAnalysis& exporter, int itemKey, QString& error,
           int owner = kOwner) {
    // The data type picks the class of the transfer, and the document object supplies what differs
    // between recipes and persons. A new transfer is made on each call, so repeated runs share
    // nothing but the database, the document object and the exporter.
    std::unique_ptr<CAdditionalReportDataXfer> xfer = CreateAdditionalReportDataXfer(dataType, &doc);
    EXPECT_TRUE(xfer) << dataType;
    // The expectation above does not end the function, hence the second check for null. The report
    // key is made from item and data type only; the owner goes in separately.
    return xfer && xfer->TransferData(conn, dataType, MakeReportKey(itemKey, dataType), owner, exporter, error);
  }

  // All four parts are needed to find a report, because different items can have the same report
  // key: the data type then tells them apart, and the owner keeps users apart.
  static ReportRowKeys Keys(int itemKey, int dataType, int documentType, int owner = kOwner) {
    return {MakeReportKey(itemKey, dataType), owner, dataType, documentType};
  }

  ReportRows Read(ReportTable table, const ReportRowKeys& keys) const {
    return CPersist::ReadReportRows(conn, table, keys);
  }

  static QVariant Column(const ReportRows& rows, int row, const char* column) {
    // An unknown column name gives index -1, which fails here and then yields an invalid value
    // instead of reading out of range. Without the failure, a misspelt name would pass every check
    // for NULL.
    const int index = rows.columns.indexOf(QLatin1String(column));
    EXPECT_GE(index, 0) << column;
    return rows.rows.value(row).value(index);
  }

  static void ExpectReportGolden(const char* name, const QString& text) {
    // The name holds no backend, so both backends must produce the same text, down to number
    // formats and row order.
    const QString path =
        testsupport::SourcePath(QStringLiteral("tests/importexport/data/report-golden/") + QLatin1String(name));
    // With the variable set, the file is first written from the present output, so the comparison
    // below passes by construction. Each backend rewrites it and the last one stays; a plain run
    // afterwards shows whether they agree.
    if (qEnvironmentVariableIsSet("VARDOLIN_UPDATE_GOLDEN")) {
      // Opened without text mode, so the \r\n line ends are kept as they are. The file closes at
      // the end of this block, which puts the bytes on disk before they are read back.
      QFile out(path);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(text.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text.toStdString(), in.readAll().toStdString()) << "golden file " << name;
  }

  // The user's columns: quantity, measure, then nutrients (one without a unit, one the list
  // lacks) and fields.
  const QList<int> kColumns{12002, 12003, 0, 1, 17, 23, 1012, 9999, 12000, 10075, 40000, 50000};
};

// Each kind is dumped after its second run, so a transfer that added rows instead of replacing its
// earlier ones would show doubled counts in the golden files.
TEST_P(ReportXfer, EveryKindTwiceGivesTheGoldenRows) {
  auto recipe = Pancakes();
  auto label = MakeRecipeExportLabel(*recipe);
  auto options = Options(kColumns);
  // The exporter is given plain pointers to recipe, label and options, so these are declared
  // before it and outlive it.
  CExportRecipeAnalysis recipeExporter(recipe.get(), label.get(), options.get());
  CRecipeReportDataXfer recipeDoc;
  QString recipeText;
  for (int kind : {1, 2, 3, 4, 5, 6, 8}) {
    for (int run = 0; run < 2; ++run) {
      QString error;
      const bool ok = Run(kind, recipeDoc, recipeExporter, kRecipeKey, error);
      EXPECT_TRUE(ok) << kind << ": " << error.toStdString();
    }
    recipeText += QStringLiteral("## recipe, data type %1\r\n").arg(kind) +
                  Dump(Keys(kRecipeKey, kind, CPersist::kRecipeDocument));
  }
  ExpectReportGolden("recipe.csv", recipeText);

  auto ann = Ann();
  auto personOptions = Options(kColumns, true);
  CExportPersonAnalysis personExporter(ann.get(), personOptions.get());
  CPersonReportDataXfer personDoc;
  QString personText;
  for (int kind : {1, 2, 3, 4, 5, 6, 8}) {
    // Declared outside the inner loop because the heading below prints it. It is cleared before
    // each run, so what is printed is the outcome of the second one.
    QString error;
    for (int run = 0; run < 2; ++run) {
      error.clear();
      const bool ok = Run(kind, personDoc, personExporter, kPersonKey, error);
      // The dairy density report is made for recipes.
      EXPECT_EQ(ok, kind != 6) << kind << ": " << error.toStdString();
    }
    // A failing kind puts its message into the heading, so the golden file also fixes the wording
    // of the refusal for kind 6.
    personText +=
        QStringLiteral("## person, data type %1%2\r\n").arg(kind).arg(error.isEmpty() ? QString() : ": " + error) +
        Dump(Keys(kPersonKey, kind, CPersist::kPersonDocument));
  }
  ExpectReportGolden("person.csv", personText);
}

TEST_P(ReportXfer, SpreadsheetHeaderDescribesAtMost160ColumnsButCountsThemAll) {
  QList<int> many;
  // Even places hold the quantity field and odd places fat. Col1 and Col3 are therefore both "Item
  // Quantity", and Col160, at index 159, is a fat column.
  for (int i = 0; i < 200; ++i) many << (i % 2 ? 17 : 12002);
  // A null col1 means that the column must be NULL and its type is not looked at; a null col3
  // means that it is not checked. A key unknown to the lists still takes a column, named
  // "Undefined" with type -1.
  struct Case {
    const char* what;
    QList<int> keys;
    int count;
    const char* col1;
    int type1;
    const char* col3;
  } cases[] = {
      {"200 columns", many, 200, "Item Quantity", 0, "Item Quantity"},
      {"165 columns", many.mid(0, 165), 165, "Item Quantity", 0, "Item Quantity"},
      {"fields then a nutrient without unit", {12002, 12003, 1012}, 3, "Item Quantity", 0, "GI"},
      {"a nutrient with its unit", {17}, 1, "Fat (g)", 0, nullptr},
      {"a field no list knows", {99999}, 1, "Undefined", -1, nullptr},
      {"no key", {}, 0, nullptr, 0, nullptr},
  };
  auto recipe = Pancakes();
  CRecipeReportDataXfer doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto options = Options(c.keys);
    CExportRecipeAnalysis exporter(recipe.get(), nullptr, options.get());
    QString error;
    ASSERT_TRUE(Run(1, doc, exporter, kRecipeKey, error)) << error.toStdString();
    const ReportRows header = Read(ReportTable::Header, Keys(kRecipeKey, 1, CPersist::kRecipeDocument));
    // The cases write under the same keys one after another, so a single header row also shows
    // that the previous case's header was replaced.
    ASSERT_EQ(header.rows.size(), 1);
    EXPECT_EQ(Column(header, 0, "ColumnCount").toInt(), c.count);
    EXPECT_EQ(Column(header, 0, "Col1").toString(), QString::fromLatin1(c.col1));
    // NULL and an empty text look the same through toString, as in the line before, so the "no
    // key" case needs this second check.
    EXPECT_EQ(Column(header, 0, "Col1").isNull(), c.col1 == nullptr);
    if (c.col1) {
      EXPECT_EQ(Column(header, 0, "Col1_type").toInt(), c.type1);
    }
    if (c.col3) {
      EXPECT_EQ(Column(header, 0, "Col3").toString(), QString::fromLatin1(c.col3));
    }
    // 165 and 200 keys both fill Col160, while ColumnCount still gives the full number and not
    // 160.
    EXPECT_EQ(Column(header, 0, "Col160").isNull(), c.count < 160);
    // Detail rows: one per item, cells for the first 160 columns only.
    const ReportRows details = Read(ReportTable::Details, Keys(kRecipeKey, 1, CPersist::kRecipeDocument));
    // The items are flour, milk and syrup; the sub-recipe is one row. The number of rows does not
    // depend on the columns, so it is 3 even without any key.
    EXPECT_EQ(details.rows.size(), 3);
    EXPECT_EQ(Column(details, 0, "Col160").isNull(), c.count < 160);
  }
  // The field's own data type: Item Measure is text.
  auto options = Options({12002, 12003});
  CExportRecipeAnalysis exporter(recipe.get(), nullptr, options.get());
  QString error;
  ASSERT_TRUE(Run(1, doc, exporter, kRecipeKey, error));
  EXPECT_EQ(Column(Read(ReportTable::Header, Keys(kRecipeKey, 1, CPersist::kRecipeDocument)), 0, "Col2_type").toInt(),
            1);
}

// Fields among the user's columns give no analysis row. The rows use the nutrient's full name
// where the spreadsheet header uses the short one: "Total Fat (g)" against "Fat (g)", "Glycemic
// Index" against "GI". A nutrient without a unit has no brackets.
TEST_P(ReportXfer, AnalysisRowsComeFromNutrientKeysOnly) {
  // Of the four edge keys, two give rows. The nutrient list knows neither, so both rows hold -1
  // and an empty description instead of being dropped.
  struct Case {
    const char* what;
    QList<int> keys;
    QList<int> nutrientKeys;   // NutrientKey of the rows, sorted
    QStringList descriptions;  // sorted
  } cases[] = {
      {"two fields and two nutrients", {12002, 12003, 17, 1}, {1, 17}, {"Protein (g)", "Total Fat (g)"}},
      {"the edges of the field keys", {9999, 10000, 2000000, 2000001}, {-1, -1}, {"", ""}},
      {"a nutrient without unit", {1012}, {1012}, {"Glycemic Index"}},
      {"no key", {}, {}, {}},
  };
  auto recipe = Pancakes();
  CRecipeReportDataXfer doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto options = Options(c.keys);
    CExportRecipeAnalysis exporter(recipe.get(), nullptr, options.get());
    QString error;
    ASSERT_TRUE(Run(2, doc, exporter, kRecipeKey, error)) << error.toStdString();
    const ReportRows rows = Read(ReportTable::Analysis, Keys(kRecipeKey, 2, CPersist::kRecipeDocument));
    QList<int> keys;
    QStringList descriptions;
    // Keys and descriptions are gathered and sorted separately, so the test does not depend on the
    // order in which the database returns rows. It does not check which description belongs to
    // which key.
    for (int i = 0; i < rows.rows.size(); ++i) {
      keys << Column(rows, i, "NutrientKey").toInt();
      descriptions << Column(rows, i, "Description").toString();
    }
    std::sort(keys.begin(), keys.end());
    descriptions.sort();
    EXPECT_EQ(keys, c.nutrientKeys);
    EXPECT_EQ(descriptions, c.descriptions);
  }
}

TEST_P(ReportXfer, KindsWriteTheirOwnTables) {
  // Rows per table: header, details, recipe document, person document, analysis, label.
  struct Case {
    // The counts follow from the columns 12002, 17 and 1: the field gives no analysis row and the
    // two nutrients give one each. Kind 8 ignores the user's columns and writes its nine rows;
    // kind 6 writes one detail row of its own, where kinds 1 and 3 write one per item.
    int kind;
    int rows[6];
  } cases[] = {
      {1, {1, 3, 1, 0, 0, 0}}, {2, {0, 0, 1, 0, 2, 1}}, {3, {0, 3, 1, 0, 2, 0}}, {4, {0, 0, 1, 0, 2, 1}},
      {5, {0, 0, 1, 0, 2, 1}}, {6, {0, 1, 1, 0, 0, 0}}, {8, {0, 0, 1, 0, 9, 0}},
  };
  auto recipe = Pancakes();
  auto options = Options({12002, 17, 1});
  // No export label is passed, yet kinds 2, 4 and 5 are expected to write their label row.
  CExportRecipeAnalysis exporter(recipe.get(), nullptr, options.get());
  CRecipeReportDataXfer doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    QString error;
    ASSERT_TRUE(Run(c.kind, doc, exporter, kRecipeKey, error)) << error.toStdString();
    int i = 0;
    // This order must match the order of the counts in the cases, as the index simply moves on
    // with each table.
    for (ReportTable table : {ReportTable::Header, ReportTable::Details, ReportTable::DocumentRecipe,
                              ReportTable::DocumentPerson, ReportTable::Analysis, ReportTable::Label})
      EXPECT_EQ(Read(table, Keys(kRecipeKey, c.kind, CPersist::kRecipeDocument)).rows.size(), c.rows[i++])
          << CPersist::ReportTableName(table).toStdString();
  }
}

TEST_P(ReportXfer, PersonDocumentRowNamesTheDaysShownAndTheAge) {
  // The name says which days count: one of several by its name, some as "2 of 3 Days", none as
  // nothing at all. "All Days" goes before the single name, so one included day out of one is not
  // called "Mon", and it also stands for an empty log. An age below one year is in months, at
  // least 1 (0.01 years is 0.12 months). Small ages in years keep two decimals, and 42.9 is cut to
  // 42.
  struct Case {
    std::vector<bool> days;
    double years;
    const char* name;
    const char* age;
  } cases[] = {
      {{true, false, true}, 42, "Ann Lee | 2 of 3 Days", "42 yrs."},
      {{false, true, false}, 3.25, "Ann Lee | Tue", "3.25 yrs."},
      {{true, true, true}, 0.5, "Ann Lee | All Days", "6 mo."},
      {{true}, 0.01, "Ann Lee | All Days", "1 mo."},
      {{false, false}, 42.9, "Ann Lee", "42 yrs."},
      {{}, 1, "Ann Lee | All Days", "1.00 yrs."},
  };
  CPersonReportDataXfer doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ann = Ann(c.days, c.years);
    // Not metric, so that the height comes out in feet and inches.
    auto options = Options({0}, false);
    CExportPersonAnalysis exporter(ann.get(), options.get());
    QString error;
    ASSERT_TRUE(Run(3, doc, exporter, kPersonKey, error)) << error.toStdString();
    const ReportRows rows = Read(ReportTable::DocumentPerson, Keys(kPersonKey, 3, CPersist::kPersonDocument));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(Column(rows, 0, "Name").toString(), QString::fromLatin1(c.name));
    EXPECT_EQ(Column(rows, 0, "Age").toString(), QString::fromLatin1(c.age));
    // 167.6 cm is 65.98 in, that is 5 ft. 5.98 in.; the inches are cut, not rounded up to 6.
    EXPECT_EQ(Column(rows, 0, "Height").toString(), QStringLiteral("5 ft. 5 in."));
    EXPECT_EQ(Column(rows, 0, "GenderKey").toInt(), 1);
  }
}

TEST_P(ReportXfer, DetailCellsKeepTheirColumns) {
  // 10075 is no field of a food line: the recipe row keeps an empty cell for it, the person
  // row "Unknown"; the measure is its abbreviation either way.
  auto options = Options({12003, 10075, 17});
  auto recipe = Pancakes();
  CExportRecipeAnalysis recipeExporter(recipe.get(), nullptr, options.get());
  CRecipeReportDataXfer recipeDoc;
  QString error;
  ASSERT_TRUE(Run(1, recipeDoc, recipeExporter, kRecipeKey, error)) << error.toStdString();
  const ReportRows recipeRows = Read(ReportTable::Details, Keys(kRecipeKey, 1, CPersist::kRecipeDocument));
  ASSERT_EQ(recipeRows.rows.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Column(recipeRows, i, "Col1").toString(), QStringLiteral("g"));
    EXPECT_EQ(Column(recipeRows, i, "Col2").toString(), QString());
    // An empty text and NULL both read as an empty string above; only this line shows that the
    // cell was written.
    EXPECT_FALSE(Column(recipeRows, i, "Col2").isNull());
    // The syrup's foods have no value for fat, and its cell must still hold a text.
    EXPECT_FALSE(Column(recipeRows, i, "Col3").toString().isEmpty());
    EXPECT_TRUE(Column(recipeRows, i, "Person").isNull());
  }

  auto ann = Ann();
  CExportPersonAnalysis personExporter(ann.get(), options.get());
  CPersonReportDataXfer personDoc;
  ASSERT_TRUE(Run(1, personDoc, personExporter, kPersonKey, error)) << error.toStdString();
  const ReportRows personRows = Read(ReportTable::Details, Keys(kPersonKey, 1, CPersist::kPersonDocument));
  // Mon: milk and the pancakes' three components; Wed: milk. Tue is left out.
  ASSERT_EQ(personRows.rows.size(), 5);
  // In a component's row, Item names the recipe it belongs to. The breakdown goes one level deep:
  // flour, milk and syrup count, the syrup's sugar and water do not, which gives 3 and not 4.
  int components = 0;
  for (int i = 0; i < personRows.rows.size(); ++i) {
    EXPECT_EQ(Column(personRows, i, "Col2").toString(), QStringLiteral("Unknown"));
    EXPECT_NE(Column(personRows, i, "DayName").toString(), QStringLiteral("Tue"));
    if (Column(personRows, i, "Item").toString() == QStringLiteral("Pancakes")) ++components;
  }
  EXPECT_EQ(components, 3);
}

// The label row's allergen statement is the label's, made from the recipe's allergens (never the
// export field's text, which carries both statements parted by "|"), in the label's language and
// its second one when bilingual and that has text.
TEST_P(ReportXfer, LabelRowJoinsTheSecondLanguageOnlyWhenItHasText) {
  struct Case {
    const char* what;
    int country;
    bool bilingual;
    const char* staticEnglish;  // a user-defined statement (English only), or null
    const char* allergens;
  } cases[] = {
      {"one language", 0, false, nullptr, "Contains Milk, Wheat."},
      {"bilingual", 1, true, nullptr, "Contains Milk, Wheat.\r\n\r\nContient Lait, Blé."},
      {"bilingual, a user-defined statement without French", 1, true, "Contains milk and spelt.",
       "Contains milk and spelt."},
  };
  auto options = Options({17});
  CRecipeReportDataXfer doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, as the label option and the user-defined statement would otherwise
    // carry over to the next.
    auto recipe = Pancakes();
    recipe->SetLabelOption(CreateLabelOption(c.country, 1));
    recipe->GetLabelOption()->SetLanguageOption(1, 1, c.country == 1);
    if (c.bilingual) {
      recipe->GetLabelOption()->SetLanguageOption(2, 2, true);
      recipe->GetLabelOption()->SetBilingual(true);
    }
    // The French text is set to empty on purpose. The expected statement then ends with the
    // English one, without the blank line that would part it from a second language.
    if (c.staticEnglish) {
      recipe->SetUseStaticAllergenStmt(true);
      recipe->SetUseStaticAdditionalAllergenStmt(true);
      recipe->GetAllergenStatementInfo().SetText(QString::fromUtf8(c.staticEnglish), 1);
      recipe->GetAllergenStatementInfo().SetText(QString(), 2);
    }
    CannedRecipeExporter exporter(recipe.get(), nullptr, options.get());
    // The texts under 11004 and 11005 are decoys: if either shows up in the allergen column, the
    // row was filled from the export fields. 11021 is empty, so the claim stays "low fat" without
    // a blank line, even on a bilingual label.
    exporter.texts = {{10080, "memo"},
                      {10075, "flour, milk"},
                      {10077, "farine, lait"},
                      {11004, "field text|not the label's"},
                      {11005, "texte du champ"},
                      {11020, "low fat"},
                      {11021, ""}};
    QString error;
    ASSERT_TRUE(Run(4, doc, exporter, kRecipeKey, error)) << error.toStdString();
    const ReportRows rows = Read(ReportTable::Label, Keys(kRecipeKey, 4, CPersist::kRecipeDocument));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(Column(rows, 0, "Notes").toString(), QStringLiteral("memo"));
    EXPECT_EQ(Column(rows, 0, "AllergenStatement").toString(), QString::fromUtf8(c.allergens));
    // Each column decides for itself whether to join: in the third case the ingredients carry both
    // languages while the allergen statement has only one.
    EXPECT_EQ(Column(rows, 0, "IngredientStatement").toString(),
              c.bilingual ? QStringLiteral("flour, milk\r\n\r\nfarine, lait") : QStringLiteral("flour, milk"));
    EXPECT_EQ(Column(rows, 0, "NutrientContentClaim").toString(), QStringLiteral("low fat"));
  }
}

TEST_P(ReportXfer, DairyDensityShowsFatMoistureAndWeightOrThatOneIsMissing) {
  // A value the recipe lacks is no failure: its cell says there is no data.
  struct Case {
    // A value that was not entered shows as "--", while an entered 0 shows as "0", without
    // decimals.
    const char* what;
    std::vector<std::pair<int, double>> values;
    const char* fat;
    const char* moisture;
  } cases[] = {
      {"all three", {{17, 3.5}, {23, 80}}, "3.50", "80.00"},
      {"no moisture", {{17, 3.5}}, "3.50", "--"},
      {"no fat", {{23, 80}}, "--", "80.00"},
      {"moisture 0 is a value", {{17, 3.5}, {23, 0}}, "3.50", "0"},
  };
  CRecipeReportDataXfer doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto recipe =
        RecipeBuilder(kRecipeKey).Name("Cream").ServingWeight(100).Item(Food("Cream", c.values), 100, kGram).Build();
    // No user columns are given: the three cells are chosen by the kind itself.
    auto options = Options({});
    CExportRecipeAnalysis exporter(recipe.get(), nullptr, options.get());
    // The cases share one set of keys. Clearing first makes sure that the row read below was
    // written by this case and is not left from the one before.
    CPersist::ClearReportRows(conn, Keys(kRecipeKey, 6, CPersist::kRecipeDocument));
    QString error;
    EXPECT_TRUE(Run(6, doc, exporter, kRecipeKey, error));
    EXPECT_EQ(error, QString());
    const ReportRows rows = Read(ReportTable::Details, Keys(kRecipeKey, 6, CPersist::kRecipeDocument));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(Read(ReportTable::DocumentRecipe, Keys(kRecipeKey, 6, CPersist::kRecipeDocument)).rows.size(), 1);
    EXPECT_EQ(Column(rows, 0, "Component").toString(), QStringLiteral("Dairy Density Values"));
    EXPECT_EQ(Column(rows, 0, "Item").toString(), QStringLiteral("Cream"));
    EXPECT_TRUE(Column(rows, 0, "RowType").isNull());
    EXPECT_EQ(Column(rows, 0, "Col1").toString(), QString::fromLatin1(c.fat));
    EXPECT_EQ(Column(rows, 0, "Col2").toString(), QString::fromLatin1(c.moisture));
    EXPECT_EQ(Column(rows, 0, "Col3").toString(), QStringLiteral("100.00"));
    // The row ends after fat, moisture and weight.
    EXPECT_TRUE(Column(rows, 0, "Col4").isNull());
  }
}

TEST_P(ReportXfer, ProteinQualityScoresNineAminoAcidsAgainstThePattern) {
  // The reference data keeps its amino acids under other keys: name the pattern's keys.
  for (auto [key, name] : {std::pair{96, "Cystine"},
                           {99, "Histidine"},
                           {100, "Isoleucine"},
                           {101, "Leucine"},
                           {102, "Lysine"},
                           {103, "Methionine"},
                           {104, "Phenylalanine"},
                           {107, "Threonine"},
                           {108, "Tryptophan"},
                           {109, "Tyrosine"},
                           {110, "Valine"}})
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO UNutrientInfo (NutrientKey, Name, AbbreviatedName, "
                       "UnitOfMeasure) VALUES (?, ?, ?, 'g')"),
        {key, QStringLiteral("%1 (%2)").arg(QLatin1String(name)).arg(key), QString::fromLatin1(name)});
  // The rows just inserted are only in the database; the list that the transfers look names up in
  // has to be loaded again.
  QString loadError;
  ASSERT_TRUE(LoadNutrientInfoList(conn, loadError)) << loadError.toStdString();

  // An amount is scored in mg per g of protein against the pattern. Leucine: 0.5 g in 10 g of
  // protein is 50, and 50 of 55 is 90.9%, cut to 90. Methionine and cystine are added first: 0.1 +
  // 0.15 g gives 25 of 25, or 100%. If one of the pair has no value, the sum has none either. An
  // amount of 0 is a value and scores 0, but protein of 0 leaves nothing to divide by, so no row
  // gets a score.
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> values;
    // DisplayValue, LabelValue, LabelPercent of histidine, leucine, methionine + cystine; an
    // amount without a value (or without protein to score against) has no data.
    const char* expected;
  } cases[] = {
      {"protein 10 g", {{1, 10}, {99, 0}, {101, 0.5}, {103, 0.1}, {96, 0.15}}, "0,18,0|50,55,90|25,25,100"},
      {"protein 0", {{1, 0}, {99, 0}, {101, 0.5}, {103, 0.1}, {96, 0.15}}, "--,18,--|--,55,--|--,25,--"},
      {"no cystine", {{1, 10}, {99, 0}, {101, 0.5}, {103, 0.1}}, "0,18,0|50,55,90|--,25,--"},
      {"no amino acids", {{1, 10}}, "--,18,--|--,55,--|--,25,--"},
  };
  CRecipeReportDataXfer doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto recipe =
        RecipeBuilder(kRecipeKey).Name("Beans").ServingWeight(100).Item(Food("Beans", c.values), 100, kGram).Build();
    auto options = Options({0, 17});
    CExportRecipeAnalysis exporter(recipe.get(), nullptr, options.get());
    QString error;
    ASSERT_TRUE(Run(8, doc, exporter, kRecipeKey, error)) << error.toStdString();
    const ReportRows rows = Read(ReportTable::Analysis, Keys(kRecipeKey, 8, CPersist::kRecipeDocument));
    // Eleven amino acids were named but nine rows come out: cystine (96) is counted in
    // methionine's row, and tyrosine (109) has no row of its own.
    ASSERT_EQ(rows.rows.size(), 9);
    QStringList keys, picked;
    for (int i = 0; i < 9; ++i) {
      const int key = Column(rows, i, "NutrientKey").toInt();
      keys << QString::number(key);
      EXPECT_TRUE(Column(rows, i, "Per100gValue").isNull());
      EXPECT_TRUE(Column(rows, i, "RDI").isNull());
      if (key == 99 || key == 101 || key == 103) {
        const QString amount = Column(rows, i, "DisplayValue").toString();
        // A number is printed afresh, so "50.00" and "50" compare alike; a text such as "--" is
        // not a number and is compared as it stands.
        bool number = false;
        const double value = amount.toDouble(&number);
        picked << QStringLiteral("%1,%2,%3")
                      .arg(number ? QString::number(value) : amount, Column(rows, i, "LabelValue").toString(),
                           Column(rows, i, "LabelPercent").toString());
      }
      if (key == 103) {
        EXPECT_EQ(Column(rows, i, "Description").toString(), QStringLiteral("Methionine (103) + Cystine (96)"));
      }
    }
    // The rows are expected in rising key order here, without sorting.
    EXPECT_EQ(keys.join(QLatin1Char(',')), QStringLiteral("99,100,101,102,103,104,107,108,110"));
    EXPECT_EQ(picked.join(QLatin1Char('|')), QString::fromLatin1(c.expected));
  }
  // Leading blanks are skipped and reading stops at the unit; a text without a number counts as 0.
  EXPECT_EQ(CProteinQualityAdditionalReportDataXfer::LeadingNumber(QStringLiteral(" 12.5 g")), 12.5);
  EXPECT_EQ(CProteinQualityAdditionalReportDataXfer::LeadingNumber(QStringLiteral("--")), 0.0);
}

TEST_P(ReportXfer, AFailedTransferKeepsThePreviousRowsAndSaysWhy) {
  auto recipe = Pancakes();
  auto options = Options({17, 1});
  CExportRecipeAnalysis exporter(recipe.get(), nullptr, options.get());
  CRecipeReportDataXfer doc;
  QString error;
  ASSERT_TRUE(Run(2, doc, exporter, kRecipeKey, error)) << error.toStdString();
  const ReportRowKeys keys = Keys(kRecipeKey, 2, CPersist::kRecipeDocument);

  // With this table gone, a transfer fails partway through. The good run before it has left the
  // rows that must survive.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE ReportLabel"));
  // Kinds 1 and 8 write no label row, yet they fail as well, so their transfers reach the label
  // table too. The message must name the table, in whatever case the backend spells it.
  for (int kind : {2, 1, 8}) {
    SCOPED_TRACE(kind);
    error.clear();
    EXPECT_FALSE(Run(kind, doc, exporter, kRecipeKey, error));
    EXPECT_TRUE(error.contains(QLatin1String("ReportLabel"), Qt::CaseInsensitive)) << error.toStdString();
    // A failed transfer must close the transaction it opened; one left open would take in the work
    // that follows.
    EXPECT_EQ(conn->TransactionLevel(), 0);
  }
  // The two rows are those of nutrients 17 and 1 from the first run: what the failed run did to
  // them was rolled back.
  EXPECT_EQ(Read(ReportTable::Analysis, keys).rows.size(), 2);
  EXPECT_EQ(Read(ReportTable::DocumentRecipe, keys).rows.size(), 1);

  // Inside an open transaction the transfer is a savepoint: the caller's work stays usable.
  conn->BeginTrans();
  EXPECT_FALSE(Run(2, doc, exporter, kRecipeKey, error));
  // Level 1 is the test's own transaction. The failed transfer undoes its own part only, and
  // reading in the same transaction still works.
  EXPECT_EQ(conn->TransactionLevel(), 1);
  EXPECT_EQ(Read(ReportTable::Analysis, keys).rows.size(), 2);
  conn->RollbackTrans();
}

TEST_P(ReportXfer, ReportsOfNearbyItemsAndOtherOwnersKeepApart) {
  // Recipe k's bar graph (5) and recipe k + 2's single nutrient report (3) share the report key.
  auto first = Pancakes(kRecipeKey);
  auto second = Pancakes(kRecipeKey + 2);
  second->SetName(QStringLiteral("Waffles"));
  auto options = Options({17, 1});
  CExportRecipeAnalysis firstExporter(first.get(), nullptr, options.get());
  CExportRecipeAnalysis secondExporter(second.get(), nullptr, options.get());
  CRecipeReportDataXfer doc;
  QString error;
  // Both come to the same number, 2000100 + 5 = 2000102 + 3 = 2000105. The test would prove
  // nothing without this, so it stops here if they differ.
  ASSERT_EQ(MakeReportKey(kRecipeKey, 5), MakeReportKey(kRecipeKey + 2, 3));
  ASSERT_TRUE(Run(5, doc, firstExporter, kRecipeKey, error)) << error.toStdString();
  ASSERT_TRUE(Run(3, doc, secondExporter, kRecipeKey + 2, error)) << error.toStdString();
  // The same report for another owner: the same report key, data type and document type, so only
  // the owner keeps the rows apart.
  ASSERT_TRUE(Run(5, doc, firstExporter, kRecipeKey, error, kOwner + 1)) << error.toStdString();
  // Read after all three runs, so this also shows that the later ones did not clear or overwrite
  // the first report.
  const ReportRows barGraph = Read(ReportTable::DocumentRecipe, Keys(kRecipeKey, 5, CPersist::kRecipeDocument));
  ASSERT_EQ(barGraph.rows.size(), 1);
  EXPECT_EQ(Column(barGraph, 0, "Name").toString(), QStringLiteral("Pancakes"));
  EXPECT_EQ(Read(ReportTable::Analysis, Keys(kRecipeKey, 5, CPersist::kRecipeDocument)).rows.size(), 2);
  const ReportRows single = Read(ReportTable::DocumentRecipe, Keys(kRecipeKey + 2, 3, CPersist::kRecipeDocument));
  ASSERT_EQ(single.rows.size(), 1);
  EXPECT_EQ(Column(single, 0, "Name").toString(), QStringLiteral("Waffles"));

  // A user's rows go; another owner's stay.
  CPersist::DeleteUserReportRows(conn, kOwner);
  EXPECT_TRUE(Read(ReportTable::Analysis, Keys(kRecipeKey, 5, CPersist::kRecipeDocument)).rows.isEmpty());
  EXPECT_EQ(Read(ReportTable::Analysis, Keys(kRecipeKey, 5, CPersist::kRecipeDocument, kOwner + 1)).rows.size(), 2);
  // Report keys wrap instead of overflowing.
  EXPECT_EQ(MakeReportKey(2147483647, 1), -2147483647 - 1);
}

}  // namespace

// Parameterised tests run only once they are instantiated; this does it for the fixture, once per
// backend.
VARDOLIN_DB_TEST_SUITE(ReportXfer);
