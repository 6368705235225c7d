// The export run end to end on both backends: the example data exported by each operation and
// compared with golden files, the file modes, the line ends and qualifiers, and the run's
// failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "ExportTestSupport.h"
#include "KilledExports.h"
#include "database/StatementsRun.h"
#include "importexport/ExportFile.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportKeep.h"
#include "importexport/ExportLabel.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/FileSizeLimit.h"
#include "support/ItemBuilders.h"
#include "support/NoFileOverride.h"
#include "util/DateText.h"
#include "util/GroupKeys.h"

class ExportRun : public ExportDbTest {};

using testsupport::ScopedFileSizeLimit;

TEST_P(ExportRun, IngredientsOfTheExampleData) {
  SaveExamples();
  CVardolinDoc doc;
  // Soluble fiber (4) is missing from every example ingredient; trans fat (21) is 0 in most.
  SetUpExport(doc, ExportIngredient,
              {10000, 10003, 10001, 0, 1, 2, 4, 17, 21, 22, 60, 37, 10045, 10050, 10055, 10030, 10035, 10040, 10078});
  RunUnattended(doc);
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  ExpectGolden("ingredients.csv", Output());
}

TEST_P(ExportRun, RecipeAnalysisOfTheExampleData) {
  SaveExamples();
  CVardolinDoc doc;
  SetUpExport(doc, ExportRecipeAnalysis,
              {10000, 10003, 10001, 11000, 11001, 11002, 11010, 11015, 0, 1, 2, 17, 22, 60, 11023});
  RunUnattended(doc);
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  ExpectGolden("recipe-analysis.csv", Output());
}

// With the FlagMissingValues preference on, the windows and the plain-text reports mark a
// partial value ("> 3.33": a broth's herbs have no sodium); the export writes the numbers as with
// the preference off, so that every numeric field reads as a number.
TEST_P(ExportRun, AnalysisNumbersStayNumbersWithFlagMissingValuesOn) {
  QString error;
  auto stock =
      IngredientBuilder(3000510).Name(QStringLiteral("Stock")).Basis(100).Nutrient(0, 10).Nutrient(60, 2.22).Build();
  auto herbs = IngredientBuilder(3000511).Name(QStringLiteral("Herbs")).Basis(100).Nutrient(0, 40).Build();
  ASSERT_EQ(stock->SaveToDB(conn, error), 0) << error.toStdString();
  ASSERT_EQ(herbs->SaveToDB(conn, error), 0) << error.toStdString();
  auto broth = RecipeBuilder(3000512)
                   .Name(QStringLiteral("Broth"))
                   .Servings(2)
                   .Item(stock->Clone(), 300, kGram)
                   .Item(herbs->Clone(), 10, kGram)
                   .Build();
  ASSERT_EQ(broth->SaveToDB(conn, error), 0) << error.toStdString();
  recipeRows.push_back(ItemRow(broth->GetName(), broth->GetObjectKey()));
  CNutrientFormatOption sodium(1.0, 31, ExportFormatOptions::kFormat, ExportFormatOptions::kSourceMode);
  ASSERT_GE(broth->GetNutrientValue(60, sodium), 0.0);
  ASSERT_TRUE(sodium.HasMissingValues()) << "the broth's sodium is a partial sum";

  QByteArray written[2];
  for (const int flag : {0, 1}) {
    context.prefs.FlagMissingValues = flag;
    CVardolinDoc doc;
    SetUpExport(doc, ExportRecipeAnalysis, {10000, 10001, 11000, 11010, 11015, 0, 60});
    RunUnattended(doc);
    EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
    written[flag] = Output();
  }
  EXPECT_EQ(written[1].toStdString(), written[0].toStdString());
  const QStringList lines = QString::fromUtf8(written[1]).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  const QStringList fields = lines[1].split(QLatin1Char(','));
  ASSERT_EQ(fields.size(), 7) << lines[1].toStdString();
  // Key, serving size, the two weights, calories and sodium.
  for (const int column : {1, 2, 3, 4, 5, 6}) {
    bool number = false;
    fields[column].toDouble(&number);
    EXPECT_TRUE(number) << "column " << column << ": " << fields[column].toStdString();
  }
  EXPECT_EQ(fields[6], QStringLiteral("3.33"));
}

// The example ingredients carry their allergens (allergens.xml): the banana bread's flour, butter
// and eggs, the porridge's milk; oats, bananas and honey add none.
TEST_P(ExportRun, TheExampleRecipesNameTheAllergensOfTheirIngredientsOnly) {
  SaveExamples();
  QString error;
  CLongVector allergenTypes;
  allergenTypes.Add(5);
  ASSERT_TRUE(LoadPrimaryAllergenGroup(conn, allergenTypes, error)) << error.toStdString();
  CVardolinDoc doc;
  SetUpExport(doc, ExportRecipeAnalysis, {10000, 11004});
  RunUnattended(doc);
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  const QStringList lines = QString::fromUtf8(Output()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << Output().toStdString();
  // The field holds the allergen statement alone.
  EXPECT_EQ(lines[1], QStringLiteral("\"Banana bread\",\"Contains Eggs, Milk, Wheat.\""));
  EXPECT_EQ(lines[2], QStringLiteral("\"Honey oat porridge\",\"Contains Milk.\""));
  ClearAllergenGroupTree();
}

// Tree nuts, fish and crustacean shellfish are named by the groups of their sources below them
// (a user's "Almonds" under Tree Nuts); where a part holds one without a source the statement
// names the allergen, and the run's log says which recipe and which allergen, as a warning. A
// line without the statement, or a recipe's static statement, says nothing.
TEST_P(ExportRun, AnAllergenWithoutItsFoodSourceIsAWarningNamingTheRecipe) {
  QString error;
  CBaseFoodGroupInfo almonds(-1, QStringLiteral("Almonds"), false, kAllergenGroupType);
  almonds.SetParentKey(kTreeNutsGroupKey);
  almonds.SetAllergenText(1, QStringLiteral("Almonds"));
  ASSERT_EQ(almonds.SaveToDB(conn, error), 0) << error.toStdString();
  auto holding = [&](int key, const QString& name, const std::vector<int>& groups) {
    auto item = IngredientBuilder(key)
                    .Name(name)
                    .Basis(100)
                    .With([groups](CIngredient& i) {
                      for (int major = 401; major <= 408; ++major) i.SetGroup(major, false);
                      for (const int group : groups) i.SetGroup(group, true);
                    })
                    .Build();
    EXPECT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    return item;
  };
  auto sliced = holding(3000520, QStringLiteral("Almonds, sliced"), {kTreeNutsGroupKey, almonds.GetKey()});
  auto mixed = holding(3000521, QStringLiteral("Mixed nuts"), {kTreeNutsGroupKey});
  auto cod = holding(3000522, QStringLiteral("Cod"), {kFishGroupKey});
  auto recipe = [&](int key, const QString& name, std::vector<const CIngredient*> items, bool staticStatement) {
    RecipeBuilder builder(key);
    builder.Name(name).Servings(1).With([staticStatement](CRecipe& r) {
      for (int major = 401; major <= 408; ++major) r.SetGroup(major, false, true);
      r.SetUseStaticAllergenStmt(staticStatement);
      if (staticStatement) r.GetAllergenStatementInfo().SetText(QStringLiteral("Contains almonds, cod."), 1);
    });
    for (const CIngredient* item : items) builder.Item(item->Clone(), 50, kGram);
    auto made = builder.Build();
    EXPECT_EQ(made->SaveToDB(conn, error), 0) << error.toStdString();
    recipeRows.push_back(ItemRow(made->GetName(), made->GetObjectKey()));
  };
  recipe(3000523, QStringLiteral("Almond cake"), {sliced.get()}, false);
  recipe(3000524, QStringLiteral("Nut salad"), {sliced.get(), mixed.get(), cod.get()}, false);
  recipe(3000525, QStringLiteral("Stated salad"), {mixed.get(), cod.get()}, true);
  CLongVector allergenTypes;
  allergenTypes.Add(kAllergenGroupType);
  ASSERT_TRUE(LoadPrimaryAllergenGroup(conn, allergenTypes, error)) << error.toStdString();

  for (const bool withStatement : {true, false}) {
    SCOPED_TRACE(withStatement);
    CVardolinDoc doc;
    SetUpExport(doc, ExportRecipeAnalysis, withStatement ? QList<int>{10000, 11004} : QList<int>{10000});
    RunUnattended(doc);
    EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
    const QString log = QString::fromUtf8(Log());
    const QString output = QString::fromUtf8(Output());
    if (!withStatement) {
      EXPECT_FALSE(log.contains(QStringLiteral("the allergen statement names"))) << log.toStdString();
      continue;
    }
    // The field holds the allergen statement alone.
    EXPECT_TRUE(output.contains(QStringLiteral("\"Almond cake\",\"Contains Almonds.\""))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\"Nut salad\",\"Contains Fish, Almonds, Tree Nuts.\"")))
        << output.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("the allergen statement names")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Nut salad : the allergen statement names Fish, not the species of fish")))
        << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Nut salad : the allergen statement names Tree Nuts, not the type of tree nut")))
        << log.toStdString();
  }
  ClearAllergenGroupTree();
}

TEST_P(ExportRun, RecipeIngredientsWriteALinePerItemAndKeepUnknownColumns) {
  SaveExamples();
  CVardolinDoc doc;
  // 19999 is no field at all: the item writer answers "FLI undefined" and the columns stay.
  SetUpExport(doc, ExportRecipeIngredients, {10000, 10003, 12000, 12006, 12002, 12003, 12019, 12020, 0, 60, 19999});
  RunUnattended(doc);
  ExpectGolden("recipe-ingredients.csv", Output());
  // The unknown field is a warning, once, not an error.
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);
  EXPECT_EQ(Log().count("19999"), 1) << Log().toStdString();
}

TEST_P(ExportRun, QualifiersAreDoubledAndKeptLineBreaksEndWithCarriageReturns) {
  auto item = IngredientBuilder(3000500)
                  .Name(QStringLiteral("Cake \"Deluxe\", iced"))
                  .Basis(100)
                  .Nutrient(0, 0.0)
                  .Nutrient(1, 2.456)
                  .With([](CIngredient& i) { i.SetMemo(QStringLiteral("line one\nline two\r\nline three")); })
                  .Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  struct Case {
    bool removeLineBreaks;
    int qualifier;  // TextDelimiter
    const char* line;
  };
  const Case cases[] = {
      {false, 6, "\"Cake \"\"Deluxe\"\", iced\",0,2.46,,\"line one\r\nline two\r\nline three\"\r\n"},
      {true, 6, "\"Cake \"\"Deluxe\"\", iced\",0,2.46,,\"line one line two  line three\"\r\n"},
      // No qualifier: the text goes as it is, line breaks still become blanks.
      {true, 7, "Cake \"Deluxe\", iced,0,2.46,,line one line two  line three\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    host.host.RemoveNewLineFromText = c.removeLineBreaks;
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000, 0, 1, 2, 10080});
    doc.SetTextDelimiter(c.qualifier);
    doc.SetFirstRowHeadings(0);
    search.all = {ItemRow(item->GetName(), item->GetObjectKey())};
    RunUnattended(doc);
    EXPECT_EQ(Output().toStdString(), std::string(c.line));
    // The first case is also read by a real CSV reader (check_export_csv.py).
    if (&c == &cases[0]) ExpectGolden("qualifiers.csv", Output());
  }
}

TEST_P(ExportRun, WriteModesAppendOrOverwrite) {
  auto item = IngredientBuilder(3000501).Name(QStringLiteral("Salt")).Basis(100).Nutrient(60, 38758).Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  const QByteArray old = "old line\r\n";
  const QByteArray run = "\"Name\",\"Sodium (mg)\"\r\n\"Salt\",38758.00\r\n";
  struct Case {
    int writeMode;
    bool fileExists;
    QByteArray expected;
  };
  const Case cases[] = {
      {0, true, run},        // overwrite
      {1, true, old + run},  // append after the last byte, the heading row again
      {1, false, run},       // append to no file creates it
      {2, true, run},        // any other mode overwrites
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writeMode);
    QFile::remove(OutputPath());
    if (c.fileExists) {
      QFile f(OutputPath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(old);
    }
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000, 60});
    doc.SetWriteMode(c.writeMode);
    search.all = {ItemRow(item->GetName(), item->GetObjectKey())};
    RunUnattended(doc);
    EXPECT_EQ(Output().toStdString(), c.expected.toStdString());
  }
}

TEST_P(ExportRun, AnOverwriteReplacesTheFileWholeKeepingItsModeAndLinks) {
  auto item = IngredientBuilder(3000504).Name(QStringLiteral("Salt")).Basis(100).Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  const QString real = dir.filePath(QStringLiteral("real.txt"));
  {
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old line\r\n");
  }
  ASSERT_TRUE(QFile::setPermissions(
      real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup));
  const QFile::Permissions mode = QFileInfo(real).permissions();
  ASSERT_TRUE(QFile::link(real, OutputPath()));

  CVardolinDoc doc;
  SetUpExport(doc, ExportIngredient, {10000});
  search.all = {ItemRow(item->GetName(), item->GetObjectKey())};
  RunUnattended(doc);

  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  EXPECT_TRUE(QFileInfo(OutputPath()).isSymLink()) << "the link is written through, not replaced";
  EXPECT_EQ(ReadAll(real).toStdString(), "\"Name\"\r\n\"Salt\"\r\n");
  EXPECT_EQ(QFileInfo(real).permissions(), mode);
  // Nothing but the target, its link and the log is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 3)
      << QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).join(u' ').toStdString();
}

TEST_P(ExportRun, AFailedWriteIsFatalAndKeepsThePreviousExport) {
  // The export's lines pass the file size the process may write: every write past the bound
  // fails as on a full disk.
  std::vector<CProxyBaseFood> rows;
  for (int i = 0; i < 80; ++i) {
    auto item = IngredientBuilder(3000600 + i).Name(QString(56, u'x') + QString::number(1000 + i)).Basis(100).Build();
    QString error;
    ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    rows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
  }
  const struct {
    const char* name;
    int writeMode;
    QByteArray old;
  } cases[] = {
      {"an overwrite", 0, "old line\r\n"},
      {"an append whose lines pass the bound", 1, "old line\r\n"},
      // The run's 5 kB of lines stand whole in its stage; appended to the file, they pass the bound
      // part-way, and what did reach the file is taken back.
      {"an append whose file passes the bound", 1, QByteArray("an older line of 30 bytes ...\r\n").repeated(100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile f(OutputPath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.old);
    }
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000});
    doc.SetWriteMode(c.writeMode);
    search.all = rows;
    {
      ScopedFileSizeLimit limit(c.old.size() + 4096);
      RunUnattended(doc);
    }
    EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
    // The system's reason, not "Unknown error".
    EXPECT_TRUE(Log().contains("Fatal Error - Failed to write export destination file for reason: File too large"))
        << Log().toStdString();
    EXPECT_EQ(Output().toStdString(), c.old.toStdString()) << "no part of the failed run is left";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
    EXPECT_EQ(QDir(importexport::UnfinishedExportsFolderPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}

TEST_P(ExportRun, TargetsThatAreNoRegularFileAreRefused) {
  const QString fifo = dir.filePath(QStringLiteral("export.fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  auto item = IngredientBuilder(3000506).Name(QStringLiteral("Salt")).Basis(100).Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  const QString targets[] = {QStringLiteral("/dev/full"), fifo, dir.path(),
                             dir.filePath(QStringLiteral("no such folder/export.txt"))};
  for (const QString& target : targets) {
    for (const int writeMode : {0, 1}) {
      SCOPED_TRACE(target.toStdString() + " mode " + std::to_string(writeMode));
      CVardolinDoc doc;
      SetUpExport(doc, ExportIngredient, {10000});
      doc.SetWriteMode(writeMode);
      doc.SetImportExportFile(target);
      search.all = {ItemRow(item->GetName(), item->GetObjectKey())};
      RunUnattended(doc);
      EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
      EXPECT_TRUE(Log().startsWith("Fatal Error - Failed to open export destination file for reason: "))
          << Log().toStdString();
    }
  }
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile()) << "the FIFO is never replaced";
}

TEST_P(ExportRun, AnItemThatFailsToLoadIsLoggedAndTheNextIsExported) {
  auto item = IngredientBuilder(3000502).Name(QStringLiteral("Honey")).Basis(100).Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  CVardolinDoc doc;
  SetUpExport(doc, ExportIngredient, {10000});
  search.all = {ItemRow(QStringLiteral("Gone"), ObjectKey(3999999, 1, ObjIngredient)),
                ItemRow(item->GetName(), item->GetObjectKey())};
  RunUnattended(doc);
  EXPECT_EQ(Output().toStdString(), "\"Name\"\r\n\"Honey\"\r\n");
  EXPECT_TRUE(Log().startsWith("Error - Record failed to load: 3999999")) << Log().toStdString();
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
}

TEST_P(ExportRun, AStatementThatFailsInALoadStopsTheRunWithItsOwnReason) {
  // Every load's barcode read fails: the first stops the run, which writes no file, in one line
  // with the reason of that statement, not with that of a transaction it spoilt.
  QString error;
  std::vector<CProxyBaseFood> rows;
  for (const int key : {3000504, 3000505}) {
    auto item = IngredientBuilder(key).Name(QStringLiteral("Item %1").arg(key)).Basis(100).Build();
    ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    rows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
  }
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE BaseFoodBarcode RENAME TO BaseFoodBarcodeAway"));
  CVardolinDoc doc;
  SetUpExport(doc, ExportIngredient, {10000});
  search.all = rows;
  RunUnattended(doc);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE BaseFoodBarcodeAway RENAME TO BaseFoodBarcode"));
  EXPECT_FALSE(QFile::exists(OutputPath()));
  const QByteArray log = Log();
  // Said as the start-up says a read that failed, with the status of a database failure.
  EXPECT_TRUE(
      log.startsWith("Fatal Error - The export failed and its file was left as it was: the item 3000504 "
                     "(BaseFoodBarcode) could not be read. The database refused the statement: "))
      << log.toStdString();
  EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
  EXPECT_TRUE(log.toLower().contains("basefoodbarcode")) << log.toStdString();
  EXPECT_FALSE(log.contains("transaction is aborted")) << log.toStdString();
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
  EXPECT_TRUE(doc.GetErrorLog().HasDatabaseFailure());
}

TEST_P(ExportRun, ItemsAreReadABatchAtATimeAndWriteTheirOwnLines) {
  // 230 ingredients, over three batches, one of them gone in the middle of the second: each
  // line is the item's own, in the order of the selection, and a batch's rows come with a few
  // statements instead of a dozen per item.
  std::vector<CProxyBaseFood> rows;
  QByteArray expected;
  for (int i = 0; i < 230; ++i) {
    const int key = 3001000 + i;
    if (i == 150) {
      rows.push_back(ItemRow(QStringLiteral("Gone"), ObjectKey(3999998, 1, ObjIngredient)));
      continue;
    }
    auto item = IngredientBuilder(key)
                    .Name(QStringLiteral("Item %1").arg(i))
                    .Basis(100)
                    .Nutrient(60, i + 1)
                    .UserCode(QStringLiteral("U-%1").arg(229 - i))
                    .Build();
    QString error;
    ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    rows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
    expected += QStringLiteral("\"Item %1\",\"U-%2\",%3.00\r\n").arg(i).arg(229 - i).arg(i + 1).toUtf8();
  }
  CVardolinDoc doc;
  SetUpExport(doc, ExportIngredient, {10000, 10003, 60});
  doc.SetFirstRowHeadings(0);
  search.all = rows;
  const qint64 before = daxLayer::StatementsRun();
  RunUnattended(doc);
  const qint64 statements = daxLayer::StatementsRun() - before;
  EXPECT_EQ(Output().toStdString(), expected.toStdString());
  EXPECT_TRUE(Log().startsWith("Error - Record failed to load: 3999998")) << Log().toStdString();
  EXPECT_EQ(Log().count("Error"), 1) << Log().toStdString();
  EXPECT_LT(statements, 230) << "fewer statements than items";
}

TEST_P(ExportRun, FieldsTheWriterDoesNotServeAreLeftOutWithAWarning) {
  auto item = IngredientBuilder(3000503).Name(QStringLiteral("Oats")).Basis(100).Nutrient(0, 379).Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  CVardolinDoc doc;
  // 12000 belongs to recipe items: an ingredient line has no column for it.
  SetUpExport(doc, ExportIngredient, {10000, 12000, 0});
  doc.SetFirstRowHeadings(0);
  search.all = {ItemRow(item->GetName(), item->GetObjectKey()), ItemRow(item->GetName(), item->GetObjectKey())};
  RunUnattended(doc);
  EXPECT_EQ(Output().toStdString(), "\"Oats\",379.00\r\n");
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);
  EXPECT_EQ(Log().toStdString(), "Warning - Field 12000 is not written by this export; its column is left out.\r\n");
}

TEST_P(ExportRun, FailuresBeforeTheItems) {
  {
    SCOPED_TRACE("destination cannot be opened");
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000});
    doc.SetImportExportFile(dir.path());  // a folder
    RunUnattended(doc);
    EXPECT_TRUE(Log().startsWith("Fatal Error - Failed to open export destination file for reason: "))
        << Log().toStdString();
    EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
  }
  for (const int writeMode : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "no connection: the earlier file stays, write mode " << writeMode);
    {
      QFile f(OutputPath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("earlier export\r\n");
    }
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000, 0});
    doc.SetWriteMode(writeMode);
    noConnection = true;
    RunUnattended(doc);
    noConnection = false;
    EXPECT_EQ(Output().toStdString(), "earlier export\r\n");
    EXPECT_EQ(Log().toStdString(), "Fatal Error - Failed to open database connection.\r\n");
  }
  {
    // The nutrient list is empty (it could not be read): the calories' column has no heading,
    // and a heading row without it would name the next column "Calories".
    SCOPED_TRACE("a column without its heading: the earlier file stays");
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000, 0, 10003});
    doc.SetWriteMode(1);
    ClearNutrientInfoList();
    RunUnattended(doc);
    QString error;
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    EXPECT_EQ(Output().toStdString(), "earlier export\r\n");
    EXPECT_EQ(Log().toStdString(),
              "Fatal Error - The export failed and its file was left as it was: the field 0 has no heading to name "
              "its column.\r\n");
  }
}

TEST_P(ExportRun, AnInteractiveRunExportsTheItemsItWasGivenAndSaysSo) {
  SaveExamples();
  CVardolinDoc doc;
  SetUpExport(doc, ExportIngredient, {10003});
  doc.SetFirstRowHeadings(0);
  doc.GetSelectedItems().AddUnique(ingredientRows[1]);
  doc.GetSelectedItems().AddUnique(ingredientRows[0]);
  platform::HeadlessPromptService prompts(nullptr);
  prompts.SetSink([](const QString&) {});
  platform::ScopedPromptService scoped(&prompts);
  doc.RunImportExport(nullptr);
  EXPECT_EQ(Output().toStdString(), "\"EX-SUGAR\"\r\n\"EX-FLOUR\"\r\n");
  EXPECT_TRUE(search.calls.empty());  // no selection of its own
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Export completed successfully."));
}

TEST_P(ExportRun, TheCustomerModeAddsItsNutrientsToTheHeadingAndEveryLine) {
  auto item = IngredientBuilder(3000504).Name(QStringLiteral("Sugar")).Basis(100).Nutrient(0, 387).Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  host.host.Vintrellomark = true;
  CVardolinDoc doc;
  SetUpExport(doc, ExportIngredient, {10000, 17});
  doc.SetTextDelimiter(7);
  search.all = {ItemRow(item->GetName(), item->GetObjectKey())};
  RunUnattended(doc);
  EXPECT_EQ(doc.GetSelectedFields().ToString(), QStringLiteral("10000,17,0,1,18,22,60,2,3,6"));
  const QList<QByteArray> lines = Output().split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0].count(','), 9);
  EXPECT_EQ(lines[1].toStdString(), "Sugar,,387.00,,,,,,,\r");
}

TEST_P(ExportRun, LabelRoundedAnalysesWithAndWithoutLabelObjects) {
  SaveExamples();
  {
    SCOPED_TRACE("no label maker: the label's fields stay empty, and each panel not drawn is an error line");
    CVardolinDoc doc;
    SetUpExport(doc, ExportRecipeLabelRoundedAnalysis, {10003, 20000, 13004});
    doc.SetFirstRowHeadings(0);
    doc.SetNutritionFactsFolder(QStringLiteral("/panels"));
    doc.SetNutritionFactsFileType(QStringLiteral(".png"));
    RunUnattended(doc);
    EXPECT_EQ(
        Output().toStdString(),
        "\"EX-BANANABREAD\",,\"/panels/Banana bread.png\"\r\n\"EX-PORRIDGE\",,\"/panels/Honey oat porridge.png\"\r\n");
    EXPECT_EQ(Log().count(QByteArray("Nutrition facts panel was not exported to file: /panels/")), 2)
        << Log().toStdString();
    EXPECT_NE(doc.GetErrorLog().HasErrors(), 0);
  }
  {
    SCOPED_TRACE("a maker that makes no label: the recipe is skipped");
    SetExportLabelMaker([](CRecipe&) { return std::unique_ptr<IExportLabel>(); });
    CVardolinDoc doc;
    SetUpExport(doc, ExportRecipeIngredients, {10003});
    RunUnattended(doc);
    SetExportLabelMaker({});
    EXPECT_EQ(Output().toStdString(), "\"User Code\"\r\n");
  }
}

// A window's run of a document whose key file is missing: the selection made as the window opened
// found nothing; the run says why in its log and never reports an empty file as a success.
TEST_P(ExportRun, AnInteractiveRunWithAMissingKeyFileEndsInAnErrorLine) {
  SaveExamples();
  CVardolinDoc doc;
  SetUpExport(doc, ExportRecipeIngredients, {10003});
  doc.SetSelectionMethod(1);
  doc.SetKeyFile(dir.filePath(QStringLiteral("no-such-keys.txt")));
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);  // as the window opens
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);
  doc.RunImportExport(nullptr);
  EXPECT_NE(doc.GetErrorLog().HasErrors(), 0);
  EXPECT_TRUE(Log().contains("Failed to open file: ")) << Log().toStdString();
  for (const auto& shown : prompts.Shown()) EXPECT_NE(shown.text, QStringLiteral("Export completed successfully."));
}

TEST_P(ExportRun, ExportedIngredientsImportAgainByUserCodeAndNothingChanges) {
  // Three ingredients, two without a user code; a name and a note that hold the qualifier and
  // the separator, as the file writes them doubled and qualified.
  QString error;
  ASSERT_TRUE(LoadProductList(conn, error)) << error.toStdString();
  ASSERT_TRUE(LoadSupplierList(conn, error)) << error.toStdString();
  std::vector<std::unique_ptr<CIngredient>> items;
  items.push_back(IngredientBuilder().Name(QStringLiteral("Salt \"fine\", table")).Basis(100).Nutrient(60, 38758).Build());
  items.push_back(IngredientBuilder().Name(QStringLiteral("Pepper")).UserCode(QStringLiteral("P-1")).Basis(100).Build());
  items.push_back(IngredientBuilder().Name(QStringLiteral("Sugar")).Basis(100).Nutrient(0, 387).Build());
  items[1]->SetMemo(QStringLiteral("ground \"\""));
  for (auto& item : items) {
    ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    ingredientRows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
  }
  const QList<int> fields{10000, 10003, 10080, 1001, 0, 60};
  CVardolinDoc exported;
  SetUpExport(exported, ExportIngredient, fields);
  RunUnattended(exported);
  const QByteArray first = Output();
  EXPECT_TRUE(first.contains("\"Salt \"\"fine\"\", table\",\"\",\"\"")) << first.toStdString();
  const auto keys = [&] {
    QStringList rows;
    auto rs = daxLayer::QueryRecordset(
        conn, QStringLiteral("SELECT b.PrimaryKey, b.Description, u.UserCode FROM BaseFoodName b LEFT JOIN "
                             "BaseFoodUserCode u ON u.PrimaryKey = b.PrimaryKey ORDER BY b.PrimaryKey"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
      rows << rs->Value(0).toString() + QLatin1Char('|') + rs->Value(1).toString() + QLatin1Char('|') +
                  rs->Value(2).toString();
    return rows;
  };
  const QStringList before = keys();

  // Imported again (keyed by user code, else by name), each replacing its item under its key.
  host.host.Connection = conn;
  host.host.CommandLineRun = true;
  QFile::copy(OutputPath(), dir.filePath(QStringLiteral("import.txt")));
  CVardolinDoc imported;
  imported.SetOperation(IngredientCreate);
  CLongVector keyList;
  for (int key : fields) keyList.Add(key);
  imported.SetSelectedFields(keyList);
  imported.SetFieldSeparator(1);
  imported.SetTextDelimiter(6);
  imported.SetFirstRowHeadings(1);
  imported.SetMatchAction(MatchAlwaysReplace);
  CVDCommandLine commandLine;
  commandLine.ImportExportFile = dir.filePath(QStringLiteral("import.txt"));
  commandLine.ErrorLogFile = dir.filePath(QStringLiteral("import.log"));
  imported.RunImportExport(&commandLine);
  EXPECT_EQ(imported.GetErrorLog().HasErrors(), 0) << ReadAll(dir.filePath(QStringLiteral("import.log"))).toStdString();
  EXPECT_EQ(keys(), before);

  CVardolinDoc again;
  SetUpExport(again, ExportIngredient, fields);
  RunUnattended(again);
  EXPECT_EQ(Output().toStdString(), first.toStdString());
}

VARDOLIN_DB_TEST_SUITE(ExportRun);

TEST(ExportFile, EveryLineEndsWithCarriageReturnAndLineFeed) {
  EXPECT_EQ(CExportFile::LineBytes(QString()), QByteArray("\r\n"));
  EXPECT_EQ(CExportFile::LineBytes(QStringLiteral("a\nb\r\nc")), QByteArray("a\r\nb\r\nc\r\n"));
  EXPECT_EQ(CExportFile::LineBytes(QStringLiteral("\n")), QByteArray("\r\n\r\n"));
  EXPECT_EQ(CExportFile::LineBytes(QStringLiteral("Crème")), QByteArray("Cr\xc3\xa8me\r\n"));
}

// A folder where no new file may be made, and a target that may be written: the export stands
// whole elsewhere before it is copied over the target, so a run that fails leaves the old file
// as it was, and nothing is left in the folder.
TEST(ExportFile, InAFolderThatTakesNoNewFileTheTargetChangesOnlyOnceTheExportIsWhole) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("readonly"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString target = folder + QStringLiteral("/export.csv");
  const QByteArray old = "old line\r\n";
  const auto bytes = [&] {
    QFile f(target);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
  };
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
  }
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  const struct Restore {
    QString folder;
    ~Restore() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
  } restore{folder};
  testsupport::ScopedNoFileOverride asAnyUser;
  if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
    GTEST_SKIP() << "the folder cannot be made read-only for this process here";

  const QString line(200, QLatin1Char('x'));
  const struct {
    const char* name;
    bool limited;  // writes past 4096 bytes fail, as on a full disk
    bool discard;  // the run is given up
    bool finished;
  } cases[] = {{"a write that fails", true, false, false},
               {"a run given up", false, true, false},
               {"a whole run", false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CExportFile file;
    QString why;
    ASSERT_TRUE(file.Open(target, false, why)) << why.toStdString();
    {
      std::optional<ScopedFileSizeLimit> limit;
      if (c.limited) limit.emplace(4096);
      for (int i = 0; i < 100; ++i) file.WriteTextLine(line);
    }
    EXPECT_EQ(bytes(), old) << "nothing reaches the target before the end";
    if (c.discard) {
      file.Discard();
    } else {
      EXPECT_EQ(file.Finish(why), c.finished) << why.toStdString();
      if (c.limited) {
        // The folder that took the export is named: it is not the file's.
        EXPECT_TRUE(why.startsWith(
            QStringLiteral("File too large (in the folder %1").arg(importexport::UnfinishedExportsFolderPath())))
            << why.toStdString();
      }
    }
    EXPECT_EQ(bytes().size(), c.finished ? 100 * (line.size() + 2) : old.size());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.csv")});
    // Nothing of the run is left in the program's folder either.
    EXPECT_EQ(QDir(importexport::UnfinishedExportsFolderPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}

// A run killed while it copied a whole export over the file left its previous bytes and a record
// in the program's folder. The copy (and a put back) writes over the file from its start and sets
// its length at the end, so what a kill leaves is never shorter than the previous bytes and holds
// at each place the previous byte or the new one. The next run that opens the file, by whatever
// path, puts the previous bytes back over such a file only, drops them when the copy ended whole
// or never began, and keeps them under a name of their own, said, when the file has changed since
// (emptied, a heading alone, another writer's text). Each outcome leaves nothing else behind.
TEST(ExportFile, TheNextRunPutsBackWhatAKilledCopyLeft) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("export.csv"));
  // The same folder through a link to it.
  const QString linked = dir.filePath(QStringLiteral("linked"));
  ASSERT_TRUE(QFile::link(dir.path(), linked));
  const QByteArray previous = "the previous export\r\nof two lines\r\n";
  const QByteArray next = QByteArray("the new export, longer\r\n").repeated(4);
  const QString folder = importexport::UnfinishedExportsFolder();
  ASSERT_FALSE(folder.isEmpty());
  const QByteArray cutInside = next.left(60);
  const struct {
    const char* name;
    QByteArray left;      // the file when the next run opens it
    bool putBack;         // the previous bytes are put back
    bool keptCopy;        // the previous bytes stay, under a name of their own
    bool throughLink = false;
    bool oldRecord = false;  // the record of the program before, whose copy emptied the file first
  } cases[] = {
      {"killed inside the copy's first write", next.left(20) + previous.mid(20), true, false},
      {"killed inside the copy, past the previous length", cutInside, true, false},
      {"killed while it put the previous bytes back", previous.left(7) + cutInside.mid(7), true, false},
      {"killed inside the copy, the file named through a linked folder", cutInside, true, false, true},
      {"killed once the copy was whole", next, false, false},
      {"killed before the copy began", previous, false, false},
      {"emptied by another program since", "", false, true},
      {"holding only a heading since", next.left(24), false, true},
      {"a shorter export written since", next.left(30), false, true},
      {"the user's own text since", "the user's own text\r\n", false, true},
      {"a longer file of the user's since", next + "more\r\n", false, true},
      {"a copy of the program before, killed at its first write", "", true, false, false, true},
      {"a copy of the program before, killed inside the copy", next.left(30), true, false, false, true},
      {"a copy of the program before, the file changed since", "the user's own text\r\n", false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteWhole(target, previous));
    const QString stage = folder + QStringLiteral("stage.new");
    ASSERT_TRUE(WriteWhole(stage, next));
    {
      QFile held(target);
      ASSERT_TRUE(held.open(QIODevice::ReadWrite));
      importexport::CKeptCopy killed;
      QString why;
      ASSERT_TRUE(killed.Begin(held.handle(), target, stage, why)) << why.toStdString();
      EXPECT_EQ(ReadOrMissing(killed.PreviousPath()), previous);
    }  // killed: neither ended nor put back
    if (c.oldRecord) {
      const QString record = folder + importexport::ExportFileKey(target) + QStringLiteral(".replace");
      QByteArray text = ReadOrMissing(record);
      ASSERT_TRUE(text.contains("Copy=over\n"));
      ASSERT_TRUE(WriteWhole(record, text.replace("Copy=over\n", "")));
    }
    ASSERT_TRUE(WriteWhole(target, c.left));
    QStringList notices;
    CExportFile file;
    file.SetNotice([&](const QString& line) { notices << line; });
    QString why;
    ASSERT_TRUE(file.Open(c.throughLink ? linked + QStringLiteral("/export.csv") : target, true, why))
        << why.toStdString();
    file.Discard();
    EXPECT_EQ(ReadOrMissing(target), c.putBack ? previous : c.left);
    if (c.putBack || c.keptCopy) {
      ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
      EXPECT_TRUE(notices[0].startsWith(QLatin1String("Warning - An export that was stopped while it wrote over")))
          << notices[0].toStdString();
      EXPECT_TRUE(notices[0].contains(QStringLiteral("%1 bytes").arg(previous.size()))) << notices[0].toStdString();
      EXPECT_EQ(notices[0].contains(QLatin1String("were put back")), c.putBack) << notices[0].toStdString();
    } else {
      EXPECT_EQ(notices, QStringList());
    }
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (c.keptCopy) {
      // The copy, and beside it the note that names its file.
      ASSERT_EQ(left.size(), 2) << left.join(u' ').toStdString();
      EXPECT_TRUE(left[1].contains(QLatin1String("-kept-"))) << left[1].toStdString();
      EXPECT_EQ(left[0], left[1].chopped(9) + QStringLiteral(".of"));
      EXPECT_TRUE(notices[0].contains(left[1])) << notices[0].toStdString();
      EXPECT_EQ(ReadOrMissing(folder + left[1]), previous);
      QFile::remove(folder + left[1]);
      QFile::remove(folder + left[0]);
    } else {
      EXPECT_EQ(left, QStringList());
    }
  }
}

// The previous bytes a killed copy kept of a file that no run can find any more (removed, replaced
// by a rename over it, removed and made again, even where the new file got the old one's inode
// number) are the user's only copy of them: the next run of any export keeps them under a name
// that says whose they are, and says where. A killed appending run's lines may be in such a file
// still (moved out of the search's reach, or rewritten whole with them): its record goes, but only
// with a line that names the file, where the lines began and how many they may be.
TEST(ExportFile, ThePreviousBytesOfAFileNoRunCanFindAreKept) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("export.csv"));
  const QString other = dir.filePath(QStringLiteral("other.csv"));
  const QByteArray previous = "the previous export\r\n";
  const QString folder = importexport::UnfinishedExportsFolder();
  ASSERT_FALSE(folder.isEmpty());
  const struct {
    const char* name;
    void (*change)(const QString& target);
  } cases[] = {
      {"the file removed", [](const QString& t) { QFile::remove(t); }},
      {"the file replaced by a rename over it",
       [](const QString& t) {
         const QString newer = t + QStringLiteral(".newer");
         QFile f(newer);
         if (f.open(QIODevice::WriteOnly)) f.write("another file\r\n");
         f.close();
         ::rename(QFile::encodeName(newer).constData(), QFile::encodeName(t).constData());
       }},
      {"the file removed and made again",
       [](const QString& t) {
         QFile::remove(t);
         QFile f(t);
         if (f.open(QIODevice::WriteOnly)) f.write("a new file\r\n");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteWhole(target, previous));
    ASSERT_NO_FATAL_FAILURE(LeaveKilledCopy(target, "the new export\r\n"));
    ASSERT_TRUE(WriteWhole(target, "the new"));  // cut by the kill
    // A killed appending run of the same file, in its last step.
    ASSERT_NO_FATAL_FAILURE(LeaveKilledAppend(target, QByteArray(), "a line\r\n", 3));
    c.change(target);
    QStringList notices;
    CExportFile file;
    file.SetNotice([&](const QString& line) { notices << line; });
    QString why;
    ASSERT_TRUE(file.Open(other, false, why)) << why.toStdString();
    file.Discard();
    // The copy, and beside it the note that names its file.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 2) << left.join(u' ').toStdString();
    const QString kept = folder + left[1];
    EXPECT_TRUE(left[1].startsWith(QLatin1String("export.csv-kept-"))) << left[1].toStdString();
    EXPECT_TRUE(left[1].endsWith(QLatin1String(".previous"))) << left[1].toStdString();
    EXPECT_EQ(left[0], left[1].chopped(9) + QStringLiteral(".of"));
    EXPECT_EQ(ReadOrMissing(kept), previous);
    const QString whose = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/export.csv");
    const QString removal =
        QStringLiteral("Once you no longer need them, delete that file (rm \"%1\"); the program does not need it.")
            .arg(kept);
    ASSERT_EQ(notices.size(), 2) << notices.join(u'\n').toStdString();
    EXPECT_EQ(notices[0],
              QStringLiteral("Warning - An export that was stopped while it wrote over the export file \"%1\" kept its "
                             "previous 21 bytes in \"%2\"; the file is no longer there (removed, replaced or moved "
                             "away). %3")
                  .arg(whose, kept, removal));
    EXPECT_EQ(notices[1],
              QStringLiteral("Warning - An export that was stopped while it appended its lines to the export file "
                             "\"%1\" may have left up to 8 bytes of them in it, from byte 7 on, this program's own "
                             "doing: the file it appended to is no longer there, at that name or near it (removed, "
                             "replaced or moved away), so the program cannot prove which bytes are that export's, and "
                             "left them as they are.")
                  .arg(whose));
    // Every later run names them, with their file, until the user removes them.
    notices.clear();
    importexport::NameKeptCopies([&](const QString& line) { notices << line; });
    EXPECT_EQ(notices, QStringList{QStringLiteral("Warning - The previous 21 bytes of the export file \"%1\", kept "
                                                  "since an export was stopped while it wrote over that file, are in "
                                                  "\"%2\". %3")
                                       .arg(whose, kept, removal)});
    QFile::remove(kept);
    importexport::SettleUnfinishedExports(nullptr);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList()) << "the note went with its copy";
    QFile::remove(target);
  }
}

// The program's folder for what killed runs leave cannot take a file (a file stands in its place,
// or it may not be written): an appending run writes its lines all the same, through the system's
// temporary folder, and says once, before its first byte, that it keeps no record of them, naming
// the file and where they begin; an overwrite in place, which needs the folder, is refused with the
// folder's name.
TEST(ExportFile, AFolderThatTakesNoFileIsSaid) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("export.csv"));
  const QString folder = importexport::UnfinishedExportsFolderPath();
  const QString placeless = dir.filePath(QStringLiteral("readonly"));
  ASSERT_TRUE(QDir().mkdir(placeless));
  const QString inPlace = placeless + QStringLiteral("/export.csv");
  ASSERT_TRUE(WriteWhole(inPlace, "old line\r\n"));
  ASSERT_TRUE(QFile::setPermissions(placeless, QFile::ReadOwner | QFile::ExeOwner));
  const struct Restore {
    QString placeless, folder;
    ~Restore() {
      QFile::setPermissions(placeless, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QFile::remove(folder.chopped(1));
    }
  } restore{placeless, folder};
  testsupport::ScopedNoFileOverride asAnyUser;
  if (QFile(placeless + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
    GTEST_SKIP() << "a folder cannot be made read-only for this process here";

  const struct {
    const char* name;
    bool fileInItsPlace;  // else a folder that may not be written
  } cases[] = {{"a file in the folder's place", true}, {"a folder that may not be written", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder).removeRecursively();
    if (c.fileInItsPlace) {
      ASSERT_TRUE(WriteWhole(folder.chopped(1), "a file\n"));
    } else {
      ASSERT_TRUE(QDir().mkpath(folder));
      ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    ASSERT_TRUE(WriteWhole(target, "old line\r\n"));
    QStringList notices;
    CExportFile file;
    file.SetNotice([&](const QString& line) { notices << line; });
    QString why;
    ASSERT_TRUE(file.Open(target, true, why)) << why.toStdString();
    EXPECT_TRUE(file.WriteTextLine(QStringLiteral("a line")));
    EXPECT_TRUE(file.WriteTextLine(QStringLiteral("another line")));
    EXPECT_TRUE(file.Finish(why)) << why.toStdString();
    EXPECT_EQ(ReadOrMissing(target), QByteArray("old line\r\na line\r\nanother line\r\n"));
    // Said before the first byte, naming the file and where its lines begin.
    ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
    EXPECT_TRUE(notices[0].startsWith(
        QStringLiteral("Warning - No record of this run's lines can be kept (the folder %1 takes no file: ")
            .arg(folder)))
        << notices[0].toStdString();
    EXPECT_TRUE(
        notices[0].contains(QStringLiteral("so it appends its 22 bytes to the export file \"%1\" from byte 10 on")
                                .arg(QFileInfo(target).canonicalFilePath())))
        << notices[0].toStdString();

    CExportFile over;
    EXPECT_FALSE(over.Open(inPlace, false, why));
    EXPECT_TRUE(why.contains(folder)) << why.toStdString();
    EXPECT_EQ(ReadOrMissing(inPlace), QByteArray("old line\r\n"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(folder.chopped(1));
  }
}

// What the last step says of the file (its copy over the file in place where the folder takes
// no new file, the line end it gives the file's last line) reaches the log before the file is
// changed: a run whose log took no line of it (both logs refusing) leaves the file as it was and
// fails, and one whose log took them writes the file.
TEST(ExportFile, TheLastStepChangesTheFileOnlyOnceTheLogTookWhatItSaid) {
  QTemporaryDir dir;
  const QString placeless = dir.filePath(QStringLiteral("readonly"));
  ASSERT_TRUE(QDir().mkdir(placeless));
  const QString inPlace = placeless + QStringLiteral("/export.csv");
  const QString appended = dir.filePath(QStringLiteral("appended.csv"));
  const struct Restore {
    QString placeless;
    ~Restore() { QFile::setPermissions(placeless, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
  } restore{placeless};
  ASSERT_TRUE(WriteWhole(inPlace, "old line\r\n"));
  ASSERT_TRUE(QFile::setPermissions(placeless, QFile::ReadOwner | QFile::ExeOwner));
  testsupport::ScopedNoFileOverride asAnyUser;
  if (QFile(placeless + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
    GTEST_SKIP() << "a folder cannot be made read-only for this process here";
  const struct {
    const char* name;
    QString target;
    bool appending;
    QByteArray before, after;
  } cases[] = {
      {"a copy over the file in place", inPlace, false, "old line\r\n", "a line\r\n"},
      {"an append after a last line without its end", appended, true, "a note", "a note\r\na line\r\n"},
  };
  for (const auto& c : cases) {
    for (const bool logTakesLines : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name
                                      << (logTakesLines ? ", the log takes its lines" : ", both logs refuse"));
      if (c.appending) {
        ASSERT_TRUE(WriteWhole(c.target, c.before));
      }
      QStringList said;
      CExportFile file;
      file.SetNotice([&](const QString& line) { said << line; });
      // A log that refuses lost the first line said to it, and every line after it.
      file.SetLinesKept([&] { return logTakesLines || said.isEmpty(); });
      file.SetEndsLastLine(c.appending);
      QString why;
      ASSERT_TRUE(file.Open(c.target, c.appending, why)) << why.toStdString();
      EXPECT_TRUE(file.WriteTextLine(QStringLiteral("a line")));
      EXPECT_EQ(file.Finish(why), logTakesLines) << why.toStdString();
      ASSERT_EQ(said.size(), 1) << said.join(u'\n').toStdString();
      EXPECT_EQ(ReadOrMissing(c.target), logTakesLines ? c.after : c.before);
      if (!logTakesLines) {
        EXPECT_TRUE(why.contains(QLatin1String("error log could not take its lines"))) << why.toStdString();
      }
      // Nothing of the run is kept for a later one to settle.
      EXPECT_EQ(QDir(importexport::UnfinishedExportsFolderPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
  }
}

// An appending run that fails before its last step leaves no file where none was: its file is
// made by that step alone. Neither the program's folder nor the system's temporary folder takes
// its stage (the run fails as it opens), or the run gives up after it opened: nothing at the path
// either way, and a file that was there keeps its bytes.
TEST(ExportFile, AnAppendingRunThatFailsMakesNoFile) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("new.csv"));
  const QString existing = dir.filePath(QStringLiteral("there.csv"));
  const QString folder = importexport::UnfinishedExportsFolderPath();
  const QString readonly = dir.filePath(QStringLiteral("readonly-tmp"));
  ASSERT_TRUE(QDir().mkdir(readonly));
  ASSERT_TRUE(QFile::setPermissions(readonly, QFile::ReadOwner | QFile::ExeOwner));
  const QByteArray tmp = qgetenv("TMPDIR");
  const struct Restore {
    QString folder, readonly;
    QByteArray tmp;
    ~Restore() {
      qputenv("TMPDIR", tmp);
      QFile::remove(folder.chopped(1));
      QFile::setPermissions(readonly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  } restore{folder, readonly, tmp};
  testsupport::ScopedNoFileOverride asAnyUser;
  if (QFile(readonly + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
    GTEST_SKIP() << "a folder cannot be made read-only for this process here";
  for (const bool opens : {false, true}) {
    SCOPED_TRACE(opens ? "given up after it opened" : "no folder takes its stage");
    QDir(folder).removeRecursively();
    if (!opens) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.chopped(1)).path()));
      ASSERT_TRUE(WriteWhole(folder.chopped(1), "a file in the folder's place\n"));
      qputenv("TMPDIR", QFile::encodeName(readonly));
    }
    ASSERT_TRUE(WriteWhole(existing, "the user's line\r\n"));
    for (const QString& path : {target, existing}) {
      CExportFile file;
      QString why;
      EXPECT_EQ(file.Open(path, true, why), opens) << why.toStdString();
      if (opens) {
        EXPECT_TRUE(file.WriteTextLine(QStringLiteral("a line")));
        file.Discard();
      }
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(ReadOrMissing(existing), QByteArray("the user's line\r\n"));
    qputenv("TMPDIR", tmp);
    QFile::remove(folder.chopped(1));
  }
}

class ExportWithItemSearch : public ExportDbTest {
 protected:
  void SetUp() override {
    ExportDbTest::SetUp();
    if (IsSkipped()) return;
    SetExportSearch(nullptr);  // the item search object's procedures
  }
};

TEST_P(ExportWithItemSearch, TheItemSearchSelectsByEveryMethod) {
  SaveExamples();
  CVardolinDoc doc;
  SetUpExport(doc, ExportRecipeAnalysis, {10003});
  doc.SetFirstRowHeadings(0);
  const auto keyFile = [&](const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  };
  struct Case {
    const char* name;
    int method;
    QByteArray keys;
    QStringList extra;
    std::string lines;  // the user codes exported, in order
    bool errors;
  };
  const Case cases[] = {
      {"all records", 0, {}, {}, "\"EX-BANANABREAD\"\r\n\"EX-PORRIDGE\"\r\n", false},
      {"user code override", 0, {}, {QStringLiteral("UC=ex-porridge")}, "\"EX-PORRIDGE\"\r\n", false},
      {"primary keys",
       1,
       "PRIMARY KEY\r\n3000102\r\n3000101\r\n3000102\r\n",
       {},
       "\"EX-PORRIDGE\"\r\n\"EX-BANANABREAD\"\r\n",
       false},
      {"names, one unknown", 1, "NAME\nBanana bread\nBagels\n", {}, "\"EX-BANANABREAD\"\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVardolinDoc run;
    run.CopySettings(doc);
    run.SetDocumentOperation(DocumentExport);
    run.SetSelectionMethod(c.method);
    if (c.method == 1) run.SetKeyFile(keyFile(c.keys));
    RunUnattended(run, c.extra);
    EXPECT_EQ(Output().toStdString(), c.lines) << Log().toStdString();
    EXPECT_EQ(run.GetErrorLog().HasErrors(), c.errors ? 1 : 0) << Log().toStdString();
  }
  EXPECT_EQ(Log().toStdString(), "Primary key name: Bagels was not found.\r\n");
}

// The dates of a selection by criteria at the bounds a date has (1/1/1900 to 12/31/9999), from the
// command line and from the document itself, select alike on both backends. The search ends
// before the day after the end date; for 12/31/9999 SQLite, which compares the stored texts,
// placed that day before every date: the export held nothing there and every item on PostgreSQL.
TEST_P(ExportWithItemSearch, DatesAtTheBoundsSelectAlikeOnBothBackends) {
  SaveExamples();  // made today
  CVardolinDoc doc;
  SetUpExport(doc, ExportRecipeAnalysis, {10003});
  doc.SetFirstRowHeadings(0);
  doc.SetSelectionMethod(2);
  const std::string every = "\"EX-BANANABREAD\"\r\n\"EX-PORRIDGE\"\r\n";
  const struct {
    const char* from;
    const char* to;
    std::string lines;
  } ranges[] = {
      {"1/1/1900", "12/31/9999", every}, {"1/1/2000", "12/31/9999", every}, {"1/1/1900", "12/30/9999", every},
      {"1/1/1900", "12/31/2099", every}, {"1/1/1900", "1/1/1900", ""},      {"12/31/9999", "12/31/9999", ""},
  };
  for (const auto& range : ranges) {
    for (const bool modified : {false, true}) {
      for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(std::string(range.from) + " to " + range.to + (modified ? ", modified" : ", created") +
                     (commandLine ? ", on the command line" : ", in the document"));
        CVardolinDoc run;
        run.CopySettings(doc);
        run.SetDocumentOperation(DocumentExport);
        const SYSTEMTIME from = ParseDateText(QLatin1String(commandLine ? "6/1/2024" : range.from));
        const SYSTEMTIME to = ParseDateText(QLatin1String(commandLine ? "6/2/2024" : range.to));
        QStringList options;
        if (modified) {
          run.SetUseModifiedDates(1);
          run.SetModifiedFrom(from);
          run.SetModifiedTo(to);
          options = {QStringLiteral("MF=") + QLatin1String(range.from),
                     QStringLiteral("MT=") + QLatin1String(range.to)};
        } else {
          run.SetUseCreationDates(1);
          run.SetCreationFrom(from);
          run.SetCreationTo(to);
          options = {QStringLiteral("CF=") + QLatin1String(range.from),
                     QStringLiteral("CT=") + QLatin1String(range.to)};
        }
        RunUnattended(run, commandLine ? options : QStringList());
        EXPECT_EQ(Output().toStdString(), range.lines);
        EXPECT_EQ(run.GetErrorLog().HasErrors(), 0) << Log().toStdString();
      }
    }
  }
}

// A key of a select-by-key file whose search reaches its result limit fails with the reason, so
// that the run logs it and ends with errors instead of exporting part of what the key names.
TEST_P(ExportWithItemSearch, AKeySearchThatReachesItsLimitFails) {
  // Three ingredients of one name (as a database of an older program may hold them): a name
  // search finds all three.
  for (int key = 2900001; key <= 2900003; ++key)
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, "
                                                 "USDACode, NutrientRefNum) VALUES (?, 'Saffron', 1, 0, -1, ?)"),
                                  {key, key});
  SearchCriteria criteria;
  criteria.AddItemType(ObjIngredient);
  criteria.SetSearchKind(SearchKindName);
  criteria.SetResultLimit(2);
  CProxyBaseFoodList rows;
  QString error;
  EXPECT_FALSE(GetExportSearch().Search(conn, criteria, QStringLiteral("Saffron"), rows, error));
  EXPECT_EQ(error, QStringLiteral("The search found more than 2 rows; the rest were not read."));
  criteria.SetResultLimit(1000);
  CProxyBaseFoodList all;
  error.clear();
  EXPECT_TRUE(GetExportSearch().Search(conn, criteria, QStringLiteral("Saffron"), all, error)) << error.toStdString();
  EXPECT_EQ(all.GetCount(), 3);
}

VARDOLIN_DB_TEST_SUITE(ExportWithItemSearch);
