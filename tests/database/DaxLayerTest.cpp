#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <QFile>
#include <cstdlib>
#include <limits>

#include "database/DaxBulkInsert.h"
#include "database/DaxLayer.h"
#include "database/PersistError.h"
#include "database/QuickUnit.h"
#include "database/StatementsRun.h"
#include "database/Transaction.h"
#include "support/DbTest.h"

using namespace daxLayer;

TEST(ConnectionTable, OnlySlotZeroIsAccepted) {
  EXPECT_EQ(SetConnectionString(0, QStringLiteral("Driver=QSQLITE;Database=/nonexistent/x.db")), 1);
  for (int slot : {1, 14, -1}) EXPECT_EQ(SetConnectionString(slot, QStringLiteral("Driver=QSQLITE;Database=y")), 0);
  EXPECT_EQ(GetConnectionString(0), QStringLiteral("Driver=QSQLITE;Database=/nonexistent/x.db"));
  EXPECT_TRUE(GetConnectionString(1).isEmpty());
}

TEST(ConnectionTable, TooLongOrSecretTextsAreRefusedWithAReason) {
  const QString before = GetConnectionString(0);
  QString longText = QStringLiteral("Driver=QSQLITE;Database=") + QString(240, QLatin1Char('a'));
  ASSERT_GE(longText.size(), 256);
  EXPECT_EQ(SetConnectionString(0, longText), 0);
  EXPECT_TRUE(LastConnectionStringError().contains(QStringLiteral("at most 255")));
  EXPECT_EQ(SetConnectionString(0, QStringLiteral("Driver=QPSQL;Database=x;Password=hunter2")), 0);
  EXPECT_TRUE(LastConnectionStringError().contains(QStringLiteral("password")));
  EXPECT_FALSE(LastConnectionStringError().contains(QStringLiteral("hunter2")));
  EXPECT_EQ(GetConnectionString(0), before);
}

// Every way a text could smuggle a password, another host or login, or the other backend into
// a connection is refused, and the refusal never repeats what may be a secret.
TEST(ConnectionText, RefusesSmuggledKeysWithoutEchoingThem) {
  const char* const refused[] = {
      "Driver=QPSQL;Database=v;Options=password=s3cret",
      "Driver=QPSQL;Database=v;Options=passfile=/tmp/s3cret",
      "Driver=QPSQL;Database=v;Options=host=s3cret.example",
      "Driver=QPSQL;Database=v;Options=connect_timeout=5 user=s3cret",
      "Driver=QPSQL;Database=v;Options='-c search_path=s3cret'",
      "Driver=QPSQL;Database=postgresql://alice:s3cret@host/v",
      "Driver=QPSQL;Database=POSTGRES://alice:s3cret@host/v",
      "Driver=QPSQL;Database=dbname=v password=s3cret",
      "Driver=QPSQL;Database=v;Host=h password=s3cret",
      "Driver=QPSQL;Database=v;User=u password=s3cret",
      "Driver=QPSQL;Database=v;Driver=QSQLITE",
      "Driver=QPSQL;Database=v;Provider=QSQLITE",
      "Driver=QPSQL;Database=v;Host=a;Server=s3cret",
      "Driver=QPSQL;Database=v;s3cret",
      "Driver=QPSQL;Database=v;Port=s3cret",
      "Driver=QPSQL;Database=\"v;Password=s3cret",
      "Driver=QSQLITE;Database=file:s3cret.db?mode=rwc",
      "Driver=QSQLITE;Database=FILE:/tmp/s3cret.db",
  };
  for (const char* text : refused) {
    ConnectionSettings s;
    QString why;
    EXPECT_FALSE(ParseConnectionText(QString::fromUtf8(text), s, why)) << text;
    EXPECT_FALSE(why.isEmpty()) << text;
    EXPECT_FALSE(why.contains(QStringLiteral("s3cret"))) << text << ": " << why.toStdString();
  }
}

// Values are values: a ';' or a quote in a setting stays part of it through the text the slot
// keeps, and the options the program accepts reach the driver in one form.
TEST(ConnectionText, ValuesRoundTripThroughTheText) {
  ConnectionSettings s;
  s.backend = Backend::PostgreSQL;
  s.database = QStringLiteral("v;Host");
  s.host = QStringLiteral(" \"quoted\" ");
  s.user = QStringLiteral("alice");
  s.options = QStringLiteral("connect_timeout=5   sslmode=require");
  ConnectionSettings back;
  QString why;
  ASSERT_TRUE(ParseConnectionText(s.ToText(), back, why)) << why.toStdString() << " " << s.ToText().toStdString();
  EXPECT_EQ(back.database, s.database);
  EXPECT_EQ(back.host, s.host);
  EXPECT_EQ(back.user, s.user);
  EXPECT_EQ(back.options, QStringLiteral("connect_timeout=5 sslmode=require"));

  ASSERT_TRUE(
      ParseConnectionText(QStringLiteral("Driver=QSQLITE; Database = \"/tmp/a;b.db\" ;BusyTimeout=10"), back, why));
  EXPECT_EQ(back.database, QStringLiteral("/tmp/a;b.db"));
  EXPECT_EQ(back.busyTimeoutMs, 10);
  ASSERT_TRUE(ParseConnectionText(QStringLiteral("Driver=QPSQL;Database=v;Options=service=office"), back, why));
  EXPECT_EQ(back.options, QStringLiteral("service=office"));
}

TEST(ConnectionTable, BadIndexesFailBeforeAnyWork) {
  for (int slot : {15, -1}) {
    try {
      GetConnection(slot);
      FAIL();
    } catch (const CAPIException& e) {
      EXPECT_EQ(e.Lines(), QStringList{QStringLiteral("dax GetConnection : Invalid connection string index")});
    }
  }
  try {
    GetConnection(1);  // a valid index whose slot is empty fails when opening
    FAIL();
  } catch (const CAPIException& e) {
    EXPECT_EQ(e.Lines().value(0), QStringLiteral("dax GetConnection : "));
    EXPECT_EQ(e.Lines().size(), 2);
  }
}

// A password typed for the session lives in the process's memory: from then on the process
// writes no core file and no other process of the user may read its memory. In a process of its
// own, since the flag is never taken back.
TEST(SessionPassword, AHeldPasswordMakesTheProcessNonDumpable) {
  EXPECT_EXIT(
      {
        ConnectionSettings login;
        login.backend = Backend::PostgreSQL;
        login.user = QStringLiteral("maren");
        const bool before = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
        SetSessionPassword(login, QString());  // forgetting holds nothing
        const bool stillDumpable = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
        SetSessionPassword(login, QStringLiteral("Oat-porridge-7319"));
        const bool after = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
        std::_Exit(before && stillDumpable && after ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(CAPIException, LinesAndTextForms) {
  EXPECT_EQ(CAPIException(QStringLiteral("a"), static_cast<const QChar*>(nullptr)).Lines().size(), 1);
  const QChar empty[] = {QChar(0)};
  CAPIException twoLines(QStringLiteral("a"), empty);
  ASSERT_EQ(twoLines.Lines().size(), 2);
  EXPECT_TRUE(twoLines.Lines()[1].isEmpty());
  CAPIException e(QStringLiteral("dax GetConnection : "), QStringLiteral("B"));
  EXPECT_EQ(e.GetMessageWString(), QStringLiteral("dax GetConnection : \n\tB\n\t\t"));
  EXPECT_EQ(e.GetMessageString(), e.GetMessageWString());
  EXPECT_EQ(MessageText(QStringLiteral("GetField"), QStringLiteral("Col"), QStringLiteral("long"), QStringLiteral("x")),
            QStringLiteral("dax GetField : long : Col : x"));
  EXPECT_EQ(HResultText(static_cast<int32_t>(0x80040E37)), QStringLiteral("0x80040E37"));
}

// A procedure's whole-number parameter: its value, or the fallback when it is absent, NULL or
// no whole number; names without regard to case or a leading '@'.
TEST(CCommand, WholeNumberParameters) {
  CCommand cmd;
  cmd.AppendParameter(QStringLiteral("@intKey"), 42);
  cmd.AppendParameter(QStringLiteral("Text"), QStringLiteral("17"));
  cmd.AppendParameter(QStringLiteral("Word"), QStringLiteral("x"));
  cmd.AppendParameter(QStringLiteral("Null"), QVariant());
  EXPECT_EQ(cmd.IntParameterValue(QStringLiteral("INTKEY"), -1), 42);
  EXPECT_EQ(cmd.IntParameterValue(QStringLiteral("@Text"), -1), 17);
  EXPECT_EQ(cmd.IntParameterValue(QStringLiteral("Word"), -1), -1);
  EXPECT_EQ(cmd.IntParameterValue(QStringLiteral("Null"), 7), 7);
  EXPECT_EQ(cmd.IntParameterValue(QStringLiteral("Absent"), 0), 0);
}

// A recordset can be edited only when its statement reads plain columns of one table: every
// other statement binds it to no table.
TEST(CRecordset, OnlyPlainColumnsOfOneTableBindATable) {
  const struct {
    const char* sql;
    const char* table;
  } cases[] = {
      {"SELECT * FROM Scratch", "Scratch"},
      {"  select *\n\tfrom  Scratch  where PrimaryKey = ?", "Scratch"},
      {"SELECT PrimaryKey, Name FROM Scratch ORDER BY Name", "Scratch"},
      {"SELECT PrimaryKey ,Name,Cost FROM Base_Food2 WHERE(PrimaryKey=?)", "Base_Food2"},
      {"SELECT * FROM Scratch;", "Scratch"},
      {"SELECT * FROM Scratch\r\n", "Scratch"},
      {"SELECT COUNT(*) FROM Scratch", ""},
      {"SELECT Name AS Other FROM Scratch", ""},
      {"SELECT a.Name FROM Scratch a", ""},
      {"SELECT * FROM Scratch JOIN Other ON 1", ""},
      {"SELECT * FROM Scratch, Other", ""},
      {"SELECT * FROM Scratch WHEREVER", ""},
      {"SELECT * FROM Scratch ORDERS", ""},
      {"SELECT *FROM Scratch", ""},
      {"SELECTED * FROM Scratch", ""},
      {"SELECT Name, FROM Scratch", ""},
      {"SELECT DISTINCT Name FROM Scratch", ""},
      {"SELECT * FROM 2Scratch", ""},
      {"DELETE FROM Scratch", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(SingleTableOf(QString::fromLatin1(c.sql)), QString::fromLatin1(c.table));
  }
}

// Fields are found by name without regard to case, however a reader walks them: the same order
// on every row, another order, or names that are missing. Where two names differ only in case
// the exact one wins, and of equal names the last.
TEST(CRecordset, FieldsAreFoundByNameInAnyOrder) {
  CRecordset rs;
  rs.Load({QStringLiteral("Key"), QStringLiteral("Name"), QStringLiteral("\u00C9tat"), QStringLiteral("Amount")},
          {{1, QStringLiteral("a"), QStringLiteral("x"), 0.5}, {2, QStringLiteral("b"), QStringLiteral("y"), 1.5}});
  struct Lookup {
    const char16_t* name;
    int index;
  };
  const Lookup walk[] = {{u"key", 0},    {u"NAME", 1}, {u"\u00E9TAT", 2}, {u"Amount", 3}, {u"Amount", 3},
                         {u"Name", 1},   {u"Key", 0},  {u"Absent", -1},   {u"Amoun", -1}, {u"Amounts", -1},
                         {u"AMOUNT", 3}, {u"", -1},    {u"Key", 0}};
  for (int pass = 0; pass < 2; ++pass, rs.MoveNext())
    for (const Lookup& l : walk) {
      SCOPED_TRACE(QString::fromUtf16(l.name).toStdString());
      EXPECT_EQ(rs.FieldIndex(QString::fromUtf16(l.name)), l.index);
    }

  CRecordset twins;
  twins.Load({QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("code")},
             {{1, 2, 3, 4}});
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(twins.FieldIndex(QStringLiteral("name")), 0);
    EXPECT_EQ(twins.FieldIndex(QStringLiteral("Name")), 1);
    EXPECT_EQ(twins.FieldIndex(QStringLiteral("NAME")), 1);
    EXPECT_EQ(twins.FieldIndex(QStringLiteral("Code")), 2);
    EXPECT_EQ(twins.FieldIndex(QStringLiteral("CODE")), 3);
  }
}

class DaxLayerDbTest : public DbTest {
 protected:
  static void InsertKey(const ConnectionPtr& c, int key) {
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {key});
  }
  static QList<int> ScratchKeys(const ConnectionPtr& c) {
    QList<int> found;
    auto rs = ExecuteSQLwithResults(c, QStringLiteral("SELECT PrimaryKey FROM Scratch ORDER BY PrimaryKey"));
    for (; !rs->IsEOF(); rs->MoveNext()) found << rs->Value(0).toInt();
    return found;
  }
  void MakeScratch(const ConnectionPtr& c) {
    const bool pg = IsPostgres();
    ExecuteSQLnoResults(
        c, QStringLiteral("CREATE TABLE Scratch (PrimaryKey INTEGER NOT NULL PRIMARY KEY, Name TEXT, "
                          "Amount %1, Flag INTEGER, Stamp %2, Data %3)")
               .arg(pg ? "DOUBLE PRECISION" : "REAL", pg ? "TIMESTAMP(3)" : "TEXT", pg ? "BYTEA" : "BLOB"));
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey, Name, Amount) VALUES (?, ?, ?)"),
                        {2000000, QStringLiteral("Apple"), 1.5});
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey, Name, Amount) VALUES (?, ?, ?)"),
                        {-1, QStringLiteral("\u00C9clair"), QVariant()});
  }
};

TEST_P(DaxLayerDbTest, KeyedSelectAndDelete) {
  auto c = Connect();
  MakeScratch(c);
  auto rs = SelectFromTable(c, 2000000, QStringLiteral("Scratch"), QStringLiteral("PrimaryKey"), adLockOptimistic);
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Value(QStringLiteral("name")).toString(), QStringLiteral("Apple"));
  EXPECT_EQ(SelectFromTable(c, -1, QStringLiteral("Scratch"), QStringLiteral("PrimaryKey"), 1)->RecordCount(), 1);
  EXPECT_EQ(SelectStatement(QStringLiteral("BaseFoodUserCode"), {QStringLiteral("PrimaryKey")}),
            QStringLiteral("SELECT * FROM BaseFoodUserCode WHERE PrimaryKey=?"));
  DeleteFromTable(c, 2000000, QStringLiteral("Scratch"), QStringLiteral("PrimaryKey"));
  EXPECT_TRUE(SelectFromTable(c, 2000000, QStringLiteral("Scratch"), QStringLiteral("PrimaryKey"), 1)->IsEOF());
  DeleteTable(c, QStringLiteral("Scratch"));
  EXPECT_TRUE(SelectFromTable(c, QStringLiteral("Scratch"), 1)->IsEOF());
}

TEST_P(DaxLayerDbTest, UnknownTableFailsWithTwoLines) {
  auto c = Connect();
  try {
    SelectFromTable(c, 1, QStringLiteral("NoSuchTable"), QStringLiteral("PrimaryKey"), 3);
    FAIL();
  } catch (const CAPIException& e) {
    ASSERT_EQ(e.Lines().size(), 2);
    EXPECT_EQ(e.Lines()[0], QStringLiteral("dax OpenRecordsetPtr : "));
    EXPECT_FALSE(e.Lines()[1].isEmpty());
  }
  try {
    DeleteFromTable(c, 1, QStringLiteral("NoSuchTable"), QStringLiteral("PrimaryKey"));
    FAIL();
  } catch (const CAPIException& e) {
    EXPECT_EQ(e.Lines()[0], QStringLiteral("dax ExecuteSQLnoResults : "));
  }
  EXPECT_EQ(c->Errors().size(), 2);
}

TEST_P(DaxLayerDbTest, NullPointersFailWithTheirOwnTexts) {
  try {
    ExecuteSQLnoResults(nullptr, QStringLiteral("SELECT 1"));
    FAIL();
  } catch (const CAPIException& e) {
    EXPECT_EQ(e.Lines(), QStringList{QStringLiteral("dax ExecuteSQLnoResults : Missing connection pointer")});
  }
  try {
    GetSPCommand(nullptr, QStringLiteral("spRET_X"));
    FAIL();
  } catch (const CAPIException& e) {
    EXPECT_EQ(e.Lines(), QStringList{QStringLiteral("Database Connection pointer = NULL")});
  }
  try {
    OpenRecordsetPtr(nullptr, QStringLiteral("SELECT 1"), 1);
    FAIL();
  } catch (const CAPIException& e) {
    EXPECT_EQ(e.Lines(), QStringList{QStringLiteral("dax OpenRecordsetPtr : Missing recordset pointer")});
  }
}

TEST_P(DaxLayerDbTest, DisconnectedResultsOutliveTheConnection) {
  RecordsetPtr rs;
  {
    auto c = Connect();
    MakeScratch(c);
    rs = ExecuteSQLwithResults(c, QStringLiteral("SELECT PrimaryKey, Name FROM Scratch ORDER BY PrimaryKey"));
    EXPECT_EQ(ExecuteSQL(c, QStringLiteral("UPDATE Scratch SET Flag=1"), 0), nullptr);
  }
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value(0).toInt(), -1);
  rs->MoveNext();
  EXPECT_EQ(rs->Value(QStringLiteral("NAME")).toString(), QStringLiteral("Apple"));
  rs->MoveNext();
  EXPECT_TRUE(rs->IsEOF());
  EXPECT_EQ(rs->ActiveConnection(), nullptr);
}

// The start-up's reads of many rows give the values, types, nulls and failures of the plain read.
TEST_P(DaxLayerDbTest, ReadManyRowsReadsAsThePlainRead) {
  auto c = Connect();
  MakeScratch(c);
  ExecuteSQLnoResults(c,
                      QStringLiteral("INSERT INTO Scratch (PrimaryKey, Name, Amount, Flag, Stamp, Data) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {7, QString(), -0.25, 1, IsPostgres() ? QVariant(QStringLiteral("2026-12-15 10:00:00")) :
                                                               QVariant(QStringLiteral("2026-12-15")),
                       QByteArray("\0\1x", 3)});
  // A stored text with a NUL inside (SQLite keeps one; PostgreSQL refuses it).
  if (!IsPostgres())
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey, Name) VALUES (8, 'a' || char(0) || 'b')"));
  const QString sql = QStringLiteral("SELECT * FROM Scratch WHERE PrimaryKey > ? ORDER BY PrimaryKey");
  auto plain = ExecuteSQLwithResults(c, sql, {-5});
  auto many = ReadManyRows(c, sql, {-5});
  ASSERT_EQ(many->RecordCount(), IsPostgres() ? 3 : 4);
  ASSERT_EQ(many->RecordCount(), plain->RecordCount());
  ASSERT_EQ(many->FieldCount(), plain->FieldCount());
  for (; !plain->IsEOF(); plain->MoveNext(), many->MoveNext()) {
    for (int i = 0; i < plain->FieldCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(many->Value(i).isNull(), plain->Value(i).isNull());
      EXPECT_EQ(many->Value(i).typeId(), plain->Value(i).typeId());
      EXPECT_EQ(many->Value(i), plain->Value(i));
    }
  }
  EXPECT_TRUE(many->IsEOF());
  EXPECT_EQ(many->ActiveConnection(), nullptr);
  // Read again and again in a transaction, each read behind a savepoint of its own and its
  // driver's result let go of, as the export's selection reads its pages (on PostgreSQL the first
  // alone, the later ones, of whole numbers and texts, in the message of the savepoint sent
  // ahead), and the plain read between them: the same rows every time.
  const QString keysAndNames =
      QStringLiteral("SELECT PrimaryKey, Name FROM Scratch WHERE PrimaryKey > ? ORDER BY PrimaryKey");
  const auto sameAsPlain = [&](const RecordsetPtr& rs) {
    auto expected = ExecuteSQLwithResults(c, keysAndNames, {-5});
    ASSERT_EQ(expected->RecordCount(), IsPostgres() ? 3 : 4);
    ASSERT_EQ(rs->RecordCount(), expected->RecordCount());
    ASSERT_EQ(rs->FieldCount(), expected->FieldCount());
    for (; !expected->IsEOF(); expected->MoveNext(), rs->MoveNext())
      for (int i = 0; i < expected->FieldCount(); ++i) {
        EXPECT_EQ(rs->Value(i).isNull(), expected->Value(i).isNull()) << i;
        EXPECT_EQ(rs->Value(i), expected->Value(i)) << i;
      }
  };
  c->BeginReadTrans();
  for (int read = 0; read < 3; ++read) {
    SCOPED_TRACE(read);
    c->BeginTrans();
    const RecordsetPtr rs = ReadManyRows(c, keysAndNames, {-5});
    // As the selection does with each page; the plain read then prepares the statement again.
    c->ReleaseResult(keysAndNames);
    sameAsPlain(rs);
    c->CommitTrans();
  }
  c->CommitTrans();
  for (const auto& read : {&ExecuteSQLwithResults, &ReadManyRows}) {
    try {
      read(c, QStringLiteral("SELECT * FROM NoSuchTable"), {});
      FAIL();
    } catch (const CAPIException& e) {
      ASSERT_EQ(e.Lines().size(), 2);
      EXPECT_EQ(e.Lines()[0], QStringLiteral("dax ExecuteSQLwithResults : "));
      EXPECT_TRUE(e.Lines()[1].contains(QStringLiteral("NoSuchTable"), Qt::CaseInsensitive)) << e.Lines()[1].toStdString();
    }
  }
  ASSERT_EQ(c->Errors().size(), 2);
  EXPECT_EQ(c->Errors()[1].description, c->Errors()[0].description);
  EXPECT_EQ(c->Errors()[1].number, c->Errors()[0].number);
}

TEST_P(DaxLayerDbTest, EditableRecordsetWritesByKey) {
  auto c = Connect();
  MakeScratch(c);
  auto rs = GetRecordsetPtr(c, QStringLiteral("SELECT * FROM Scratch WHERE PrimaryKey=?"), adLockOptimistic, {2000000});
  rs->SetValue(QStringLiteral("Name"), QStringLiteral("O'Brien's"));
  rs->Update();
  rs->AddNew();
  rs->SetValue(QStringLiteral("PrimaryKey"), 2000001);
  rs->SetValue(QStringLiteral("Name"), QStringLiteral("New"));
  rs->Update();
  EXPECT_EQ(rs->RecordCount(), 2);
  auto check = ExecuteSQLwithResults(
      c, QStringLiteral("SELECT Name FROM Scratch WHERE PrimaryKey>=? ORDER BY PrimaryKey"), {2000000});
  ASSERT_EQ(check->RecordCount(), 2);
  EXPECT_EQ(check->Value(0).toString(), QStringLiteral("O'Brien's"));
  rs->MoveFirst();
  rs->Delete();
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Scratch"))->RecordCount(), 2);
  // "Delete, MoveNext" visits every row.
  auto all = SelectFromTable(c, QStringLiteral("Scratch"), adLockOptimistic);
  for (; !all->IsEOF(); all->MoveNext()) {
    all->Delete();
    EXPECT_THROW(all->Value(0), CAPIException);
  }
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Scratch"))->RecordCount(), 0);
  // A read-only recordset refuses edits.
  auto ro = SelectFromTable(c, QStringLiteral("Scratch"), adLockReadOnly);
  EXPECT_THROW(ro->AddNew(), CAPIException);
}

// The second line of the layer's failure, or "no failure".
template <class F>
QString FailureText(F&& edit) {
  try {
    edit();
  } catch (const CAPIException& e) {
    return e.Lines().value(1);
  }
  return QStringLiteral("no failure");
}

QString Rows(const ConnectionPtr& c, const QString& sql) {
  QStringList out;
  for (auto rs = ExecuteSQLwithResults(c, sql); !rs->IsEOF(); rs->MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs->FieldCount(); ++i) cells << rs->Value(i).toString();
    out << cells.join(QLatin1Char(','));
  }
  return out.join(QLatin1Char(';'));
}

// An edit through a recordset changes exactly the row it shows, or fails with a message and
// changes nothing: a table without a primary key, a recordset with part of a composite key
// or with renamed columns, a row gone since it was read.
TEST_P(DaxLayerDbTest, EditsChangeExactlyTheRowShownOrNothing) {
  auto c = Connect();
  ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE Loose (Name TEXT, Amount INTEGER)"));
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Loose (Name, Amount) VALUES (?, ?), (?, ?)"),
                      {QStringLiteral("Same"), 1, QStringLiteral("Same"), 1});
  for (int yield : {1, 2, 3})
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO BaseFoodCost (PrimaryKey, YieldKey, Cost) VALUES (?, ?, ?)"),
                        {5, yield, yield * 10});
  const QString loose = QStringLiteral("SELECT Name, Amount FROM Loose");
  const QString costs = QStringLiteral("SELECT PrimaryKey, YieldKey, Cost FROM BaseFoodCost ORDER BY YieldKey");
  const QString looseBefore = Rows(c, loose), costsBefore = Rows(c, costs);

  struct Case {
    const char* what;
    const char* sql;
    QVariantList params;
    const char* column;   // the field an edit sets
    const char* message;  // part of the failure's text
  };
  const Case cases[] = {
      {"table without a primary key", "SELECT * FROM Loose", {}, "Amount", "Table Loose has no primary key"},
      {"part of a composite key",
       "SELECT PrimaryKey, Cost FROM BaseFoodCost WHERE PrimaryKey=? AND YieldKey=?",
       {5, 2},
       "Cost",
       "whole primary key of table BaseFoodCost (YieldKey missing)"},
      {"renamed key columns",
       "SELECT YieldKey AS PrimaryKey, PrimaryKey AS YieldKey, Cost FROM BaseFoodCost",
       {},
       "Cost",
       "not bound to one table"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto rs = GetRecordsetPtr(c, QString::fromLatin1(k.sql), adLockOptimistic, k.params);
    ASSERT_FALSE(rs->IsEOF());
    const int shown = rs->RecordCount();
    rs->SetValue(QString::fromLatin1(k.column), 99);
    // PostgreSQL names the key columns in lower case.
    EXPECT_TRUE(FailureText([&] { rs->Update(); }).contains(QString::fromLatin1(k.message), Qt::CaseInsensitive));
    rs->CancelUpdate();
    EXPECT_TRUE(FailureText([&] { rs->Delete(); }).contains(QString::fromLatin1(k.message), Qt::CaseInsensitive));
    EXPECT_EQ(rs->RecordCount(), shown);
    EXPECT_NE(rs->Value(QString::fromLatin1(k.column)).toInt(), 99);
    EXPECT_EQ(Rows(c, loose), looseBefore);
    EXPECT_EQ(Rows(c, costs), costsBefore);
  }

  // A row deleted by another session since it was read: the edit fails and adds nothing.
  auto rs = SelectFromTable(c, 5, 3, QStringLiteral("BaseFoodCost"), QStringLiteral("PrimaryKey"),
                            QStringLiteral("YieldKey"), adLockOptimistic);
  ExecuteSQLnoResults(Connect(), QStringLiteral("DELETE FROM BaseFoodCost WHERE YieldKey=?"), {3});
  rs->SetValue(QStringLiteral("Cost"), 1);
  EXPECT_TRUE(FailureText([&] { rs->Update(); }).contains(QStringLiteral("The row to update was not found")));
  rs->CancelUpdate();
  EXPECT_TRUE(FailureText([&] { rs->Delete(); }).contains(QStringLiteral("The row to delete was not found")));
  EXPECT_EQ(Rows(c, costs), QStringLiteral("5,1,10;5,2,20"));
}

// Equal rows of an item's measures are told apart by the row number the database gives them.
TEST_P(DaxLayerDbTest, EqualItemRowsAreEditedOneByOne) {
  auto c = Connect();
  for (int i = 0; i < 2; ++i)
    ExecuteSQLnoResults(c,
                        QStringLiteral("INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, "
                                       "Weight) VALUES (?, 1, 1, 3, 28.35)"),
                        {7});
  auto rs = SelectFromTable(c, 7, QStringLiteral("BaseFoodMeasure"), QStringLiteral("PrimaryKey"), adLockOptimistic);
  ASSERT_EQ(rs->RecordCount(), 2);
  rs->SetValue(QStringLiteral("Weight"), 30.0);
  rs->Update();
  rs->MoveNext();
  rs->Delete();
  EXPECT_EQ(Rows(c, QStringLiteral("SELECT Weight FROM BaseFoodMeasure")), QStringLiteral("30"));
  rs->MoveFirst();
  rs->AddNew();
  rs->SetValue(QStringLiteral("PrimaryKey"), 7);
  rs->SetValue(QStringLiteral("YieldKey"), 1);
  rs->Update();
  EXPECT_FALSE(rs->Value(QStringLiteral("BaseFoodMeasureKey")).isNull());
  rs->SetValue(QStringLiteral("Weight"), 1.0);
  rs->Update();
  EXPECT_EQ(Rows(c, QStringLiteral("SELECT Weight FROM BaseFoodMeasure ORDER BY Weight")), QStringLiteral("1;30"));
}

// A NaN is stored as NULL, bound in a statement or set through a recordset.
TEST_P(DaxLayerDbTest, NaNIsStoredAsNull) {
  auto c = Connect();
  MakeScratch(c);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey, Amount) VALUES (?, ?)"), {3, nan});
  auto rs = SelectFromTable(c, 2000000, QStringLiteral("Scratch"), QStringLiteral("PrimaryKey"), adLockOptimistic);
  SetField(rs, QStringLiteral("Amount"), nan);
  EXPECT_TRUE(rs->Value(QStringLiteral("Amount")).isNull());
  rs->Update();
  EXPECT_EQ(Rows(c, QStringLiteral("SELECT PrimaryKey FROM Scratch WHERE Amount IS NULL ORDER BY PrimaryKey")),
            QStringLiteral("-1;3;2000000"));
}

TEST_P(DaxLayerDbTest, CaseInsensitiveComparisonIsUnicodeAware) {
  auto c = Connect();
  MakeScratch(c);
  auto rs = ExecuteSQLwithResults(c, QStringLiteral("SELECT PrimaryKey FROM Scratch WHERE ci(Name)=ci(?)"),
                                  {QStringLiteral("\u00E9CLAIR")});
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Value(0).toInt(), -1);
}

// A bound text keeps what comes before its first NUL, as a text field does, on both
// backends; characters beyond the Basic Multilingual Plane go through whole.
TEST_P(DaxLayerDbTest, BoundTextsStopAtNulAndKeepAstralCharacters) {
  auto c = Connect();
  MakeScratch(c);
  const QString astral = QStringLiteral("pie \U0001F967");
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey, Name) VALUES (?, ?), (?, ?)"),
                      {11, QStringLiteral("kept") + QChar(0) + QStringLiteral("cut'"), 12, astral});
  auto rs = ExecuteSQLwithResults(
      c, QStringLiteral("SELECT Name FROM Scratch WHERE PrimaryKey IN (?, ?) ORDER BY PrimaryKey"), {11, 12});
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("kept"));
  rs->MoveNext();
  EXPECT_EQ(rs->Value(0).toString(), astral);
}

TEST_P(DaxLayerDbTest, CaughtFailureInsideATransactionDoesNotPoisonIt) {
  auto c = Connect();
  MakeScratch(c);
  c->BeginTrans();
  ExecuteSQLnoResults(c, QStringLiteral("UPDATE Scratch SET Name=? WHERE PrimaryKey=?"),
                      {QStringLiteral("Kept"), 2000000});
  {
    CSavepoint sp(c);
    EXPECT_THROW(ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {2000000}),
                 CAPIException);
    EXPECT_TRUE(IsUniqueViolation(c->Errors().last()));
  }
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey, Name) VALUES (?, ?)"),
                      {5, QStringLiteral("Five")});
  c->CommitTrans();
  auto rs = ExecuteSQLwithResults(
      c, QStringLiteral("SELECT Name FROM Scratch WHERE PrimaryKey IN (5, 2000000) ORDER BY PrimaryKey"));
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("Five"));
  rs->MoveNext();
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("Kept"));
}

// On PostgreSQL a failed statement aborts the transaction, and the server refuses to free a
// prepared statement until the rollback: the layer frees it after the rollback, so no statement
// is left behind and Qt's driver has nothing to warn about.
namespace {
QStringList* g_warnings = nullptr;
void RecordWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (g_warnings) *g_warnings << text;
}
}  // namespace

TEST_P(DaxLayerDbTest, FailedStatementsAreFreedAfterTheRollback) {
  QStringList warnings;
  g_warnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
  {
    auto c = Connect();
    MakeScratch(c);
    auto prepared = [&] {
      return IsPostgres() ? ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements"))
                                ->Value(0)
                                .toInt()
                          : 0;
    };
    const int before = prepared();
    for (const bool nested : {false, true}) {
      c->BeginTrans();
      if (nested) c->BeginTrans();
      EXPECT_THROW(ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {2000000}),
                   CAPIException);
      c->RollbackTrans();
      if (nested) c->RollbackTrans();
      EXPECT_EQ(prepared(), before);
    }
    // A connection closed with an aborted transaction open.
    c->BeginTrans();
    EXPECT_THROW(ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {-1}),
                 CAPIException);
  }
  qInstallMessageHandler(previous);
  g_warnings = nullptr;
  EXPECT_TRUE(warnings.filter(QStringLiteral("Unable to free statement")).isEmpty())
      << warnings.join(u'\n').toStdString();
}

TEST_P(DaxLayerDbTest, RollbackUndoesNestedWork) {
  auto c = Connect();
  MakeScratch(c);
  c->BeginTrans();
  ExecuteSQLnoResults(c, QStringLiteral("DELETE FROM Scratch WHERE PrimaryKey=?"), {-1});
  c->BeginTrans();
  ExecuteSQLnoResults(c, QStringLiteral("DELETE FROM Scratch WHERE PrimaryKey=?"), {2000000});
  c->RollbackTrans();
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Scratch"))->RecordCount(), 1);
  c->RollbackTrans();
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Scratch"))->RecordCount(), 2);
  EXPECT_EQ(c->TransactionLevel(), 0);
}

// A released savepoint's work stays with the level around it: kept when that level is, undone
// when it is rolled back, whatever the level ran after the release. Savepoints of one level open
// and close one after another, and a caught failure under one leaves the rest usable.
TEST_P(DaxLayerDbTest, ReleasedSavepointsShareTheFateOfTheLevelAroundThem) {
  auto c = Connect();
  MakeScratch(c);
  const auto insert = [&](int key) { InsertKey(c, key); };
  const auto keys = [&] { return ScratchKeys(c); };
  c->BeginTrans();
  for (int key : {1, 2}) {
    c->BeginTrans();
    insert(key);
    c->CommitTrans();
  }
  c->BeginTrans();
  c->BeginTrans();
  insert(3);
  c->CommitTrans();
  insert(4);
  c->RollbackTrans();  // 3 and 4
  c->BeginTrans();
  insert(5);
  c->RollbackTrans();
  c->BeginTrans();
  c->BeginTrans();
  insert(6);
  c->CommitTrans();
  c->CommitTrans();
  {
    CSavepoint sp(c);
    EXPECT_THROW(insert(6), CAPIException);
  }
  insert(7);
  EXPECT_EQ(c->TransactionLevel(), 1);
  c->CommitTrans();
  EXPECT_EQ(keys(), (QList<int>{-1, 1, 2, 6, 7, 2000000}));

  c->BeginTrans();
  c->BeginTrans();
  insert(8);
  c->CommitTrans();
  c->RollbackTrans();
  EXPECT_EQ(keys(), (QList<int>{-1, 1, 2, 6, 7, 2000000}));

  // PostgreSQL refuses to release a savepoint of an aborted transaction, and the caller hears of it.
  if (IsPostgres()) {
    c->BeginTrans();
    c->BeginTrans();
    EXPECT_THROW(insert(7), CAPIException);
    EXPECT_THROW(c->CommitTrans(), CAPIException);
    c->RollbackTrans();
    c->RollbackTrans();
    EXPECT_EQ(c->TransactionLevel(), 0);
    EXPECT_EQ(keys(), (QList<int>{-1, 1, 2, 6, 7, 2000000}));
  }
}

// A savepoint left open behind units that only read serves the next unit of its level: no
// statement is spent on it, and rolling back to it still undoes exactly that unit's work. After
// anything that may have written (a statement outside a reading unit, a bulk write through the
// driver's session) the next unit sets a savepoint of its own, so a rollback never takes earlier
// work with it.
TEST_P(DaxLayerDbTest, ASavepointBehindReadsServesTheNextUnitAndEarlierWorkSurvivesItsRollback) {
  auto c = Connect();
  MakeScratch(c);
  const auto insert = [&](int key) { InsertKey(c, key); };
  const auto keys = [&] { return ScratchKeys(c); };
  // A persistence function that only reads, as the import's look-ups are.
  const auto read = [&](const QString& table) {
    QString error;
    return RunPersist(c, error, {.readsOnly = true},
                      [&] { ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM ") + table); });
  };
  // The statements a unit's savepoint costs.
  const auto opening = [&] {
    const qint64 before = StatementsRun();
    c->BeginTrans();
    return StatementsRun() - before;
  };
  c->BeginTrans();
  // A unit that writes, then reads: the first read sets a savepoint of its own (after releasing
  // the one behind the write), the reads and the unit after them share it.
  c->BeginTrans();
  insert(1);
  c->CommitTrans();
  EXPECT_EQ(read(QStringLiteral("Scratch")), 0);
  EXPECT_EQ(read(QStringLiteral("Scratch")), 0);
  EXPECT_EQ(opening(), 0);
  insert(2);
  c->RollbackTrans();
  // Rolled back to, it is as it was when it was set: the next unit takes it over again.
  EXPECT_EQ(opening(), 0);
  insert(3);
  c->CommitTrans();
  // A unit that wrote leaves a savepoint that the next one may not take over.
  EXPECT_EQ(opening(), 2);
  insert(4);
  c->RollbackTrans();
  // A read that fails is rolled back alone, and the transaction goes on.
  EXPECT_EQ(read(QStringLiteral("NoSuchTable")), 1);
  EXPECT_EQ(opening(), 0);
  insert(5);
  c->CommitTrans();
  // A bulk write through the driver's session counts as a change, whatever ran around it.
  EXPECT_EQ(read(QStringLiteral("Scratch")), 0);
  BulkInsert(c, QStringLiteral("Scratch"), {QStringLiteral("PrimaryKey")}, {{6}, {7}});
  EXPECT_EQ(opening(), 2);
  insert(8);
  c->RollbackTrans();
  // So does a statement outside a reading unit, even one that only reads.
  EXPECT_EQ(read(QStringLiteral("Scratch")), 0);
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM Scratch"))->Value(0).toInt(), 7);
  EXPECT_EQ(opening(), 2);
  c->RollbackTrans();
  c->CommitTrans();
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_EQ(keys(), (QList<int>{-1, 1, 3, 5, 6, 7, 2000000}));
}

// A connection its holder let go of serves the next request with the same settings only on
// SQLite, and only when nothing of the operation before is left in it: no transaction, no
// temporary table, no file replaced meanwhile; what it knew and the errors it saw are forgotten,
// and what it wrote is in the database file itself.
TEST_P(DaxLayerDbTest, ALetGoConnectionServesTheNextRequestOnlyWhenNothingOfItsOperationIsLeft) {
  CloseIdleConnections();
  const auto name = [](const ConnectionPtr& c) { return c->Database().connectionName(); };
  const auto rows = [](const ConnectionPtr& c) {
    return ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM Scratch"))->Value(0).toInt();
  };
  const bool kept = !IsPostgres();
  QString before;
  {
    auto c = Connect();
    MakeScratch(c);
    c->Kept(QStringLiteral("fact")) = 1;
    EXPECT_THROW(ExecuteSQLnoResults(c, QStringLiteral("SELECT * FROM NoSuchTable")), CAPIException);
    before = name(c);
  }
  {
    auto c = Connect();
    EXPECT_EQ(name(c) == before, kept);
    EXPECT_FALSE(c->Kept(QStringLiteral("fact")).has_value());
    EXPECT_TRUE(c->Errors().isEmpty());
    if (kept) {
      // What it wrote is in the file alone, as after a close.
      const QString copy = Settings().database + QStringLiteral(".copy");
      ASSERT_TRUE(QFile::copy(Settings().database, copy));
      ConnectionSettings copied = Settings();
      copied.database = copy;
      EXPECT_EQ(rows(OpenConnection(copied)), 2);
    }
    c->BeginTrans();
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {7});
    before = name(c);
  }
  {
    auto c = Connect();  // the one let go of inside a transaction closed, and the insert with it
    EXPECT_NE(name(c), before);
    EXPECT_EQ(rows(c), 2);
    ExecuteSQLnoResults(c, QStringLiteral("CREATE TEMPORARY TABLE Leftover (x INTEGER)"));
    before = name(c);
  }
  {
    auto c = Connect();  // nor one with a temporary table
    EXPECT_NE(name(c), before);
    before = name(c);
  }
  {
    ConnectionSettings readOnly = Settings();
    readOnly.readOnly = true;
    auto c = OpenConnection(readOnly);  // other settings
    EXPECT_NE(name(c), before);
  }
  if (kept) {
    // A file replaced meanwhile is read anew. The log of the file it replaced, which the waiting
    // connection wrote and kept beside it, is not the new file's: the program refuses it until it is
    // removed (as a restore removes it).
    const QString file = Settings().database;
    auto c = Connect();
    before = name(c);
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {8});
    c.reset();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(file + QStringLiteral(".copy"), file));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    try {
      Connect();
      ADD_FAILURE() << "the replaced file's log was taken in";
    } catch (const CAPIException& e) {
      EXPECT_TRUE(e.GetMessageString().contains(QLatin1String("that the program cannot tell is the file's own")))
          << e.GetMessageString().toStdString();
    }
    ASSERT_TRUE(QFile::remove(file + QStringLiteral("-wal")));
    QFile::remove(file + QStringLiteral("-shm"));
    c = Connect();
    EXPECT_NE(name(c), before);
    EXPECT_EQ(rows(c), 2);
    before = name(c);
  }
  CloseIdleConnections();
  EXPECT_NE(name(Connect()), before);
}

// Inside a quick unit the statements without results are sent ahead (on PostgreSQL): they keep
// their order with the reads and savepoints around them, and a failure among them, found when
// something waits for them, undoes the unit, which is done again the careful way with the
// connection's errors as they were.
TEST_P(DaxLayerDbTest, StatementsSentAheadKeepTheirOrderAndFailTheUnitThatSentThem) {
  auto c = Connect();
  MakeScratch(c);
  const auto insert = [&](int key) {
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey, Name) VALUES (?, ?)"),
                        {key, QStringLiteral("k%1").arg(key)});
  };
  const auto count = [&](int from) {
    return ExecuteSQLwithResults(
               c, QStringLiteral("SELECT COUNT(*) FROM Scratch WHERE PrimaryKey >= ? AND PrimaryKey < 1000"), {from})
        ->Value(0)
        .toInt();
  };
  const auto keys = [&] {
    QList<int> found;
    auto rs = ExecuteSQLwithResults(c, QStringLiteral("SELECT PrimaryKey FROM Scratch ORDER BY PrimaryKey"));
    for (; !rs->IsEOF(); rs->MoveNext()) found << rs->Value(0).toInt();
    return found;
  };
  EXPECT_EQ(count(10), 0);  // the read has run once: its columns are known
  c->BeginTrans();
  const auto errors = c->Errors();
  int careful = 0;
  // A clean unit: its writes are seen by its read and kept.
  int seen = -1;
  EXPECT_EQ(RunQuickOrCareful(
                c,
                [&] {
                  insert(10);
                  insert(11);
                  c->BeginTrans();
                  insert(12);
                  c->CommitTrans();
                  seen = count(10);
                  insert(13);
                  return true;
                },
                [&] { return ++careful; }),
            0);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(careful, 0);
  // A failure before a read, and one as the unit's last statement: each undoes its unit.
  for (const bool readAfter : {true, false}) {
    SCOPED_TRACE(readAfter);
    EXPECT_EQ(RunQuickOrCareful(
                  c,
                  [&] {
                    insert(20);
                    insert(10);  // taken
                    insert(21);
                    if (readAfter) count(0);
                    return true;
                  },
                  [&] {
                    insert(readAfter ? 30 : 31);
                    return 7;
                  }),
              7);
    EXPECT_EQ(c->Errors().size(), errors.size());
  }
  // A bulk write after statements sent ahead, inside a unit.
  RunQuickOrCareful(
      c,
      [&] {
        insert(40);
        BulkInsert(c, QStringLiteral("Scratch"), {QStringLiteral("PrimaryKey")}, {{41}, {42}, {43}, {44}});
        return true;
      },
      [&] { return 1; });
  c->CommitTrans();
  EXPECT_EQ(keys(), (QList<int>{-1, 10, 11, 12, 13, 30, 31, 40, 41, 42, 43, 44, 2000000}));

  // A read that fails tells the same whether it went alone or after statements sent ahead (on
  // PostgreSQL: SQLite divides by zero into NULL).
  const auto divide = [&](int by) {
    return ExecuteSQLwithResults(c, QStringLiteral("SELECT 10 / ? AS Quotient"), {by})->Value(0).toInt();
  };
  EXPECT_EQ(divide(5), 2);
  if (IsPostgres()) {
    QStringList said;
    for (const bool ahead : {false, true}) {
      c->BeginTrans();
      c->BeginTrans();
      // Unless finished first, the savepoint is still on its way and the read goes with it.
      if (!ahead) c->FinishStatementsAhead();
      EXPECT_THROW(divide(0), CAPIException);
      said << c->Errors().last().description;
      c->RollbackTrans();
      c->RollbackTrans();
    }
    EXPECT_EQ(said.first(), said.last());
    EXPECT_TRUE(said.first().contains(QStringLiteral("division by zero"))) << said.first().toStdString();
  }

  // A connection let go of with statements still on their way rolls them back with its transaction.
  {
    auto other = Connect();
    other->BeginTrans();
    CStatementsAhead ahead(other);
    ExecuteSQLnoResults(other, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {50});
  }
  EXPECT_EQ(count(50), 0);
}

// A quick unit that spans many pieces of work (the import's unit of many items) is kept whole
// when nothing in it failed. A failure caught inside it (found at once, or when the unit waits
// for what it sent ahead) keeps it from being kept; its rollback, or one the caller asks for
// without a failure, undoes all of its work and leaves the transaction as it was, with the
// connection's errors as they were.
TEST_P(DaxLayerDbTest, AQuickUnitIsKeptWholeOrRolledBackWhole) {
  auto c = Connect();
  MakeScratch(c);
  const auto insert = [&](int key) {
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Scratch (PrimaryKey) VALUES (?)"), {key});
  };
  const auto keys = [&] {
    QList<int> found;
    auto rs = ExecuteSQLwithResults(
        c, QStringLiteral("SELECT PrimaryKey FROM Scratch WHERE PrimaryKey BETWEEN 1 AND 999 ORDER BY PrimaryKey"));
    for (; !rs->IsEOF(); rs->MoveNext()) found << rs->Value(0).toInt();
    return found;
  };
  c->BeginTrans();
  const auto errors = c->Errors();
  {
    CQuickUnit unit(c);
    unit.Open();
    insert(1);
    insert(2);
    EXPECT_TRUE(unit.Clean());
    EXPECT_TRUE(unit.Keep());
  }
  for (const bool failed : {true, false}) {
    SCOPED_TRACE(failed);
    CQuickUnit unit(c);
    unit.Open();
    insert(3);
    if (failed) {
      try {
        insert(1);  // taken
      } catch (const CAPIException&) {}
      EXPECT_FALSE(unit.Keep());
    }
    unit.RollBack();
    EXPECT_EQ(c->TransactionLevel(), 1);
    EXPECT_EQ(c->Errors().size(), errors.size());
  }
  insert(4);
  c->CommitTrans();
  EXPECT_EQ(keys(), (QList<int>{1, 2, 4}));
}

// Every way out of a guarded transaction without a commit rolls it back: a step that throws, a
// guard left without Commit, and a commit the database refuses (a deferred foreign key), after
// which the connection is at level 0 and takes the next transaction.
TEST_P(DaxLayerDbTest, TheTransactionGuardRollsBackEveryFailedPath) {
  auto c = Connect();
  MakeScratch(c);
  ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE ScratchChild (Parent INTEGER REFERENCES Scratch(PrimaryKey) "
                                        "DEFERRABLE INITIALLY DEFERRED)"));
  const auto rows = [&] { return ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Scratch"))->RecordCount(); };
  const auto deleteOne = [&] {
    ExecuteSQLnoResults(c, QStringLiteral("DELETE FROM Scratch WHERE PrimaryKey=?"), {-1});
  };
  const auto orphan = [&] {
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO ScratchChild (Parent) VALUES (?)"), {42});
  };

  EXPECT_THROW(
      {
        CTransaction transaction(c);
        deleteOne();
        throw CAPIException(QStringLiteral("step failed"));
      },
      CAPIException);
  EXPECT_EQ(rows(), 2);
  {
    CTransaction left(c);
    deleteOne();
  }
  EXPECT_EQ(rows(), 2);
  EXPECT_THROW(
      {
        CTransaction transaction(c);
        deleteOne();
        orphan();
        transaction.Commit();
      },
      CAPIException);
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM ScratchChild"))->RecordCount(), 0);
  EXPECT_THROW(InTransaction(c,
                             [&] {
                               deleteOne();
                               orphan();
                             }),
               CAPIException);
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_EQ(rows(), 2);

  {
    CTransaction transaction(c);
    deleteOne();
    transaction.Commit();
  }
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(c->TransactionLevel(), 0);
}

TEST_P(DaxLayerDbTest, ProceduresDispatchThroughTheRegistry) {
  RegisterProcedure(QStringLiteral("spRET_TestEcho"), [](CCommand& cmd) {
    cmd.SetParameterValue(QStringLiteral("@Twice"), cmd.ParameterValue(QStringLiteral("Key")).toInt() * 2);
    return QueryRecordset(cmd.ActiveConnection(), QStringLiteral("SELECT Name FROM Scratch WHERE PrimaryKey=?"),
                          {cmd.ParameterValue(QStringLiteral("Key"))});
  });
  auto c = Connect();
  MakeScratch(c);
  auto cmd = GetSPCommand(c, QStringLiteral("sprET_testecho"));
  cmd->AppendParameter(QStringLiteral("@Key"), 2000000);
  cmd->AppendParameter(QStringLiteral("@Twice"), QVariant(), adParamOutput);
  auto rs = cmd->Execute();
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("Apple"));
  EXPECT_EQ(cmd->ParameterValue(QStringLiteral("Twice")).toInt(), 4000000);
  try {
    GetSPCommand(c, QStringLiteral("spRET_Missing"))->Execute();
    FAIL();
  } catch (const CAPIException& e) {
    EXPECT_TRUE(e.Lines().value(1).contains(QStringLiteral("spRET_Missing")));
  }
}

TEST_P(DaxLayerDbTest, AProcedureRegisteredAgainRunsItsNewFunction) {
  auto c = Connect();
  const auto run = [&] { return GetSPCommand(c, QStringLiteral("spTEST_Replaced"))->Execute()->Value(0).toInt(); };
  RegisterProcedure(QStringLiteral("spTEST_Replaced"),
                    [](CCommand& cmd) { return QueryRecordset(cmd.ActiveConnection(), QStringLiteral("SELECT 1")); });
  EXPECT_EQ(run(), 1);
  RegisterProcedure(QStringLiteral("SPTEST_REPLACED"),
                    [](CCommand& cmd) { return QueryRecordset(cmd.ActiveConnection(), QStringLiteral("SELECT 2")); });
  EXPECT_EQ(run(), 2) << "the command's text was looked up before: the new function runs all the same";
}

TEST_P(DaxLayerDbTest, AStatementThatFailsAfterItsFirstRowsFailsTheRead) {
  auto c = Connect();
  // The third row fails: SQLite reads row by row, so two rows were read by then.
  const QString fault = IsPostgres() ? QStringLiteral("i / (i - ?)") : QStringLiteral("abs(?)");
  const QString sql = QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                          "SELECT CASE WHEN i < 3 THEN i ELSE %1 END FROM n")
                          .arg(fault);
  const QVariant failing = IsPostgres() ? QVariant(3) : QVariant(std::numeric_limits<qint64>::min());
  EXPECT_THROW(QueryRecordset(c, sql, {failing}), CAPIException);
  EXPECT_FALSE(c->Errors().isEmpty());
  EXPECT_EQ(QueryRecordset(c, sql, {7})->RecordCount(), 3);
}

TEST_P(DaxLayerDbTest, CommandTimeoutStopsALongProcedureAndIsLiftedAfterwards) {
  // Counts to the parameter: about a minute for 300,000,000, a moment for 1,000.
  RegisterProcedure(QStringLiteral("spTEST_Count"), [](CCommand& cmd) {
    return QueryRecordset(cmd.ActiveConnection(),
                          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "SELECT COUNT(*) FROM n"),
                          {cmd.ParameterValue(QStringLiteral("Upto"))});
  });
  auto c = Connect();
  const auto count = [&](qint64 upto, int timeout) {
    auto cmd = GetSPCommand(c, QStringLiteral("spTEST_Count"));
    cmd->AppendParameter(QStringLiteral("@Upto"), upto);
    cmd->SetCommandTimeout(timeout);
    return cmd->Execute()->Value(0).toLongLong();
  };
  const auto stopped = [&] {
    try {
      count(300000000, 1);
    } catch (const CAPIException& e) {
      return e.Lines().value(1);
    }
    return QStringLiteral("not stopped");
  };
  const auto sessionLimit = [&] {
    return IsPostgres()
               ? ExecuteSQLwithResults(c, QStringLiteral("SELECT current_setting('statement_timeout')"))->Value(0)
               : QVariant(QStringLiteral("0"));
  };
  EXPECT_EQ(count(1000, 5), 1000);
  EXPECT_EQ(stopped(), QStringLiteral("The procedure spTEST_Count was stopped: it ran longer than its command "
                                      "timeout of 1 seconds."));
  EXPECT_EQ(sessionLimit().toString(), QStringLiteral("0"));
  // Inside a transaction: the transaction is rolled back, the connection goes on unlimited.
  c->BeginTrans();
  EXPECT_TRUE(stopped().startsWith(QStringLiteral("The procedure spTEST_Count was stopped")));
  c->RollbackTrans();
  EXPECT_EQ(sessionLimit().toString(), QStringLiteral("0"));
  EXPECT_EQ(count(2000, 0), 2000);
}

VARDOLIN_DB_TEST_SUITE(DaxLayerDbTest);
