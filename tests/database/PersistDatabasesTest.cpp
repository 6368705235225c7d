// The databases of the server: listed on both backends; detach and attach have no counterpart
// and say so.
#include "database/PersistDatabases.h"

#include "support/DbTest.h"

class PersistDatabasesTest : public DbTest {};

TEST_P(PersistDatabasesTest, TheListIsAppendedToAndHoldsTheOpenDatabaseButNoTemplate) {
  auto conn = Connect();
  QStringList names{QStringLiteral("kept")};
  QString error;
  ASSERT_EQ(CPersist::GetDatabaseNames(conn, names, error), 0) << error.toStdString();
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_GE(names.size(), 2);
  EXPECT_EQ(names.first(), QStringLiteral("kept"));
  EXPECT_TRUE(names.contains(Settings().database)) << names.join(QLatin1Char(',')).toStdString();
  EXPECT_FALSE(names.contains(QStringLiteral("template0")));
  EXPECT_FALSE(names.contains(QStringLiteral("template1")));
  if (!IsPostgres()) {
    EXPECT_EQ(names.size(), 2);
  }
  // A second call appends again (other databases of the server may come and go meanwhile).
  ASSERT_EQ(CPersist::GetDatabaseNames(conn, names, error), 0);
  EXPECT_EQ(names.first(), QStringLiteral("kept"));
  EXPECT_EQ(names.count(Settings().database), 2);
}

TEST_P(PersistDatabasesTest, DetachAndAttachFailWithTheirReasonAndChangeNothing) {
  auto conn = Connect();
  QString error = QStringLiteral("before: ");
  EXPECT_EQ(CPersist::DetachDatabase(conn, Settings().database, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("before: Detaching a database is not available"))) << error.toStdString();
  // How a database moves instead: on PostgreSQL the roles go first, or the restore fails each grant.
  EXPECT_TRUE(error.contains(QLatin1String("pg_dumpall --roles-only, pg_dump and pg_restore, the roles first")))
      << error.toStdString();
  error.clear();
  EXPECT_EQ(CPersist::AttachDatabase(conn, QStringLiteral("copy"), QStringLiteral("/srv/copy.mdf"), error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Attaching a database file is not available"))) << error.toStdString();
  // The connection still works, and the list is as it was.
  QStringList names;
  ASSERT_EQ(CPersist::GetDatabaseNames(conn, names, error), 0);
  EXPECT_TRUE(names.contains(Settings().database));
  EXPECT_FALSE(names.contains(QStringLiteral("copy")));
}

VARDOLIN_DB_TEST_SUITE(PersistDatabasesTest);
