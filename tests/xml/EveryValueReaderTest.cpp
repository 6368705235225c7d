// Every value that outside text gives is read whole by the one rule of its kind, with the range
// its field can hold; a value that does not read, or reads outside that range, is named in a line
// with its item, which keeps its own value (a new item none) or is refused. The tables below are
// generated: each field of the delimited import's field table (the UFieldInfo rows of the item,
// recipe, recipe item and label classes, and every nutrient) and each number, date and key
// attribute of the XML items, crossed with hostile texts (a NUL inside, a calendar date that is
// none, numbers out of range, years of five digits, 3000 and 9999, a time of day), on both
// backends, against a model of the rule written apart from the program (ExpectedReading). The
// tables are checked against the code's own lists, so that a field added without a row fails.
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

#include "XmlDbFixture.h"
#include "app/CommandLine.h"
#include "food/BaseFood.h"
#include "food/NutrientFormatOption.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ImportOperations.h"
#include "importexport/VardolinDoc.h"
#include "person/Person.h"
#include "person/PersonTracking.h"
#include "person/PersonTypes.h"
#include "reference/FieldInfo.h"
#include "reference/NutrientInfo.h"
#include "reference/NutrientList.h"
#include "support/DateRule.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "support/TestPaths.h"
#include "util/CNumbers.h"
#include "util/DateText.h"
#include "util/KeyText.h"
#include "util/NumberText.h"
#include "xml/XMLBaseFood.h"
#include "xml/XMLBaseFoodFactory.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

using namespace xmltest;
using namespace std::string_view_literals;

namespace {

// What a field holds, and so the rule its text is read by.
enum class Kind {
  Text,         // any text, kept as given
  Name,         // a name: kept without the blanks around it
  UserCode,     // a user's code: kept as given
  Key,          // the item's key: a whole number of 1 to 2,147,483,647
  Code,         // a maker's or USDA code: a whole number of 0 or more (a user's item takes none)
  ListKey,      // the key of a product or supplier: a whole number of 0 or more
  ListName,     // the name of a product or supplier: found, or added to the list
  Date,         // month/day/year, the year in four digits from 1900 on
  MeasureName,  // the name or key of a measure of the reference data
  Quantity,     // a decimal or a fraction of 0 or more
  Weight,       // a decimal of 0 or more
  Nutrient,     // a nutrient's value: a decimal or a fraction of 0 or more
  Flag,         // T or F
  ObjectType,   // 1 an ingredient, 2 a recipe
  Lookup,       // names the food of a recipe's line: no text of the table names one, refusing the recipe
  NotRead,      // a field an import does not read: its column is passed over, said once
  Empty,        // the empty field: a column the user passes over, without a word
};

struct FieldRow {
  int key;
  Kind kind;
};

// The general fields of the ingredient import (UFieldInfo class 0), each with its kind. Every
// field of the class has its row (EveryFieldOfTheTablesHasItsRow).
const FieldRow kItemFields[] = {
    {10000, Kind::Name},     {10001, Kind::Key},      {10002, Kind::Code},        {10003, Kind::UserCode},
    {10004, Kind::Code},     {10010, Kind::ListKey},  {10011, Kind::ListName},    {10015, Kind::ListKey},
    {10016, Kind::ListName}, {10020, Kind::Date},     {10025, Kind::Date},        {10030, Kind::MeasureName},
    {10035, Kind::Quantity}, {10040, Kind::Weight},   {10045, Kind::MeasureName}, {10050, Kind::Quantity},
    {10055, Kind::Weight},   {10060, Kind::Quantity}, {10065, Kind::Quantity},    {10070, Kind::MeasureName},
    {10074, Kind::NotRead},  {10075, Kind::NotRead},  {10076, Kind::NotRead},     {10077, Kind::NotRead},
    {10078, Kind::NotRead},  {10080, Kind::Text},     {10085, Kind::NotRead},     {10086, Kind::NotRead},
    {10087, Kind::NotRead},  {10090, Kind::Empty},    {10091, Kind::Name},
};

// The fields of a recipe, its lines and its label (UFieldInfo classes 2, 3 and 4), each with its
// kind; a recipe import reads the item's fields (class 0) as an ingredient import does.
const FieldRow kRecipeFields[] = {
    {11000, Kind::Quantity}, {11001, Kind::MeasureName}, {11002, Kind::NotRead},  {11003, Kind::NotRead},
    {11004, Kind::Text},     {11005, Kind::Text},        {11006, Kind::Text},     {11007, Kind::Flag},
    {11010, Kind::NotRead},  {11015, Kind::NotRead},     {11020, Kind::NotRead},  {11021, Kind::NotRead},
    {11022, Kind::NotRead},  {11023, Kind::Text},        {11024, Kind::Text},     {11025, Kind::Text},
    {11026, Kind::Text},     {11027, Kind::Text},        {11028, Kind::Text},     {11029, Kind::Flag},
    {12000, Kind::Text},     {12001, Kind::Key},         {12002, Kind::Quantity}, {12003, Kind::MeasureName},
    {12004, Kind::NotRead},  {12005, Kind::Code},        {12006, Kind::Lookup},   {12007, Kind::NotRead},
    {12008, Kind::NotRead},  {12009, Kind::NotRead},     {12010, Kind::Text},     {12011, Kind::ObjectType},
    {12012, Kind::Key},      {12013, Kind::NotRead},     {12014, Kind::NotRead},  {12015, Kind::NotRead},
    {12016, Kind::NotRead},  {12017, Kind::NotRead},     {12018, Kind::Text},     {12019, Kind::NotRead},
    {12020, Kind::NotRead},  {13000, Kind::NotRead},     {13001, Kind::Text},     {13002, Kind::Text},
    {13003, Kind::NotRead},  {13004, Kind::NotRead},     {13005, Kind::Text},     {13006, Kind::Text},
    {13007, Kind::Text},     {13008, Kind::Text},
};

// The hostile texts: a NUL inside, dates that are none or lie at the edges of the rule, a time of
// day, whole numbers beyond the int range and below the keys, a decimal beyond the largest the
// program keeps, leading digits.
const std::u16string_view kHostileTextViews[] = {
    u"5\u00005"sv,        u"2/30/2024"sv,  u"1/1/02020"sv, u"1/1/3000"sv, u"12/31/9999"sv,
    u"6/15/2020 10:30"sv, u"3000000000"sv, u"-3000001"sv,  u"1e14"sv,     u"12abc"sv,
};
QStringList HostileTexts() {
  QStringList texts;
  for (const std::u16string_view text : kHostileTextViews)
    texts << QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  return texts;
}

// The model: whether a text reads by the rule of a kind, and what the field then holds, written
// apart from the program's readers (support/DateRule.h for dates, regular expressions for the
// rest).
struct Reading {
  bool reads = false;
  QString held;  // what the field holds as the export writes it, where the test checks it
};

std::optional<double> DecimalByRule(const QString& text, bool fractions) {
  static const QRegularExpression kDecimal(
      QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][-+]?[0-9]+)?\\s*$"));
  static const QRegularExpression kFraction(QStringLiteral("^\\s*(?:([0-9]+)\\s+)?([0-9]+)\\s*/\\s*([0-9]+)\\s*$"));
  if (kDecimal.match(text).hasMatch()) {
    const double value = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return value <= kLargestNumber ? std::optional<double>(value) : std::nullopt;
  }
  const QRegularExpressionMatch fraction = kFraction.match(text);
  if (fractions && fraction.hasMatch() && fraction.captured(3).toInt() != 0)
    return fraction.captured(1).toDouble() + fraction.captured(2).toDouble() / fraction.captured(3).toDouble();
  return std::nullopt;
}

std::optional<long long> WholeByRule(const QString& text) {
  static const QRegularExpression kWhole(QStringLiteral("^\\s*(-?[0-9]+)(?:[.,]0*)?\\s*$"));
  const QRegularExpressionMatch match = kWhole.match(text);
  if (!match.hasMatch() || match.captured(1).size() > 12) return std::nullopt;
  return match.captured(1).toLongLong();
}

Reading ExpectedReading(Kind kind, const QString& text) {
  Reading reading;
  switch (kind) {
    case Kind::Text:
    case Kind::UserCode:
    case Kind::ListName:
      reading.reads = true;
      reading.held = text;
      return reading;
    case Kind::Name:
      reading.reads = true;
      reading.held = text.trimmed();
      return reading;
    case Kind::Key: {
      const std::optional<long long> whole = WholeByRule(text);
      reading.reads = whole && *whole >= 1 && *whole <= 2147483647LL;
      return reading;
    }
    case Kind::Code:
    case Kind::ListKey: {
      const std::optional<long long> whole = WholeByRule(text);
      reading.reads = whole && *whole >= 0 && *whole <= 2147483647LL;
      return reading;
    }
    case Kind::Date: {
      const testsupport::DateRuleReading date = testsupport::ReadByDateRule(text, false);
      reading.reads = date.kind == testsupport::DateRuleReading::Day;
      if (reading.reads) reading.held = date.day.toString(QStringLiteral("MM/dd/yyyy"));
      return reading;
    }
    case Kind::MeasureName:
    case Kind::Flag:
    case Kind::ObjectType:
    case Kind::Lookup:
      // None of the hostile texts names a measure, is a flag or object type or names a food.
      return reading;
    case Kind::Quantity:
    case Kind::Nutrient:
      reading.reads = DecimalByRule(text, true).has_value();
      return reading;
    case Kind::Weight:
      reading.reads = DecimalByRule(text, false).has_value();
      return reading;
    case Kind::NotRead:
    case Kind::Empty:
      return reading;
  }
  return reading;
}

}  // namespace

class EveryValueReader : public XmlDb {
 protected:
  void SetUp() override {
    XmlDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    QString error;
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadProductList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadSupplierList(conn, error)) << error.toStdString();
    host.Connection = conn;
    host.CommandLineRun = true;
    importexport::SetDocumentHost(&host);
  }
  void TearDown() override {
    importexport::SetDocumentHost(nullptr);
    XmlDb::TearDown();
  }

  QString Write(const QString& name, const QByteArray& bytes) { return WriteTestFile(dir.path(), name, bytes); }
  // Runs a delimited import of the fields and rows (comma, double quote); the log's lines.
  QStringList Import(int operation, const CLongVector& fields, const QByteArray& rows) {
    CVardolinDoc doc;
    doc.SetOperation(operation);
    doc.SetSelectedFields(fields);
    doc.SetFieldSeparator(1);
    doc.SetTextDelimiter(6);
    const QString logPath = dir.filePath(QStringLiteral("import.log"));
    CVDCommandLine commandLine;
    commandLine.ImportExportFile = Write(QStringLiteral("import.txt"), rows);
    commandLine.ErrorLogFile = logPath;
    doc.RunImportExport(&commandLine);
    QFile log(logPath);
    EXPECT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
  }
  int KeyOfCode(const QString& code) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = ?"), {code});
    return rs->IsEOF() ? -1 : rs->Value(0).toInt();
  }

  importexport::DefaultDocumentHost host;
  QTemporaryDir dir;
};

// The tables name every field the code lists: the UFieldInfo rows of the classes an import
// offers, and no other.
TEST_P(EveryValueReader, EveryFieldOfTheTablesHasItsRow) {
  QSet<int> listed;
  for (int i = 0; i < GetFieldInfoCount(); ++i) {
    const CVDFieldInfo field = GetFieldInfoAt(i);
    if (field.GetFieldClassType() == 0) listed.insert(field.GetFieldKey());
  }
  QSet<int> rows;
  for (const FieldRow& row : kItemFields) rows.insert(row.key);
  EXPECT_EQ(rows, listed);
  QSet<int> recipeListed;
  for (int i = 0; i < GetFieldInfoCount(); ++i) {
    const CVDFieldInfo field = GetFieldInfoAt(i);
    const int type = field.GetFieldClassType();
    if (type == 2 || type == 3 || type == 4) recipeListed.insert(field.GetFieldKey());
  }
  QSet<int> recipeRows;
  for (const FieldRow& row : kRecipeFields) recipeRows.insert(row.key);
  EXPECT_EQ(recipeRows, recipeListed);
  // The kinds agree with the code's list of the fields an import reads.
  for (const FieldRow& row : kItemFields)
    EXPECT_EQ(ImportReadsField(IngredientCreate, row.key), row.kind != Kind::NotRead) << row.key;
  for (const FieldRow& row : kRecipeFields)
    EXPECT_EQ(ImportReadsField(RecipeCreate, row.key), row.kind != Kind::NotRead) << row.key;
}

// Each field of a recipe, its line and its label, each hostile text in it, one recipe each of one
// file: the recipe holds what the rule reads, or the log names the text with the field, the recipe
// made without it; a text that names no food of a line refuses the recipe, naming it; a NUL refuses
// the recipe, naming the NUL.
TEST_P(EveryValueReader, EachRecipeFieldReadsByTheRuleOfItsKind) {
  SaveFixtureItems();
  // The recipe's code and name, its serving, its line's food (Flour's user code), quantity, measure
  // and yield, then every field of the classes.
  const CLongVector base(QStringLiteral("10003,10000,11000,11001,12006,12002,12003,12012"));
  CLongVector fields = base;
  for (const FieldRow& field : kRecipeFields)
    if (!base.Contains(field.key)) fields.Add(field.key);
  struct Row {
    const FieldRow* field;
    QString text;
    QString code;
    QString name;
  };
  // A line whose food, amount or yield does not read is no line: its recipe is refused, and an
  // import stops at a refused recipe, so each such row runs in a file of its own.
  const auto refusesRecipe = [](const Row& row) {
    const int key = row.field->key;
    return key == 12006 ||
           ((key == 12002 || key == 12003 || key == 12012) && !ExpectedReading(row.field->kind, row.text).reads);
  };
  const auto line = [&](const Row& row) {
    QStringList cells;
    for (int i = 0; i < fields.GetCount(); ++i) {
      const int key = fields.GetAt(i);
      const QHash<int, QString> defaults{{10003, row.code},
                                         {10000, row.name},
                                         {11000, QStringLiteral("1")},
                                         {11001, QStringLiteral("serving")},
                                         {12006, QStringLiteral("FL-1")},
                                         {12002, QStringLiteral("1")},
                                         {12003, QStringLiteral("cup")},
                                         {12012, QStringLiteral("1")}};
      cells << (key == row.field->key ? QLatin1Char('"') + row.text + QLatin1Char('"') : defaults.value(key));
    }
    return cells.join(QLatin1Char(',')).toUtf8() + "\n";
  };
  std::vector<Row> rows;
  QByteArray file;
  QStringList log;
  for (const QString& hostile : HostileTexts()) {
    for (const FieldRow& field : kRecipeFields) {
      Row row{&field, hostile, QStringLiteral("R-%1").arg(rows.size() + 1),
              QStringLiteral("Dish %1").arg(rows.size() + 1)};
      if (refusesRecipe(row) && !hostile.contains(QChar(0)))
        log += Import(RecipeCreate, fields, line(row));
      else
        file += line(row);
      rows.push_back(row);
    }
  }
  log += Import(RecipeCreate, fields, file);
  for (const Row& row : rows) {
    const QString shown = QString(row.text).replace(QChar(0), QStringLiteral("<NUL>"));
    SCOPED_TRACE(QStringLiteral("%1 %2, \"%3\"").arg(row.code).arg(row.field->key).arg(shown).toStdString());
    const int key = KeyOfCode(row.code);
    const QStringList recipeLines = log.filter(row.name + QLatin1Char(' ')) + log.filter(row.name + QLatin1Char(':')) +
                                    log.filter(QLatin1Char('"') + row.code + QLatin1Char(','));
    if (row.text.contains(QChar(0))) {
      EXPECT_EQ(key, -1);
      EXPECT_EQ(recipeLines.filter(QStringLiteral("holds a NUL character")).size(), 1)
          << recipeLines.join('\n').toStdString();
      continue;
    }
    const Reading expected = ExpectedReading(row.field->kind, row.text);
    // The lines of the recipe that name the text.
    const QStringList naming = recipeLines.filter(row.text);
    if (row.field->kind == Kind::NotRead || expected.reads) {
      EXPECT_EQ(naming, QStringList());
      EXPECT_GT(key, 0) << recipeLines.join('\n').toStdString();
    } else {
      EXPECT_GE(naming.size(), 1) << recipeLines.join('\n').toStdString();
      EXPECT_EQ(key > 0, !refusesRecipe(row)) << recipeLines.join('\n').toStdString();
    }
  }
}

// Each field of the ingredient import, each hostile text in it, one row each of one file: the
// item holds what the rule reads, or the log names the text with the field and the item, which is
// made without it; a NUL refuses the item, naming the NUL, whatever field holds it.
TEST_P(EveryValueReader, EachIngredientFieldReadsByTheRuleOfItsKind) {
  // Every field, the user code first: it names each row's item; the gram weight of a serving,
  // which a new item needs, then the item's fields, then the value of every nutrient that is no
  // calculated one.
  CLongVector fields(QStringLiteral("10003,1001"));
  for (const FieldRow& field : kItemFields)
    if (field.key != 10003) fields.Add(field.key);
  const FieldRow nutrients{-1, Kind::Nutrient};
  CLongVector nutrientKeys;
  for (int i = 0; i < GetNutrientCount(); ++i) {
    const CNutrientInfo info = GetNutrientInfoAt(i);
    if (info.GetNutrientKey() != 1001 && !info.IsCalculated()) nutrientKeys.Add(info.GetNutrientKey());
  }
  for (const int key : nutrientKeys) fields.Add(key);
  struct Row {
    const FieldRow* field;  // &nutrients: every nutrient's field
    QString text;
    QString code;
    QString name;
  };
  std::vector<Row> rows;
  QByteArray file;
  const auto addRow = [&](const FieldRow* field, const QString& text) {
    Row row{field, text, QStringLiteral("V-%1").arg(rows.size() + 1), QString()};
    row.name = field->key == 10000 ? row.text.trimmed() : QStringLiteral("Item %1").arg(rows.size() + 1);
    QStringList cells{row.code, QStringLiteral("100")};
    for (int i = 2; i < fields.GetCount(); ++i) {
      const int key = fields.GetAt(i);
      const bool subject = key == field->key || (field == &nutrients && nutrientKeys.Contains(key));
      cells << (subject ? QLatin1Char('"') + row.text + QLatin1Char('"') : key == 10000 ? row.name : QString());
    }
    file += cells.join(QLatin1Char(',')).toUtf8() + "\n";
    rows.push_back(row);
  };
  for (const QString& hostile : HostileTexts()) {
    for (const FieldRow& field : kItemFields)
      if (field.key != 10003) addRow(&field, hostile);
    addRow(&nutrients, hostile);
  }
  const QStringList log = Import(IngredientCreate, fields, file);
  const std::unique_ptr<ExportFormatOptions> options =
      BuildExportFormatOptions(QLatin1Char(','), QChar(), false, 2, ExportPanelImage{});
  for (const Row& row : rows) {
    const QString shown = QString(row.text).replace(QChar(0), QStringLiteral("<NUL>"));
    SCOPED_TRACE(QStringLiteral("%1 %2, \"%3\"").arg(row.code).arg(row.field->key).arg(shown).toStdString());
    const int key = KeyOfCode(row.code);
    if (row.text.contains(QChar(0))) {
      // Named by the row as the log shows it: its user code comes first.
      QStringList naming;
      for (const QString& line : log)
        if (line.contains(QLatin1Char('"') + row.code + QLatin1Char(','))) naming << line;
      EXPECT_EQ(key, -1);
      ASSERT_EQ(naming.size(), 1) << naming.join('\n').toStdString();
      EXPECT_TRUE(naming[0].contains(QStringLiteral("holds a NUL character"))) << naming[0].toStdString();
      if (row.field != &nutrients) {
        EXPECT_TRUE(naming[0].contains(QStringLiteral("The field ") + GetFieldInfo(row.field->key).GetFieldDesc() +
                                       QLatin1Char(' ')))
            << naming[0].toStdString();
      }
      continue;
    }
    if (key < 0) {
      // Refused whole, named by the text of its key field: a key beyond the keys.
      EXPECT_FALSE(ExpectedReading(row.field->kind, row.text).reads);
      EXPECT_EQ(log.filter(QStringLiteral("Skipped item with key - ") + row.text + QStringLiteral(". ")).size(), 1)
          << log.filter(row.text).join('\n').toStdString();
      continue;
    }
    const Reading expected = ExpectedReading(row.field->kind, row.text);
    std::unique_ptr<CIngredient> item;
    // Each field of the row: the lines that name the item, the field and the text, and what the
    // item holds.
    const std::vector<int> subjects = row.field == &nutrients
                                          ? std::vector<int>(nutrientKeys.begin(), nutrientKeys.end())
                                          : std::vector<int>{row.field->key};
    for (const int subject : subjects) {
      SCOPED_TRACE(subject);
      const QString desc = GetFieldInfo(subject).GetFieldDesc();
      QStringList naming;
      // "<item> error:  <field> <why>", "<item> warning:  <field> <why>".
      for (const QString& line : log)
        if ((line.startsWith(row.name + QStringLiteral(" error:  ") + desc + QLatin1Char(' ')) ||
             line.startsWith(row.name + QStringLiteral(" warning:  ") + desc + QLatin1Char(' '))) &&
            line.contains(row.text))
          naming << line;
      if (row.field->kind == Kind::NotRead || row.field->kind == Kind::Empty || expected.reads) {
        // A field the import does not read is said once for the run, not for the item.
        EXPECT_EQ(naming, QStringList());
      } else {
        // Two nutrients may share a name: each is named, by the lines of that name.
        if (row.field == &nutrients) {
          EXPECT_GE(naming.size(), 1);
        } else {
          EXPECT_EQ(naming.size(), 1) << log.filter(row.name + QLatin1Char(' ')).join('\n').toStdString();
        }
      }
      if (!item) item = Load<CIngredient>(key, ObjIngredient);
      ASSERT_TRUE(item);
      if (row.field == &nutrients) {
        // A value of the text where it reads, else none (a new item has none of its own). Energy
        // in kilojoules is a way of giving the energy, whose own column the row fills too; the
        // glycemic index is kept apart from the values.
        const std::optional<double> value = DecimalByRule(row.text, true);
        bool stored = false;
        if (subject == nutrientKeys::GlycemicIndex) {
          EXPECT_DOUBLE_EQ(item->GetGlycemicIndex(CNutrientFormatOption::kStoredOnly, stored), value ? *value : -1.0);
        } else if (subject != nutrientKeys::EnergyKilojoules) {
          EXPECT_DOUBLE_EQ(item->GetNutrientList()->GetAmount(subject), value ? *value : -1.0);
        }
      } else if (!expected.held.isEmpty()) {
        CExportIngredient writer(item.get(), options.get());
        QString held;
        CVDFieldInfo info;
        writer.FieldText(subject, held, info);
        EXPECT_EQ(held, expected.held);
      }
    }
  }
  // A field the import does not read is said once, for the run.
  for (const FieldRow& field : kItemFields) {
    if (field.kind != Kind::NotRead) continue;
    const QString desc = GetFieldInfo(field.key).GetFieldDesc();
    QStringList naming;
    for (const QString& line : log)
      if (line.contains(QStringLiteral("field ") + desc + QLatin1Char(' ')) &&
          line.contains(QStringLiteral("not read")))
        naming << line;
    EXPECT_EQ(naming.size(), 1) << desc.toStdString() << "\n" << log.join('\n').toStdString();
  }
}

// ---- The XML items ----------------------------------------------------------------------------

namespace {

// What an XML attribute holds, and so the rule its text is read by.
enum class Attr {
  Text,     // any text
  Key,      // a key: a whole number, -1 for none
  Whole,    // a whole number
  Decimal,  // a number, "-1" for none
  Date,     // month/day/year
  Flag,     // true or false, 1 or 0
  Unread,   // written for other programs and never read back: the option values of other writers,
            // a day's modify date (its save's time), a line's place (its order in the file)
};

// The attributes the writers write (element, attribute), each with its kind. Every attribute the
// writers write for an ingredient, a recipe and a person with every part has its row
// (EveryXmlAttributeHasItsRow); the hostile texts go into the number, key, date and flag ones.
struct AttrRow {
  const char* element;
  const char* attribute;
  Attr kind;
};
const AttrRow kXmlAttributes[] = {
    {"AllergenStmt", "AllergenStmtText", Attr::Text},
    {"AllergenStmt", "languageEnum", Attr::Whole},
    {"ExerciseDay", "createDate", Attr::Date},
    {"ExerciseDay", "modifyDate", Attr::Unread},
    {"ExerciseDay", "name", Attr::Text},
    {"ExerciseItem", "activityKey", Attr::Key},
    {"ExerciseItem", "activityName", Attr::Text},
    {"ExerciseItem", "durationMinutes", Attr::Whole},
    {"Group", "groupIsFolder", Attr::Flag},
    {"Group", "groupName", Attr::Text},
    {"IntakeDay", "IncludeIntake", Attr::Flag},
    {"IntakeDay", "createDate", Attr::Date},
    {"IntakeDay", "name", Attr::Text},
    {"MealItem", "ItemName", Attr::Text},
    {"MealItem", "itemDataType", Attr::Whole},
    {"MealItem", "itemKey", Attr::Key},
    {"MealItem", "itemMeasureKey", Attr::Key},
    {"MealItem", "itemQuantity", Attr::Decimal},
    {"MealItem", "itemQuantityText", Attr::Text},
    {"MealItem", "itemTarqCode", Attr::Key},
    {"MealItem", "itemYieldKey", Attr::Key},
    {"MealItem", "mealType", Attr::Whole},
    {"RecipeItem", "ItemName", Attr::Text},
    {"RecipeItem", "itemDataType", Attr::Whole},
    {"RecipeItem", "itemDisplayOrder", Attr::Unread},
    {"RecipeItem", "itemIngrStmtStyle", Attr::Whole},
    {"RecipeItem", "itemKey", Attr::Key},
    {"RecipeItem", "itemMeasureKey", Attr::Key},
    {"RecipeItem", "itemMemo", Attr::Text},
    {"RecipeItem", "itemQuantity", Attr::Decimal},
    {"RecipeItem", "itemTarqCode", Attr::Key},
    {"RecipeItem", "itemYieldKey", Attr::Key},
    {"SourceOfCalories", "carbs", Attr::Whole},
    {"SourceOfCalories", "monoFat", Attr::Whole},
    {"SourceOfCalories", "polyFat", Attr::Whole},
    {"SourceOfCalories", "protein", Attr::Whole},
    {"SourceOfCalories", "saturatedFat", Attr::Whole},
    {"SourceOfCalories", "totalFat", Attr::Whole},
    {"Yield", "cookedYield", Attr::Decimal},
    {"Yield", "percentRefuse", Attr::Decimal},
    {"Yield", "yieldKey", Attr::Key},
    {"YieldAdjustment", "yieldAmount", Attr::Decimal},
    {"YieldAdjustment", "yieldOperation", Attr::Text},
    {"YieldAdjustment", "yieldType", Attr::Text},
    {"YieldAdjustment", "yieldUnit", Attr::Whole},
    {"cost", "cost", Attr::Decimal},
    {"cost", "measureKey", Attr::Key},
    {"cost", "quantity", Attr::Decimal},
    {"ingredientStmt", "ingStmtAltName", Attr::Text},
    {"ingredientStmt", "ingStmtText", Attr::Text},
    {"ingredientStmt", "languageEnum", Attr::Whole},
    {"item", "CookMethod", Attr::Text},
    {"item", "CookTemperature", Attr::Text},
    {"item", "CookTime", Attr::Text},
    {"item", "HACCPHeadingLevel", Attr::Whole},
    {"item", "HasSpecialProcessing", Attr::Flag},
    {"item", "PanSize", Attr::Text},
    {"item", "PreparationTime", Attr::Text},
    {"item", "ReferenceAmtRecipeKey", Attr::Key},
    {"item", "activityLevelKey", Attr::Key},
    {"item", "addressLine1", Attr::Text},
    {"item", "addressLine2", Attr::Text},
    {"item", "age_months", Attr::Decimal},
    {"item", "city", Attr::Text},
    {"item", "commonName", Attr::Text},
    {"item", "country", Attr::Text},
    {"item", "countryKey", Attr::Key},
    {"item", "createDate", Attr::Date},
    {"item", "description", Attr::Text},
    {"item", "desiredWeight_kg", Attr::Decimal},
    {"item", "faxNumber", Attr::Text},
    {"item", "firstName", Attr::Text},
    {"item", "genderKey", Attr::Key},
    {"item", "glycemicIndex", Attr::Decimal},
    {"item", "height_cm", Attr::Decimal},
    {"item", "lastName", Attr::Text},
    {"item", "modifyDate", Attr::Date},
    {"item", "nutrientRefNum", Attr::Key},
    {"item", "ownerName", Attr::Text},
    {"item", "phoneNumber", Attr::Text},
    {"item", "postalCode", Attr::Text},
    {"item", "primaryKey", Attr::Key},
    {"item", "product", Attr::Text},
    {"item", "ratePerWeek_kg", Attr::Decimal},
    {"item", "state", Attr::Text},
    {"item", "supplier", Attr::Text},
    {"item", "tarqCode", Attr::Key},
    {"item", "usdaCode", Attr::Whole},
    {"item", "useStaticAdditionalAllergenStmt", Attr::Flag},
    {"item", "useStaticAllergenStmt", Attr::Flag},
    {"item", "useStaticIngrStmt", Attr::Flag},
    {"item", "userCode", Attr::Text},
    {"item", "version", Attr::Text},
    {"item", "weight_kg", Attr::Decimal},
    {"labelOption", "autoCalcSize", Attr::Flag},
    {"labelOption", "calcDVRaw", Attr::Flag},
    {"labelOption", "doCanCalories", Attr::Whole},
    {"labelOption", "doCanCaloriesFat", Attr::Whole},
    {"labelOption", "doCanFat", Attr::Whole},
    {"labelOption", "doCanFibre", Attr::Whole},
    {"labelOption", "doCanInsolubleFibre", Attr::Whole},
    {"labelOption", "doCanKilijoules", Attr::Whole},
    {"labelOption", "doCanMonounsat", Attr::Whole},
    {"labelOption", "doCanOmega3", Attr::Whole},
    {"labelOption", "doCanOmega6", Attr::Whole},
    {"labelOption", "doCanPantothenic", Attr::Whole},
    {"labelOption", "doCanPercentDVFootnote", Attr::Whole},
    {"labelOption", "doCanPolyunsat", Attr::Whole},
    {"labelOption", "doCanRiboflavin", Attr::Whole},
    {"labelOption", "doCanSatFat", Attr::Whole},
    {"labelOption", "doCanSatFatTransFat", Attr::Whole},
    {"labelOption", "doCanServingSize", Attr::Whole},
    {"labelOption", "doCanServings", Attr::Whole},
    {"labelOption", "doCanSolubleFibre", Attr::Whole},
    {"labelOption", "doCanSugarAlcohols", Attr::Whole},
    {"labelOption", "doCanThiamine", Attr::Whole},
    {"labelOption", "doCanTransFat", Attr::Whole},
    {"labelOption", "doCanVitamin", Attr::Whole},
    {"labelOption", "doUSCalories", Attr::Whole},
    {"labelOption", "doUSCalsFromSatFat", Attr::Whole},
    {"labelOption", "doUSCarbohydrates", Attr::Whole},
    {"labelOption", "doUSFat", Attr::Whole},
    {"labelOption", "doUSFolate", Attr::Whole},
    {"labelOption", "doUSMonoUnsatFat", Attr::Whole},
    {"labelOption", "doUSPolyUnsatFat", Attr::Whole},
    {"labelOption", "doUSRiboflavinVitB2", Attr::Whole},
    {"labelOption", "doUSSatFat", Attr::Whole},
    {"labelOption", "doUSSupplementPercentDVHeading", Attr::Whole},
    {"labelOption", "doUSSupplementSecondaryFootnoteSymbol", Attr::Whole},
    {"labelOption", "doUSThiaminVitB1", Attr::Whole},
    {"labelOption", "doUSVitaminCAscorbic", Attr::Whole},
    {"labelOption", "hide449Footnote", Attr::Flag},
    {"labelOption", "hideContributesAdditionalFootnote", Attr::Flag},
    {"labelOption", "hideGramWeight", Attr::Flag},
    {"labelOption", "hideInsigFootnote", Attr::Flag},
    {"labelOption", "hideServings", Attr::Flag},
    {"labelOption", "includeRecipeNameAdditionalAllergenStmt", Attr::Unread},
    {"labelOption", "includeRecipeNameAllergenStmt", Attr::Unread},
    {"labelOption", "isBilingual", Attr::Flag},
    {"labelOption", "labelElementType", Attr::Whole},
    {"labelOption", "labelFootnoteOrientation", Attr::Whole},
    {"labelOption", "labelPrimaryLanguage", Attr::Whole},
    {"labelOption", "labelPrimaryRule", Attr::Whole},
    {"labelOption", "labelSecondaryLanguage", Attr::Whole},
    {"labelOption", "labelSecondaryRule", Attr::Whole},
    {"labelOption", "labelStyleFormat", Attr::Whole},
    {"labelOption", "mainColPercent", Attr::Decimal},
    {"labelOption", "noBoldLinear", Attr::Flag},
    {"labelOption", "nutrFactsAreaPercent", Attr::Decimal},
    {"labelOption", "rrUSCalories", Attr::Whole},
    {"labelOption", "rrUSCaloriesFat", Attr::Whole},
    {"labelOption", "rrUSCarbs", Attr::Whole},
    {"labelOption", "rrUSCholesterol", Attr::Whole},
    {"labelOption", "rrUSFiberDietary", Attr::Whole},
    {"labelOption", "rrUSFiberInsoluble", Attr::Whole},
    {"labelOption", "rrUSFiberSoluble", Attr::Whole},
    {"labelOption", "rrUSOtherCarbs", Attr::Whole},
    {"labelOption", "rrUSProtein", Attr::Whole},
    {"labelOption", "rrUSSugars", Attr::Whole},
    {"labelOption", "rrUSVitMin", Attr::Whole},
    {"labelOption", "showProteinPercentDV", Attr::Flag},
    {"labelOption", "showStandardFootnote", Attr::Flag},
    {"labelOption", "spacingWidth", Attr::Decimal},
    {"labelOption", "useAbbrev", Attr::Flag},
    {"labelOption", "vitaminMineralColumn", Attr::Flag},
    {"labelOption", "voCAOverrideAndRoundToZero", Attr::Flag},
    {"labelOption", "voCAShowPercentCholesterol", Attr::Flag},
    {"labelOption", "voUSFootnotePosition", Attr::Unread},
    {"labelOption", "voUSHideTransFat", Attr::Unread},
    {"labelOption", "voUSHideVitACCI", Attr::Flag},
    {"labelOption", "voUSLanguagePrimary", Attr::Unread},
    {"labelOption", "voUSLanguageSecondary", Attr::Unread},
    {"labelOption", "voUSProteinPDCAA", Attr::Unread},
    {"labelOption", "voUSProteinPER", Attr::Unread},
    {"labelOption", "voUSPutAmtPerServInCol", Attr::Flag},
    {"labelOption", "voUSPutAmtPerServOverCol", Attr::Flag},
    {"labelOption", "voUSShowEvenIfInsigCalFromFat", Attr::Flag},
    {"labelOption", "voUSShowEvenIfInsigCalFromSatFat", Attr::Flag},
    {"labelOption", "voUSShowEvenIfInsigCholesterol", Attr::Flag},
    {"labelOption", "voUSShowEvenIfInsigSatFat", Attr::Flag},
    {"labelOption", "voUSShowEvenIfInsigSugar", Attr::Flag},
    {"labelOption", "voUSShowEvenIfInsigTransFat", Attr::Flag},
    {"labelOption", "voUSSupplement1stDualRcmdHeading", Attr::Text},
    {"labelOption", "voUSSupplement1stDualRcmdHeadingEnglish", Attr::Text},
    {"labelOption", "voUSSupplement1stDualRcmdHeadingFrench", Attr::Text},
    {"labelOption", "voUSSupplement1stDualRcmdHeadingSpanish", Attr::Text},
    {"labelOption", "voUSSupplement2ndDualRcmdHeading", Attr::Text},
    {"labelOption", "voUSSupplement2ndDualRcmdHeadingEnglish", Attr::Text},
    {"labelOption", "voUSSupplement2ndDualRcmdHeadingFrench", Attr::Text},
    {"labelOption", "voUSSupplement2ndDualRcmdHeadingSpanish", Attr::Text},
    {"labelOption", "voUSSupplementAmountPerServingHeadingOverride", Attr::Text},
    {"labelOption", "voUSSupplementAmountPrecision", Attr::Whole},
    {"labelOption", "voUSSupplementShowInsignificant", Attr::Flag},
    {"labelOption", "voUSSupplementShowLineAfterNameRow", Attr::Flag},
    {"labelOption", "voUSSupplementSolidThickLinesAcrossColumns", Attr::Flag},
    {"languageOption", "alternateHeading", Attr::Text},
    {"languageOption", "languageEnum", Attr::Whole},
    {"languageOption", "servingSizeText", Attr::Text},
    {"languageOption", "servingsContainerText", Attr::Text},
    {"measure", "gramWeight", Attr::Decimal},
    {"measure", "measureKey", Attr::Key},
    {"measure", "quantity", Attr::Decimal},
    {"nutrientData", "nutrientId", Attr::Key},
    {"nutrientData", "value", Attr::Decimal},
    {"personTracking", "ALT", Attr::Decimal},
    {"personTracking", "AST", Attr::Decimal},
    {"personTracking", "Albumin", Attr::Decimal},
    {"personTracking", "AlkalinePhosphatase", Attr::Decimal},
    {"personTracking", "BPDiastolic", Attr::Whole},
    {"personTracking", "BPSystolic", Attr::Whole},
    {"personTracking", "BUN", Attr::Decimal},
    {"personTracking", "CholesterolHDL", Attr::Decimal},
    {"personTracking", "CholesterolLDL", Attr::Decimal},
    {"personTracking", "CholesterolTotal", Attr::Decimal},
    {"personTracking", "Creatinine", Attr::Decimal},
    {"personTracking", "Ferritin", Attr::Decimal},
    {"personTracking", "GlucoseCapillary", Attr::Decimal},
    {"personTracking", "GlucoseVenous", Attr::Decimal},
    {"personTracking", "Hematocrit", Attr::Decimal},
    {"personTracking", "Hemoglobin", Attr::Decimal},
    {"personTracking", "HgbA1c", Attr::Decimal},
    {"personTracking", "Iron", Attr::Decimal},
    {"personTracking", "MCV", Attr::Decimal},
    {"personTracking", "Potassium", Attr::Decimal},
    {"personTracking", "Sodium", Attr::Decimal},
    {"personTracking", "TIBC", Attr::Decimal},
    {"personTracking", "Transferrin", Attr::Decimal},
    {"personTracking", "Triglycerides", Attr::Decimal},
    {"personTracking", "date", Attr::Date},
    {"personTracking", "weight_kg", Attr::Decimal},
};

// The attributes of the parts that the three items above do not carry (a label's lines, page
// layouts, supplements, content claims, the audit trail, user nutrient definitions, HACCP points,
// barcodes, allergen groups' texts, options of earlier releases), each with its kind, by name: with the rows above they
// are every attribute a reader of the code reads (EveryAttributeAReaderReadsHasItsRow).
struct ReadAttrRow {
  const char* attribute;
  Attr kind;
};
const ReadAttrRow kXmlAttributesOfOtherParts[] = {
    {"HACCPString", Attr::Text},
    {"UPCABarcodeData", Attr::Text},
    {"abbrName", Attr::Text},
    {"auditDateTime", Attr::Date},
    {"auditKey", Attr::Key},
    {"auditOwnerName", Attr::Text},
    {"baseFoodKey", Attr::Key},
    {"baseFoodType", Attr::Whole},
    {"claimId", Attr::Whole},
    {"fullName", Attr::Text},
    {"hideServingGramWeight", Attr::Flag},
    {"labelDVStandard", Attr::Whole},
    {"labelItemLanguageAlternateName", Attr::Text},
    {"labelItemLanguageEnum", Attr::Whole},
    {"labelItemLanguageHouseholdMeasure", Attr::Text},
    {"labelItemLanguageServingsPerContainer", Attr::Text},
    {"labelPageLayoutAutoSize", Attr::Flag},
    {"labelPageLayoutFontDesc", Attr::Text},
    {"labelPageLayoutHideFrame", Attr::Flag},
    {"labelPageLayoutHideObject", Attr::Flag},
    {"labelPageObjectHeight", Attr::Decimal},
    {"labelPageObjectLeft", Attr::Decimal},
    {"labelPageObjectTop", Attr::Decimal},
    {"labelPageObjectType", Attr::Whole},
    {"labelPageObjectWidth", Attr::Decimal},
    {"nutrientCategory", Attr::Whole},
    {"nutrientKey", Attr::Key},
    {"override", Attr::Decimal},
    {"overrideRecipeSettings", Attr::Flag},
    {"recordType", Attr::Text},
    {"selected", Attr::Flag},
    {"supplementBlendKey", Attr::Key},
    {"supplementBlendNameIsBold", Attr::Flag},
    {"supplementBlendNameOverrideString", Attr::Text},
    {"supplementDescriptionString", Attr::Text},
    {"supplementDisplayAsLinearBlend", Attr::Flag},
    {"supplementHideBlendAmount", Attr::Flag},
    {"supplementHideBlendPercentDV", Attr::Flag},
    {"supplementIdentifierKey", Attr::Key},
    {"supplementIdentifierType", Attr::Whole},
    {"supplementIndentLevel", Attr::Whole},
    {"supplementItemFoodlistItemParentFoodlistKey", Attr::Key},
    {"supplementItemKey", Attr::Key},
    {"supplementLinearOverrideString", Attr::Text},
    {"supplementLinearTextSpansAllCols", Attr::Flag},
    {"supplementOrder", Attr::Whole},
    {"supplementUnitOfMeasureOverride", Attr::Text},
    {"unitOfMeasure", Attr::Text},
    {"userAdded", Attr::Flag},
    // An allergen group's texts beside its name.
    {"groupFrenchText", Attr::Text},
    {"groupSpanishText", Attr::Text},
    // Label options that files of earlier releases carry and no writer writes now.
    {"doUSSupplement1stDualRecommendation", Attr::Whole},
    {"doUSSupplement2ndDualRecommendation", Attr::Whole},
    {"doUSSupplementLessThanOneDV", Attr::Whole},
    {"rrCanadaCalories", Attr::Whole},
    {"rrCanadaCaloriesFromFat", Attr::Whole},
    {"rrCanadaCaloriesFromSatPlusTrans", Attr::Whole},
    {"rrCanadaCholesterol", Attr::Whole},
    {"rrCanadaFat", Attr::Whole},
    {"rrCanadaFatSaturated", Attr::Whole},
    {"rrCanadaFatTrans", Attr::Whole},
    {"rrCanadaPotassium", Attr::Whole},
    {"rrCanadaSodium", Attr::Whole},
    {"rrCanadaVitaminMineral", Attr::Whole},
    {"wrapTextPercent", Attr::Decimal},
};

// The readers whose attribute name is no text or constant at the call: each with where the
// names it reads are written (a pattern over every file of src/xml whose first capture holds
// them, as quoted words or one bare word), or none for one that reads whatever an element holds
// by a rule of its own (every key attribute by its name's ending, a whole element shown in a
// line). A reader of another spelling fails until it has its row here.
struct IndirectReader {
  const char* file;
  const char* argument;
  const char* names;
};
const IndirectReader kIndirectReaders[] = {
    {"XMLBaseFood.cpp", "QLatin1String(name)", R"(\b(?:GetRanged(?:OrNone)?Attribute\([^,()]+,|\bcode\()\s*("\w+"))"},
    {"XMLBaseFood.cpp", "name", nullptr},   // the date reader's own body, and an element shown whole
    {"XMLBaseFood.cpp", "const", nullptr},  // the date reader's definition
    {"XMLPerson.cpp", "Attr(name)", R"(\bpercent\(("\w+")\))"},
    {"XMLPerson.cpp", "QLatin1String(name)", R"(for \(const char\* name : \{([^}]*)\})"},
    {"XMLGroupPaths.cpp", "QLatin1String(text.attribute)", R"(\{\d+, ("\w+"), "\w+"\})"},
    {"XMLLabelOption.cpp", "name", R"(OptionAttribute\{("\w+"), Kind::\w+, \d+, true\})"},
    {"XMLImport.cpp", "name", nullptr},  // every key attribute an element holds, told by its name
    {"XMLImport.cpp", "attribute", R"(GetFirstItemValue\(QStringLiteral\(("\w+")\)\))"},
    {"FoodlistDocumentReportCutCopyPasteHandler.cpp", "name",
     R"(IntAttribute\([^,()]+,\s*QStringLiteral\(("\w+")\)\))"},
    {"FileKinds.cpp", "each", nullptr},        // the keys of a file, to tell its kind; nothing is kept
    // The naming columns of a line's food, judged by the one rule (LineLoading.h).
    {"XMLBaseFood.cpp", "attribute", R"(std::pair\{QStringLiteral\(("\w+")\), CPersist::ItemLookupKind::\w+\})"},
    {"XMLDataDocument.cpp", "name", nullptr},  // an element's attributes counted and written whole
};

CXMLDataNode* NodeAt(CXMLDataNode& root, const QString& path) {
  CXMLDataNode* at = &root;
  if (path.isEmpty()) return at;
  static const QRegularExpression kPart(QStringLiteral("^(.*)\\[([0-9]+)\\]$"));
  for (const QString& part : path.split(QLatin1Char('/'))) {
    const QRegularExpressionMatch match = kPart.match(part);
    int index = match.captured(2).toInt();
    CXMLDataNode* next = nullptr;
    for (int i = 0; i < at->GetChildCount() && !next; ++i)
      if (at->GetChildAt(i)->GetName() == match.captured(1) && index-- == 0) next = at->GetChildAt(i);
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// Every node of the element, the element first, each with its path below the element: each name
// with its index among the siblings of that name, so that the same node is found in the element
// written again.
void Nodes(CXMLDataNode& node, const QString& path, std::vector<std::pair<CXMLDataNode*, QString>>& out) {
  out.emplace_back(&node, path);
  QHash<QString, int> seen;
  for (int i = 0; i < node.GetChildCount(); ++i) {
    CXMLDataNode* child = node.GetChildAt(i);
    const QString part = QStringLiteral("%1[%2]").arg(child->GetName()).arg(seen[child->GetName()]++);
    Nodes(*child, path.isEmpty() ? part : path + QLatin1Char('/') + part, out);
  }
}

// The text the writer writes for what the rule reads from the text; nullopt when the rule reads
// nothing from it.
std::optional<QString> WrittenByRule(Attr kind, const QString& text) {
  switch (kind) {
    case Attr::Decimal: {
      static const QRegularExpression kSigned(QStringLiteral("^\\s*(-?)(.*)$"));
      const QRegularExpressionMatch match = kSigned.match(text);
      const std::optional<double> value = DecimalByRule(match.captured(2), true);
      if (!value) return std::nullopt;
      return cnum::FormatFixed(match.captured(1).isEmpty() ? *value : -*value, 6);
    }
    case Attr::Whole:
    case Attr::Key: {
      const std::optional<long long> whole = WholeByRule(text);
      if (!whole || *whole < INT_MIN || *whole > INT_MAX) return std::nullopt;
      return QString::number(*whole);
    }
    case Attr::Date: {
      const testsupport::DateRuleReading date = testsupport::ReadByDateRule(text, false);
      if (date.kind != testsupport::DateRuleReading::Day) return std::nullopt;
      return date.day.toString(QStringLiteral("MM/dd/yyyy"));
    }
    case Attr::Flag:
    case Attr::Text:
    case Attr::Unread:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

class EveryXmlValueReader : public EveryValueReader {
 protected:
  void SetUp() override {
    EveryValueReader::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPersonObjectTypes();
    SaveFixtureItems();
    daxLayer::ExecuteSQLnoResults(conn, "DELETE FROM UActivityInfo WHERE ActivityKey = 900001", {});
    daxLayer::ExecuteSQLnoResults(
        conn, "INSERT INTO UActivityInfo (ActivityKey, Name, METs) VALUES (900001, 'Running', 8.0)", {});
  }

  // Reads the item element of the XML with the reader of the type into a new item: whether it read,
  // its error text, and the reader, whose warnings say what the read left out.
  CXMLBaseFood* ReadElement(const QByteArray& xml, int type, bool& read, QString& error) {
    root = std::make_unique<CXMLDataNode>(QStringLiteral("data"));
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(xml, root.get(), kAllTypes, error)) << error.toStdString();
    CXMLBaseFood* reader = readers.GetXMLBaseFood(type, conn);
    std::unique_ptr<CBaseFoodInterface> item;
    read = root->GetChildCount() > 0 && reader->ReadItem(item, *root->GetChildAt(0), conn, error);
    return reader;
  }

  std::unique_ptr<CXMLDataNode> root;
  CXMLBaseFoodFactory readers;

  // Flour, Bread and a person with every part, as the writers write them.
  std::vector<std::pair<int, std::unique_ptr<CXMLDataNode>>> WrittenItems() {
    std::vector<std::pair<int, std::unique_ptr<CXMLDataNode>>> written;
    CXMLBaseFoodFactory writers;
    const auto write = [&](int type, CBaseFoodInterface& item) {
      auto element = std::make_unique<CXMLDataNode>(QStringLiteral("item"));
      EXPECT_TRUE(writers.GetXMLBaseFood(type, conn)->WriteToNode(*element, item));
      written.emplace_back(type, std::move(element));
    };
    auto flour = Load<CIngredient>(kFlourKey, ObjIngredient);
    write(ObjIngredient, *flour);
    auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
    write(ObjRecipe, *bread);
    CPersonProfile profile = testsupport::MakeProfile(30, 1, 60, 165, 2);
    profile.SetDesiredWeight(testsupport::Kilograms(58));
    profile.SetWeightChangePerWeek(testsupport::Kilograms(0.25));
    CSourceOfCalories sources;
    sources.Set(50, 30, 12, 8, 10, 20);
    profile.SetSourceOfCalories(sources);
    auto salt =
        testsupport::MealFood(Load<CIngredient>(kSaltKey, ObjIngredient), 1.5, kTeaspoon, mealtype::Breakfast, 2100001);
    salt->SetAmountText(QStringLiteral("1 1/2"));
    salt->SetNote(QStringLiteral("a pinch"));
    auto ann = testsupport::PersonBuilder(2000401)
                   .Names("Ann", "Lee")
                   .Profile(profile)
                   .Day(2100001, "Day 1", testsupport::Utc(2011, 5, 14))
                   .Food(std::move(salt))
                   .Tracking(testsupport::Utc(2011, 5, 1), 61,
                             [](CPersonTrackingItem& e) {
                               e.SetBPSystolic(120);
                               e.SetBPDiastolic(80);
                               e.SetMedications(QStringLiteral("Iron"));
                               e.SetNotes(QStringLiteral("Fasting"));
                             })
                   .ExerciseDay(2100101, "Day 1", testsupport::Utc(2011, 5, 14))
                   .Activity(2100101, 900001, "Running", 30)
                   .Recommendation(53, 12.5)
                   .Build();
    Save(*ann);
    auto stored = Load<CPerson>(2000401, ObjPerson);
    write(ObjPerson, *stored);
    return written;
  }
};

// The table holds every attribute the writers write, and no other.
TEST_P(EveryXmlValueReader, EveryXmlAttributeHasItsRow) {
  QSet<QString> written;
  for (auto& [type, element] : WrittenItems()) {
    std::vector<std::pair<CXMLDataNode*, QString>> nodes;
    Nodes(*element, QString(), nodes);
    for (const auto& [node, path] : nodes) {
      const QString name = path.isEmpty() ? QStringLiteral("item") : node->GetName();
      for (const QString& attribute : node->GetAttributeNames()) written.insert(name + QLatin1Char('@') + attribute);
    }
  }
  QSet<QString> rows;
  for (const AttrRow& row : kXmlAttributes)
    rows.insert(QLatin1String(row.element) + QLatin1Char('@') + QLatin1String(row.attribute));
  QStringList missing, extra;
  for (const QString& pair : written)
    if (!rows.contains(pair)) missing << pair;
  for (const QString& pair : rows)
    if (!written.contains(pair)) extra << pair;
  missing.sort();
  extra.sort();
  EXPECT_TRUE(missing.isEmpty()) << "written without a row: " << missing.join(' ').toStdString();
  EXPECT_TRUE(extra.isEmpty()) << "a row no writer writes: " << extra.join(' ').toStdString();
}

// Every attribute a reader of src/xml reads, found in the sources (a text or a constant named
// at a GetAttribute, HasAttribute or ReadDateAttribute call, and the names of the readers that
// take theirs from a table or a caller), has its row with its kind: a reader added without one
// fails, as does a call whose name the test cannot tell.
TEST(EveryXmlAttributeReader, EveryAttributeAReaderReadsHasItsRow) {
  QMap<QString, QString> sources;  // file name -> text
  QDirIterator it(testsupport::SourcePath(QStringLiteral("src/xml")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files);
  while (it.hasNext()) {
    QFile file(it.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    sources.insert(it.fileName(), QString::fromUtf8(file.readAll()));
  }
  ASSERT_TRUE(sources.contains(QStringLiteral("XMLBaseFood.cpp")));
  // The constants that name attributes: file-level names of the text they hold.
  static const QRegularExpression kConstant(
      QStringLiteral(R"re(\b(k\w+)(?:\[\])?\s*(?:=|\()\s*(?:QStringLiteral\(|QLatin1String\()?"(\w+)")re"));
  static const QRegularExpression kCall(QStringLiteral(
      R"re(\b(?:(?:GetAttribute|HasAttribute)\(|ReadDateAttribute\(\s*[^,()]+,)\s*((?:QStringLiteral|QLatin1String)\("[^"]*"\)|"[^"]*"|[\w.:]+(?:\([\w.]+\))?))re"));
  static const QRegularExpression kQuoted(QStringLiteral(R"re("(\w+)")re"));
  QSet<QString> read, untold;
  QSet<QString> indirectUsed;
  for (auto file = sources.cbegin(); file != sources.cend(); ++file) {
    if (!file.key().endsWith(QLatin1String(".cpp")) || file.key() == QLatin1String("XMLDataNode.cpp")) continue;
    QMap<QString, QString> constants;
    for (const QRegularExpressionMatch& m : kConstant.globalMatch(file.value()))
      constants.insert(m.captured(1), m.captured(2));
    for (const QRegularExpressionMatch& m : kCall.globalMatch(file.value())) {
      const QString argument = m.captured(1);
      if (const QRegularExpressionMatch quoted = kQuoted.match(argument); quoted.hasMatch()) {
        read.insert(quoted.captured(1));
      } else if (constants.contains(argument)) {
        read.insert(constants.value(argument));
      } else {
        bool known = false;
        for (const IndirectReader& indirect : kIndirectReaders)
          if (file.key() == QLatin1String(indirect.file) && argument == QLatin1String(indirect.argument)) {
            known = true;
            indirectUsed.insert(file.key() + QLatin1Char(':') + argument);
          }
        if (!known) untold.insert(file.key() + QStringLiteral(": ") + argument);
      }
    }
  }
  for (const IndirectReader& indirect : kIndirectReaders) {
    const QString site = QLatin1String(indirect.file) + QLatin1Char(':') + QLatin1String(indirect.argument);
    EXPECT_TRUE(indirectUsed.contains(site)) << site.toStdString() << " has a row but reads nothing";
    if (!indirect.names) continue;
    const QRegularExpression names(QString::fromLatin1(indirect.names));
    EXPECT_TRUE(names.isValid()) << indirect.names;
    int found = 0;
    for (const QString& text : sources)
      for (const QRegularExpressionMatch& m : names.globalMatch(text))
        for (const QRegularExpressionMatch& q : kQuoted.globalMatch(m.captured(1))) {
          read.insert(q.captured(1));
          ++found;
        }
    EXPECT_GT(found, 0) << site.toStdString() << ": its names are no longer written as its row says";
  }
  QStringList untoldList = untold.values();
  untoldList.sort();
  EXPECT_TRUE(untold.isEmpty()) << "attributes read by a name the test cannot tell: "
                                << untoldList.join(QStringLiteral("; ")).toStdString();
  QSet<QString> rows;
  for (const AttrRow& row : kXmlAttributes) rows.insert(QLatin1String(row.attribute));
  QSet<QString> otherRows;
  for (const ReadAttrRow& row : kXmlAttributesOfOtherParts) otherRows.insert(QLatin1String(row.attribute));
  QStringList missing, extra;
  for (const QString& name : read)
    if (!rows.contains(name) && !otherRows.contains(name)) missing << name;
  for (const QString& name : otherRows)
    if (!read.contains(name) || rows.contains(name)) extra << name;
  missing.sort();
  extra.sort();
  EXPECT_TRUE(missing.isEmpty()) << "read without a row: " << missing.join(' ').toStdString();
  EXPECT_TRUE(extra.isEmpty()) << "a row of the other parts no reader reads, or one above has: "
                               << extra.join(' ').toStdString();
}

// Each number, key, date and flag attribute of each item, each hostile text in it: the reader
// keeps what the rule reads (the item written again holds it), or a line names the attribute and
// the text, the item read without it or refused. Never a value dropped or replaced without a word.
TEST_P(EveryXmlValueReader, EachXmlAttributeReadsByTheRuleOfItsKind) {
  QHash<QString, Attr> kinds;
  for (const AttrRow& row : kXmlAttributes)
    kinds.insert(QLatin1String(row.element) + QLatin1Char('@') + QLatin1String(row.attribute), row.kind);
  CXMLBaseFoodFactory writers;
  int checked = 0;
  for (auto& [type, element] : WrittenItems()) {
    std::vector<std::pair<CXMLDataNode*, QString>> nodes;
    Nodes(*element, QString(), nodes);
    for (const auto& [node, path] : nodes) {
      const QString nodeName = path.isEmpty() ? QStringLiteral("item") : node->GetName();
      for (const QString& attribute : node->GetAttributeNames()) {
        const Attr kind = kinds.value(nodeName + QLatin1Char('@') + attribute, Attr::Text);
        if (kind == Attr::Text || kind == Attr::Unread || attribute == QLatin1String("description") ||
            attribute == QLatin1String("version"))
          continue;
        // The cost of an item with a cost element is the element's, which the writers write beside it.
        if (nodeName == QLatin1String("nutrientData") && node->GetAttribute(QStringLiteral("nutrientId")) == u"1000" &&
            attribute == QLatin1String("value"))
          continue;
        for (const QString& text : HostileTexts()) {
          if (text.contains(QChar(0))) continue;  // no XML file holds one (EveryXmlReaderRefusesANul)
          SCOPED_TRACE(QStringLiteral("%1 %2@%3 \"%4\"").arg(type).arg(path, attribute, text).toStdString());
          ++checked;
          CXMLDataNode copy;
          copy.CopyFrom(*element);
          copy.SetName(element->GetName());
          NodeAt(copy, path)->SetAttribute(attribute, text);
          // The item's own key is "the key" in its refusal.
          const QString named = attribute == QLatin1String("primaryKey") ? QStringLiteral("key") : attribute;
          // A line names the attribute (or the words of its name: "Cooked Yield") and the text (or
          // the number it reads as).
          const auto squeezed = [](QString line) { return line.remove(QLatin1Char(' ')).toLower(); };
          const std::optional<double> number = DecimalByRule(QString(text).remove(QLatin1Char('-')), false);
          // A serving measure is named as the serving ("Serving Size"), a refuse as one.
          const QString alias = nodeName == QLatin1String("measure")          ? QStringLiteral("servingsize")
                                : attribute == QLatin1String("percentRefuse") ? QStringLiteral("refuse")
                                                                              : named.toLower();
          const auto names = [&](const QString& line) {
            return (squeezed(line).contains(named.toLower()) || squeezed(line).contains(alias)) &&
                   (line.contains(text) ||
                    (number &&
                     line.contains(QString::number(text.startsWith(QLatin1Char('-')) ? -*number : *number, 'g', 15))));
          };
          // A key is judged before the item is read, refusing the item.
          CXMLImportExport engine;
          auto first = std::make_unique<CXMLDataNode>(QStringLiteral("first"));
          first->CopyFrom(copy);
          engine.GetRootNode()->AddChild(std::move(first));
          const QString keyRefusal = engine.GetFirstItemKeyRefusal();
          if (!keyRefusal.isEmpty()) {
            EXPECT_TRUE(names(keyRefusal)) << keyRefusal.toStdString();
            continue;
          }
          CXMLBaseFood* reader = readers.GetXMLBaseFood(type, conn);
          std::unique_ptr<CBaseFoodInterface> item;
          QString error;
          const bool read = reader->ReadItem(item, copy, conn, error);
          QStringList said = reader->GetReadWarnings();
          if (!error.isEmpty()) said << error;
          const bool isNamed = std::any_of(said.begin(), said.end(), names);
          if (!read) {
            EXPECT_TRUE(isNamed) << "refused without naming it: " << said.join('\n').toStdString();
            continue;
          }
          CXMLDataNode again(QStringLiteral("again"));
          ASSERT_TRUE(writers.GetXMLBaseFood(type, conn)->WriteToNode(again, *item));
          const CXMLDataNode* writtenNode = NodeAt(again, path);
          const QString held = writtenNode ? writtenNode->GetAttribute(attribute) : QString();
          const std::optional<QString> byRule = WrittenByRule(kind, text);
          if (isNamed) {
            // Named as not read: the item holds no value of the text.
            if (byRule) {
              EXPECT_NE(held, *byRule) << "named, and held all the same";
            }
          } else {
            EXPECT_TRUE(byRule.has_value())
                << "neither read nor named: " << said.join('\n').toStdString() << "\nheld " << held.toStdString();
            if (byRule) {
              EXPECT_EQ(held, *byRule) << "read as another value without a word: " << said.join('\n').toStdString();
            }
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// A person holds one tracking entry a day: two entries of the file on one day refuse the person
// with a line naming both, before any entry is said to be imported (an undated entry said "was
// imported dated ..." of a person then refused, naming neither entry).
TEST_P(EveryXmlValueReader, TwoTrackingEntriesOfOneDayAreNamedBoth) {
  const QByteArray xml =
      "<data><person description=\"Pat\" age_months=\"420\" genderKey=\"1\" activityLevelKey=\"0\" "
      "weight_kg=\"60\" height_cm=\"170\"><personTracking weight_kg=\"61\"/>"
      "<personTracking date=\"6/1/2020\" weight_kg=\"62\"/><personTracking date=\"06-01-2020 8:00\" "
      "weight_kg=\"63\"/><IntakeDay name=\"D\" createDate=\"6/2/2020\" IncludeIntake=\"true\"/></person></data>";
  bool read = false;
  QString error;
  const CXMLBaseFood* reader = ReadElement(xml, ObjPerson, read, error);
  EXPECT_FALSE(read);
  EXPECT_TRUE(
      error.contains(QStringLiteral("The personTracking entries dated \"6/1/2020\" and \"06-01-2020 8:00\" fall "
                                    "on one day, 6/1/2020; a person holds one entry a day.")))
      << error.toStdString();
  EXPECT_EQ(reader->GetReadWarnings().filter(QStringLiteral("imported dated")), QStringList());
}

// A serving measure whose quantity does not read is named as such, once: not as a count of
// servings no file wrote ("-1 servings").
TEST_P(EveryXmlValueReader, AServingQuantityThatDoesNotReadIsNamedAsItIs) {
  const QByteArray xml =
      "<data><ingredient description=\"Quince\"><Yield cookedYield=\"100\" percentRefuse=\"0\" yieldKey=\"1\">"
      "<measure gramWeight=\"100\" measureKey=\"5\" quantity=\"1\"/>"
      "<measure gramWeight=\"30\" measureKey=\"31\" quantity=\"abc\"/></Yield></ingredient></data>";
  bool read = false;
  QString error;
  const CXMLBaseFood* reader = ReadElement(xml, ObjIngredient, read, error);
  EXPECT_TRUE(read) << error.toStdString();
  EXPECT_EQ(reader->GetReadWarnings(),
            QStringList{QStringLiteral("measure quantity \"abc\" is not a number; it was not read.")});
}

// No XML file holds a NUL, raw or as a character reference: the file is refused with the
// parser's reason, and no item of it is read (a NUL would end a name or a code where the database
// takes it as a text).
TEST(EveryXmlReader, RefusesANul) {
  for (const QByteArray& xml :
       {QByteArray("<data><ingredient description=\"Kale\0chips\" userCode=\"EX-KALE\"/></data>", 70),
        QByteArray("<data><ingredient description=\"Kale&#0;chips\" userCode=\"EX-KALE\"/></data>"),
        QByteArray("<data><ingredient description=\"Kale\" userCode=\"EX-KALE&#x0;X\"/></data>"),
        QByteArray("<data><ingredient description=\"Kale\"><memo>a\0b</memo></ingredient></data>", 73)}) {
    SCOPED_TRACE(QString::fromUtf8(xml).replace(QChar(0), QStringLiteral("<NUL>")).toStdString());
    CXMLDataNode root(QStringLiteral("data"));
    QString error;
    EXPECT_FALSE(CXMLDataDocument().LoadBytes(xml, &root, kAllTypes, error));
    EXPECT_FALSE(error.isEmpty());
    // A raw one is named with its line and byte.
    if (const qsizetype nul = xml.indexOf('\0'); nul >= 0) {
      EXPECT_TRUE(error.contains(QStringLiteral("The file's line 1 holds a NUL character (U+0000) at its byte %1 "
                                                "(counted in the file), which is no character XML allows.")
                                     .arg(nul + 1)))
          << error.toStdString();
    }
  }
}

// Nor U+FFFE or U+FFFF, which are no characters: each raw one is named with its line and the byte
// it starts at, one split between two of the pieces the file is read in too; in a file of another
// declared encoding those bytes are other characters, read as such.
TEST(EveryXmlReader, NamesTheLineAndByteOfACharacterXmlDoesNotAllow) {
  const QByteArray head("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n<ingredient description=\"Ka");
  const QByteArray farHead = "<data><!--\n" + QByteArray(1024 * 1024 - 12, 'x');  // ends one byte before a piece's end
  const struct {
    QByteArray xml;
    int line;
    qsizetype byte;  // from 1
    const char* character;
  } cases[] = {
      {head + "\xEF\xBF\xBEle\"/>\n</data>\n", 3, head.size() + 1, "U+FFFE"},
      {head + "le\"><memo>a\xEF\xBF\xBF</memo></ingredient>\n</data>\n", 3, head.size() + 12, "U+FFFF"},
      {head + "le\"/>\n<!-- \xEF\xBF\xBE -->\n</data>\n", 4, head.size() + 12, "U+FFFE"},
      {"\xEF\xBB\xBF<data>\n\n<ingredient description=\"\xEF\xBF\xBE\"/></data>", 3, 37, "U+FFFE"},
      {farHead + "\xEF\xBF\xBE-->\n</data>", 2, farHead.size() + 1, "U+FFFE"},
      {farHead + QByteArray("x\0-->\n</data>", 13), 2, farHead.size() + 2, "a NUL character (U+0000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    CXMLDataNode root(QStringLiteral("data"));
    QString error;
    EXPECT_FALSE(CXMLDataDocument().LoadBytes(c.xml, &root, kAllTypes, error));
    EXPECT_TRUE(error.contains(QStringLiteral("The file's line %1 holds %2 at its byte %3 (counted in the file), which "
                                              "is no character XML allows.")
                                   .arg(c.line)
                                   .arg(QLatin1String(c.character))
                                   .arg(c.byte)))
        << error.toStdString();
  }
  // Latin-1 declared: the same bytes are three characters of it.
  CXMLDataNode root(QStringLiteral("data"));
  QString error;
  ASSERT_TRUE(CXMLDataDocument().LoadBytes(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<data><ingredient description=\"\xEF\xBF\xBE\"/></data>", &root,
      kAllTypes, error))
      << error.toStdString();
  ASSERT_EQ(root.GetChildCount(), 1);
  EXPECT_EQ(root.GetChildAt(0)->GetAttribute(QStringLiteral("description")), QStringLiteral("\u00EF\u00BF\u00BE"));
}

VARDOLIN_DB_TEST_SUITE(EveryValueReader);
VARDOLIN_DB_TEST_SUITE(EveryXmlValueReader);
