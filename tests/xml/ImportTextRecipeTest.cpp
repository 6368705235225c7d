// The text import of recipes on both backends: a three-recipe file with a bad line, a second run
// matching by user code, a cancel and an empty file.
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "XmlDbFixture.h"
#include "support/RecordingProgress.h"
#include "support/ServingSpellings.h"
#include "xml/ImportTextRecipe.h"

using namespace xmltest;

namespace {

// A heading line, then Pancakes (two lines, all columns on the first, the second enclosed and
// without quantity and measure), Toast (a line without item, then one that is passed over) and
// Porridge (its recipe columns end early).
const char* kThreeRecipes =
    "Recipe name,User code,Item name,Item user code,Item TARQ code,Is Recipe,Quantity,Measure,Serving size\n"
    "Pancakes,PC-1,Flour,FL-1,,F,200,8,2,T,,,,|Stack, warm|,,01/02/2024,01/03/2024\n"
    "Pancakes,PC-1,|Salt, fine|,,,F,,,ignored\n"
    "Toast,TO-1,,,,F,1,8,\n"
    "Toast,TO-1,Bread,,,T,1,31,\n"
    "Porridge,,Flour,,,F,50,8,1,T\n";

}  // namespace

class TextImport : public XmlDb {
 protected:
  QString WriteFile(const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("recipes.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
  }
  std::unique_ptr<CImportTextRecipe> Run(const QByteArray& text, int mode, CIProgressDisplay* progress = nullptr) {
    auto importer = std::make_unique<CImportTextRecipe>();
    importer->SetConnection(conn);
    importer->SetProgressDisplay(progress);
    EXPECT_TRUE(importer->ImportFile(WriteFile(text), mode, true));
    return importer;
  }
  int Recipes() {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Type = 2"));
    return rs->Value(0).toInt();
  }
  int KeyOf(const QString& name) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodName WHERE Description = ?"), {name});
    return rs->IsEOF() ? -1 : rs->Value(0).toInt();
  }

  QTemporaryDir dir;
};

TEST_P(TextImport, ThreeRecipesWithABadLineGiveTheExactLogAndCounts) {
  SaveFixtureItems();
  const int before = Recipes();
  auto importer = Run(kThreeRecipes, ImportReplace);
  EXPECT_EQ(
      importer->GetLogLines(),
      (QStringList{QStringLiteral("Line 3 : Item Salt, fine is missing quantity. Default 1.0 added."),
                   QStringLiteral("Line 3 : Item Salt, fine is missing measure. Default each added."),
                   QStringLiteral("Line 4 : Item name, user code and TARQ Code missing."),
                   QStringLiteral("Line 4 : Warning Format invalid: Serving size missing"),
                   QStringLiteral("Line 6 : Warning Format invalid: Serving size is number of servings missing")}));
  const ImportSummaryCounts& counts = importer->GetCounts();
  EXPECT_EQ(counts.Total, 3);
  EXPECT_EQ(counts.Imported, 2);
  EXPECT_EQ(counts.Errors, 5);
  EXPECT_EQ(counts.Skipped, 0);
  EXPECT_EQ(counts.Updated, 0);
  EXPECT_EQ(Recipes(), before + 2);
  EXPECT_EQ(KeyOf(QStringLiteral("Toast")), -1);
  EXPECT_EQ(conn->TransactionLevel(), 0);

  auto pancakes = Load<CRecipe>(KeyOf(QStringLiteral("Pancakes")), ObjRecipe);
  ASSERT_TRUE(pancakes);
  EXPECT_EQ(pancakes->GetUserCode(), QStringLiteral("PC-1"));
  EXPECT_EQ(pancakes->GetMemo(), QStringLiteral("Stack, warm"));
  ASSERT_GE(pancakes->GetItemCount(), 1);
  EXPECT_EQ(pancakes->GetItem(0)->GetObjectKey().GetKey(), kFlourKey);
  SYSTEMTIME created;
  pancakes->GetCreateDate(created, false);
  EXPECT_EQ(created.wDay, 2);

  // Again with "replace": the stored recipes are found (Pancakes by its user code) and replaced,
  // never doubled; with "leave" each is skipped.
  Run(kThreeRecipes, ImportReplace);
  EXPECT_EQ(Recipes(), before + 2);
  auto skipping = Run(kThreeRecipes, ImportSkip);
  EXPECT_EQ(skipping->GetCounts().Skipped, 2);
  EXPECT_TRUE(skipping->GetLogLines().contains(QStringLiteral("Pancakes : Skipped; existing item of this name.")));
}

TEST_P(TextImport, DatesReadWithEverySeparatorAndAnUnreadableOneIsSaid) {
  SaveFixtureItems();
  struct Case {
    const char* name;
    const char* created;
    int month, day, year;  // 0: the date of the import
  } cases[] = {{"Slash", "03/15/2020", 3, 15, 2020},
               {"Hyphen", "03-15-2020", 3, 15, 2020},
               {"Backslash", "03\\15\\2020", 3, 15, 2020},
               {"Unreadable", "Ides of March", 0, 0, 0}};
  QByteArray file = "heading\n";
  for (const Case& c : cases)
    file += QByteArray(c.name) + ",," + "Flour,,,F,1,8,,,,,,,," + c.created + "," + c.created + "\n";
  auto importer = Run(file, ImportReplace);
  EXPECT_EQ(importer->GetCounts().Imported, 4);
  EXPECT_EQ(importer->GetLogLines(),
            (QStringList{QStringLiteral("Line 5 : Warning Creation date 'Ides of March' is not a month/day/year date; "
                                        "the date of the import is used."),
                         QStringLiteral("Line 5 : Warning Modified date 'Ides of March' is not a month/day/year date; "
                                        "the date of the import is used.")}));
  const QDate today = QDate::currentDate();
  for (const Case& c : cases) {
    auto recipe = Load<CRecipe>(KeyOf(QString::fromLatin1(c.name)), ObjRecipe);
    ASSERT_TRUE(recipe) << c.name;
    SYSTEMTIME created;
    SYSTEMTIME modified;
    recipe->GetCreateDate(created, false);
    recipe->GetModifyDate(modified, false);
    const QDate expected = c.year ? QDate(c.year, c.month, c.day) : today;
    // The fixture runs in UTC, so the stored day is the day of the file; the import's own date
    // may have turned over midnight since the run began.
    EXPECT_LE(std::abs(QDate(created.wYear, created.wMonth, created.wDay).daysTo(expected)), c.year ? 0 : 1) << c.name;
    if (c.year) {
      EXPECT_EQ(QDate(modified.wYear, modified.wMonth, modified.wDay), expected) << c.name;
    }
  }
}

// A serving size in grams of 0 is refused with a line naming the recipe, which is imported with its
// one serving without a weight; one that is no number of 0 or more is said as such; a serving size
// left out says nothing. A count of servings stays as the file gives it. The first cases are
// the table every import of recipes runs (support/ServingSpellings.h).
TEST_P(TextImport, AServingThatWeighsNothingIsRefusedAndTheRecipeImported) {
  SaveFixtureItems();
  const auto serving = [&](const QString& name) {
    auto rs = daxLayer::ExecuteSQLwithResults(conn,
                                              QStringLiteral("SELECT m.Quantity, m.Weight FROM BaseFoodMeasure m "
                                                             "JOIN BaseFoodName n ON n.PrimaryKey = m.PrimaryKey "
                                                             "WHERE n.Description = ? AND m.MeasureKey = 31"),
                                              {name});
    return rs->IsEOF() ? QStringLiteral("none")
                       : QStringLiteral("%1 x %2 g").arg(rs->Value(0).toDouble()).arg(rs->Value(1).toDouble());
  };
  const QString refused =
      QStringLiteral(" refused: a serving must weigh more than 0 g. The item is imported without it.");
  struct Case {
    QByteArray name;
    QByteArray size;
    QByteArray countsServings;
    const char* stored;
    QString line;
  };
  std::vector<Case> cases;
  for (const testsupport::ServingSpelling& spelling : testsupport::kServingSpellings) {
    if (!spelling.textSize) continue;
    cases.push_back({spelling.recipe, spelling.textSize, spelling.textCountsServings, spelling.stored,
                     spelling.refused ? QStringLiteral("%1 : Serving Size \"%2\"")
                                                .arg(QLatin1String(spelling.recipe), QLatin1String(spelling.refused)) +
                                            refused
                                      : QString()});
  }
  cases.push_back({"Unsized", "", "F", "1 x -1 g", QString()});
  // A size that is no number of 0 or more is said as such, not as a serving that weighs nothing.
  const QString noNumber = QStringLiteral(
      "Line 2 : Warning Serving size '%1' is not a number of 0 or more; the recipe is imported without it.");
  cases.push_back({"Negative", "-5", "F", "1 x -1 g", noNumber.arg(QLatin1String("-5"))});
  cases.push_back({"NoNumber", "nan", "F", "1 x -1 g", noNumber.arg(QLatin1String("nan"))});
  cases.push_back({"NoBreak", "250\u00A0", "F", "1 x 250 g", QString()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    auto importer =
        Run("heading\n" + c.name + ",,Flour,,,F,1,8," + c.size + "," + c.countsServings + ",,,,,,,\n", ImportReplace);
    EXPECT_EQ(importer->GetCounts().Imported, 1);
    EXPECT_EQ(importer->GetLogLines(), c.line.isEmpty() ? QStringList() : QStringList{c.line});
    EXPECT_EQ(serving(QString::fromLatin1(c.name)), QString::fromLatin1(c.stored));
  }
}

TEST_P(TextImport, ACancelOrAnEmptyFileLeavesTheDatabaseUnchanged) {
  SaveFixtureItems();
  const int before = Recipes();
  RecordingProgress progress;
  progress.cancelAt = 2;
  auto cancelled = Run(kThreeRecipes, ImportReplace, &progress);
  EXPECT_EQ(Recipes(), before);
  EXPECT_EQ(cancelled->GetCounts().Total, 0);
  EXPECT_EQ(conn->TransactionLevel(), 0);

  Run("", ImportReplace);
  EXPECT_EQ(conn->TransactionLevel(), 0);
  EXPECT_EQ(Recipes(), before);
}

VARDOLIN_DB_TEST_SUITE(TextImport);
