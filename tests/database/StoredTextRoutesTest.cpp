// A text is stored as given and read back as stored, on both backends, by every route the layer
// writes and reads a text by. The characters a layer below treats specially are the cases:
// U+FFFE, which SQLite takes for a byte-order mark at the start of a text bound in UTF-16 (and
// turns into U+FFFD wherever it reads a text in UTF-16), U+FFFF, a mark inside a text, a
// character outside the basic plane, control characters. The routes come from the sources: every
// call that hands a text to or takes one from the SQLite library, and every statement run through
// Qt's driver, has a row saying why it keeps texts whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "database/DaxLayer.h"
#include "database/TypedRows.h"
#include "support/DbTest.h"
#include "support/StoredTexts.h"
#include "support/TestPaths.h"

using namespace daxLayer;

namespace {

// Texts as given, each stored as it stands: the shared table, and line ends and a tab.
QStringList Texts() {
  return testsupport::StoredTexts() << QStringLiteral("a\tb\r\nc\rd");
}

// The stored bytes of a column, in hex, as each backend gives them.
QString StoredHex(const ConnectionPtr& c, bool postgres, int key) {
  const QString sql = postgres ? QStringLiteral("SELECT upper(encode(convert_to(Name, 'UTF8'), 'hex')) FROM "
                                                "TextRoutes WHERE PrimaryKey = ?")
                               : QStringLiteral("SELECT hex(Name) FROM TextRoutes WHERE PrimaryKey = ?");
  auto rs = ExecuteSQLwithResults(c, sql, {key});
  return rs->IsEOF() ? QString() : rs->Value(0).toString();
}

class StoredTextRoutesTest : public DbTest {};

TEST_P(StoredTextRoutesTest, EveryTextIsStoredAndReadAsGivenByEveryRoute) {
  auto c = Connect();
  ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE TextRoutes (PrimaryKey INTEGER NOT NULL PRIMARY KEY, Name TEXT)"));
  const QStringList texts = Texts();
  const int count = static_cast<int>(texts.size());
  enum Route { Bulk, Statement, Ahead, RecordsetAdd, RecordsetEdit, Routes };
  const char* const routeNames[] = {"bulk insert", "statement", "statement ahead", "recordset add", "recordset edit"};
  // Every route writes every text under a key of its own.
  const auto keyOf = [&](int route, int i) { return 1000 * (route + 1) + i; };
  {
    CBulkInsert bulk(c, QStringLiteral("TextRoutes"), {QStringLiteral("PrimaryKey"), QStringLiteral("Name")});
    for (int i = 0; i < count; ++i) bulk.AddRow({keyOf(Bulk, i), texts[i]});
    bulk.Finish();
  }
  for (int i = 0; i < count; ++i) {
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO TextRoutes (PrimaryKey, Name) VALUES (?, ?)"),
                        {keyOf(Statement, i), texts[i]});
    c->RunAhead(QStringLiteral("Ahead"), QStringLiteral("INSERT INTO TextRoutes (PrimaryKey, Name) VALUES (?, ?)"),
                {keyOf(Ahead, i), texts[i]});
  }
  c->FinishStatementsAhead();
  auto added = GetRecordsetPtr(c, QStringLiteral("SELECT * FROM TextRoutes WHERE PrimaryKey = ?"), adLockOptimistic,
                               {-1});
  for (int i = 0; i < count; ++i) {
    added->AddNew();
    added->SetValue(QStringLiteral("PrimaryKey"), keyOf(RecordsetAdd, i));
    added->SetValue(QStringLiteral("Name"), texts[i]);
    added->Update();
    // The row as the insert gave it back.
    EXPECT_EQ(added->Value(QStringLiteral("Name")).toString(), texts[i]) << "recordset add, text " << i;
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO TextRoutes (PrimaryKey, Name) VALUES (?, 'x')"),
                        {keyOf(RecordsetEdit, i)});
    auto edited = GetRecordsetPtr(c, QStringLiteral("SELECT * FROM TextRoutes WHERE PrimaryKey = ?"),
                                  adLockOptimistic, {keyOf(RecordsetEdit, i)});
    edited->SetValue(QStringLiteral("Name"), texts[i]);
    edited->Update();
  }
  for (int route = 0; route < Routes; ++route) {
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(std::string(routeNames[route]) + ", text " + std::to_string(i));
      const int key = keyOf(route, i);
      // The bytes stored are the text's UTF-8.
      EXPECT_EQ(StoredHex(c, IsPostgres(), key), QString::fromLatin1(texts[i].toUtf8().toHex().toUpper()));
      // Every read gives the text back.
      const QString select = QStringLiteral("SELECT Name FROM TextRoutes WHERE PrimaryKey = ?");
      EXPECT_EQ(ExecuteSQLwithResults(c, select, {key})->Value(0).toString(), texts[i]);
      EXPECT_EQ(ReadManyRows(c, select, {key})->Value(0).toString(), texts[i]);
      EXPECT_EQ(QueryRecordset(c, select, {key})->Value(0).toString(), texts[i]);
      CTypedRows typed(c, select, {key});
      ASSERT_FALSE(typed.IsEOF());
      QString read;
      typed.Get("Name", read, QString());
      EXPECT_EQ(read, texts[i]);
      // A read without values, through the driver's route before.
      EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT Name FROM TextRoutes WHERE PrimaryKey = %1").arg(key))
                    ->Value(0)
                    .toString(),
                texts[i]);
      // The text given as a key finds its own rows alone, one for each route.
      auto found = ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM TextRoutes WHERE Name = ?"), {texts[i]});
      EXPECT_EQ(found->Value(0).toInt(), Routes);
    }
  }
}

VARDOLIN_DB_TEST_SUITE(StoredTextRoutesTest);

// Every call in the sources that hands a text to the SQLite library or takes one from it, and
// every statement run through Qt's driver, with why it keeps a text whole.
const QRegularExpression kLibraryText(QStringLiteral(R"(\bsqlite3_(bind|column|value|result)_text\w*\()"));
const QRegularExpression kConnectionRun(QStringLiteral(R"(\b(conn|m_conn|connection)\w*(->|\.)Run\()"));
// In a file that holds the driver's queries: any run of a statement.
const QRegularExpression kDriverRun(QStringLiteral(R"((?<![\w:])(Run|exec)\()"));

const std::multimap<QString, QString> kRoutes = {
    {QStringLiteral("src/database/SqliteValues.cpp|return sqlite3_bind_text64(st, index, bytes.constData(), "
                    "static_cast<sqlite3_uint64>(bytes.size()),"),
     QStringLiteral("every bound text, in UTF-8")},
    {QStringLiteral("src/database/SqliteValues.cpp|const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text("
                    "statement, column));"),
     QStringLiteral("every text read, in UTF-8")},
    {QStringLiteral("src/database/SqliteLogs.cpp|const auto* text = reinterpret_cast<const char*>(sqlite3_column_text("
                    "statement, 0));"),
     QStringLiteral("the integrity check's answer, compared with \"ok\"")},
    {QStringLiteral("src/database/DaxConnection.cpp|const void* data = sqlite3_value_text16(argv[0]);"),
     QStringLiteral("ci(): a comparison key, never stored as data; kept in UTF-16 so that the keys an index on it "
                    "holds stay those older runs made")},
    {QStringLiteral("src/database/DaxConnection.cpp|sqlite3_result_text16(ctx, key.utf16(), static_cast<int>(key.size() "
                    "* 2), SQLITE_TRANSIENT);"),
     QStringLiteral("ci()'s key, as above")},
    // The driver's runs: none binds a value or reads a text on SQLite (Run refuses values there).
    {QStringLiteral("src/database/DaxConnection.cpp|if (!m_plain->exec(sql)) {"),
     QStringLiteral("Run without values: no bind; reads of texts go through ReadSqliteRows on SQLite")},
    {QStringLiteral("src/database/DaxConnection.cpp|if (!q.exec()) return fail();"),
     QStringLiteral("Run with values: refused on SQLite before it")},
    {QStringLiteral("src/database/DaxConnection.cpp|if (!q.exec(sql)) throw fail(q);"),
     QStringLiteral("RunPlain on PostgreSQL")},
    {QStringLiteral("src/database/DaxConnection.cpp|if ((fresh && !q->prepare(sql)) || !q->exec()) {"),
     QStringLiteral("RunPlain on SQLite: transaction statements, no values")},
    {QStringLiteral("src/database/DaxConnection.cpp|QSqlQuery& q = Run(QStringLiteral(\"LoginName\"), "
                    "QStringLiteral(\"SELECT session_user\"));"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxConnection.cpp|QSqlQuery& q = Run(QStringLiteral(\"SessionId\"), "
                    "QStringLiteral(\"SELECT pg_backend_pid()\"));"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxConnection.cpp|QSqlQuery& q = Run(QStringLiteral(\"SessionStart\"),"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxConnection.cpp|q.exec(QStringLiteral(\"PRAGMA foreign_keys=ON\"));"),
     QStringLiteral("a setting, no text")},
    {QStringLiteral("src/database/DaxConnection.cpp|if (!q.exec(QStringLiteral(\"PRAGMA synchronous=NORMAL\"))) {"),
     QStringLiteral("a setting, no text")},
    {QStringLiteral("src/database/DaxConnection.cpp|q.exec(QStringLiteral(\"PRAGMA temp_store=MEMORY\"));"),
     QStringLiteral("a setting, no text")},
    {QStringLiteral("src/database/DaxConnection.cpp|q.exec(QStringLiteral(\"PRAGMA cell_size_check=ON\"));"),
     QStringLiteral("a setting, no text")},
    {QStringLiteral("src/database/DaxConnection.cpp|if (s.readOnly) q.exec(QStringLiteral(\"PRAGMA query_only=ON\"));"),
     QStringLiteral("a setting, no text")},
    {QStringLiteral("src/database/DaxConnection.cpp|q.exec(QStringLiteral(\"SET client_min_messages=warning\"));"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxConnection.cpp|if (q.exec() && q.next()) {"),
     QStringLiteral("PostgreSQL only (application_name and the session's number)")},
    {QStringLiteral("src/database/DaxConnection.cpp|if (s.readOnly) q.exec(QStringLiteral(\"SET "
                    "default_transaction_read_only = on\"));"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxConnection.h|QSqlQuery& Run(const QString& operation, const QString& sql, const "
                    "QVariantList& params = {});"),
     QStringLiteral("the declaration")},
    {QStringLiteral("src/database/DaxPipeline.cpp|Run(operation, sql, params).finish();"),
     QStringLiteral("PostgreSQL, or SQLite without values (RunSqlite takes those)")},
    {QStringLiteral("src/database/DaxRecordset.cpp|rs.Load(conn.Run(op, sql, params));"),
     QStringLiteral("PostgreSQL only: SQLite reads through ReadSqliteRows")},
    {QStringLiteral("src/database/DaxRecordset.cpp|QSqlQuery& q = conn.Run(op, sql, params);"),
     QStringLiteral("PostgreSQL only: SQLite through RunSqlite")},
    {QStringLiteral("src/database/DaxRecordset.cpp|QSqlQuery& count = conn.Run(op, counting, keyValues);"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxRecordset.cpp|QSqlQuery& q = m_conn->Run(op, sql, values);"),
     QStringLiteral("PostgreSQL only: SQLite's insert returns its row through ReadSqliteRows")},
    {QStringLiteral("src/database/DaxRecordset.cpp|QSqlQuery& q = conn->Run(op, sql, params);"),
     QStringLiteral("SQLite without values: no bind, no read")},
    {QStringLiteral("src/database/DaxBulkInsert.cpp|QSqlQuery& q = m_conn->Run(kOp, InsertStatement(m_table, m_columns, "
                    "rows), m_pending);"),
     QStringLiteral("neither backend's own handle: Run refuses values on SQLite")},
    {QStringLiteral("src/database/DaxTransactions.cpp|Run(op, QStringLiteral(\"SELECT COUNT(*) FROM "
                    "sqlite_master\")).finish();"),
     QStringLiteral("no value, no text read")},
    {QStringLiteral("src/database/DaxTransactions.cpp|QSqlQuery& current = Run(op, QStringLiteral(\"SELECT "
                    "current_setting('statement_timeout')\"));"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxTransactions.cpp|Run(op, QStringLiteral(\"SELECT set_config('statement_timeout', ?, "
                    "false)\"), {QString::number(qint64(seconds) * 1000)})"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/DaxTransactions.cpp|Run(QStringLiteral(\"EndStatementTimeout\"), "
                    "QStringLiteral(\"SELECT set_config('statement_timeout', ?, false)\"),"),
     QStringLiteral("PostgreSQL only")},
    {QStringLiteral("src/database/ReferenceData.cpp|conn->Run(QStringLiteral(\"ReferenceData\"), "
                    "QStringLiteral(\"SELECT * FROM %1 WHERE 1 = 0\").arg(table)).record();"),
     QStringLiteral("the columns' names only, no row")},
};

TEST(StoredTextRoutes, EveryTextCallOfTheLibraryAndEveryDriverStatementHasItsRow) {
  std::multimap<QString, int> found;
  const QString root = testsupport::SourcePath(QStringLiteral("."));
  QDirIterator it(testsupport::SourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    const bool driver = text.contains(QLatin1String("QSqlQuery"));
    const QString relative = QDir(root).relativeFilePath(path);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      const QString line = lines[i].trimmed();
      if (line.startsWith(QLatin1String("//"))) continue;
      if (line.contains(kLibraryText) || line.contains(kConnectionRun) || (driver && line.contains(kDriverRun)))
        found.emplace(relative + QLatin1Char('|') + line, i + 1);
    }
  }
  for (const auto& [route, line] : found)
    EXPECT_EQ(found.count(route), kRoutes.count(route))
        << route.toStdString() << " (line " << line << ") hands texts to SQLite or runs through the driver: "
        << found.count(route) << " such lines, " << kRoutes.count(route) << " rows";
  for (const auto& [route, why] : kRoutes)
    EXPECT_TRUE(found.count(route)) << route.toStdString() << " has a row but is in no source";
}

}  // namespace
