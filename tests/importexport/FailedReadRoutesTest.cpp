// Every read of the runs' own code whose failure could stand in for an answer: an item's load or
// lookup, a check of a name, key or code, a date, a lock, a count of users, the user's rights and
// owner, a list read again. The table names each, file by file, with how its failure stops the run
// (daxLayer::NeedRead, or the element's or run's statements judged before anything is kept,
// daxLayer::CRunStatements), or why it is no read of a run. The test reads the sources and fails
// on a read that appears in a file, or more often, without a row: give it one, and route its
// failure to the judge.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include "support/TestPaths.h"

namespace {

struct ReadRoute {
  const char* file;  // under src/
  const char* read;  // the call, as the scan names it
  int count;
  const char* how;  // how its failure stops the run, or why it is no read of a run
};

// The judge's own name and the reads it judges.
const ReadRoute kReadRoutes[] = {
    // The delimited import.
    {"importexport/ImportRun.cpp", "CPersist::CountActiveUsers", 1, "NeedRead: the other sessions on the database"},
    {"importexport/ImportOperations.cpp", "IsSecurityEnabled", 1, "NeedRead: the security settings"},
    {"importexport/ImportOperations.cpp", "CreateNewItem", 1, "NeedRead: the owner and groups of a new item"},
    {"importexport/ImportOperations.cpp", "LoadStoredItem", 1, "NeedRead: the item N (an update's)"},
    {"importexport/ImportOperations.cpp", "GetUserAccessLevel", 1, "NeedRead: your access to item N"},
    {"importexport/ImportOperations.cpp", "CPersist::FindItemsByKey", 5,
     "NeedRead: the items of the user code (a code taken), of the key (an update's, a new item's), named "
     "(a recipe's food); LookUpCodesAhead's two within the key's"},
    {"importexport/ImportOperations.cpp", "CPersist::FindItemsByKeys", 1, "NeedRead: the items of the key"},
    {"importexport/ImportOperations.cpp", "CPersist::CheckDuplicateName", 1, "NeedRead: the items named"},
    {"importexport/ImportOperations.cpp", "CPersist::GetBaseFoodModifyDate", 1,
     "NeedRead: the date item N was last changed (Most recent, Ask each time)"},
    {"importexport/ImportOperations.cpp", "FindOrAddProduct", 1, "NeedRead: the product"},
    {"importexport/ImportOperations.cpp", "FindOrAddSupplier", 1, "NeedRead: the supplier"},
    {"importexport/ImportOperations.cpp", "LoadProductList", 1, "NeedRead: the product list"},
    {"importexport/ImportOperations.cpp", "LoadSupplierList", 1, "NeedRead: the supplier list"},
    {"importexport/ImportOperations.cpp", "GetCurrentUserName", 1, "NeedRead: the security settings of new items"},
    {"importexport/ImportOperations.cpp", "SecureNewItemGroups", 1, "NeedRead: the security settings of new items"},
    {"importexport/ImportLocks.cpp", "CPersist::LockItem", 1, "NeedRead: the record lock of item N"},
    {"importexport/ImportLocks.cpp", "CPersist::IsHeldBySession", 1,
     "no read: the lock's holder against the connection's own login and session"},
    {"importexport/ImportLocks.cpp", "CPersist::ReleaseLocks", 1,
     "the run's locks given back before its commit, which judges the run's statements first"},
    {"importexport/ImportRecipeOperations.cpp", "LoadFromDB", 1, "NeedRead: the food of a recipe's row"},
    {"importexport/ImportRecipeOperations.cpp", "NameLineFood", 1, "NeedRead: the food a recipe's row names"},
    {"importexport/ImportRecipeOperations.cpp", "LinesTheReplacementDrops", 1,
     "NeedRead: the items that use an item a Recipe or Ingredient Create replaces"},
    {"importexport/ImportRecipeOperations.cpp", "CreateNewItem", 1,
     "the recipe's own new item (CFoodlist::CreateNewItem), no read"},
    // The export.
    {"importexport/ExportOperations.cpp", "LoadStoredItem", 2, "NeedRead: the item N (quick and careful ways)"},
    {"importexport/ExportPreload.cpp", "LoadStoredItem", 1,
     "a batch read ahead: a failure drops it (the quick unit), each item is then read by NeedRead"},
    {"importexport/ExportSelection.cpp", "IsSecurityEnabled", 1, "NeedRead during a run: the security settings"},
    {"importexport/ExportSelection.cpp", "GetUserAccessLevel", 1, "NeedRead during a run: your access to item N"},
    // The hosts that the runs call (each call is judged where the run makes it).
    {"importexport/AppDocumentHost.cpp", "CreateNewItem", 1, "the host, called under NeedRead"},
    {"importexport/AppDocumentHost.cpp", "LoadStoredItem", 1, "the host, called under NeedRead"},
    {"importexport/AppDocumentHost.cpp", "IsSecurityEnabled", 2, "the host, called under NeedRead"},
    {"importexport/AppDocumentHost.cpp", "GetUserAccessLevel", 2, "the host, called under NeedRead"},
    {"importexport/AppDocumentHost.cpp", "GetOwnerId", 2,
     "the host's report rows and new items, under the caller's judge"},
    {"importexport/DocumentHost.cpp", "CreateNewItem", 1, "the default host, called under NeedRead"},
    {"importexport/DocumentHost.cpp", "LoadStoredItem", 1, "the default host, called under NeedRead"},
    {"importexport/DocumentHost.cpp", "AllocAndLoadFromDB", 2, "the default host, called under NeedRead"},
    // The report data of the windows, which no run writes.
    {"importexport/AdditionalReportData.cpp", "CPersist::ReadReportRows", 1,
     "a report window's rows; its failure is said and the report not shown"},
    {"importexport/AdditionalReportData.cpp", "GetOwnerId", 2,
     "a report window's rows, filtered by the owner; owner 0 reads and writes none"},
    {"importexport/ProgramServices.cpp", "LoadFieldInfoList", 1, "the start-up's field catalogue (CStartupReads)"},
    // The XML import.
    {"xml/XMLImport.cpp", "LoadNutrientInfoList", 2, "NeedRead: the nutrient list"},
    {"xml/XMLImport.cpp", "FindOrAddSupplier", 1, "NeedRead: the supplier"},
    {"xml/XMLImport.cpp", "FindOrAddProduct", 1, "NeedRead: the product"},
    {"xml/XMLImport.cpp", "CPersist::CheckDuplicateName", 1, "NeedRead: the items named"},
    {"xml/XMLImport.cpp", "CPersist::CheckDuplicateKey", 1, "NeedRead: the item of the key"},
    {"xml/XMLImport.cpp", "IsSecurityEnabled", 1, "NeedRead: your access to item N"},
    {"xml/XMLImport.cpp", "SecureNewItemGroupsOfRun", 1, "NeedRead: the security settings of new items"},
    {"xml/XMLImport.cpp", "CPersist::GetBaseFoodInfo", 1, "NeedRead: the item N (the name of an item out of reach)"},
    {"xml/XMLImport.cpp", "CPersist::LockItem", 4,
     "NeedRead: the record lock of the item (TakeReplaceLock: a replace's, an update's and its sharers'); the "
     "releases inside the element (its own and those of the items sharing its values), whose statements are judged "
     "before its commit"},
    {"xml/XMLImport.cpp", "CPersist::IsHeldBySession", 1,
     "no read: the lock's holder against the connection's own login and session"},
    {"xml/XMLImport.cpp", "GetUserAccessLevel", 1, "NeedRead: your access to item N"},
    {"xml/XMLImport.cpp", "AllocAndLoadFromDB", 1, "NeedRead: the item N (an update record's)"},
    {"xml/XMLImport.cpp", "CPersist::CheckUserCode", 1, "NeedRead: the items of the user code"},
    {"xml/XMLImport.cpp", "LinesTheReplacementDrops", 1, "NeedRead: the items that use an item the element replaces"},
    {"xml/ImportTextRecipe.cpp", "LinesTheReplacementDrops", 1,
     "NeedRead: the items that use a recipe the file's replaces"},
    {"xml/XMLImport.cpp", "GetCurrentUserName", 1,
     "the audit entry's user, read once for the run; the element's statements are judged before its commit"},
    {"xml/XMLItemParts.cpp", "CPersist::LoadIngredientStatementByText", 1,
     "an element's read: its failure fails the element, whose statements are judged before its commit"},
    {"xml/XMLItemParts.cpp", "CPersist::GetOwnerFullName", 1,
     "the XML export's owner name, written into the file: a failure writes none and fails the item"},
    {"xml/XMLItemParts.cpp", "CPersist::GetOwnerIdFromName", 1,
     "an element's read; the element's statements are judged before its commit"},
    {"xml/XMLItemParts.cpp", "CPersist::FindCurrentOwnerId", 1,
     "an element's read; the element's statements are judged before its commit"},
    {"xml/XMLItemParts.cpp", "GetOwnerId", 1, "an element's read; the element's statements are judged"},
    {"xml/XMLBaseFood.cpp", "AllocAndLoadFromDB", 1,
     "a recipe line's food, an element's read; the element's statements are judged before its commit"},
    {"xml/XMLBaseFood.cpp", "CPersist::FindFoodAtYield", 1,
     "a recipe line's food at its yield, an element's read; the element's statements are judged"},
    {"xml/XMLPerson.cpp", "LoadFromDB", 1,
     "a meal's food, an element's read; the element's statements are judged before its commit"},
    {"xml/XMLBaseFood.cpp", "NameLineFood", 1, "Failed: the food a line's columns name (the import stops)"},
    {"xml/XMLBaseFood.cpp", "LoadProductList", 1, "NeedRead: the product list (an element's, the export's)"},
    {"xml/XMLBaseFood.cpp", "LoadSupplierList", 1, "NeedRead: the supplier list (an element's, the export's)"},
    {"xml/XMLBaseFood.cpp", "FindOrAddProduct", 1, "an element's read; the element's statements are judged"},
    {"xml/XMLBaseFood.cpp", "FindOrAddSupplier", 1, "an element's read; the element's statements are judged"},
    {"xml/XMLPerson.cpp", "CreateNewItem", 1, "a person's own new entry (no read)"},
    {"xml/XMLRecipe.cpp", "CreateNewItem", 1, "a recipe's own new item (no read)"},
    {"xml/UserItemsCommands.cpp", "IsSecurityEnabled", 1, "NeedRead: the XML export's security settings"},
    {"xml/UserItemsCommands.cpp", "GetUserAccessLevel", 1, "NeedRead: the XML export's access to item N"},
    // The text recipe import.
    {"xml/ImportTextRecipe.cpp", "CPersist::SelectItemsByUserCode", 1, "NeedRead: the items of the user code"},
    {"xml/ImportTextRecipe.cpp", "CPersist::CheckDuplicateName", 1, "NeedRead: the items named"},
    {"xml/ImportTextRecipe.cpp", "CPersist::FindFoodAtYield", 1,
     "a line's food at the yield its name gives: a failed read refuses the recipe with its reason"},
    {"xml/ImportTextRecipe.cpp", "NameLineFood", 1,
     "a line's food: a failed lookup refuses the recipe with its reason; each recipe's statements are judged before "
     "it is kept"},
    {"xml/ImportTextRecipe.cpp", "SecureNewItemGroupsOfRun", 1, "NeedRead: the security settings of new items"},
    {"xml/ImportTextRecipe.cpp", "CPersist::LockItem", 1,
     "the release of a replaced recipe's lock inside its savepoint, whose statements are judged before it is kept; "
     "the take is TakeReplaceLock's (XMLImport.cpp)"},
    {"xml/ImportTextRecipe.cpp", "AllocAndLoadFromDB", 1,
     "a recipe's food; each recipe's statements are judged before it is kept"},
};

// The calls that read and may fail into a value, as the scan finds them.
const QRegularExpression& ReadCall() {
  static const QRegularExpression call(QStringLiteral(
      "\\b(CPersist::(?:Get|Find|Check|Count|Load|Select|Read|Is)\\w*|IsSecurityEnabled|"
      "GetUserAccessLevel|LoadStoredItem|CreateNewItem|FindOrAdd\\w+|Load\\w*List|LoadFromDB|"
      "AllocAndLoadFromDB|GetOwnerId|GetCurrentUserName|SecureNewItemGroups\\w*|CPersist::LockItem|CPersist:"
      ":ReleaseLocks|LinesTheReplacementDrops|NameLineFood)\\s*\\("));
  return call;
}


}  // namespace

TEST(FailedReadRoutes, EveryReadOfTheRunsCodeHasARow) {
  QMap<QString, int> found;
  for (const QString& folder : {QStringLiteral("importexport"), QStringLiteral("xml")}) {
    const QDir dir(testsupport::SourcePath(QStringLiteral("src/") + folder));
    const QStringList sources = dir.entryList({QStringLiteral("*.cpp")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(sources.isEmpty()) << dir.path().toStdString();
    for (const QString& source : sources) {
      const QString code = testsupport::CodeOfFile(dir.filePath(source));
      for (auto it = ReadCall().globalMatch(code); it.hasNext();)
        ++found[folder + QLatin1Char('/') + source + QLatin1Char(' ') + it.next().captured(1)];
    }
  }
  QMap<QString, int> listed;
  for (const ReadRoute& route : kReadRoutes) {
    const QString key = QLatin1String(route.file) + QLatin1Char(' ') + QLatin1String(route.read);
    EXPECT_FALSE(listed.contains(key)) << "two rows for " << key.toStdString();
    listed[key] = route.count;
    EXPECT_FALSE(QString::fromUtf8(route.how).isEmpty());
  }
  for (auto it = found.begin(); it != found.end(); ++it)
    EXPECT_EQ(listed.value(it.key()), it.value())
        << it.key().toStdString()
        << ": a read of a run's code without its row (or with another count): route its failure to the judge "
           "(NeedRead, CRunStatements) and give it a row";
  for (auto it = listed.begin(); it != listed.end(); ++it)
    EXPECT_TRUE(found.contains(it.key())) << it.key().toStdString() << ": a row for a read that is gone";
}

namespace {

struct FailureRoute {
  const char* file;  // under src/
  const char* made;  // the conversion of the driver's or library's failure
  int count;
  const char* how;  // how the connection learns of it, so that the judges of a run count it
};

// Every place that turns a failure of the driver or of the library into the layer's error: each
// goes through the connection's naming of failures (NoteFailure, RaiseFailure), which counts it for
// the judges of a run's reads (CStartupReads, NeedRead, CRunStatements) and names a failure of the
// database itself as what it is (a read the system refused is no damaged database).
const FailureRoute kFailureRoutes[] = {
    {"database/DaxConnection.cpp", "ToProviderError", 5,
     "Run's and RunPlain's failures (NoteFailure); the open's first statement (NoteOpenFailure); an open that "
     "failed, which leaves no connection and stops the start-up that asked for it"},
    {"database/DaxConnection.cpp", "SqliteError", 1, "ReadSqliteRows (NoteFailure)"},
    {"database/DaxRecordset.cpp", "ToProviderError", 1, "a read that failed after its first rows (RaiseFailure)"},
    {"database/DaxPipeline.cpp", "PipelineError", 2, "a statement sent ahead, and its collection (NoteFailure)"},
    {"database/DaxBulkInsert.cpp", "SqliteError", 1, "a batch's statement on the library's handle (RaiseFailure)"},
    {"database/DaxBulkInsert.cpp", "PgError", 1, "a batch's COPY (RaiseFailure)"},
};

}  // namespace

TEST(FailedReadRoutes, EveryFailureOfTheDatabaseIsTheConnections) {
  // A conversion, not its definition.
  static const QRegularExpression made(
      QStringLiteral("(?<!ProviderError )\\b(ToProviderError|SqliteError|PgError|PipelineError)\\s*\\("));
  QMap<QString, int> found;
  const QDir src(testsupport::SourcePath(QStringLiteral("src")));
  for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QDir dir(src.filePath(folder));
    for (const QString& source : dir.entryList({QStringLiteral("*.cpp")}, QDir::Files, QDir::Name)) {
      const QString code = testsupport::CodeOfFile(dir.filePath(source));
      for (auto it = made.globalMatch(code); it.hasNext();)
        ++found[folder + QLatin1Char('/') + source + QLatin1Char(' ') + it.next().captured(1)];
    }
  }
  ASSERT_FALSE(found.isEmpty());
  QMap<QString, int> listed;
  for (const FailureRoute& route : kFailureRoutes)
    listed[QLatin1String(route.file) + QLatin1Char(' ') + QLatin1String(route.made)] = route.count;
  for (auto it = found.begin(); it != found.end(); ++it)
    EXPECT_EQ(listed.value(it.key()), it.value())
        << it.key().toStdString()
        << ": a failure of the database made without its row (or with another count): note it on the connection "
           "(CConnection::RaiseFailure) and give it a row";
  for (auto it = listed.begin(); it != listed.end(); ++it)
    EXPECT_TRUE(found.contains(it.key())) << it.key().toStdString() << ": a row for a failure that is gone";
}

namespace {

struct PlainConversion {
  const char* file;  // under src/
  int count;
  const char* why;  // why the value converted past the layer's typed reads is sure to read
};

// The item libraries read their stored values through the layer's typed reads (GetField, FieldOr,
// CTypedRows), which count every value that does not read as its column's type
// (daxLayer::UnreadStoredValues): the judges of a run take it for a failure of the database, with
// the item, the column and the text. A QVariant converted by hand (toInt, toDouble) would make a
// text 0 and go on: each such conversion has a row saying why its value cannot be a stored text.
const PlainConversion kPlainConversions[] = {
    {"food/ItemSearch.cpp", 1, "the last row's PrimaryKey, which GetField read on every row before it"},
    {"food/BaseFoodLoad.cpp", 2, "COUNT(*) of the item's group rows and page layouts: a number the database makes"},
    {"food/BaseFoodSave.cpp", 3, "COUNT(*) of rows and of the item's key uses: numbers the database makes"},
    {"food/NutrientContentClaims.cpp", 1, "COUNT(*) of the reference recipe: a number the database makes"},
    {"food/IngredientStatementInfo.cpp", 1, "COUNT(*) of the statement's rows: a number the database makes"},
    {"person/ExerciseStorage.cpp", 1, "keys found by an IN list of integer keys: only a key equal to one of them"},
    {"label/Label.cpp", 1, "COUNT(*) of the label's items: a number the database makes"},
    {"labeloptions/LabelOptionPersist.cpp", 1, "COUNT(*) of the option's rows: a number the database makes"},
};

}  // namespace

TEST(FailedReadRoutes, EveryStoredValueOfAnItemReadsThroughTheTypedReads) {
  static const QRegularExpression plain(
      QStringLiteral("Value\\((?:[^;()]|\\([^;()]*\\))*\\)\\s*\\.\\s*to(?:Int|UInt|Double|Float|LongLong|ULongLong|Bool|Date|DateTime)\\("));
  QMap<QString, int> found;
  for (const QString& folder :
       {QStringLiteral("food"), QStringLiteral("person"), QStringLiteral("label"), QStringLiteral("labeloptions")}) {
    const QDir dir(testsupport::SourcePath(QStringLiteral("src/") + folder));
    const QStringList sources = dir.entryList({QStringLiteral("*.cpp")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(sources.isEmpty()) << dir.path().toStdString();
    for (const QString& source : sources) {
      const QString code = testsupport::CodeOfFile(dir.filePath(source));
      for (auto it = plain.globalMatch(code); it.hasNext(); it.next())
        ++found[folder + QLatin1Char('/') + source];
    }
  }
  QMap<QString, int> listed;
  for (const PlainConversion& row : kPlainConversions) listed[QLatin1String(row.file)] = row.count;
  for (auto it = found.begin(); it != found.end(); ++it)
    EXPECT_EQ(listed.value(it.key()), it.value())
        << it.key().toStdString()
        << ": a stored value converted past the typed reads (a text would read as 0): read it with GetField or "
           "CTypedRows, or give it a row saying why it is sure to read";
  for (auto it = listed.begin(); it != listed.end(); ++it)
    EXPECT_TRUE(found.contains(it.key())) << it.key().toStdString() << ": a row for a conversion that is gone";
}

namespace {

// The typed reads of the item libraries, as the table of tests/main/data/unread-values.table keys
// them: "file column" with their count.
QMap<QString, int> TypedReadsOfTheItems() {
  // A call whose first argument is a recordset and whose second a column: a literal column by any
  // reader (GetField, FieldOr, a file's own wrapper), a column named otherwise by the layer's own.
  static const QRegularExpression read(
      QStringLiteral("\\b(\\w+)(?:<(\\w+)>)?\\(\\s*rs\\s*,\\s*(?:QStringLiteral\\(\"(\\w+)\"\\)|QLatin1String\\(\"(\\w+"
                     ")\"\\)|\"(\\w+)\"|"
                     "([\\w:.]+(?:\\([^()]*\\))?))\\s*(?:,\\s*((?:[^;()]|\\([^()]*\\))*))?\\)"));
  // A read of text: no conversion.
  static const QRegularExpression text(QStringLiteral("QString\\(\\)|wstring|L\"\"|QStringLiteral\\(\"\"\\)"));
  QStringList files;
  for (const QString& folder :
       {QStringLiteral("food"), QStringLiteral("person"), QStringLiteral("label"), QStringLiteral("labeloptions")}) {
    const QDir dir(testsupport::SourcePath(QStringLiteral("src/") + folder));
    for (const QString& source :
         dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDir::Name))
      files << folder + QLatin1Char('/') + source;
  }
  files << QStringLiteral("database/PersistReference.h");  // the stored nutrient values of an item
  QMap<QString, int> found;
  for (const QString& file : files) {
    // The file's text with its comments gone but its literals kept, which name the columns.
    QFile source(testsupport::SourcePath(QStringLiteral("src/") + file));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
    static const QRegularExpression comment(QStringLiteral("(^|\\s)//[^\\n]*|/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QString code = QString::fromUtf8(source.readAll()).replace(comment, QStringLiteral("\\1"));
    for (auto it = read.globalMatch(code); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString reader = m.captured(1);
      if (reader == QLatin1String("SetField") || reader == QLatin1String("SelectFromTable")) continue;
      QString column = m.captured(3) + m.captured(4) + m.captured(5);
      if (column.isEmpty()) {
        if (reader != QLatin1String("GetField") && reader != QLatin1String("FieldOr")) continue;
        column = m.captured(6).trimmed();
      }
      if (m.captured(2) == QLatin1String("QString") || (m.hasCaptured(7) && text.match(m.captured(7)).hasMatch()))
        continue;
      ++found[file + QLatin1Char(' ') + column];
    }
  }
  return found;
}

}  // namespace

// Every conversion of a stored value to a number, key or date that an item's load may make has its
// row in the table that vardolin-unread-values.sh runs: a text stored there stops each export that
// reads it with status 3 and one line naming the item, the column and the text, its files as they
// were. A row either gives the statement that leaves the text and the exports that read it, or says
// which load reads it and why no export of examples/ reaches it.
TEST(FailedReadRoutes, EveryTypedReadOfAnItemHasItsRow) {
  const QMap<QString, int> found = TypedReadsOfTheItems();
  ASSERT_GT(found.size(), 50) << "the scan finds the typed reads of the item libraries";
  QFile file(testsupport::SourcePath(QStringLiteral("tests/main/data/unread-values.table")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QMap<QString, int> listed;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = line.split(QLatin1Char('|'));
    ASSERT_GE(fields.size(), 5) << line.toStdString();
    const QString statement = fields[3].trimmed();
    if (statement == QLatin1String("-"))
      EXPECT_FALSE(fields[4].trimmed().isEmpty()) << line.toStdString() << ": a row without a case says why";
    else
      EXPECT_TRUE(fields.size() == 6 && fields[4].contains(QLatin1String("in its column")) &&
                  !fields[5].trimmed().isEmpty())
          << line.toStdString() << ": a case names what its line says and the exports that read it";
    listed[fields[0].trimmed() + QLatin1Char(' ') + fields[1].trimmed()] += fields[2].trimmed().toInt();
  }
  for (auto it = found.begin(); it != found.end(); ++it)
    EXPECT_EQ(listed.value(it.key()), it.value())
        << it.key().toStdString()
        << ": a typed read of an item's stored value without its row in tests/main/data/unread-values.table (or "
           "with another count): give it a case, or say why no export reaches it";
  for (auto it = listed.begin(); it != listed.end(); ++it)
    EXPECT_TRUE(found.contains(it.key())) << it.key().toStdString() << ": a row for a read that is gone";
}

namespace {

struct RaisedError {
  const char* file;  // under src/
  int count;
  const char* how;  // what the error is, and how a run's judges learn of it when it is the database's
};

// Every place that raises the layer's error (CAPIException). A failure of the database itself (the
// driver's, the library's, a stored value that does not read) is noted on the connection or
// counted before it is raised, so that the judges of a run's reads (CStartupReads, NeedRead,
// CRunStatements) take it for one wherever the caller catches it; the others are the program's
// own refusals, which say what they refuse.
const RaisedError kRaisedErrors[] = {
    {"database/DaxConnection.cpp", 15,
     "the driver's failures after NoteFailure; a statement refused after a failure of the database (counted as "
     "one); a transaction lost (noted as it was lost); an opening refused (its settings, libpq, the driver, the "
     "file or a log beside it), which leaves no connection and stops the start-up that asked for it; the "
     "program's misuse of values given to the driver on SQLite"},
    {"database/DaxRecordset.cpp", 22,
     "a read that failed after its first rows (RaiseFailure); the program's misuse of a recordset (closed, no "
     "current row, no such column, a write to a read-only one)"},
    {"database/DaxFields.cpp", 6,
     "a stored value that does not read (Mismatch, counted by UnreadStoredValues); the program's misuse (no "
     "recordset, no such column, no current row, a date it cannot store)"},
    {"database/TypedRows.cpp", 4,
     "a stored value that does not read (counted as GetField counts it); no such column "
     "or row: the program's misuse"},
    {"database/DaxPipeline.cpp", 4,
     "a statement sent ahead that failed (NoteFailure first); the session gone or the transaction lost, which the "
     "connection noted as it lost them"},
    {"database/DaxBulkInsert.cpp", 5,
     "the program's misuse of a batch (no connection, no columns, a row of another width, a batch already ended); "
     "the batch's own failures go through RaiseFailure"},
    {"database/DeferredRows.cpp", 1, "a row of another width: the program's misuse"},
    {"database/DaxConnectionText.cpp", 4, "a connection text the settings give that does not read: no database yet"},
    {"database/DaxTransactions.cpp", 3,
     "a commit or rollback without a transaction (misuse), a commit after the transaction was lost (noted as lost)"},
    {"database/LibPq.cpp", 1, "the libpq module cannot be loaded: no database yet"},
    {"database/DBVersion.cpp", 1, "no version record: the start-up's read of it says so and stops"},
    {"database/Schema.cpp", 1, "the reference data files cannot be read while a database is made"},
    {"database/SchemaUpgrade.cpp", 1, "the version record's read failed (its own failure noted by the connection)"},
    {"database/PersistLogins.cpp", 3, "a login name the program refuses, a role that is not the system's"},
    {"database/PersistBaseFood.cpp", 1, "no connection: the program's misuse"},
    {"database/PersistLocks.cpp", 1, "a lock that changed hands at every try: said, never taken for taken"},
    {"database/PersistItemLookup.cpp", 1, "a COUNT that gave no row: the database gave no answer"},
    {"database/PersistDatabases.cpp", 3, "no connection, or a database whose files are not the program's to attach"},
    {"database/PersistSecurity.cpp", 1, "a permission parameter that is no whole number: the program's misuse"},
    {"database/PersistReference.cpp", 1, "a list of nutrient keys the program gave that does not read"},
    {"database/PersistKeys.cpp", 3, "no connection, or no free key found after the tries"},
    {"database/ItemSearchProcedures.cpp", 1, "a procedure's parameter the program gave that does not read"},
    {"database/DatabaseRoles.cpp", 5, "a password with a NUL, no PostgreSQL session, no connection"},
    {"person/ExerciseStorage.cpp", 1, "no free key found after the tries"},
    {"labeloptions/SupplementElementArray.cpp", 1,
     "a label with more than one supplement row: the stored rows contradict each other, said with their count"},
    {"app/ItemSaveServices.cpp", 1, "the lock of the item to save was refused, said with its reason"},
    {"settings/SecurityGroups.cpp", 1, "the security groups' read failed (its failure noted by the connection)"},
    {"reference/Keywords.cpp", 1, "a drawn key another word holds: the unit is saved again the careful way"},
    {"reference/ReferenceLoaders.cpp", 1, "a HACCP tree's read failed (its failure noted by the connection)"},
    {"importexport/ImportOperations.cpp", 3,
     "the connection lost, the run's log lost lines, a read the run needs refused: each stops the import whole"},
    {"importexport/ExportRun.cpp", 1, "the connection's failure again (DatabaseFailed): the export stops"},
    {"importexport/ExportOperations.cpp", 2, "the connection's failure again, the transaction lost: the export stops"},
    {"importexport/ExportSelection.cpp", 1, "the connection's failure again during a run: the selection stops"},
};

}  // namespace

TEST(FailedReadRoutes, EveryRaisedErrorOfTheDatabaseHasARow) {
  static const QRegularExpression raised(QStringLiteral("\\bthrow\\s+(?:daxLayer::)?CAPIException\\b"));
  QMap<QString, int> found;
  const QDir src(testsupport::SourcePath(QStringLiteral("src")));
  for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QDir dir(src.filePath(folder));
    for (const QString& source : dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
      const QString code = testsupport::CodeOfFile(dir.filePath(source));
      for (auto it = raised.globalMatch(code); it.hasNext(); it.next()) ++found[folder + QLatin1Char('/') + source];
    }
  }
  ASSERT_FALSE(found.isEmpty());
  QMap<QString, int> listed;
  for (const RaisedError& row : kRaisedErrors) listed[QLatin1String(row.file)] = row.count;
  for (auto it = found.begin(); it != found.end(); ++it)
    EXPECT_EQ(listed.value(it.key()), it.value())
        << it.key().toStdString()
        << ": the layer's error raised without its row (or with another count): a failure of the database is noted "
           "on the connection (RaiseFailure) or counted before it is raised; give it a row saying which it is";
  for (auto it = listed.begin(); it != listed.end(); ++it)
    EXPECT_TRUE(found.contains(it.key())) << it.key().toStdString() << ": a row for an error that is gone";
}
