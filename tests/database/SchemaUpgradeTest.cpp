// The structure upgrade on both backends: a database of an earlier structure (9.1.0: report
// tables without DataType and DocumentType, four item tables without their row keys; 9.2.0 and
// before: selected label nutrients without their order; 9.2.1 and before: the indexes on ci()
// built by its former key; 9.2.2 and before: an SQLite file without the guard against programs of
// before; 9.2.3 and before: no sesame among the allergen groups) opens after the step with its
// rows kept and the new version recorded; a second run changes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "PersistTestSupport.h"
#include "database/DBVersion.h"
#include "database/PersistLocks.h"
#include "database/PersistProcedures.h"
#include "database/PersistReportTables.h"
#include "database/Schema.h"
#include "database/SchemaUpgrade.h"
#include "database/SqliteFile.h"
#include "database/SqliteLogs.h"
#include "support/TestRoles.h"

namespace {

using persisttest::Count;
using persisttest::Exec;

// The former ci() of SQLite: the lower case alone.
void FormerSqliteCi(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
  const QString lowered = QString::fromUtf16(data, sqlite3_value_bytes16(argv[0]) / 2).toLower();
  sqlite3_result_text16(ctx, lowered.utf16(), static_cast<int>(lowered.size() * 2), SQLITE_TRANSIENT);
}

// A key that no program has: the upper case alone.
void UpperCaseCi(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
  const QString upper = QString::fromUtf16(data, sqlite3_value_bytes16(argv[0]) / 2).toUpper();
  sqlite3_result_text16(ctx, upper.utf16(), static_cast<int>(upper.size() * 2), SQLITE_TRANSIENT);
}

// A program of another structure on an SQLite file: a connection of its own on which ci() is
// registered as that program registers it (with one argument), or a tool that knows no ci() at
// all, as the sqlite3 shell.
class OtherProgram {
 public:
  using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
  OtherProgram(const QString& file, Function ci) {
    EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(m_handle, 10000);
    if (ci) {
      EXPECT_EQ(sqlite3_create_function_v2(m_handle, "ci", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, ci, nullptr,
                                           nullptr, nullptr),
                SQLITE_OK);
    }
  }
  // Registers ci() with two arguments too, as the program does for the guard, so that the
  // connection reads and writes a file of now.
  OtherProgram& WithGuardsFunction(Function ci, int arguments = 2) {
    EXPECT_EQ(sqlite3_create_function_v2(m_handle, "ci", arguments, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, ci,
                                         nullptr, nullptr, nullptr),
              SQLITE_OK);
    return *this;
  }
  ~OtherProgram() { sqlite3_close_v2(m_handle); }
  // Runs the statements: empty when they ran, else SQLite's message.
  QString Run(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString out = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : "failed");
    sqlite3_free(error);
    return out;
  }
  // The first column of every row, or the message of a statement that failed.
  QStringList Rows(const QString& sql) {
    QStringList out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
      return {QString::fromUtf8(sqlite3_errmsg(m_handle))};
    while (sqlite3_step(statement) == SQLITE_ROW)
      out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return out;
  }

 private:
  sqlite3* m_handle = nullptr;
};

class SchemaUpgradeTest : public DbTest {
 protected:
  // The tables that structure 9.2.0 had in another form.
  static QStringList ChangedSince920() { return {QStringLiteral("LabelOptionNutrient")}; }

  // The tables that structure 9.1.0 had in another form.
  static QStringList ChangedTables() {
    return dbschema::ReportTableNames() +
           QStringList{QStringLiteral("BaseFoodMeasure"), QStringLiteral("BaseFoodKeyword"),
                       QStringLiteral("DocumentAuditTrail"), QStringLiteral("PersonTracking")} +
           ChangedSince920();
  }

  // Turns the created database into one of an earlier structure: the tables given in their form
  // of before, and the version given.
  void MakePreviousStructure(const daxLayer::ConnectionPtr& c, const QStringList& tables = ChangedTables(),
                             const QString& version = QStringLiteral("9.1.0")) {
    const QStringList statements = dbschema::CreateStatements(c->GetBackend());
    for (const QString& table : tables) {
      Exec(c, QStringLiteral("DROP TABLE %1").arg(table));
      for (const QString& sql : statements) {
        if (sql.startsWith(QStringLiteral("CREATE TABLE %1 (").arg(table))) {
          QStringList lines;
          for (const QString& line : sql.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("DataType INTEGER NOT NULL")) ||
                line.contains(QLatin1String("DocumentType INTEGER NOT NULL")) ||
                line.contains(QLatin1String("NutrientOrder INTEGER NOT NULL")) ||
                line.contains(QLatin1String("Key INTEGER PRIMARY KEY,")) ||
                line.contains(QLatin1String("Key INTEGER GENERATED BY DEFAULT AS IDENTITY")))
              continue;
            lines << line;
          }
          QString old = lines.join(QLatin1Char('\n'));
          old.replace(QLatin1String("PRIMARY KEY (ReportKey, OwnerId, DataType, DocumentType, ImageEnum)"),
                      QLatin1String("PRIMARY KEY (ReportKey, OwnerId, ImageEnum)"));
          Exec(c, old);
        } else if (sql.contains(QStringLiteral(" ON %1 (").arg(table)) && sql.startsWith(QLatin1String("CREATE "))) {
          Exec(c, sql);
        }
      }
    }
    Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = ?"), {version});
  }

  // Rows an earlier build wrote.
  void AddPreviousRows(const daxLayer::ConnectionPtr& c) {
    for (int i = 0; i < 3; ++i)
      Exec(c,
           QStringLiteral("INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, Weight) "
                          "VALUES (?, 1, 1, 8, ?)"),
           {2000001, 10.0 * (i + 1)});
    Exec(c, QStringLiteral("INSERT INTO BaseFoodKeyword (PrimaryKey, KeywordKey, Priority) VALUES (2000001, 5, 1)"));
    Exec(c, QStringLiteral("INSERT INTO DocumentAuditTrail (PrimaryKey, OwnerName, Comment) VALUES (2000001, 'a', "
                           "'made')"));
    Exec(c, QStringLiteral("INSERT INTO PersonTracking (PersonKey, Notes) VALUES (2500001, 'first visit')"));
    Exec(c, QStringLiteral("INSERT INTO ReportImage (ReportKey, OwnerId, ImageEnum, ImageData) VALUES (9, 7, 1, ?)"),
         {QByteArray("bitmap")});
    Exec(c, QStringLiteral("INSERT INTO ReportDetails (ReportKey, OwnerId, Item, Col160) VALUES (9, 7, 'Bread', 'z')"));
    AddPreviousSelectedNutrients(c);
  }

  // Selected nutrients of a label, stored before their order was.
  static void AddPreviousSelectedNutrients(const daxLayer::ConnectionPtr& c) {
    for (int nutrient : {60, 3, 20})
      Exec(c, QStringLiteral("INSERT INTO LabelOptionNutrient (PrimaryKey, NutrientKey) VALUES (2000001, ?)"),
           {nutrient});
  }

  // Every row of the changed tables, as text, in a fixed order.
  static QString Dump(const daxLayer::ConnectionPtr& c) {
    QString out;
    for (const QString& table : ChangedTables()) {
      auto rs = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM %1").arg(table));
      QStringList rows;
      for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
          values << rs->FieldName(i).toLower() + QLatin1Char('=') + rs->Value(i).toString();
        rows << values.join(QLatin1Char(','));
      }
      rows.sort();
      out += table + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out;
  }

  // Runs the upgrade on a database that needs it: it succeeds with nothing to say.
  static void Upgrade(const daxLayer::ConnectionPtr& c) {
    EXPECT_TRUE(dbschema::CanUpgrade(StructureVersion(c)));
    QString error;
    ASSERT_TRUE(dbschema::Upgrade(c, error)) << error.toStdString();
    EXPECT_EQ(error, QString());
  }

  // Rows written under the former ci(), the lower case alone, as a program of 9.2.1 wrote them:
  // every index on ci() built again by it, then the rows written, in a database of 9.2.1.
  void WriteUnderFormerCaseKey(const std::function<void(const daxLayer::ConnectionPtr&)>& write) {
    {
      auto c = Connect();
      if (IsPostgres()) {
        Exec(c, QStringLiteral("CREATE OR REPLACE FUNCTION ci(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE PARALLEL "
                               "SAFE AS $$ SELECT lower(t COLLATE \"und-x-icu\") $$"));
      } else {
        sqlite3* h = *static_cast<sqlite3* const*>(c->Database().driver()->handle().constData());
        ASSERT_EQ(sqlite3_create_function_v2(h, "ci", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &FormerSqliteCi,
                                             nullptr, nullptr, nullptr),
                  SQLITE_OK);
      }
      Exec(c, IsPostgres() ? QStringLiteral("REINDEX SCHEMA public") : QStringLiteral("REINDEX"));
      write(c);
      Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.1'"));
    }
    // The connection of the former ci() never serves the next one.
    daxLayer::CloseIdleConnections();
  }

  // Turns the created database into one of structure 9.2.2: an SQLite file without the guard.
  static void MakeStructure922(const daxLayer::ConnectionPtr& c) {
    Exec(c, QStringLiteral("DROP INDEX IF EXISTS UDatabaseVersion_NewerProgramNeeded"));
    Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.2'"));
  }

  static QString StructureVersion(const daxLayer::ConnectionPtr& c) {
    CDBVersion version;
    QString error;
    EXPECT_EQ(version.LoadFromDB(c, error), 0) << error.toStdString();
    return version.GetStructureVersion();
  }

  // Logins of the server, dropped after the test's database.
  TestRoles roles;
};

TEST_P(SchemaUpgradeTest, APreviousDatabaseKeepsItsRowsAndGetsTheNewColumnsAndVersion) {
  {
    auto c = Connect();
    MakePreviousStructure(c);
    AddPreviousRows(c);
    Upgrade(c);
  }
  auto c = Connect();
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  EXPECT_FALSE(dbschema::CanUpgrade(StructureVersion(c)));
  // The rows are kept; the new row keys number them, and new rows go on after them.
  EXPECT_EQ(Count(c, QStringLiteral("BaseFoodMeasure")), 3);
  EXPECT_EQ(Count(c, QStringLiteral("BaseFoodMeasure"), QStringLiteral("BaseFoodMeasureKey IS NULL")), 0);
  Exec(c, QStringLiteral("INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Weight) VALUES (2000002, 1, 5)"));
  auto rs = daxLayer::ExecuteSQLwithResults(
      c, QStringLiteral("SELECT COUNT(DISTINCT BaseFoodMeasureKey) FROM BaseFoodMeasure"));
  EXPECT_EQ(rs->Value(0).toInt(), 4);
  EXPECT_EQ(
      Count(c, QStringLiteral("PersonTracking"), QStringLiteral("Notes = 'first visit' AND PersonTrackingKey > 0")), 1);
  EXPECT_EQ(Count(c, QStringLiteral("DocumentAuditTrail"), QStringLiteral("DocumentAuditTrailKey > 0")), 1);
  EXPECT_EQ(Count(c, QStringLiteral("BaseFoodKeyword"), QStringLiteral("BaseFoodKeywordKey > 0")), 1);
  // The report rows have the new keys (0 for rows of before) and the image its new primary key.
  EXPECT_EQ(Count(c, QStringLiteral("ReportDetails"),
                  QStringLiteral("Item = 'Bread' AND Col160 = 'z' AND DataType = 0 AND DocumentType = 0")),
            1);
  // The selected nutrients are kept, in no order of their own yet (0 loads them in key order).
  EXPECT_EQ(Count(c, QStringLiteral("LabelOptionNutrient"), QStringLiteral("NutrientOrder = 0")), 3);
  QString error = QStringLiteral("kept");
  EXPECT_EQ(CPersist::SaveReportImage(c, {9, 7, 0, 0}, 1, QByteArray("new"), error), 1);
  EXPECT_EQ(CPersist::SaveReportImage(c, {9, 7, 1, 2}, 1, QByteArray("other"), error), 1);
  EXPECT_EQ(Count(c, QStringLiteral("ReportImage")), 2);
  EXPECT_EQ(error, QStringLiteral("kept"));

  // Twice changes nothing.
  const QString before = Dump(c);
  ASSERT_TRUE(dbschema::Upgrade(c, error)) << error.toStdString();
  EXPECT_EQ(Dump(c), before);
}

TEST_P(SchemaUpgradeTest, A920DatabaseGetsTheOrderOfItsSelectedNutrients) {
  {
    auto c = Connect();
    MakePreviousStructure(c, ChangedSince920(), QStringLiteral("9.2.0"));
    AddPreviousSelectedNutrients(c);
    EXPECT_THROW(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT NutrientOrder FROM LabelOptionNutrient")),
                 daxLayer::CAPIException);
    Upgrade(c);
  }
  auto c = Connect();
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  EXPECT_EQ(
      Count(c, QStringLiteral("LabelOptionNutrient"), QStringLiteral("PrimaryKey = 2000001 AND NutrientOrder = 0")), 3);
  // The primary key is the schema's again: a nutrient is selected once per label.
  Exec(c, QStringLiteral("INSERT INTO LabelOptionNutrient (PrimaryKey, NutrientKey, NutrientOrder) VALUES (2000001, "
                         "1, 3)"));
  EXPECT_THROW(Exec(c, QStringLiteral("INSERT INTO LabelOptionNutrient (PrimaryKey, NutrientKey, NutrientOrder) "
                                      "VALUES (2000001, 60, 4)")),
               daxLayer::CAPIException);
}

// A database of 9.2.1 has its indexes on ci() built by the former key, the lower case alone (on
// PostgreSQL by the ICU root collation, which writes a capital sigma that ends a word as the
// final sigma): the texts stored "οδος" and "ΑΣ" are under other keys there than ci() gives now,
// so a lookup through the index missed them. The upgrade builds the indexes again: each is found
// by every spelling, and SQLite finds its indexes whole.
TEST_P(SchemaUpgradeTest, A921DatabaseGetsItsCaseKeyIndexesBuiltAgain) {
  WriteUnderFormerCaseKey([](const daxLayer::ConnectionPtr& c) {
    Exec(c, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, ?)"),
         {QStringLiteral("οδος")});
    persisttest::AddBaseFood(c, 2000001, QStringLiteral("ΑΣ"), 1);
  });
  auto c = Connect();
  Upgrade(c);
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  if (IsPostgres()) Exec(c, QStringLiteral("SET enable_seqscan = off"));
  for (const char* code : {"ΟΔΟΣ", "οδος", "οδοσ"})
    EXPECT_EQ(
        Count(c, QStringLiteral("BaseFoodUserCode"), QStringLiteral("ci(UserCode) = ci(?)"), {QString::fromUtf8(code)}),
        1)
        << code;
  for (const char* name : {"ΑΣ", "ας", "ασ"})
    EXPECT_EQ(
        Count(c, QStringLiteral("BaseFoodName"), QStringLiteral("ci(Description) = ci(?)"), {QString::fromUtf8(name)}),
        1)
        << name;
  if (!IsPostgres()) {
    auto rs = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA integrity_check"));
    EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("ok"));
  }
}

// Texts that the former key kept apart and the key of now makes one cannot both stay in a unique
// index: the upgrade names them and changes nothing, where the rebuild's refusal named an index.
// The statements it gives rename the second text in a tool without the program's ci() (the
// sqlite3 shell, psql), a group of the same name in another type kept; once every pair has
// another text, the upgrade runs.
TEST_P(SchemaUpgradeTest, TextsThatTheCaseKeyMakesOneStopTheUpgradeByName) {
  // The micro sign and a capital mu: one letter to case folding.
  const QString micro = QStringLiteral("\u00b5g"), mu = QStringLiteral("\u039cG");
  // In the schema's order, each first text before the second in code-point order (PostgreSQL names
  // the smallest and the largest). The statement shows each text as an SQL literal that the sqlite3
  // shell and psql read as the text it is: a quote doubled, a backslash, a line break and a "%1" as
  // they stand.
  const struct {
    const char* table;
    const char* column;
    const char* index;
    const char* where;  // what else names the second text's row on PostgreSQL (SQLite: its rowid)
    const char* key;    // the row key's column, for a table whose rows are written here by key alone
    QString first, second;
    QString literal;  // the second text as the statement gives it between its quotes
  } refusals[] = {
      {"BaseFoodUserCode", "UserCode", "BaseFoodUserCode_Code", "", nullptr, micro, mu, mu},
      {"UBaseFoodGroupInfo", "Name", "UBaseFoodGroupInfo_Name", "GroupType = 5 AND ", nullptr, micro, mu, mu},
      {"HACCP", "Name", "HACCP_Name", "", "HACCPtxtID", "O'" + micro, "o'" + mu, "o''" + mu},
      {"ProductCode", "ProductName", "ProductCode_Name", "", "ProductKey", "A\\" + micro, "a\\" + mu,
       "a\\" + mu},
      {"Supplier", "SupplierName", "Supplier_Name", "", "SupplierKey", "X\n%1" + micro, "x\n%1" + mu,
       "x\n%1" + mu},
  };
  WriteUnderFormerCaseKey([&](const daxLayer::ConnectionPtr& c) {
    Exec(c, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, ?), (2000002, ?)"),
         {micro, mu});
    Exec(c,
         QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, GroupType) VALUES (2000001, ?, 5), "
                        "(2000002, ?, 5), (2000003, ?, 2)"),
         {micro, mu, mu});
    for (const auto& r : refusals)
      if (r.key)
        Exec(c,
             QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (2000001, ?), (2000002, ?)")
                 .arg(QLatin1String(r.table), QLatin1String(r.key), QLatin1String(r.column)),
             {r.first, r.second});
  });
  QHash<QString, int> rows;
  for (const auto& r : refusals) rows[QString::fromLatin1(r.table)] = Count(Connect(), QString::fromLatin1(r.table));
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.table);
    const QString table = QString::fromLatin1(r.table), column = QString::fromLatin1(r.column);
    QString error;
    {
      auto c = Connect();
      EXPECT_FALSE(dbschema::Upgrade(c, error));
      EXPECT_EQ(c->TransactionLevel(), 0);
      EXPECT_EQ(StructureVersion(c), QStringLiteral("9.2.1"));
      EXPECT_EQ(Count(c, table), rows[table]);
    }
    const QString update =
        QStringLiteral("UPDATE %1 SET %2 = '%3 2' WHERE %4%2 = '%3';")
            .arg(table, column, r.literal,
                 IsPostgres() ? QString::fromLatin1(r.where) : QStringLiteral("rowid = 2000002 AND "));
    EXPECT_EQ(error, QStringLiteral("%1.%2 holds \"%3\" and \"%4\", which are one text without regard to case from "
                                    "structure 9.2.2 on. Give one of them another text, then open the database "
                                    "again: with the program of before, or with %5")
                         .arg(table, column, r.first, r.second,
                              IsPostgres() ? QStringLiteral("this statement in psql: ") + update
                                           : QStringLiteral("these statements in the sqlite3 shell (the upgrade "
                                                            "builds the index again): DROP INDEX IF EXISTS %1; %2")
                                                 .arg(QLatin1String(r.index), update)));
    // The statements as the refusal gives them.
    const QString statements =
        error.mid(error.indexOf(IsPostgres() ? QLatin1String("UPDATE ") : QLatin1String("DROP INDEX")));
    daxLayer::CloseIdleConnections();
    if (IsPostgres()) {
      Exec(Connect(), statements);
    } else {
      OtherProgram shell(Settings().database, nullptr);
      EXPECT_EQ(shell.Run(statements), QString());
    }
  }
  auto c = Connect();
  Upgrade(c);
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  for (const auto& r : refusals) {
    const QString table = QString::fromLatin1(r.table), column = QString::fromLatin1(r.column);
    EXPECT_EQ(Count(c, table), rows[table]) << r.table;
    for (const QString& text : {r.first, r.second + QStringLiteral(" 2")})
      EXPECT_EQ(Count(c, table, QStringLiteral("%1 = ?").arg(column), {text}), 1) << r.table << text.toStdString();
  }
  // The group of the other type kept its name.
  EXPECT_EQ(Count(c, QStringLiteral("UBaseFoodGroupInfo"), QStringLiteral("GroupKey = 2000003 AND Name = ?"), {mu}), 1);
}

TEST_P(SchemaUpgradeTest, AnUpgradeThatFailsChangesNothing) {
  auto c = Connect();
  MakePreviousStructure(c);
  AddPreviousRows(c);
  // A row the new form refuses (an item key of NULL), in a table made again after others.
  Exec(c, QStringLiteral("DROP TABLE BaseFoodKeyword"));
  Exec(c, QStringLiteral("CREATE TABLE BaseFoodKeyword (PrimaryKey INTEGER, KeywordKey INTEGER, Priority INTEGER)"));
  Exec(c, QStringLiteral("INSERT INTO BaseFoodKeyword (PrimaryKey, KeywordKey) VALUES (NULL, 5)"));
  const QString before = Dump(c);
  QString error;
  EXPECT_FALSE(dbschema::Upgrade(c, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_EQ(StructureVersion(c), QStringLiteral("9.1.0"));
  EXPECT_EQ(Dump(c), before);
}

// A program of 9.2.1 or before on an SQLite file whose indexes hold the key of now ("µ1" kept as
// "μ1", "ſ2" as "s2"): on a file of 9.2.2 its ci() misses both in the unique index and it stores
// them a second time. On a file that this program upgraded or created it stops at its first
// statement, the version record's read included, and the file keeps its rows; a tool without
// ci() still reads and checks it.
TEST_P(SchemaUpgradeTest, AProgramOfBeforeCannotStoreACodeTheFileHolds) {
  if (IsPostgres()) GTEST_SKIP() << "PostgreSQL's ci() is the database's own";
  const QString micro = QStringLiteral("\u00b5") + QLatin1Char('1'),
                longS = QStringLiteral("\u017f") + QLatin1Char('2');
  Exec(Connect(),
       QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, ?), (2000002, ?)"),
       {micro, longS});
  daxLayer::CloseIdleConnections();
  const QString refused = QStringLiteral(
      "malformed database schema (UDatabaseVersion_NewerProgramNeeded) - wrong number of arguments to function ci()");
  QTemporaryDir folder;
  for (const QString& route : {QStringLiteral("9.2.2"), QStringLiteral("upgraded"), QStringLiteral("created")}) {
    SCOPED_TRACE(route.toStdString());
    const QString file = folder.filePath(route + QStringLiteral(".vdb"));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    if (route != QLatin1String("created")) {
      daxLayer::ConnectionSettings settings = Settings();
      settings.database = file;
      auto c = daxLayer::OpenConnection(settings);
      MakeStructure922(c);
      if (route == QLatin1String("upgraded")) Upgrade(c);
    }
    daxLayer::CloseIdleConnections();
    const bool guarded = route != QLatin1String("9.2.2");
    {
      OtherProgram before(file, &FormerSqliteCi);
      EXPECT_EQ(before.Rows(QStringLiteral("SELECT StructureVersion FROM UDatabaseVersion")),
                guarded ? QStringList{refused} : QStringList{QStringLiteral("9.2.2")});
      int key = 2000003;
      for (const QString& code : {micro, longS})
        EXPECT_EQ(before.Run(QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (%1, '%2')")
                                 .arg(key++)
                                 .arg(code)),
                  guarded ? refused : QString());
      if (guarded) {
        for (const char* write : {"DELETE FROM BaseFoodUserCode WHERE PrimaryKey = 2000001",
                                  "UPDATE BaseFoodUserCode SET UserCode = 'x' WHERE PrimaryKey = 2000002",
                                  "DELETE FROM ReportHeader", "INSERT INTO Locking (PrimaryKey) VALUES (1)"})
          EXPECT_EQ(before.Run(QString::fromLatin1(write)), refused) << write;
      }
    }
    OtherProgram shell(file, nullptr);
    EXPECT_EQ(shell.Rows(QStringLiteral(
                  "SELECT UserCode FROM BaseFoodUserCode GROUP BY UserCode HAVING COUNT(*) > 1 ORDER BY UserCode")),
              guarded ? QStringList() : QStringList({micro, longS}));
    EXPECT_EQ(shell.Rows(QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = 2000002")),
              QStringList{longS});
    EXPECT_EQ(shell.Rows(QStringLiteral("PRAGMA quick_check")), QStringList{QStringLiteral("ok")});
    if (guarded) {
      EXPECT_EQ(shell.Rows(QStringLiteral("SELECT StructureVersion FROM UDatabaseVersion")),
                QStringList{dbschema::RequiredStructureVersion()});
    }
  }
}

// An SQLite file of 9.2.2 has no guard: a program of before may have written it by its key, its
// entries of the indexes on ci() under keys of before and a code stored twice. The upgrade builds
// those indexes again, naming the code held twice and the row to rename; then every spelling finds
// its row and SQLite finds the indexes whole.
TEST_P(SchemaUpgradeTest, A922FileThatAProgramOfBeforeWroteHasItsIndexesBuiltAgain) {
  if (IsPostgres()) GTEST_SKIP() << "PostgreSQL's ci() is the database's own";
  const QString code = QStringLiteral("\u00b5") + QLatin1Char('1'), name = QStringLiteral("\u00b5g");
  {
    auto c = Connect();
    Exec(c, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, ?)"), {code});
    MakeStructure922(c);
  }
  daxLayer::CloseIdleConnections();
  {
    OtherProgram before(Settings().database, &FormerSqliteCi);
    EXPECT_EQ(before.Run(QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000002, '%1'); "
                                        "INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode) VALUES "
                                        "(2000003, '%2', 1, 0)")
                             .arg(code, name)),
              QString());
  }
  QString error;
  {
    auto c = Connect();
    EXPECT_FALSE(dbschema::Upgrade(c, error));
    EXPECT_EQ(StructureVersion(c), QStringLiteral("9.2.2"));
  }
  EXPECT_EQ(error, QStringLiteral("BaseFoodUserCode.UserCode holds \"%1\" twice, which are one text without regard to "
                                  "case from structure 9.2.2 on. Give one of them another text, then open the database "
                                  "again: with the program of before, or with these statements in the sqlite3 shell "
                                  "(the upgrade builds the index again): DROP INDEX IF EXISTS BaseFoodUserCode_Code; "
                                  "UPDATE BaseFoodUserCode SET UserCode = '%1 2' WHERE rowid = 2000002 AND UserCode = "
                                  "'%1';")
                       .arg(code));
  daxLayer::CloseIdleConnections();
  {
    OtherProgram shell(Settings().database, nullptr);
    EXPECT_EQ(shell.Run(error.mid(error.indexOf(QLatin1String("DROP INDEX")))), QString());
  }
  auto c = Connect();
  Upgrade(c);
  for (const QString& spelling : {code, QStringLiteral("\u039c1"), QStringLiteral("\u03bc1")})
    EXPECT_EQ(Count(c, QStringLiteral("BaseFoodUserCode"),
                    QStringLiteral("ci(UserCode) = ci(?) AND PrimaryKey = 2000001"), {spelling}),
              1)
        << spelling.toStdString();
  EXPECT_EQ(Count(c, QStringLiteral("BaseFoodUserCode"), QStringLiteral("UserCode = ?"), {code + QStringLiteral(" 2")}),
            1);
  EXPECT_EQ(
      Count(c, QStringLiteral("BaseFoodName"), QStringLiteral("ci(Description) = ci(?)"), {QStringLiteral("\u039cG")}),
      1);
  auto rs = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA integrity_check"));
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("ok"));
}

// A database of 9.2.2 holds the key of now: the step raises its version and, on SQLite, adds the
// guard, which the program's own connections read and write through.
TEST_P(SchemaUpgradeTest, A922DatabaseIsRaisedWithItsRowsAsTheyAre) {
  {
    auto c = Connect();
    MakeStructure922(c);
    persisttest::AddBaseFood(c, 2000001, QStringLiteral("\u00b5g"), 1);
    Upgrade(c);
  }
  auto c = Connect();
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  EXPECT_EQ(
      Count(c, QStringLiteral("BaseFoodName"), QStringLiteral("ci(Description) = ci(?)"), {QStringLiteral("\u039cG")}),
      1);
  if (!IsPostgres()) {
    EXPECT_EQ(Count(c, QStringLiteral("sqlite_master"), QStringLiteral("name = 'UDatabaseVersion_NewerProgramNeeded'")),
              1);
  }
  Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET ProgramVersion = 'x'"));
  QString error;
  ASSERT_TRUE(dbschema::Upgrade(c, error)) << error.toStdString();
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
}

// PostgreSQL's ci() is held to the program's key before the upgrade builds anything by it: a
// function that keys otherwise (here the lower case alone, as a server without the folding would)
// stops the upgrade, naming the characters, and changes nothing.
TEST_P(SchemaUpgradeTest, AServerCaseKeyOtherThanTheProgramsStopsTheUpgrade) {
  if (!IsPostgres()) GTEST_SKIP() << "SQLite's ci() is the program's own";
  auto c = Connect();
  MakeStructure922(c);
  Exec(c, QStringLiteral("CREATE OR REPLACE FUNCTION ci(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                         "$$ SELECT lower(t COLLATE \"und-x-icu\") $$"));
  QString error;
  EXPECT_FALSE(dbschema::Upgrade(c, error));
  EXPECT_TRUE(
      error.startsWith(QStringLiteral("The server compares texts without regard to case otherwise than this "
                                      "program: its ci() keys \"\u00b5\" (U+00B5) as \"\u00b5\" where the "
                                      "program has \"\u03bc\", ")))
      << error.toStdString();
  EXPECT_TRUE(
      error.endsWith(QStringLiteral("Nothing was changed; use a server whose ICU library gives the program's "
                                    "keys.")))
      << error.toStdString();
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_EQ(StructureVersion(c), QStringLiteral("9.2.2"));
}

// The rows of the sesame allergen group (key 409): the group, its place in the tree and its texts.
QString SesameRows(const daxLayer::ConnectionPtr& c) {
  QString out;
  for (const char* sql :
       {"SELECT GroupKey, Name, IsHeading, GroupType FROM UBaseFoodGroupInfo WHERE GroupKey = 409",
        "SELECT ParentKey, ChildKey FROM UBaseFoodGroupTree WHERE ChildKey = 409",
        "SELECT GroupKey, LanguageEnum, Description FROM UAllergenText WHERE GroupKey = 409 ORDER BY LanguageEnum"}) {
    for (auto rs = daxLayer::ExecuteSQLwithResults(c, QString::fromLatin1(sql)); !rs->IsEOF(); rs->MoveNext()) {
      for (int i = 0; i < rs->FieldCount(); ++i) out += rs->Value(i).toString() + QLatin1Char(',');
      out += QLatin1Char('\n');
    }
  }
  return out;
}

// A database of 9.2.3 has no sesame among its allergen groups: the upgrade adds the group as a
// new database holds it, and the items keep their rows, so that none of them holds sesame. A
// database whose user made an allergen group of that name keeps that group alone, with its
// members, and gets none beside it.
TEST_P(SchemaUpgradeTest, A923DatabaseGetsTheSesameAllergenGroup) {
  const QString created = SesameRows(Connect());
  ASSERT_EQ(created, QString::fromUtf8("409,Sesame,0,5,\n600000,409,\n409,1,Sesame,\n409,2,Sésame,\n409,3,Sésamo,\n"));
  for (const bool ownGroup : {false, true}) {
    SCOPED_TRACE(ownGroup ? "a user's own sesame group" : "no sesame group");
    {
      auto c = Connect();
      Exec(c, QStringLiteral("DELETE FROM UAllergenText WHERE GroupKey = 409"));
      Exec(c, QStringLiteral("DELETE FROM UBaseFoodGroupTree WHERE ChildKey = 409"));
      Exec(c, QStringLiteral("DELETE FROM UBaseFoodGroupInfo WHERE GroupKey = 409"));
      Exec(c, QStringLiteral("DELETE FROM UBaseFoodGroupInfo WHERE GroupKey = 2000050"));
      Exec(c, QStringLiteral("DELETE FROM UBaseFoodGroupTree WHERE ChildKey = 2000050"));
      Exec(c, QStringLiteral("DELETE FROM BaseFoodGroup"));
      // Tahini, free of milk (a row of the eight of 2004 says so); in the user's group.
      Exec(c, QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (2000001, 401)"));
      if (ownGroup) {
        Exec(c, QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) VALUES "
                               "(2000050, 'sesame', 0, 5)"));
        Exec(c, QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (600000, 2000050)"));
        Exec(c, QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (2000001, 2000050)"));
      }
      Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.3'"));
      Upgrade(c);
    }
    auto c = Connect();
    EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
    EXPECT_EQ(SesameRows(c), ownGroup ? QString() : created);
    EXPECT_EQ(
        Count(c, QStringLiteral("UBaseFoodGroupInfo"), QStringLiteral("GroupType = 5 AND ci(Name) = ci('Sesame')")), 1);
    EXPECT_EQ(Count(c, QStringLiteral("BaseFoodGroup"), QStringLiteral("PrimaryKey = 2000001")), ownGroup ? 2 : 1);
    // Twice changes nothing.
    Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.3'"));
    Upgrade(c);
    EXPECT_EQ(SesameRows(c), ownGroup ? QString() : created);
  }
}

// A database of 9.2.4: on PostgreSQL its view of the other sessions asked for their kind, which
// the server shows only to their own login, so a user of the system counted no other login's
// session; the upgrade replaces the view, and a plain login then counts them. An SQLite file gets
// the guard of its structure and nothing else.
TEST_P(SchemaUpgradeTest, A924DatabaseCountsTheSessionsOfEveryLogin) {
  {
    auto c = Connect();
    if (IsPostgres())
      Exec(c, QStringLiteral("CREATE OR REPLACE VIEW ActiveUsers AS SELECT CAST(usename AS TEXT) AS UserId, pid AS "
                             "SessionId FROM pg_stat_activity WHERE datname = current_database() AND backend_type = "
                             "'client backend' AND pid <> pg_backend_pid() AND application_name IS DISTINCT FROM "
                             "current_setting('application_name')"));
    else {
      Exec(c, QStringLiteral("DROP INDEX UDatabaseVersion_NewerProgramNeeded"));
      Exec(c,
           QStringLiteral("CREATE INDEX UDatabaseVersion_NewerProgramNeeded ON UDatabaseVersion (ci(StructureVersion, "
                          "0))"));
    }
    Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.4'"));
    Upgrade(c);
  }
  auto c = Connect();
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  if (!IsPostgres()) {
    EXPECT_EQ(Count(c, QStringLiteral("sqlite_master"),
                    QStringLiteral("name = 'UDatabaseVersion_NewerProgramNeeded' AND sql = ?"),
                    {dbschema::OlderProgramsGuard()}),
              1);
    EXPECT_EQ(Count(c, QStringLiteral("ActiveUsers")), 0);
    return;
  }
  const QString alice = roles.Name(QStringLiteral("alice")), bob = roles.Name(QStringLiteral("bob"));
  for (const QString& login : {alice, bob}) {
    Exec(c, QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(login));
    Exec(c, QStringLiteral("GRANT SELECT ON ActiveUsers TO \"%1\"").arg(login));
  }
  {
    auto counter = daxLayer::OpenConnection(AsLogin(Settings(), alice));
    auto other = daxLayer::OpenConnection(AsLogin(Settings(), bob));
    Exec(other, QStringLiteral("SELECT set_config('application_name', 'another program', false)"));
    EXPECT_EQ(Count(counter, QStringLiteral("ActiveUsers"), QStringLiteral("UserId = ?"), {bob}), 1);
  }
  // Twice changes nothing, and keeps what the logins may read.
  Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.4'"));
  Upgrade(c);
  auto counter = daxLayer::OpenConnection(AsLogin(Settings(), alice));
  EXPECT_GE(Count(counter, QStringLiteral("ActiveUsers")), 0);
}

// A database of 9.2.5: its lock rows name a session by its number alone. The upgrade keeps them,
// without a start or a pid namespace (the lock calls judge such a row as the program of before
// wrote it), and a lock taken after it carries the session's start.
TEST_P(SchemaUpgradeTest, A925DatabaseKeepsItsLocksAndGetsTheSessionsStart) {
  {
    auto c = Connect();
    Exec(c, QStringLiteral("DROP TABLE Locking"));
    Exec(c, QStringLiteral("CREATE TABLE Locking (PrimaryKey INTEGER NOT NULL PRIMARY KEY, UserName %1 NOT NULL, "
                           "SessionId INTEGER, HostName %1, ObjectType INTEGER, LockTime %2)")
                .arg(QStringLiteral("TEXT"), IsPostgres() ? QStringLiteral("TIMESTAMP(3)") : QStringLiteral("TEXT")));
    Exec(c, QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName) VALUES (2000001, "
                           "'alice', 4242, 'box')"));
    if (!IsPostgres()) {
      Exec(c, QStringLiteral("DROP INDEX UDatabaseVersion_NewerProgramNeeded"));
      Exec(c, QStringLiteral("CREATE INDEX UDatabaseVersion_NewerProgramNeeded ON UDatabaseVersion "
                             "(ci(StructureVersion, 0, 0))"));
    }
    Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.5'"));
    Upgrade(c);
  }
  auto c = Connect();
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  EXPECT_EQ(Count(c, QStringLiteral("Locking"),
                  QStringLiteral("PrimaryKey = 2000001 AND UserName = 'alice' AND SessionId = 4242 AND HostName = "
                                 "'box' AND SessionStart IS NULL AND PidNamespace IS NULL")),
            1);
  CPersist::RegisterPersistProcedures();
  CLockItemInfo info;
  info.Key = 2000002;
  ASSERT_EQ(CPersist::LockItem(c, info, true), 0) << info.ErrorText.toStdString();
  EXPECT_TRUE(CPersist::IsHeldBySession(info, c));
  EXPECT_EQ(Count(c, QStringLiteral("Locking"), QStringLiteral("PrimaryKey = 2000002 AND SessionStart = ?"),
                  {c->SessionStart()}),
            1);
  EXPECT_GT(c->SessionStart(), 0);
}

// On PostgreSQL a login that does not own the tables may not change them: its first start on a
// database of an earlier structure is refused in one line that names the login, the server's
// reason and what to do, and changes nothing; the owner's start then upgrades it.
TEST_P(SchemaUpgradeTest, ALoginThatMayNotChangeTheStructureIsToldToStartOnceAsTheOwner) {
  if (!IsPostgres()) return;  // an SQLite file is its user's own
  auto c = Connect();
  Exec(c, QStringLiteral("DROP TABLE Locking"));
  Exec(c, QStringLiteral("CREATE TABLE Locking (PrimaryKey INTEGER NOT NULL PRIMARY KEY, UserName TEXT NOT NULL, "
                         "SessionId INTEGER, HostName TEXT, ObjectType INTEGER, LockTime TIMESTAMP(3))"));
  Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.5'"));
  const QString carol = roles.Name(QStringLiteral("carol"));
  Exec(c, QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(carol));
  Exec(c, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(carol));
  {
    auto other = daxLayer::OpenConnection(AsLogin(Settings(), carol));
    QString error;
    EXPECT_FALSE(dbschema::Upgrade(other, error));
    EXPECT_EQ(error.count(QLatin1Char('\n')), 0) << error.toStdString();
    for (const QString& said : {QStringLiteral("The database is of an earlier structure"), carol,
                                QStringLiteral("Start the program once with the login that owns the database")})
      EXPECT_TRUE(error.contains(said)) << error.toStdString();
    EXPECT_EQ(other->TransactionLevel(), 0);
  }
  EXPECT_EQ(StructureVersion(c), QStringLiteral("9.2.5"));
  Upgrade(c);
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  // The lock table was made anew: the login keeps the rights it was given on it, and locks items.
  auto other = daxLayer::OpenConnection(AsLogin(Settings(), carol));
  CPersist::RegisterPersistProcedures();
  CLockItemInfo info;
  info.Key = 2000003;
  ASSERT_EQ(CPersist::LockItem(other, info, true), 0) << info.ErrorText.toStdString();
  EXPECT_TRUE(CPersist::IsHeldBySession(info, other));
}

// A program of before that runs beside the upgrade would write by its own rules over what others
// save under the new ones. On PostgreSQL the upgrade waits for a database no other program uses:
// it is refused, naming each other session (the program's own connections aside), and changes
// nothing; once they are gone it runs. On SQLite the program of before, connected all along, is
// stopped at its next statement by the new structure's guard, before it reads or writes a row.
TEST_P(SchemaUpgradeTest, AProgramOfBeforeBesideTheUpgradeNeverWritesUnderTheNewStructure) {
  const auto makeStructure924 = [&](const daxLayer::ConnectionPtr& c) {
    Exec(c, QStringLiteral("DROP TABLE Locking"));
    Exec(c, QStringLiteral("CREATE TABLE Locking (PrimaryKey INTEGER NOT NULL PRIMARY KEY, UserName %1 NOT NULL, "
                           "SessionId INTEGER, HostName %1, ObjectType INTEGER, LockTime %2)")
                .arg(QStringLiteral("TEXT"), IsPostgres() ? QStringLiteral("TIMESTAMP(3)") : QStringLiteral("TEXT")));
    if (!IsPostgres()) {
      Exec(c, QStringLiteral("DROP INDEX UDatabaseVersion_NewerProgramNeeded"));
      Exec(c, QStringLiteral("CREATE INDEX UDatabaseVersion_NewerProgramNeeded ON UDatabaseVersion "
                             "(ci(StructureVersion, 0))"));
    }
    Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.4'"));
  };
  if (IsPostgres()) {
    const QString alice = roles.Name(QStringLiteral("alice"));
    auto c = Connect();
    makeStructure924(c);
    Exec(c, QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(alice));
    // A window of before, of another login, and another connection of the owner's own (psql).
    auto old = daxLayer::OpenConnection(AsLogin(Settings(), alice));
    Exec(old, QStringLiteral("SELECT set_config('application_name', 'a program of before', false)"));
    auto shell = daxLayer::OpenConnection(Settings());
    Exec(shell, QStringLiteral("SELECT set_config('application_name', 'psql', false)"));
    // A second connection of this program counts as none.
    auto own = daxLayer::OpenConnection(Settings());
    // Another program of another login whose session bears this program's name (psql, idle on
    // its input until that is closed) counts as the session it is.
    QProcess copier;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGAPPNAME"), daxLayer::ProcessTag());
    copier.setProcessEnvironment(env);
    const daxLayer::ConnectionSettings s = Settings();
    copier.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), s.host,
                                         QStringLiteral("-p"), QString::number(s.port), QStringLiteral("-U"), alice,
                                         QStringLiteral("-d"), s.database});
    ASSERT_TRUE(copier.waitForStarted());
    const auto endCopier = qScopeGuard([&] {
      copier.closeWriteChannel();
      if (!copier.waitForFinished()) copier.kill();
    });
    int copierSession = -1;
    for (int waited = 0; waited < 400 && copierSession < 0; ++waited) {
      auto rs = daxLayer::ExecuteSQLwithResults(
          c, QStringLiteral("SELECT pid FROM pg_stat_activity WHERE usename = ? AND application_name = ?"),
          {alice, daxLayer::ProcessTag()});
      if (!rs->IsEOF()) copierSession = rs->Value(0).toInt();
      else QThread::msleep(25);
    }
    ASSERT_GE(copierSession, 0);
    QString error;
    EXPECT_FALSE(dbschema::Upgrade(c, error));
    EXPECT_TRUE(error.contains(QStringLiteral("%1 (session %2)").arg(alice).arg(copierSession))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("%1 (session %2)").arg(alice).arg(old->SessionId()))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("(session %1)").arg(shell->SessionId()))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("(session %1)").arg(own->SessionId()))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("nothing was changed"))) << error.toStdString();
    EXPECT_EQ(StructureVersion(c), QStringLiteral("9.2.4"));
    EXPECT_EQ(Count(c, QStringLiteral("information_schema.columns"),
                    QStringLiteral("table_name = 'locking' AND column_name = 'sessionstart'")),
              0);
    old.reset();
    shell.reset();
    copier.closeWriteChannel();
    EXPECT_TRUE(copier.waitForFinished());
    daxLayer::CloseIdleConnections();
    // The server ends a session a moment after its client lets go.
    QString left;
    for (int i = 0; i < 500; ++i) {
      left.clear();
      if (dbschema::Upgrade(c, left)) break;
      QThread::msleep(20);
    }
    EXPECT_EQ(left, QString());
    EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
    return;
  }
  {
    auto c = Connect();
    makeStructure924(c);
  }
  daxLayer::CloseIdleConnections();
  // The window of before has the file open, and read it, when the upgrade runs.
  OtherProgram before(Settings().database, &FormerSqliteCi);
  before.WithGuardsFunction(&FormerSqliteCi, 2);
  EXPECT_EQ(before.Rows(QStringLiteral("SELECT StructureVersion FROM UDatabaseVersion")), QStringList{"9.2.4"});
  {
    auto c = Connect();
    Upgrade(c);
    EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
    Exec(c, QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName) VALUES (2000001, 'b', 1, "
                           "'box')"));
  }
  daxLayer::CloseIdleConnections();
  const QString write = before.Run(QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = 2000001"));
  EXPECT_TRUE(dbschema::GuardOfNewerStructure(write)) << write.toStdString();
  auto c = Connect();
  EXPECT_EQ(Count(c, QStringLiteral("Locking"), QStringLiteral("PrimaryKey = 2000001")), 1);
}

TEST_P(SchemaUpgradeTest, VersionsOutsideTheStepAreLeftAlone) {
  auto c = Connect();
  QString error;
  // Already current: nothing to do.
  ASSERT_TRUE(dbschema::Upgrade(c, error)) << error.toStdString();
  EXPECT_EQ(StructureVersion(c), dbschema::RequiredStructureVersion());
  // Older than the step knows: refused, unchanged.
  Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.0.9'"));
  EXPECT_FALSE(dbschema::CanUpgrade(QStringLiteral("9.0.9")));
  EXPECT_FALSE(dbschema::Upgrade(c, error));
  EXPECT_TRUE(error.contains(QLatin1String("9.0.9"))) << error.toStdString();
  EXPECT_EQ(StructureVersion(c), QStringLiteral("9.0.9"));
}

// A file made from the sqlite3 shell's .dump lacks the indexes on ci(), which the shell cannot
// compute: no unique index of codes and names, no guard. The program builds them again, or refuses
// the file where a unique one would hold two texts that are one (the shell, or a program of
// before, stores them without the index); the statement of the refusal, run in the shell, lets the
// next opening build them. A file of an older structure is the upgrade's to make whole.
TEST_P(SchemaUpgradeTest, IndexesAFileLacksAreBuiltAgainOrTheFileIsRefused) {
  if (IsPostgres()) GTEST_SKIP() << "pg_dump and pg_restore keep every index";
  const QStringList onCaseKey = {"OwnerLookup_FullName",
                                 "BaseFoodName_Description",
                                 "BaseFoodCommonName_Name",
                                 "BaseFoodUserCode_Code",
                                 "Person_Name",
                                 "UNutrientInfo_Name",
                                 "UKeywordInfo_Name",
                                 "UBaseFoodGroupInfo_Name",
                                 "HACCP_Name",
                                 "ProductCode_Name",
                                 "Supplier_Name",
                                 "UDatabaseVersion_NewerProgramNeeded"};
  {
    auto c = Connect();
    EXPECT_EQ(dbschema::MissingIndexes(c), QStringList());
    EXPECT_EQ(dbschema::MissingIndexesText(c), QString());
    for (const QString& index : onCaseKey) Exec(c, QStringLiteral("DROP INDEX %1").arg(index));
    Exec(c, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, 'EX-1')"));
  }
  daxLayer::CloseIdleConnections();
  {
    OtherProgram shell(Settings().database, nullptr);
    EXPECT_EQ(shell.Run(QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000002, 'ex-1')")),
              QString());
  }
  const QString lead = QStringLiteral(
                           "The database lacks 12 of the indexes of its structure (%1): a file made from the sqlite3 "
                           "shell's .dump lacks those on ci(), which the shell cannot compute.")
                           .arg(onCaseKey.join(QStringLiteral(", ")));
  const QString refusal = QStringLiteral(
      "BaseFoodUserCode.UserCode holds \"EX-1\" and \"ex-1\", which are one text without regard to case, so its "
      "unique index BaseFoodUserCode_Code cannot be built. Give one of them another text, with this statement in "
      "the sqlite3 shell, then open the database again: UPDATE BaseFoodUserCode SET UserCode = 'ex-1 2' WHERE "
      "rowid = 2000002 AND UserCode = 'ex-1';");
  QString error;
  {
    auto c = Connect();
    EXPECT_EQ(dbschema::MissingIndexes(c), onCaseKey);
    EXPECT_EQ(dbschema::MissingIndexesText(c),
              lead + QStringLiteral(" The program refuses the database as it stands: ") + refusal);
    EXPECT_FALSE(dbschema::BuildMissingIndexes(c, error));
    EXPECT_EQ(c->TransactionLevel(), 0);
    EXPECT_EQ(dbschema::MissingIndexes(c), onCaseKey);
  }
  EXPECT_EQ(error, lead + QLatin1Char(' ') + refusal);
  daxLayer::CloseIdleConnections();
  {
    OtherProgram shell(Settings().database, nullptr);
    EXPECT_EQ(shell.Run(error.mid(error.indexOf(QLatin1String("UPDATE ")))), QString());
  }
  {
    auto c = Connect();
    EXPECT_EQ(dbschema::MissingIndexesText(c),
              lead + QStringLiteral(" The program builds them again when it opens the database."));
    error.clear();
    ASSERT_TRUE(dbschema::BuildMissingIndexes(c, error)) << error.toStdString();
    EXPECT_EQ(dbschema::MissingIndexes(c), QStringList());
    EXPECT_TRUE(dbschema::BuildMissingIndexes(c, error));  // nothing more to build
    EXPECT_EQ(Count(c, QStringLiteral("BaseFoodUserCode"), QStringLiteral("UserCode = 'ex-1 2'")), 1);
    EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA integrity_check"))->Value(0).toString(),
              QStringLiteral("ok"));
    EXPECT_THROW(
        Exec(c, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000003, 'Ex-1 2')")),
        daxLayer::CAPIException);
  }
  daxLayer::CloseIdleConnections();
  {
    OtherProgram before(Settings().database, &FormerSqliteCi);
    EXPECT_TRUE(before.Rows(QStringLiteral("SELECT StructureVersion FROM UDatabaseVersion"))[0].contains(
        QLatin1String("UDatabaseVersion_NewerProgramNeeded")));
  }
  // A file of 9.2.2 has no guard: that is no missing index of its structure.
  auto c = Connect();
  MakeStructure922(c);
  EXPECT_EQ(dbschema::MissingIndexes(c), QStringList());
}

// Each structure from 9.2.3 on carries a guard in the file that the programs of the structures
// before it cannot read: a structure change passes ci() one argument more than the one before
// (the table of guards names every structure, the last being the one this program writes). So this
// program stops at the first statement on a file of the next structure, with nothing written, and
// says that a newer program made it; a read (vardolin-db version) still reads its version record.
TEST_P(SchemaUpgradeTest, EachStructureChangeBringsAGuardThatTheProgramsOfBeforeCannotPass) {
  if (IsPostgres()) GTEST_SKIP() << "the guard is an SQLite file's";
  const QStringList guarded = dbschema::GuardedStructures();
  ASSERT_FALSE(guarded.isEmpty());
  EXPECT_EQ(guarded.last(), dbschema::RequiredStructureVersion()) << "a structure change adds its guard's row";
  for (int i = 1; i < guarded.size(); ++i) {
    SCOPED_TRACE(guarded[i].toStdString());
    EXPECT_GT(CDBVersion::VersionNumber(guarded[i]), CDBVersion::VersionNumber(guarded[i - 1]));
    // The releases of 9.2.3 and 9.2.4 register the same ci(); from then on each passes one more.
    if (CDBVersion::VersionNumber(guarded[i]) > CDBVersion::VersionNumber(QStringLiteral("9.2.4"))) {
      EXPECT_EQ(dbschema::GuardArguments(guarded[i]), dbschema::GuardArguments(guarded[i - 1]) + 1);
    }
  }
  const int arguments = dbschema::GuardArguments(dbschema::RequiredStructureVersion());
  EXPECT_EQ(dbschema::OlderProgramsGuard().count(QLatin1Char(',')), arguments - 1);
  // The program of the structure before this one, where its guard passes fewer arguments.
  if (guarded.size() > 1 && dbschema::GuardArguments(guarded[guarded.size() - 2]) < arguments) {
    daxLayer::CloseIdleConnections();
    OtherProgram before(Settings().database, &FormerSqliteCi);
    for (int n = 2; n < arguments; ++n) before.WithGuardsFunction(&FormerSqliteCi, n);
    EXPECT_TRUE(before.Rows(QStringLiteral("SELECT StructureVersion FROM UDatabaseVersion"))[0].contains(
        QLatin1String("wrong number of arguments to function ci()")));
  }
  // The file of the next structure, as its program writes it.
  daxLayer::CloseIdleConnections();
  {
    OtherProgram next(Settings().database, &FormerSqliteCi);
    for (int n = 2; n <= arguments + 1; ++n) next.WithGuardsFunction(&FormerSqliteCi, n);
    QString guard = QStringLiteral("StructureVersion");
    for (int n = 1; n <= arguments; ++n) guard += QStringLiteral(", 0");
    EXPECT_EQ(next.Run(QStringLiteral("DROP INDEX UDatabaseVersion_NewerProgramNeeded; CREATE INDEX "
                                      "UDatabaseVersion_NewerProgramNeeded ON UDatabaseVersion (ci(%1)); UPDATE "
                                      "UDatabaseVersion SET StructureVersion = '9.2.7'")
                           .arg(guard)),
              QString());
  }
  QFile file(Settings().database);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  {
    auto c = Connect();
    try {
      daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT StructureVersion FROM UDatabaseVersion"));
      ADD_FAILURE() << "the program read a file of the next structure";
    } catch (const daxLayer::CAPIException& e) {
      EXPECT_TRUE(dbschema::GuardOfNewerStructure(e.GetMessageString())) << e.GetMessageString().toStdString();
    }
    QString error;
    EXPECT_FALSE(dbschema::Upgrade(c, error));
  }
  daxLayer::ConnectionSettings read = Settings();
  read.readOnly = true;
  EXPECT_EQ(StructureVersion(daxLayer::OpenConnection(read)), QStringLiteral("9.2.7"));
  daxLayer::CloseIdleConnections();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes) << "nothing written";
}

// The indexes are counted where the schema may have changed since they were last found whole: a
// run that found them so notes it beside the file with the schema's version as it writes (a run
// that only reads writes no note), and the next opening takes the note while the schema is the
// noted one. Any change of the schema, by this program or another (the sqlite3 shell), moves the
// schema's version on, and the indexes are counted again.
TEST_P(SchemaUpgradeTest, TheIndexesAreCountedAgainWhereTheSchemaChanged) {
  if (IsPostgres()) GTEST_SKIP() << "the structure's indexes on PostgreSQL come with its dump";
  daxLayer::CloseIdleConnections();
  {
    auto c = Connect();
    EXPECT_EQ(dbschema::MissingIndexes(c), QStringList());
    Exec(c, QStringLiteral("UPDATE UMeasureInfo SET ConversionFactor = ConversionFactor + 1"));
  }
  daxLayer::CloseIdleConnections();
  {
    QFile note(daxLayer::sqlitelog::NoteFile(QFileInfo(Settings().database).canonicalFilePath()));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_TRUE(note.readAll().contains("\nindexes=")) << "the run noted the indexes it found whole";
  }
  {
    OtherProgram shell(Settings().database, nullptr);
    EXPECT_EQ(shell.Run(QStringLiteral("DROP INDEX HACCP_Name")), QString());
  }
  {
    auto c = Connect();
    EXPECT_EQ(dbschema::MissingIndexes(c), QStringList{QStringLiteral("HACCP_Name")});
    QString error;
    ASSERT_TRUE(dbschema::BuildMissingIndexes(c, error)) << error.toStdString();
    EXPECT_EQ(dbschema::MissingIndexes(c), QStringList());
    // The program's own change of the schema, after the count.
    Exec(c, QStringLiteral("DROP INDEX Supplier_Name"));
    EXPECT_EQ(dbschema::MissingIndexes(c), QStringList{QStringLiteral("Supplier_Name")});
    ASSERT_TRUE(dbschema::BuildMissingIndexes(c, error)) << error.toStdString();
  }
  daxLayer::CloseIdleConnections();
  daxLayer::ConnectionSettings read = Settings();
  read.readOnly = true;
  EXPECT_EQ(dbschema::MissingIndexesText(daxLayer::OpenConnection(read)), QString());
}

// An index is the structure's by what it keeps, not by its name. A hand edit that makes the unique
// code index again on the column itself keeps "ABC1" and "abc1" apart: the program refuses the file
// while it holds both (the statement of the refusal renames one in the shell), then builds its own
// index in the other's place; an index of the same name on another table or without its UNIQUE is
// built again as well. A user's index of a name of its own is none of the schema's.
TEST_P(SchemaUpgradeTest, AnIndexOfTheProgramsNameWithAnotherDefinitionIsBuiltAgain) {
  if (IsPostgres()) GTEST_SKIP() << "the structure's indexes on PostgreSQL come with its dump";
  const QString other = QStringLiteral(
      "The database holds 1 of the indexes of its structure under another definition than its structure's "
      "(BaseFoodUserCode_Code), as an edit by hand leaves one, so it does not keep what the structure's keeps.");
  const struct {
    const char* what;
    const char* index;
    bool twoCodes;
  } cases[] = {
      {"unique on the column itself", "CREATE UNIQUE INDEX BaseFoodUserCode_Code ON BaseFoodUserCode (UserCode)", true},
      {"on the key, not unique", "CREATE INDEX BaseFoodUserCode_Code ON BaseFoodUserCode (ci(UserCode))", true},
      {"unique on the column, no codes that are one",
       "CREATE UNIQUE INDEX BaseFoodUserCode_Code ON BaseFoodUserCode (UserCode)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto conn = Connect();
    Exec(conn, QStringLiteral("DELETE FROM BaseFoodUserCode"));
    Exec(conn, QStringLiteral("DROP INDEX IF EXISTS BaseFoodUserCode_Code"));
    Exec(conn, QStringLiteral("CREATE INDEX Mine_UserCode ON BaseFoodUserCode (PrimaryKey, UserCode)"));
    Exec(conn, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, 'ABC1')"));
    if (c.twoCodes) {
      Exec(conn, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000002, 'abc1')"));
    }
    Exec(conn, QString::fromLatin1(c.index));
    EXPECT_EQ(dbschema::MissingIndexes(conn), QStringList{QStringLiteral("BaseFoodUserCode_Code")});
    QString error;
    if (c.twoCodes) {
      EXPECT_TRUE(dbschema::MissingIndexesText(conn).startsWith(
          other + QStringLiteral(" The program refuses the database as it stands: BaseFoodUserCode.UserCode holds "
                                 "\"ABC1\" and \"abc1\"")))
          << dbschema::MissingIndexesText(conn).toStdString();
      EXPECT_FALSE(dbschema::BuildMissingIndexes(conn, error));
      EXPECT_TRUE(error.startsWith(other)) << error.toStdString();
      EXPECT_EQ(Count(conn, QStringLiteral("BaseFoodUserCode")), 2);
      Exec(conn, QStringLiteral("DELETE FROM BaseFoodUserCode WHERE PrimaryKey = 2000002"));
    } else {
      EXPECT_EQ(dbschema::MissingIndexesText(conn),
                other + QStringLiteral(" The program builds them again when it opens the database."));
    }
    ASSERT_TRUE(dbschema::BuildMissingIndexes(conn, error)) << error.toStdString();
    EXPECT_EQ(dbschema::MissingIndexes(conn), QStringList());
    EXPECT_THROW(
        Exec(conn, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000003, 'abc1')")),
        daxLayer::CAPIException);
    EXPECT_EQ(Count(conn, QStringLiteral("sqlite_master"), QStringLiteral("name = 'Mine_UserCode'")), 1);
    Exec(conn, QStringLiteral("DROP INDEX Mine_UserCode"));
  }
}

// The check of an SQLite file passes only what the program reads whole, and leaves the file and
// its folder as they were, whatever it finds.
class SqliteFileCheckTest : public SchemaUpgradeTest {
 protected:
  static QByteArray Digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
  }
  static QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  // The check of the file, which must change nothing, beside the file named or beside the file a
  // link names.
  static dbschema::DatabaseFileCheck Check(const QString& file) {
    daxLayer::CloseIdleConnections();
    const QByteArray digest = Digest(file);
    const QString target = QFileInfo(file).canonicalFilePath();
    const QStringList entries = Entries(QFileInfo(file).absolutePath());
    const QStringList targetEntries = Entries(QFileInfo(target).absolutePath());
    dbschema::DatabaseFileCheck check = dbschema::CheckDatabaseFile(file);
    EXPECT_EQ(Digest(file), digest);
    EXPECT_EQ(Entries(QFileInfo(file).absolutePath()), entries);
    EXPECT_EQ(Entries(QFileInfo(target).absolutePath()), targetEntries);
    EXPECT_EQ(check.sound, check.findings.isEmpty()) << check.findings.join(QLatin1Char('\n')).toStdString();
    return check;
  }
  // The file as the release of an older structure made it: that structure's version and guard.
  static void AsStructure(const daxLayer::ConnectionPtr& c, const QString& structure) {
    Exec(c, QStringLiteral("DROP INDEX UDatabaseVersion_NewerProgramNeeded"));
    Exec(c, dbschema::OlderProgramsGuard(structure));
    Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = ?"), {structure});
  }
  // A connection of the program to another file.
  daxLayer::ConnectionPtr ConnectTo(const QString& file) const {
    daxLayer::ConnectionSettings settings = Settings();
    settings.database = file;
    return daxLayer::OpenConnection(settings);
  }
};

TEST_P(SqliteFileCheckTest, PassesOnlyAFileTheProgramReadsWhole) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's check";
  daxLayer::CloseIdleConnections();
  QTemporaryDir folder;
  const auto write = [](const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  // A code stored by a program whose ci() is another key, so that its index entry is not the
  // program's.
  const auto writtenByAnotherKey = [](const QString& f) {
    OtherProgram other(f, &UpperCaseCi);
    for (int n = 2; n <= dbschema::GuardArguments(dbschema::RequiredStructureVersion()); ++n)
      other.WithGuardsFunction(&UpperCaseCi, n);
    EXPECT_EQ(other.Run(QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, 'ab')")),
              QString());
  };
  const struct {
    const char* what;
    std::function<void(const QString&)> make;  // turns a copy of the test's database into the case
    QString finding;                           // the first finding, or the structure version of a sound file
    bool exact;                                // the finding whole, else its beginning
  } cases[] = {
      {"a sound file", [](const QString&) {}, "9.2.6", true},
      {"a log beside it", [&](const QString& f) { write(f + "-wal", QByteArray()); }, "\"%1-wal\" lies beside", false},
      {"its shared memory beside it", [&](const QString& f) { write(f + "-shm", QByteArray(32768, 0)); },
       "\"%1-shm\" lies beside", false},
      {"a journal beside it", [&](const QString& f) { write(f + "-journal", "x"); }, "\"%1-journal\" lies beside the file, so it is not checked: a rollback journal",
       false},
      // SQLite opens the file a link names, and keeps its log beside that file.
      {"named through a link whose file has a log beside it",
       [&](const QString& f) {
         ASSERT_TRUE(QDir().mkpath(QFileInfo(f).absolutePath() + "/dated"));
         ASSERT_TRUE(QFile::rename(f, QFileInfo(f).absolutePath() + "/dated/copy.vdb"));
         ASSERT_TRUE(QFile::link(QStringLiteral("dated/copy.vdb"), f));
         write(QFileInfo(f).absolutePath() + "/dated/copy.vdb-wal", QByteArray(5000, 'x'));
       },
       "\"%2-wal\" lies beside", false},
      {"named through a link to a sound file",
       [&](const QString& f) {
         ASSERT_TRUE(QDir().mkpath(QFileInfo(f).absolutePath() + "/dated"));
         ASSERT_TRUE(QFile::rename(f, QFileInfo(f).absolutePath() + "/dated/copy.vdb"));
         ASSERT_TRUE(QFile::link(QStringLiteral("dated/copy.vdb"), f));
       },
       "9.2.6", true},
      // SQLite keeps any value in any column: a text where the structure keeps numbers passes its
      // integrity check, and the program cannot read it.
      {"a text in a nutrient value",
       [&](const QString& f) {
         Exec(ConnectTo(f), QStringLiteral("INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, "
                                           "NutrientValue) VALUES (2000001, 203, 'twelve')"));
       },
       "BaseFoodNutrientData.NutrientValue, a column of numbers, holds 1 value that is no number (the first in row ",
       false},
      // A hand edit: the program's name on a unique index without its case-insensitive key, which
      // keeps "ABC1" and "abc1" apart.
      {"a unique index of the program's name with another definition",
       [&](const QString& f) {
         auto c = ConnectTo(f);
         Exec(c, QStringLiteral("DROP INDEX BaseFoodUserCode_Code"));
         Exec(c, QStringLiteral("CREATE UNIQUE INDEX BaseFoodUserCode_Code ON BaseFoodUserCode (UserCode)"));
       },
       "The database holds 1 of the indexes of its structure under another definition than its structure's "
       "(BaseFoodUserCode_Code)",
       false},
      // The next structure, as its program writes it: a guard whose ci() takes one argument more
      // than this program's.
      {"a later structure with its guard",
       [&](const QString& f) {
         OtherProgram next(f, &UpperCaseCi);
         const int arguments = dbschema::GuardArguments(dbschema::RequiredStructureVersion()) + 1;
         QString guard = QStringLiteral("StructureVersion");
         for (int n = 2; n <= arguments; ++n) {
           next.WithGuardsFunction(&UpperCaseCi, n);
           guard += QStringLiteral(", 0");
         }
         EXPECT_EQ(next.Run(QStringLiteral("DROP INDEX UDatabaseVersion_NewerProgramNeeded; CREATE INDEX "
                                           "UDatabaseVersion_NewerProgramNeeded ON UDatabaseVersion (ci(%1)); UPDATE "
                                           "UDatabaseVersion SET StructureVersion = '9.2.7'")
                               .arg(guard)),
                   QString());
       },
       "The database has structure version 9.2.7, which a newer program made", false},
      {"no file", [](const QString& f) { QFile::remove(f); }, "The file \"%1\" does not exist.", true},
      {"an empty file", [&](const QString& f) { write(f, QByteArray()); }, "The file \"%1\" is empty", false},
      {"another file", [&](const QString& f) { write(f, "a text"); }, "The file \"%1\" is not an SQLite database.",
       true},
      {"another program's database",
       [&](const QString& f) {
         QFile::remove(f);
         sqlite3* other = nullptr;
         sqlite3_open(f.toUtf8().constData(), &other);
         EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE Notes (x TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(other);
       },
       "The file \"%1\" holds no Vardolin database.", true},
      {"a newer structure",
       [&](const QString& f) {
         Exec(ConnectTo(f), QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.3.0'"));
       },
       "The database has structure version 9.3.0, which a newer program made", false},
      {"a structure too old to upgrade",
       [&](const QString& f) {
         Exec(ConnectTo(f), QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.0.9'"));
       },
       "The database has structure version 9.0.9, which this program does not read", false},
      {"an index that another key wrote", writtenByAnotherKey, "row 1 missing from index BaseFoodUserCode_Code", true},
      {"an index on ci() of an older structure that another key wrote, which the upgrade builds again",
       [&](const QString& f) {
         writtenByAnotherKey(f);
         Exec(ConnectTo(f), QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '9.2.1'"));
       },
       "9.2.1", true},
      {"a file without some of its indexes",
       [&](const QString& f) { Exec(ConnectTo(f), QStringLiteral("DROP INDEX HACCP_Name")); },
       "The database lacks 1 of the indexes of its structure (HACCP_Name)", false},
      // An index a user made for a report of their own counts for none of the schema's.
      {"a file without one of its indexes and with one of its own",
       [&](const QString& f) {
         auto c = ConnectTo(f);
         Exec(c, QStringLiteral("DROP INDEX HACCP_Name"));
         Exec(c, QStringLiteral("CREATE INDEX Mine_SupplierName ON Supplier (SupplierName)"));
       },
       "The database lacks 1 of the indexes of its structure (HACCP_Name)", false},
      // A file of the structure before the last, whose upgrade builds no index again: what its
      // indexes hold and lack is what the program will read.
      {"an index on ci() of the structure before that another key wrote",
       [&](const QString& f) {
         writtenByAnotherKey(f);
         AsStructure(ConnectTo(f), QStringLiteral("9.2.3"));
       },
       "row 1 missing from index BaseFoodUserCode_Code", true},
      {"a file of the structure before without some of its indexes",
       [&](const QString& f) {
         Exec(ConnectTo(f), QStringLiteral("DROP INDEX HACCP_Name"));
         AsStructure(ConnectTo(f), QStringLiteral("9.2.3"));
       },
       "The database lacks 1 of the indexes of its structure (HACCP_Name)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = folder.filePath(QStringLiteral("copy.vdb"));
    QDir(folder.filePath(QStringLiteral("dated"))).removeRecursively();
    for (const QString& old : Entries(folder.path())) QFile::remove(folder.filePath(old));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    c.make(file);
    daxLayer::CloseIdleConnections();
    const dbschema::DatabaseFileCheck check = Check(file);
    if (!c.finding.contains(QLatin1Char(' '))) {
      EXPECT_TRUE(check.sound) << check.findings.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(check.structureVersion, c.finding);
      continue;
    }
    const QString finding = c.finding.contains(QLatin1String("%2")) ? c.finding.arg(QFileInfo(file).canonicalFilePath())
                            : c.finding.contains(QLatin1String("%1")) ? c.finding.arg(file)
                                                                      : c.finding;
    ASSERT_FALSE(check.findings.isEmpty());
    if (c.exact)
      EXPECT_EQ(check.findings[0], finding);
    else
      EXPECT_TRUE(check.findings[0].startsWith(finding)) << check.findings[0].toStdString();
  }
}

// A sound file of each older structure the program upgrades, as its release made it (its own
// guard among its indexes), passes the check and the count of indexes, which the program's opening
// then upgrades; a guard of another structure than the file's is no guard of its structure's.
TEST_P(SqliteFileCheckTest, AFileOfAnOlderStructurePassesWithItsOwnGuard) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's guard";
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("older.vdb"));
  const QStringList guarded = dbschema::GuardedStructures();
  for (qsizetype i = 0; i + 1 < guarded.size(); ++i) {
    for (qsizetype guard = 0; guard < guarded.size(); ++guard) {
      const QString structure = guarded[i];
      const bool own = dbschema::OlderProgramsGuard(guarded[guard]) == dbschema::OlderProgramsGuard(structure);
      SCOPED_TRACE((structure + QStringLiteral(" holding the guard of ") + guarded[guard]).toStdString());
      daxLayer::CloseIdleConnections();
      QFile::remove(file);
      ASSERT_TRUE(QFile::copy(Settings().database, file));
      QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
      {
        auto c = ConnectTo(file);
        Exec(c, QStringLiteral("DROP INDEX UDatabaseVersion_NewerProgramNeeded"));
        Exec(c, dbschema::OlderProgramsGuard(guarded[guard]));
        Exec(c, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = ?"), {structure});
      }
      const dbschema::DatabaseFileCheck check = Check(file);
      EXPECT_EQ(check.structureVersion, structure);
      EXPECT_EQ(check.sound, own) << check.findings.join(QLatin1Char('\n')).toStdString();
      daxLayer::ConnectionSettings read = Settings();
      read.database = file;
      read.readOnly = true;
      EXPECT_EQ(dbschema::MissingIndexes(daxLayer::OpenConnection(read)),
                own ? QStringList() : QStringList{QStringLiteral("UDatabaseVersion_NewerProgramNeeded")});
      daxLayer::CloseIdleConnections();
      if (!own) continue;
      // The program's opening upgrades it, and its guard with it.
      auto c = ConnectTo(file);
      QString error;
      ASSERT_TRUE(dbschema::Upgrade(c, error)) << error.toStdString();
      EXPECT_EQ(dbschema::MissingIndexes(c), QStringList());
    }
  }
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(SchemaUpgradeTest);
VARDOLIN_DB_TEST_SUITE(SqliteFileCheckTest);
