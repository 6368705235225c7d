// Every reader of a line's food takes it by one rule, on both backends: one food, named by any of
// the line's columns (key, maker's code, user code, name), and columns that name two foods (or a
// type column the food is not) refused with one line naming both. The readers are found in the
// sources; each has a row here, and the cases are generated from the naming columns each reader
// has and compared with a small model of the rule.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "DelimitedImportRun.h"
#include "ServedAmountsDbFixture.h"
#include "database/DaxValues.h"
#include "database/PersistDelete.h"
#include "food/LineLoading.h"
#include "reference/ReferenceLookups.h"
#include "support/TestPaths.h"
#include "xml/ImportTextRecipe.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

using namespace analysistest;

namespace linefoodnaming {

namespace {

// Every file of src/ that reads the food of a line from outside the program (a file, pasted
// text), and what it judges the line's columns by.
struct Reader {
  const char* file;
  const char* judge;  // "file:function" that the reader's lines go through
  const char* rows;   // where its rows are
};
constexpr Reader kReaders[] = {
    {"src/importexport/ImportRecipeOperations.cpp", "src/importexport/ImportRecipeOperations.cpp:NameLineFood",
     "the delimited recipe rows: EveryReaderTakesOneFoodOrRefusesTheLineWithBoth"},
    {"src/xml/XMLRecipe.cpp", "src/xml/XMLRecipe.cpp:JudgeLineFood;src/xml/XMLBaseFood.cpp:NameLineFood",
     "the XML RecipeItem: EveryReaderTakesOneFoodOrRefusesTheLineWithBoth"},
    {"src/xml/XMLPerson.cpp", "src/xml/XMLPerson.cpp:JudgeLineFood;src/xml/XMLBaseFood.cpp:NameLineFood",
     "the XML MealItem: EveryReaderTakesOneFoodOrRefusesTheLineWithBoth"},
    {"src/xml/XMLAdvancedLabel.cpp", "src/xml/XMLAdvancedLabel.cpp:JudgeLineFood",
     "a label line names its food by key and type alone, judged as the other XML lines are (tests/xml)"},
    {"src/xml/ImportTextRecipe.cpp", "src/xml/ImportTextRecipe.cpp:NameLineFood",
     "the text recipe: EveryReaderTakesOneFoodOrRefusesTheLineWithBoth"},
    {"src/xml/FoodlistDocumentReportCutCopyPasteHandler.cpp",
     "src/report/framework/FoodlistDocumentReportHandler.cpp:JudgeFood;"
     "src/report/framework/FoodlistEditServices.cpp:JudgePastedFood;"
     "src/app/ItemSelectionServices.cpp:JudgeKeyedLineFood",
     "the clipboard names its food by key and type alone: EveryReaderTakesOneFoodOrRefusesTheLineWithBoth"},
    {"src/xml/PersonReportCutCopyPasteHandler.cpp",
     "src/xml/PersonReportCutCopyPasteHandler.cpp:PasteItemElement",
     "reads a meal's own key to compare; its lines are the clipboard's Item elements above"},
};

}  // namespace

TEST(line_food_naming, EveryReaderOfALinesFoodHasARowAndGoesThroughTheRule) {
  // A reader of a line's food reads the columns that name it: a row's item columns, an element's
  // itemKey, a text file's item codes.
  const QRegularExpression reads(
      QStringLiteral(R"re(RowText\(\s*row,\s*Item(PrimaryKey|UserCode|TarqCode|Name)\b|)re"
                     R"re((GetAttribute|IntAttribute)\([^;]*QStringLiteral\("(itemKey|foodKey)"\)|)re"
                     R"re("Item (user|TARQ) code")re"));
  const QString root = testsupport::SourcePath(QStringLiteral("src"));
  std::set<QString> found;
  QDirIterator files(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    // The file as written: the columns are named by string literals, which the code (CodeOfFile) leaves out.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && reads.match(QString::fromUtf8(file.readAll())).hasMatch())
      found.insert(QStringLiteral("src/") + QDir(root).relativeFilePath(path));
  }
  std::set<QString> rows;
  for (const Reader& reader : kReaders) rows.insert(QLatin1String(reader.file));
  for (const QString& file : found)
    EXPECT_TRUE(rows.count(file)) << file.toStdString()
                                  << " reads a line's food and has no row: take it by NameLineFood (LineLoading.h)";
  for (const Reader& reader : kReaders) {
    EXPECT_TRUE(found.count(QLatin1String(reader.file))) << reader.file << " is in the table but reads no line's food";
    for (const QString& judge : QString::fromLatin1(reader.judge).split(QLatin1Char(';'))) {
      const QString file = judge.section(QLatin1Char(':'), 0, 0);
      const QString function = judge.section(QLatin1Char(':'), 1);
      EXPECT_TRUE(testsupport::CodeOfFile(testsupport::SourcePath(file)).contains(function + QLatin1Char('(')))
          << file.toStdString() << " does not call " << function.toStdString();
    }
  }
}

namespace {

constexpr int kRecipeCreate = 3;
constexpr int kTomatoKey = 1600201;  // the maker's keys: foods with a maker's code
constexpr int kBeefKey = 1600202;
constexpr int kSauceKey = 2600203;
constexpr int kTwinAKey = 2600206;  // two ingredients of one name
constexpr int kTwinBKey = 2600207;
constexpr int kCookedKey = 2600208;  // an ingredient whose name is the sauce's at yield 3
constexpr int kLeekKey = 1600205;    // the XML file's own foods, stored only by the file
constexpr int kStewKey = 2600204;

// The foods the lines name, and how each of its columns names it.
struct Food {
  int key;
  int type;
  const char* name;
  const char* userCode;
  int makersCode;  // 0: none
  bool inFile = false;  // brought by the XML file the line is in, not stored before it
};
constexpr Food kTomato{kTomatoKey, ObjIngredient, "N Tomato", "N-TOMATO", 4711};
constexpr Food kBeef{kBeefKey, ObjIngredient, "N Beef", "N-BEEF", 4712};
constexpr Food kSauce{kSauceKey, ObjRecipe, "N Sauce", "N-SAUCE", 0};
// A name two foods share names both: only another column tells which.
constexpr Food kTwinA{kTwinAKey, ObjIngredient, "N Twin", "N-TWIN-A", 0};
constexpr Food kTwinB{kTwinBKey, ObjIngredient, "N Twin", "N-TWIN-B", 0};
// "N Sauce (Cooked)" is this ingredient's name and the program's name of the sauce at yield 3.
constexpr Food kCooked{kCookedKey, ObjIngredient, "N Sauce (Cooked)", "N-COOKED", 0};
constexpr Food kLeek{kLeekKey, ObjIngredient, "N Leek", "N-LEEK", 4713, true};
constexpr Food kStew{kStewKey, ObjRecipe, "N Stew", "N-STEW", 0, true};
constexpr const Food* kFoods[] = {&kTomato, &kBeef, &kSauce, &kTwinA, &kTwinB, &kCooked, &kLeek, &kStew};

enum Column { Key, MakersCode, UserCode, Name, kColumns };
const char* const kColumnNames[] = {"key", "maker's code", "user code", "name"};

// One line: the food each column names (null: the column is left out), and the type given (0 none).
struct Line {
  const Food* by[kColumns] = {};
  int type = 0;
  QString Text() const {
    QStringList parts;
    for (int c = 0; c < kColumns; ++c)
      if (by[c]) parts << QStringLiteral("%1 of %2").arg(QLatin1String(kColumnNames[c]), QLatin1String(by[c]->name));
    if (type) parts << QStringLiteral("type %1").arg(type);
    return parts.join(QStringLiteral(", "));
  }
};

// The model: the one food the columns name, or none when they name two or several or the type is
// another. A column names every food it fits: a name the foods of that name, and the foods whose
// name and " (Cooked)" it is (at yield 3); a file's food only in the file that brings it.
struct Expected {
  const Food* food = nullptr;     // stored with this food
  int yield = 1;                  // at this yield
  std::vector<const Food*> both;  // else the refusal names these
  bool yields = false;            // or the two yields its name and its yield column give
};
Expected Model(const Line& line, bool xml, bool givesYield) {
  // Each column's foods, and the yield its name gives each.
  std::vector<std::vector<std::pair<const Food*, int>>> columns;
  for (int c = 0; c < kColumns; ++c) {
    const Food* by = line.by[c];
    if (!by) continue;
    std::vector<std::pair<const Food*, int>> fits;
    for (const Food* f : kFoods) {
      if (f->inFile && !xml) continue;
      if (c == Name) {
        const QString text = QLatin1String(by->name);
        if (text.compare(QLatin1String(f->name), Qt::CaseInsensitive) == 0)
          fits.push_back({f, 1});
        else if (text.compare(QLatin1String(f->name) + QStringLiteral(" (Cooked)"), Qt::CaseInsensitive) == 0)
          fits.push_back({f, 3});
      } else if (f == by) {
        fits.push_back({f, 1});
      }
    }
    if (fits.size() > 1 && line.type &&
        std::any_of(fits.begin(), fits.end(), [&](const auto& fit) { return fit.first->type == line.type; }))
      std::erase_if(fits, [&](const auto& fit) { return fit.first->type != line.type; });
    columns.push_back(fits);
  }
  std::vector<std::pair<const Food*, int>> common = columns.front();
  int nameYield = 1;
  for (const auto& fits : columns)
    std::erase_if(common, [&](const auto& fit) {
      return std::none_of(fits.begin(), fits.end(), [&](const auto& f) { return f.first == fit.first; });
    });
  Expected expected;
  if (common.size() != 1) {
    // The refusal names two foods that no one food reconciles, or the several foods all name.
    for (const auto& fits : columns)
      for (const auto& fit : common.empty() ? fits : common)
        if (std::find(expected.both.begin(), expected.both.end(), fit.first) == expected.both.end())
          expected.both.push_back(fit.first);
    return expected;
  }
  const Food* food = common.front().first;
  if (line.by[Name])
    for (const auto& fits : columns)
      for (const auto& fit : fits)
        if (fit.first == food && fit.second == 3 && QLatin1String(line.by[Name]->name).endsWith(QLatin1String("(Cooked)")))
          nameYield = 3;
  if (line.type && line.type != food->type) {
    expected.both = {food};
  } else if (nameYield != 1 && givesYield) {
    // The XML line's itemYieldKey is 1.
    expected.both = {food};
    expected.yields = true;
  } else {
    expected.food = food;
    expected.yield = nameYield;
  }
  return expected;
}

// Each column alone with every type, agreeing pairs, and pairs of two foods (an ingredient and a
// recipe among them); a maker's code only for the foods that have one. Only the columns the reader
// has (`has`); `typeAlways`: the reader's lines always give a type.
std::vector<Line> GeneratedLines(const std::set<Column>& has, bool typeAlways) {
  std::vector<Line> lines;
  const auto names = [](Column c, const Food* f) { return c != MakersCode || f->makersCode > 0; };
  for (int c = 0; c < kColumns; ++c) {
    if (!has.count(Column(c))) continue;
    for (const Food* f : kFoods) {
      if (!names(Column(c), f)) continue;
      for (const int type : {0, 1, 2}) {
        if (typeAlways && type == 0) continue;
        Line line;
        line.by[c] = f;
        line.type = type;
        lines.push_back(line);
      }
    }
  }
  for (int a = 0; a < kColumns; ++a)
    for (int b = a + 1; b < kColumns; ++b) {
      if (!has.count(Column(a)) || !has.count(Column(b))) continue;
      for (const Food* fa : kFoods)
        for (const Food* fb : kFoods) {
          if (!names(Column(a), fa) || !names(Column(b), fb)) continue;
          Line line;
          line.by[a] = fa;
          line.by[b] = fb;
          line.type = typeAlways ? fa->type : 0;
          lines.push_back(line);
        }
    }
  return lines;
}

class line_food_naming_db : public servedtest::ServedAmountsDbTest {
 protected:
  void SetUp() override {
    ServedAmountsDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(dir.isValid());
    host.CommandLineRun = true;
    for (const Food* f : {&kTomato, &kBeef, &kTwinA, &kTwinB, &kCooked}) {
      IngredientBuilder food(f->key);
      food.Name(QLatin1String(f->name)).UserCode(QLatin1String(f->userCode));
      // An ingredient with a maker's code is one the maker's data brought in.
      if (f->makersCode > 0) food.TarqCode(f->makersCode).With([](CIngredient& item) { item.SetImported(true); });
      auto built = food.Basis(100).Measure(1, kGram, 1).Nutrient(kCalories, 100).Build();
      Save(*built);
    }
    auto tomato = IngredientBuilder(kTomatoKey).Name(QLatin1String(kTomato.name)).Basis(100).Measure(1, kGram, 1).Build();
    auto sauce = RecipeBuilder(kSauceKey)
                     .Name(QLatin1String(kSauce.name))
                     .UserCode(QLatin1String(kSauce.userCode))
                     .Servings(2)
                     .Measure(2, kServing, -1, 3)
                     .CookedYield(3, 80, 0)
                     .Item(std::move(tomato), 100, kGram)
                     .Recalculated()
                     .Build();
    Save(*sauce);
  }

  // The lines stored in the table (RecipeItem or MealItem): their food and yield by the line's key
  // (the file's stew's own line left out).
  std::map<int, std::pair<int, int>> Lines(const char* table) {
    std::map<int, std::pair<int, int>> lines;
    const bool recipes = QLatin1String(table) == QLatin1String("RecipeItem");
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT %1Key, ItemKey, ItemYieldKey FROM %1%2")
            .arg(QLatin1String(table), recipes ? QStringLiteral(" WHERE RecipeKey <> %1").arg(kStewKey) : QString()),
        {});
    for (; !rs->IsEOF(); rs->MoveNext())
      lines[rs->Value(0).toInt()] = {rs->Value(1).toInt(), rs->Value(2).toInt()};
    return lines;
  }

  // The elements of the file's own foods (the leek and the stew), which follow the item whose line
  // names them, as the program writes them.
  QString FileFoodElements() {
    auto leek = IngredientBuilder(kLeekKey)
                    .Name(QLatin1String(kLeek.name))
                    .UserCode(QLatin1String(kLeek.userCode))
                    .TarqCode(kLeek.makersCode)
                    .With([](CIngredient& item) { item.SetImported(true); })
                    .Basis(100)
                    .Measure(1, kGram, 1)
                    .Nutrient(kCalories, 100)
                    .Build();
    auto stew = RecipeBuilder(kStewKey)
                    .Name(QLatin1String(kStew.name))
                    .UserCode(QLatin1String(kStew.userCode))
                    .Servings(1)
                    .Item(IngredientBuilder(kBeefKey).Name(QStringLiteral("N Beef")).Basis(100).Measure(1, kGram, 1).Build(),
                          100, kGram)
                    .Build();
    CXMLImportExport exporter;
    QString error;
    EXPECT_TRUE(exporter.AddItem(leek.get(), conn, error)) << error.toStdString();
    EXPECT_TRUE(exporter.AddItem(stew.get(), conn, error)) << error.toStdString();
    const QString xml = QString::fromUtf8(CXMLDataDocument::GetXML(*exporter.GetRootNode()));
    static const QRegularExpression inner(QStringLiteral(R"(<(\w+)[^>]*>(.*)</\1>\s*$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = inner.match(xml.mid(xml.indexOf(QStringLiteral("<data"))));
    EXPECT_TRUE(match.hasMatch()) << xml.toStdString();
    return match.captured(2);
  }
  // The file's foods, stored by the import, are taken away again: each line meets them unstored.
  void ForgetFileFoods() {
    QString error;
    EXPECT_EQ(CPersist::DeleteIngredient(conn, kLeekKey, error), 0) << error.toStdString();
    EXPECT_EQ(CPersist::DeleteRecipe(conn, kStewKey, error), 0) << error.toStdString();
  }
  // The lines stored since the lines before.
  static std::vector<std::pair<int, int>> Added(const std::map<int, std::pair<int, int>>& before,
                                                const std::map<int, std::pair<int, int>>& after) {
    std::vector<std::pair<int, int>> added;
    for (const auto& [key, line] : after)
      if (!before.count(key)) added.push_back(line);
    return added;
  }

  // The delimited Recipe Create of a bowl of 100 g of the line's food; the log.
  QString Delimited(int index, const Line& line) {
    QStringList fields{QStringLiteral("10000")};
    QStringList cells{QStringLiteral("\"NC%1 Bowl\"").arg(index)};
    const auto add = [&](const char* field, const QString& cell) {
      fields << QLatin1String(field);
      cells << cell;
    };
    if (line.by[Key]) add("12001", QString::number(line.by[Key]->key));
    if (line.by[MakersCode]) add("12005", QString::number(line.by[MakersCode]->makersCode));
    if (line.by[UserCode]) add("12006", QStringLiteral("\"%1\"").arg(QLatin1String(line.by[UserCode]->userCode)));
    if (line.by[Name]) add("12000", QStringLiteral("\"%1\"").arg(QLatin1String(line.by[Name]->name)));
    if (line.type) add("12011", QString::number(line.type));
    add("12002", QStringLiteral("100"));
    add("12003", QStringLiteral("\"g\""));
    return analysistest::RunDelimitedImport(dir.path(), kRecipeCreate, fields.join(QLatin1Char(',')).toLatin1().constData(),
                                            (cells.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8())
        .second;
  }

  // The line's element attributes as an XML file writes them (always a key and a type).
  static QString XmlLine(const Line& line, bool meal) {
    QString attributes = QStringLiteral("itemKey=\"%1\" itemDataType=\"%2\" itemYieldKey=\"1\" itemQuantity=\"100\" "
                                        "itemMeasureKey=\"%3\"")
                             .arg(line.by[Key]->key)
                             .arg(line.type)
                             .arg(kGram);
    // A meal line always has a name and a maker's code: one that names no food stands for none.
    if (line.by[Name])
      attributes += QStringLiteral(" ItemName=\"%1\"").arg(QLatin1String(line.by[Name]->name));
    else if (meal)
      attributes += QStringLiteral(" ItemName=\"No such food\"");
    if (line.by[MakersCode])
      attributes += QStringLiteral(" itemTarqCode=\"%1\"").arg(line.by[MakersCode]->makersCode);
    else if (meal)
      attributes += QStringLiteral(" itemTarqCode=\"-1\"");
    return attributes;
  }

  QString ImportXml(const QByteArray& xml) {
    CXMLImportExport importer;
    QString error;
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(xml, importer.GetRootNode(),
                                             {QStringLiteral("//recipe"), QStringLiteral("//person"),
                                              QStringLiteral("//ingredient")},
                                             error))
        << error.toStdString();
    importer.Import(ImportReplace, conn, nullptr);
    return importer.GetLogLines().join(QLatin1Char('\n'));
  }

  QString XmlRecipe(int index, const Line& line) {
    // The recipe element as the program writes one, its line replaced by the case's.
    auto bowl = RecipeBuilder(2600300 + index)
                    .Name(QStringLiteral("NX%1 Bowl").arg(index))
                    .Servings(1)
                    .Item(IngredientBuilder(kBeefKey).Name(QStringLiteral("N Beef")).Basis(100).Measure(1, kGram, 1).Build(),
                          100, kGram)
                    .Build();
    CXMLImportExport exporter;
    QString error;
    EXPECT_TRUE(exporter.AddItem(bowl.get(), conn, error)) << error.toStdString();
    QString xml = QString::fromUtf8(CXMLDataDocument::GetXML(*exporter.GetRootNode()));
    static const QRegularExpression item(QStringLiteral(R"(<RecipeItem\b[^>]*?(/>|>.*?</RecipeItem>))"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = item.match(xml);
    EXPECT_TRUE(found.hasMatch()) << xml.toStdString();
    xml.replace(found.capturedStart(), found.capturedLength(), QStringLiteral("<RecipeItem %1/>").arg(XmlLine(line, false)));
    xml.insert(xml.lastIndexOf(QStringLiteral("</")), FileFoodElements());
    const QString log = ImportXml(xml.toUtf8());
    ForgetFileFoods();
    return log;
  }

  QString XmlMeal(int index, const Line& line) {
    const QString xml = QStringLiteral(
                            "<data><person primaryKey=\"%1\" description=\"NP%2 Person\" firstName=\"NP%2\" "
                            "lastName=\"Person\" age_months=\"480\" genderKey=\"0\" activityLevelKey=\"1\" "
                            "weight_kg=\"80\" height_cm=\"180\"><IntakeDay name=\"Day 1\" createDate=\"03/04/2022\" "
                            "IncludeIntake=\"true\"><Meal><MealItem mealType=\"1\" %3/></Meal></IntakeDay></person>"
                            "%4</data>")
                            .arg(2600500 + index)
                            .arg(index)
                            .arg(XmlLine(line, true), FileFoodElements());
    const QString log = ImportXml(xml.toUtf8());
    ForgetFileFoods();
    return log;
  }

  QString TextRecipe(int index, const Line& line) {
    const QString path = dir.filePath(QStringLiteral("recipes.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString isRecipe = line.type == ObjRecipe ? QStringLiteral("T") : line.type ? QStringLiteral("F") : QString();
    file.write(
        "Recipe name,User code,Item name,Item user code,Item TARQ code,Is Recipe,Quantity,Measure,Serving size\n");
    file.write(QStringLiteral("NT%1 Bowl,,%2,%3,%4,%5,100,g,1\n")
                   .arg(index)
                   .arg(line.by[Name] ? QLatin1String(line.by[Name]->name) : QLatin1String(""),
                        line.by[UserCode] ? QLatin1String(line.by[UserCode]->userCode) : QLatin1String(""),
                        line.by[MakersCode] ? QString::number(line.by[MakersCode]->makersCode) : QString(), isRecipe)
                   .toUtf8());
    file.close();
    CImportTextRecipe importer;
    importer.SetConnection(conn);
    EXPECT_TRUE(importer.ImportFile(path, ImportReplace, true));
    return importer.GetLogLines().join(QLatin1Char('\n'));
  }

  QTemporaryDir dir;
};

}  // namespace

// Every reader x the naming columns it has: each alone (with no type, the food's type and the
// other), agreeing pairs and pairs that name two foods. The line is stored with the one food its
// columns name, or refused with one line that names both foods (or the food and the type given);
// nothing else is stored then.
TEST_P(line_food_naming_db, EveryReaderTakesOneFoodOrRefusesTheLineWithBoth) {
  struct ReaderRun {
    const char* name;
    const char* table;
    std::set<Column> columns;
    bool typeAlways;
    std::function<QString(int, const Line&)> run;
    bool xml = false;  // its lines may name the foods the file brings, and give the yield 1
  };
  // The clipboard's paste asks the application whether the pasted key and type name one food
  // (JudgePastedFood) before it loads it: the same judge on the test's connection. Nothing is stored.
  std::map<int, std::pair<int, int>> pastedLines;
  const auto pasted = [&](int index, const Line& l) {
    QString refusal;
    if (JudgeKeyedLineFood(conn, ObjectKey(l.by[Key]->key, 1, l.type), refusal))
      pastedLines[index] = {l.by[Key]->key, 1};
    return refusal;
  };
  const ReaderRun readers[] = {
      {"clipboard", nullptr, {Key}, true, pasted},
      {"delimited Recipe Create", "RecipeItem", {Key, MakersCode, UserCode, Name}, false,
       [&](int i, const Line& l) { return Delimited(i, l); }},
      {"XML RecipeItem", "RecipeItem", {Key, MakersCode, Name}, true,
       [&](int i, const Line& l) { return XmlRecipe(i, l); }, true},
      {"XML MealItem", "MealItem", {Key, MakersCode, Name}, true, [&](int i, const Line& l) { return XmlMeal(i, l); },
       true},
      {"text recipe", "RecipeItem", {MakersCode, UserCode, Name}, false,
       [&](int i, const Line& l) { return TextRecipe(i, l); }},
  };
  int index = 0;
  for (const ReaderRun& reader : readers) {
    // Each reader meets both outcomes (the table is not empty for it).
    int stored = 0, refused = 0;
    for (const Line& line : GeneratedLines(reader.columns, reader.typeAlways)) {
      // The XML lines name their food by key always: the other columns beside it.
      if (reader.typeAlways && !line.by[Key]) continue;
      if (!reader.xml && std::any_of(std::begin(line.by), std::end(line.by), [](const Food* f) { return f && f->inFile; }))
        continue;
      ++index;
      SCOPED_TRACE(QStringLiteral("%1: %2").arg(QLatin1String(reader.name), line.Text()).toStdString());
      const Expected expected = Model(line, reader.xml, reader.xml);
      const auto lines = [&] { return reader.table ? Lines(reader.table) : pastedLines; };
      const auto before = lines();
      const QString log = reader.run(index, line);
      const std::vector<std::pair<int, int>> added = Added(before, lines());
      if (expected.food) {
        ++stored;
        EXPECT_EQ(added, (std::vector<std::pair<int, int>>{{expected.food->key, expected.yield}})) << log.toStdString();
        continue;
      }
      ++refused;
      EXPECT_TRUE(added.empty()) << log.toStdString();
      // One line names both foods (or the food and the type given).
      const QStringList said = log.split(QLatin1Char('\n'));
      const bool one = std::any_of(said.begin(), said.end(), [&](const QString& l) {
        for (const Food* f : expected.both)
          if (!l.contains(QLatin1String(f->name))) return false;
        if (expected.yields) return l.contains(QStringLiteral("the yield"));
        if (expected.both.size() == 1)
          return l.contains(line.type == ObjRecipe ? QStringLiteral("a recipe") : QStringLiteral("an ingredient"));
        return true;
      });
      EXPECT_TRUE(one) << log.toStdString();
    }
    EXPECT_GT(stored, 0) << reader.name;
    EXPECT_GT(refused, 0) << reader.name;
  }
}

// The program's name of a line of a further yield, "<name> (<yield's name>)", means that food at
// that yield in every reader that reads a name: the delimited rows and the text recipe alike (the
// ingredient whose whole name it is told apart by the type, as the table above tells it by any column).
TEST_P(line_food_naming_db, ANameOfAFurtherYieldIsThatFoodAtThatYieldInEveryReader) {
  const QString cooked = QStringLiteral("%1 (%2)").arg(QLatin1String(kSauce.name), GetYieldInfo(3).GetName());
  ASSERT_FALSE(GetYieldInfo(3).GetName().isEmpty());
  const auto delimited = [&] {
    return analysistest::RunDelimitedImport(dir.path(), kRecipeCreate, "10000,12000,12011,12002,12003",
                                            QStringLiteral("\"NY1 Bowl\",\"%1\",2,1,\"Serving\"\n").arg(cooked).toUtf8())
        .second;
  };
  const auto text = [&] {
    const QString path = dir.filePath(QStringLiteral("cooked.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
        "Recipe name,User code,Item name,Item user code,Item TARQ code,Is Recipe,Quantity,Measure,Serving size\n");
    file.write(QStringLiteral("NY2 Bowl,,%1,,,T,1,serving,1\n").arg(cooked).toUtf8());
    file.close();
    CImportTextRecipe importer;
    importer.SetConnection(conn);
    EXPECT_TRUE(importer.ImportFile(path, ImportReplace, true));
    return importer.GetLogLines().join(QLatin1Char('\n'));
  };
  for (const auto& [name, run] : {std::pair<const char*, std::function<QString()>>{"delimited", delimited},
                                  std::pair<const char*, std::function<QString()>>{"text recipe", text}}) {
    SCOPED_TRACE(name);
    const auto before = Lines("RecipeItem");
    const QString log = run();
    EXPECT_EQ(Added(before, Lines("RecipeItem")), (std::vector<std::pair<int, int>>{{kSauceKey, 3}}))
        << log.toStdString();
  }
}

// A name that many foods share names each of them, however many: a line that names the last of
// them by its user code too is that food's, not refused for two.
TEST_P(line_food_naming_db, ANameManyFoodsShareNamesEachOfThem) {
  QByteArray rows;
  for (int i = 1; i <= 25; ++i) rows += QStringLiteral("\"NS Shared\",\"NS-%1\",100,40\n").arg(i).toUtf8();
  const auto [failedIngredients, ingredientLog] =
      analysistest::RunDelimitedImport(dir.path(), 1, "10000,10003,1001,0", rows);
  ASSERT_FALSE(failedIngredients) << ingredientLog.toStdString();
  const int last =
      daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = ?"),
                                      {QStringLiteral("NS-25")})
          ->Value(0)
          .toInt();
  ASSERT_GT(last, 0);
  const auto before = Lines("RecipeItem");
  const auto [failed, log] = analysistest::RunDelimitedImport(
      dir.path(), kRecipeCreate, "10000,12000,12006,12002,12003", "\"NS Bowl\",\"NS Shared\",\"NS-25\",100,\"g\"\n");
  EXPECT_FALSE(failed) << log.toStdString();
  EXPECT_EQ(Added(before, Lines("RecipeItem")), (std::vector<std::pair<int, int>>{{last, 1}})) << log.toStdString();
}

VARDOLIN_DB_TEST_SUITE(line_food_naming_db);

}  // namespace linefoodnaming
