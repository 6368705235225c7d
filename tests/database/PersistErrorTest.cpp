#include <gtest/gtest.h>

#include "database/DaxLayer.h"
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

VARDOLIN_DB_TEST_SUITE(PersistErrorTest);
