// The text import of recipes on both backends: a three-recipe file with a bad line, a second run
// matching by user code, a cancel and an empty file.
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "XmlDbFixture.h"
#include "database/PersistDelete.h"
#include "support/DecimalCommaLocale.h"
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
    "Pancakes,PC-1,|Salt|,,,F,,,ignored\n"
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
      (QStringList{QStringLiteral("Line 3 : Item Salt is missing quantity. Default 1.0 added."),
                   QStringLiteral("Line 3 : Item Salt is missing measure. Default each added."),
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

// A replaced recipe is made anew from the file, which carries no allergens or groups: one that was
// marked with some loses them, and the log says so for it alone (not an error).
TEST_P(TextImport, AReplacedRecipeMarkedWithAllergensIsNamedAsLosingThem) {
  SaveFixtureItems();
  Run(kThreeRecipes, ImportReplace);
  const int pancakes = KeyOf(QStringLiteral("Pancakes"));
  ASSERT_GT(pancakes, 0);
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, 406)"), {pancakes});
  auto importer = Run(kThreeRecipes, ImportReplace);
  const QStringList lines = importer->GetLogLines();
  EXPECT_EQ(lines.filter(QStringLiteral("replaced by a new recipe")),
            QStringList{QStringLiteral("Pancakes : replaced by a new recipe: the allergens and groups it was marked "
                                       "with are not kept, as a text file carries none.")})
      << lines.join('\n').toStdString();
  EXPECT_EQ(importer->GetCounts().Errors, 5);
  auto rs =
      daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ?"),
                                      {KeyOf(QStringLiteral("Pancakes"))});
  EXPECT_EQ(rs->Value(0).toInt(), 0);
}

// A NUL ends a text where the program or the database takes it as one: a recipe or item named with
// one would be stored as, or found as, the text before it. The recipe of a line holding one is not
// imported, said; the file's other recipes are.
TEST_P(TextImport, ALineHoldingANulRefusesItsRecipe) {
  SaveFixtureItems();
  const int before = Recipes();
  const QByteArray text(
      "heading\n"
      "Pan\0cakes,PC-1,Flour,FL-1,,F,200,8,1,T,,,,,,,\n"
      "Waffles,WA-1,Flour,,,F,100,8,1,T,,,,,,,\n"
      "Waffles,WA-1,Salt,FL-1\0X,,F,1,8,\n"
      "Crepes,CR-1,Flour,FL-1,,F,50,8,1,T,,,,,,,\n",
      169);
  auto importer = Run(text, ImportReplace);
  EXPECT_EQ(importer->GetLogLines().filter(QStringLiteral("NUL")),
            (QStringList{QStringLiteral("Line 2 : Error The line holds a NUL character (U+0000), which would end its "
                                        "text there; the recipe Pan<NUL>cakes is not imported."),
                         QStringLiteral("Line 4 : Error The line holds a NUL character (U+0000), which would end its "
                                        "text there; the recipe Waffles is not imported.")}));
  EXPECT_EQ(Recipes(), before + 1);
  EXPECT_EQ(KeyOf(QStringLiteral("Pan")), -1);
  EXPECT_EQ(KeyOf(QStringLiteral("Waffles")), -1);
  EXPECT_GT(KeyOf(QStringLiteral("Crepes")), 0) << importer->GetLogLines().join('\n').toStdString();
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
            (QStringList{QStringLiteral("Line 5 : Warning Creation date \"Ides of March\" is not a date; a date is "
                                        "month/day/year, the year in four digits from 1900 on (12/31/2026); the "
                                        "date of the import is used."),
                         QStringLiteral("Line 5 : Warning Modified date \"Ides of March\" is not a date; a date is "
                                        "month/day/year, the year in four digits from 1900 on (12/31/2026); the "
                                        "date of the import is used.")}));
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
                     spelling.noNumber ? QStringLiteral("Line 2 : Warning Serving size '%1' is not a number of 0 or "
                                                        "more; the recipe is imported without it.")
                                             .arg(QLatin1String(spelling.refused))
                     : spelling.refused
                         ? QStringLiteral("%1 : Serving Size \"%2\"")
                                   .arg(QLatin1String(spelling.recipe), QLatin1String(spelling.refused)) +
                               (spelling.countRefused ? QLatin1String(testsupport::kCountRefused) : refused)
                         : QString()});
  }
  cases.push_back({"Unsized", "", "F", "1 x -1 g", QString()});
  // A size that is no number of 0 or more is said as such, not as a serving that weighs nothing;
  // one below none weighs nothing, as every import of recipes refuses it.
  const QString noNumber = QStringLiteral(
      "Line 2 : Warning Serving size '%1' is not a number of 0 or more; the recipe is imported without it.");
  cases.push_back({"Negative", "-5", "F", "1 x -1 g", QStringLiteral("Negative : Serving Size \"-5 g\"") + refused});
  cases.push_back({"NoNumber", "nan", "F", "1 x -1 g", noNumber.arg(QLatin1String("nan"))});
  cases.push_back({"NoBreak", "250\u00A0", "F", "1 x 250 g", QString()});
  // A count of servings that is no number, or none: the recipe is imported without it, with its
  // one serving, as its line says (it was said to be imported and then was not).
  cases.push_back({"Uncounted", "abc", "T", "1 x -1 g", noNumber.arg(QLatin1String("abc"))});
  cases.push_back({"Countless", "", "T", "1 x -1 g", QString()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    auto importer =
        Run("heading\n" + c.name + ",,Flour,,,F,1,8," + c.size + "," + c.countsServings + ",,,,,,,\n", ImportReplace);
    EXPECT_EQ(importer->GetCounts().Imported, 1);
    EXPECT_EQ(importer->GetLogLines(), c.line.isEmpty() ? QStringList() : QStringList{c.line});
    EXPECT_EQ(serving(QString::fromLatin1(c.name)), QString::fromLatin1(c.stored));
  }
}

// The number table of every import, for the text import of recipes: an item's quantity, the
// serving size, the volume amount and its gram weight in the spellings that files give numbers
// (a decimal comma, enclosed in bars since a comma ends a column; an exponent; no-break spaces
// around the number; a fraction for an amount) are each that number, in the C locale and in a
// decimal-comma locale alike, and nothing is said. The C library's reading took "1.5" as 1 and
// "2.5e1" as 2 in a decimal-comma locale, and in any locale "1,5" as 1, "12abc" as 12 and "abc"
// as 0, without a word. A text that is no number is said in its column's words: a quantity fails
// its recipe, as a missing column does; the recipe's own numbers leave it without them.
TEST_P(TextImport, EveryNumberIsReadByTheOneReaderInEveryLocale) {
  SaveFixtureItems();
  // The recipe's stored rows that its numbers make: its line, its serving and its volume.
  const auto stored = [&](const QString& name) {
    QStringList rows;
    for (const char* sql : {"SELECT i.Quantity, i.MeasureKey FROM RecipeItem i JOIN BaseFoodName n ON n.PrimaryKey = "
                            "i.RecipeKey WHERE n.Description = ? ORDER BY i.DisplayOrder",
                            "SELECT m.MeasureKey, m.Quantity, m.Weight FROM BaseFoodMeasure m JOIN BaseFoodName n ON "
                            "n.PrimaryKey = m.PrimaryKey WHERE n.Description = ? ORDER BY m.YieldKey, m.MeasureKey"}) {
      auto rs = daxLayer::ExecuteSQLwithResults(conn, QLatin1String(sql), {name});
      for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i) values << rs->Value(i).toString();
        rows << values.join(QLatin1Char(' '));
      }
    }
    return rows;
  };
  // A recipe of its quantity (grams of Flour), serving size (grams), volume amount (cups) and
  // the volume's gram weight.
  const auto file = [](const QByteArray& quantity, const QByteArray& serving, const QByteArray& amount,
                       const QByteArray& weight) {
    return "heading\nBowl,BW-1,Flour,,,F," + quantity + ",8," + serving + ",F,3," + amount + "," + weight + ",,,,\n";
  };
  const struct {
    const char* name;
    QByteArray quantity, serving, amount, weight;
  } spellings[] = {
      {"decimal comma", "|1,5|", "|12,5|", "|0,5|", "|120,5|"},
      {"exponent", "1.5e0", "1.25E1", "5e-1", "1.205e2"},
      {"decimal comma and exponent", "|1,5E0|", "|1,25e1|", "|5,0E-1|", "|1,205E2|"},
      {"no-break spaces", "\u00A01.5\u00A0", "\u202F12.5", "0.5\u00A0", "\u00A0120.5\u2007"},
      {"fraction", "1 1/2", "12 1/2", "1/2", "120.5"},
  };
  // "1,000" may part thousands or decimals; "," and "." hold no digit; "1e-400" is too small for a
  // double; "½" is no digit; a sign is refused by every reader.
  const char* noNumbers[] = {"abc", "12abc", "|1,000|", "|,|", ".", "1e-400", "\u00BD", "-5", "+5"};
  for (const bool commaLocale : {false, true}) {
    SCOPED_TRACE(commaLocale ? "decimal-comma locale" : "C locale");
    std::unique_ptr<testsupport::DecimalCommaLocale> locale;
    if (commaLocale) locale = std::make_unique<testsupport::DecimalCommaLocale>();
    auto plain = Run(file("1.5", "12.5", "0.5", "120.5"), ImportReplace);
    EXPECT_EQ(plain->GetLogLines(), QStringList());
    const QStringList written = stored(QStringLiteral("Bowl"));
    EXPECT_EQ(written,
              (QStringList{QStringLiteral("1.5 8"), QStringLiteral("3 0.5 120.5"), QStringLiteral("31 1 12.5")}));
    for (const auto& spelling : spellings) {
      SCOPED_TRACE(spelling.name);
      auto importer = Run(file(spelling.quantity, spelling.serving, spelling.amount, spelling.weight), ImportReplace);
      EXPECT_EQ(importer->GetLogLines(), QStringList());
      EXPECT_EQ(stored(QStringLiteral("Bowl")), written);
    }
    for (const char* noNumber : noNumbers) {
      const QByteArray text(noNumber);
      // As the column gives it, without its enclosing bars.
      const QString shown = QString::fromUtf8(text).remove(QLatin1Char('|'));
      SCOPED_TRACE(text.toStdString());
      // A quantity: the recipe is not imported, and the stored one stays.
      const QStringList held = stored(QStringLiteral("Bowl"));
      auto importer = Run(file(text, "12.5", "0.5", "120.5"), ImportReplace);
      EXPECT_EQ(
          importer->GetLogLines(),
          QStringList{
              QStringLiteral("Line 2 : Error Quantity '%1' of item Flour is not a number of 0 or more.").arg(shown)});
      EXPECT_EQ(importer->GetCounts().Imported, 0);
      EXPECT_EQ(stored(QStringLiteral("Bowl")), held);
      // The recipe's own numbers: the recipe is imported without them, each said. A serving size
      // below none is a serving that weighs nothing, refused as every import of recipes refuses it.
      importer = Run(file("1.5", text, text, text), ImportReplace);
      QStringList lines;
      const bool belowNone = text == "-5";
      for (const char* column : {"Serving size", "Volume amount", "Volume gram weight"}) {
        if (belowNone && QLatin1String(column) == QLatin1String("Serving size")) continue;
        lines << QStringLiteral(
                     "Line 2 : Warning %1 '%2' is not a number of 0 or more; the recipe is imported "
                     "without it.")
                     .arg(QLatin1String(column), shown);
      }
      if (belowNone)
        lines << QStringLiteral(
            "Bowl : Serving Size \"-5 g\" refused: a serving must weigh more than 0 g. The item is imported without "
            "it.");
      EXPECT_EQ(importer->GetLogLines(), lines);
      EXPECT_EQ(importer->GetCounts().Imported, 1);
      EXPECT_EQ(stored(QStringLiteral("Bowl")), (QStringList{QStringLiteral("1.5 8"), QStringLiteral("31 1 -1")}));
    }
  }
}

// A volume unit is a measure key, read as every key is; an item's maker's code as every whole
// number is. One that is no key is said: the recipe is imported without its volume, and an item is
// looked for by its user code and name.
TEST_P(TextImport, AVolumeUnitOrAMakersCodeThatIsNoWholeNumberIsSaid) {
  SaveFixtureItems();
  auto importer = Run("heading\nBowl,BW-2,Flour,,3abc,F,2,8,10,F,3.5,1,240,,,,\n", ImportReplace);
  EXPECT_EQ(
      importer->GetLogLines(),
      (QStringList{QStringLiteral("Line 2 : Warning Item TARQ code '3abc' of item Flour is not a whole number; the "
                                  "item is looked for by its user code and name."),
                   QStringLiteral("Line 2 : Warning Volume unit '3.5' is not a measure key; the recipe is "
                                  "imported without its volume.")}));
  EXPECT_EQ(importer->GetCounts().Imported, 1);
  auto bowl = Load<CRecipe>(KeyOf(QStringLiteral("Bowl")), ObjRecipe);
  ASSERT_TRUE(bowl);
  ASSERT_EQ(bowl->GetItemCount(), 1);
  EXPECT_EQ(bowl->GetItem(0)->GetObjectKey().GetKey(), kFlourKey);
  // The same volume as a key (a spreadsheet's "3.0" among them) is stored.
  for (const char* unit : {"3", "3.0", "\u00A03"}) {
    SCOPED_TRACE(unit);
    importer = Run(QByteArray("heading\nBowl,BW-2,Flour,,,F,2,8,10,F,") + unit + ",1,240,,,,\n", ImportReplace);
    EXPECT_EQ(importer->GetLogLines(), QStringList());
    EXPECT_EQ(
        daxLayer::ExecuteSQLwithResults(
            conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure m JOIN BaseFoodName n ON n.PrimaryKey = "
                                 "m.PrimaryKey WHERE n.Description = 'Bowl' AND m.MeasureKey = 3 AND m.Weight = 240"))
            ->Value(0)
            .toInt(),
        1);
  }
}

// A line names a stored food in a measure it holds, or its recipe is refused with a line naming it:
// a measure that is none, or one the food lacks, and an item found by neither code nor name would
// leave a line of no figures. Is Recipe is T or F; a flag that the food found is not refuses the
// recipe with a line naming both. A volume of the recipe that is no measure is said.
TEST_P(TextImport, ALineNamesAStoredFoodInAMeasureItHoldsOrItsRecipeIsRefused) {
  SaveFixtureItems();
  struct Case {
    const char* line;
    const char* log;  // the line said, empty for none
    int type;         // the stored line's food type; 0: the recipe is refused
  };
  const Case cases[] = {
      {"Flour,FL-1,,F,2,cup", "", 1},
      {"Flour,FL-1,,F,2,cupz", "Errors during import: line 2, item Flour: \"cupz\" names no measure.", 0},
      {"Flour,FL-1,,F,2,ea", "Errors during import: line 2, item Flour: its food has no measure \"ea\".", 0},
      {"Nothing,NO-SUCH,,F,3,cup",
       "Errors during import: line 2, item Nothing (user code \"NO-SUCH\", TARQ code \"\") names no ingredient or "
       "recipe of the database.",
       0},
      {"Dough (Cooked),,,T,1,serving",
       "Errors during import: line 2, item Dough (Cooked): its food has no yield 3 (Cooked).", 0},
      {"Dough,,,TRUE,1,serving",
       "Line 2 : Warning Is Recipe 'TRUE' of item Dough is neither T nor F; the item found is taken as it is, an "
       "ingredient or a recipe.",
       2},
      {"Dough,,,F,1,serving",
       "Errors during import: line 2, item Dough: Its Is Recipe \"F\" names an ingredient, and Dough, which its Item "
       "name \"Dough\" names, is a recipe.",
       0},
      {"Flour,FL-1,,T,2,cup",
       "Errors during import: line 2, item Flour: Its Is Recipe \"T\" names a recipe, and Flour, which its Item user "
       "code \"FL-1\" names, is an ingredient.",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto importer = Run(QByteArray("heading\nBowl,BW-1,") + c.line + ",1,T,,,,,,,\n", ImportReplace);
    const QStringList log = importer->GetLogLines();
    if (*c.log) {
      ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
      EXPECT_TRUE(log[0].endsWith(QLatin1String(c.log))) << log[0].toStdString();
    } else {
      EXPECT_EQ(log, QStringList());
    }
    const int key = KeyOf(QStringLiteral("Bowl"));
    if (c.type == 0) {
      EXPECT_EQ(key, -1);
      EXPECT_EQ(importer->GetCounts().Imported, 0);
      continue;
    }
    auto bowl = Load<CRecipe>(key, ObjRecipe);
    ASSERT_TRUE(bowl);
    ASSERT_EQ(bowl->GetItemCount(), 1);
    EXPECT_EQ(bowl->GetItem(0)->GetObjectKey().GetType(), c.type);
    EXPECT_TRUE(bowl->GetItem(0)->IsNutrientListValid());
    // The next case starts without it.
    QString deleteError;
    ASSERT_EQ(CPersist::DeleteRecipe(conn, key, deleteError), 0) << deleteError.toStdString();
  }
  // A volume unit of no measure of the program is said; the recipe is imported without it.
  auto importer = Run("heading\nBowl,BW-2,Flour,FL-1,,F,2,cup,10,F,12345,1,240,,,,\n", ImportReplace);
  EXPECT_EQ(importer->GetLogLines(),
            QStringList{QStringLiteral("Bowl : Warning Volume 1 of unit 12345 weighing 240 g is no measure the recipe "
                                       "holds: it names no measure of the program; the recipe is imported without "
                                       "it.")});
  EXPECT_EQ(importer->GetCounts().Imported, 1);
}

// A file is read as every file a user names is: one that is no regular file, or UTF-16 text, is
// refused with its reason and changes nothing; a missing one has none, so that the caller says it
// does not exist.
TEST_P(TextImport, AFileThatCannotBeReadIsRefusedWithItsReason) {
  SaveFixtureItems();
  const int before = Recipes();
  CImportTextRecipe import;
  import.SetConnection(conn);
  EXPECT_FALSE(import.ImportFile(dir.path(), ImportReplace, true));
  EXPECT_EQ(import.GetFileError(), QStringLiteral("It is a folder, not a file."));
  EXPECT_FALSE(import.ImportFile(dir.filePath(QStringLiteral("missing.txt")), ImportReplace, true));
  EXPECT_EQ(import.GetFileError(), QString());
  EXPECT_FALSE(import.ImportFile(WriteFile(QByteArray("\xFF\xFEh\0\n\0", 6)), ImportReplace, true));
  EXPECT_EQ(import.GetFileError(),
            QStringLiteral("It is UTF-16 text (LE, with a byte-order mark), which is not read; save it as UTF-8."));
  // Without its mark, as an editor's "Unicode" saves it, it is told by its NULs and named the same.
  EXPECT_FALSE(import.ImportFile(WriteFile(QByteArray("h\0e\0a\0d\0\n\0", 10)), ImportReplace, true));
  EXPECT_EQ(import.GetFileError(),
            QStringLiteral("It is UTF-16 text (LE, without a byte-order mark), which is not read; save it as UTF-8."));
  EXPECT_EQ(Recipes(), before);
  // Windows-1252 where the bytes are no UTF-8, and CR LF line ends.
  auto importer = Run("heading\r\nCr\xE8me,CR-1,Flour,,,F,2,8,,,,,,,,,\r\n", ImportReplace);
  EXPECT_EQ(importer->GetLogLines(), QStringList());
  EXPECT_NE(KeyOf(QStringLiteral("Cr\u00E8me")), -1);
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
