#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "database/Transaction.h"
#include "support/DbTest.h"

using namespace daxLayer;

namespace {
// A persistence function in the usual form, for the boundary's behaviour.
int DeleteFromMissingTable(const ConnectionPtr& c, QString& errorText) {
  return RunPersist(c, errorText, {.tag = " CPersist::DeleteBaseFood "},
                    [&] { DeleteFromTable(c, 2000000, QStringLiteral("NoSuchTable"), QStringLiteral("PrimaryKey")); });
}
}  // namespace

class PersistErrorTest : public DbTest {};

TEST_P(PersistErrorTest, FailureLeavesTextTagAndProviderErrors) {
  auto c = Connect();
  QString error = QStringLiteral("before|");
  EXPECT_EQ(DeleteFromMissingTable(c, error), 1);
  const QStringList parts = error.split(QStringLiteral(" CPersist::DeleteBaseFood "));
  ASSERT_EQ(parts.size(), 2);
  EXPECT_TRUE(parts[0].startsWith(QStringLiteral("before|dax ExecuteSQLnoResults : \n\t")));
  EXPECT_TRUE(parts[0].endsWith(QStringLiteral("\n\t\t")));
  EXPECT_TRUE(parts[1].startsWith(QStringLiteral("ADO Errors: 1\r\n\t")));
  EXPECT_TRUE(parts[1].endsWith(QStringLiteral("\r\n")));
  // The list was cleared.
  EXPECT_EQ(TraceADOErrors(c), QStringLiteral("ADO Errors: 0\r\n"));
  // A second failure appends after the first.
  EXPECT_EQ(DeleteFromMissingTable(c, error), 1);
  EXPECT_EQ(error.count(QStringLiteral("CPersist::DeleteBaseFood")), 2);
}

TEST_P(PersistErrorTest, ReplacingFormCatchAllAndSuccess) {
  auto c = Connect();
  QString error = QStringLiteral("old");
  EXPECT_EQ(RunPersist(c, error, {.tag = " T "}, [] { return 0; }), 0);
  EXPECT_EQ(error, QStringLiteral("old"));
  EXPECT_EQ(RunPersist(c, error, {.tag = " T ", .replacing = true}, [] { throw std::runtime_error("x"); }), 1);
  EXPECT_EQ(error, QStringLiteral("Unknown error.  T ADO Errors: 0\r\n"));
  EXPECT_EQ(TraceADOErrors(nullptr), QStringLiteral("_ConnectionPtr == NULL"));
}

TEST_P(PersistErrorTest, CaughtFailureInsideATransactionKeepsItUsable) {
  auto c = Connect();
  ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE Kept (PrimaryKey INTEGER PRIMARY KEY)"));
  c->BeginTrans();
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Kept VALUES (1)"));
  QString error;
  EXPECT_EQ(DeleteFromMissingTable(c, error), 1);
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Kept VALUES (2)"));
  c->CommitTrans();
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Kept"))->RecordCount(), 2);
}

// A full database ends SQLite's whole transaction by itself: the boundary reports that failure
// alone (no "no such savepoint" of the levels already gone), the levels close without error, and
// nothing after the failure is kept on its own outside the transaction.
TEST_P(PersistErrorTest, AFullDatabaseReportsItsFirstErrorOnly) {
  if (IsPostgres()) GTEST_SKIP() << "PostgreSQL keeps the transaction open after a failure";
  auto c = Connect();
  ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE Filled (Body TEXT)"));
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Filled VALUES ('before')"));
  auto pages = ExecuteSQLwithResults(c, QStringLiteral("PRAGMA page_count"));
  ExecuteSQLnoResults(c, QStringLiteral("PRAGMA max_page_count = %1").arg(pages->Value(0).toInt() + 2));
  c->BeginTrans();
  EXPECT_FALSE(c->TransactionLost());
  QString error;
  const int saved = RunPersist(c, error, {.tag = " CPersist::SaveBaseFood "}, [&] {
    const QString body(100000, QLatin1Char('x'));
    for (int i = 0; i < 20; ++i) ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Filled VALUES (?)"), {body});
  });
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(error.contains(QStringLiteral("full"))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("savepoint"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1\r\n"))) << error.toStdString();
  // A statement after the loss would be kept on its own: refused.
  EXPECT_TRUE(c->TransactionLost());
  EXPECT_THROW(ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Filled VALUES ('after')")), CAPIException);
  EXPECT_NO_THROW(c->RollbackTrans());
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_FALSE(c->TransactionLost());
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Filled"))->RecordCount(), 1);
  // The connection works as before afterwards.
  c->BeginTrans();
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Filled VALUES ('later')"));
  c->CommitTrans();
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Filled"))->RecordCount(), 2);
}

// A guard under a savepoint whose commit meets the lost transaction closes its own level only:
// the level below stays its owner's, who rolls it back without a "no transaction" failure.
TEST_P(PersistErrorTest, AGuardWhoseCommitFindsTheTransactionLostLeavesTheLevelBelowToItsOwner) {
  if (IsPostgres()) GTEST_SKIP() << "PostgreSQL keeps the transaction open after a failure";
  auto c = Connect();
  ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE Filled (Body TEXT)"));
  auto pages = ExecuteSQLwithResults(c, QStringLiteral("PRAGMA page_count"));
  ExecuteSQLnoResults(c, QStringLiteral("PRAGMA max_page_count = %1").arg(pages->Value(0).toInt() + 2));
  c->BeginTrans();
  {
    CTransaction inner(c);
    const QString body(100000, QLatin1Char('x'));
    EXPECT_THROW(for (int i = 0; i < 20; ++i)
                     ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Filled VALUES (?)"), {body}),
                 CAPIException);
    EXPECT_THROW(inner.Commit(), CAPIException);
  }
  EXPECT_EQ(c->TransactionLevel(), 1);
  EXPECT_NO_THROW(c->RollbackTrans());
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_EQ(ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM Filled"))->RecordCount(), 0);
}

VARDOLIN_DB_TEST_SUITE(PersistErrorTest);
