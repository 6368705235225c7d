/*
 * Tests the mapping between owner names and numeric owner ids in the OwnerLookup table, and the
 * lookup of suppliers by name. The owner tests run against a database connection: a name is looked
 * up, optionally created, and read back through its id, with a return of 0 for success and 1 for
 * failure plus an error text. The supplier test needs no database, since an in-memory list
 * replaces the real one through CPersist::SetSupplierList.
 */
#include <gtest/gtest.h>

#include <QList>
#include <utility>

#include "database/DaxLayer.h"
#include "platform/SystemInfo.h"
#include "settings/PersistOwners.h"
#include "support/DbTest.h"
#include "support/PrintQString.h"

using namespace daxLayer;

class PersistOwnersTest : public DbTest {
 protected:
  // Counts rows with a query of its own, so the checks on added rows don't depend on the CPersist
  // functions under test.
  int CountOwners(const ConnectionPtr& c) {
    return ExecuteSQLwithResults(c, QStringLiteral("SELECT OwnerId FROM OwnerLookup"))->RecordCount();
  }
};

TEST_P(PersistOwnersTest, CreatesAnOwnerAndFindsItAgain) {
  auto c = Connect();
  const QString name = QStringLiteral("host\\alice");
  QString error;
  int id = 0;
  // With creation switched off, an unknown name is a failure that leaves id untouched, so a caller
  // must test the return value and not the id.
  EXPECT_EQ(CPersist::GetOwnerIdFromName(c, name, id, false, error), 1);
  EXPECT_EQ(error, QStringLiteral("No owner id found for this name."));
  EXPECT_EQ(id, 0);  // as the caller set it

  error.clear();
  ASSERT_EQ(CPersist::GetOwnerIdFromName(c, name, id, true, error), 0) << error.toStdString();
  EXPECT_GT(id, 2000000);
  int again = -1;
  // The id starts at -1 so that a lookup that wrote nothing could not pass as a match.
  ASSERT_EQ(CPersist::GetOwnerIdFromName(c, QStringLiteral("HOST\\Alice"), again, false, error), 0);
  EXPECT_EQ(again, id);  // names compare without regard to case
  QString fullName;
  ASSERT_EQ(CPersist::GetOwnerFullName(c, fullName, id, error), 0);
  EXPECT_EQ(fullName, name);

  // Creating an owner that exists gives its id and adds no row.
  int created = -1;
  ASSERT_EQ(CPersist::CreateOwner(c, name, created, error), 0);
  EXPECT_EQ(created, id);
  EXPECT_EQ(CountOwners(c), 1);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST_P(PersistOwnersTest, NamesAreBoundNeverGluedIntoSql) {
  auto c = Connect();
  // The name holds a quote and a complete DELETE statement. Were it pasted into the SQL text, the
  // insert would break or the table would be emptied; the count of 2 at the end rules out both.
  const QString name = QStringLiteral("o'brien'); DELETE FROM OwnerLookup; --");
  QString error;
  int first = -1, second = -1;
  ASSERT_EQ(CPersist::GetOwnerIdFromName(c, QStringLiteral("host\\bob"), first, true, error), 0);
  ASSERT_EQ(CPersist::GetOwnerIdFromName(c, name, second, true, error), 0) << error.toStdString();
  QString back;
  ASSERT_EQ(CPersist::GetOwnerFullName(c, back, second, error), 0);
  EXPECT_EQ(back, name);
  EXPECT_EQ(CountOwners(c), 2);
}

TEST_P(PersistOwnersTest, NameLengthLimit) {
  auto c = Connect();
  QString error;
  int id = -1;
  // Exactly 100 characters is the longest name accepted; 101 is refused with an error before a row
  // is written.
  ASSERT_EQ(CPersist::CreateOwner(c, QString(100, QLatin1Char('n')), id, error), 0) << error.toStdString();
  EXPECT_GE(id, 2000000);
  EXPECT_EQ(CPersist::CreateOwner(c, QString(101, QLatin1Char('n')), id, error), 1);
  EXPECT_EQ(error, QStringLiteral("Domain name + user name exceed maximum length (100)"));
  EXPECT_EQ(CountOwners(c), 1);  // nothing sent
}

TEST_P(PersistOwnersTest, OfferedIdAlreadyTakenGetsAnotherKey) {
  auto c = Connect();
  QString error;
  int first = -1;
  ASSERT_EQ(CPersist::CreateOwner(c, QStringLiteral("host\\first"), first, error), 0);
  // Call the procedure directly, offering the id that the first owner holds.
  CPersist::RegisterOwnerProcedures();
  auto cmd = GetSPCommand(c, QStringLiteral("sp_GetOwnerId"));
  // Offering an id that is already in use forces the collision that a random number would rarely
  // produce. The procedure must then choose a different key of at least 2000000 and return it
  // through the output parameter.
  cmd->AppendParameter(QStringLiteral("@intRandomNumber"), first);
  cmd->AppendParameter(QStringLiteral("@strFullName"), QStringLiteral("host\\second"));
  cmd->AppendParameter(QStringLiteral("@intUserID"), first, adParamOutput);
  cmd->Execute();
  const int second = cmd->ParameterValue(QStringLiteral("@intUserID")).toInt();
  EXPECT_NE(second, first);
  EXPECT_GE(second, 2000000);
  EXPECT_EQ(CountOwners(c), 2);
}

TEST_P(PersistOwnersTest, DuplicateRowsAndMissingIds) {
  auto c = Connect();
  // The index on the full name has to go first, so that two rows whose names differ just in case
  // can be inserted.
  ExecuteSQLnoResults(c, QStringLiteral("DROP INDEX OwnerLookup_FullName"));
  ExecuteSQLnoResults(c,
                      QStringLiteral("INSERT INTO OwnerLookup (OwnerId, OwnerFullName) VALUES (2100000, 'host\\dup')"));
  ExecuteSQLnoResults(c,
                      QStringLiteral("INSERT INTO OwnerLookup (OwnerId, OwnerFullName) VALUES (2100001, 'HOST\\DUP')"));
  QString error;
  int id = 7;
  // Even with creation allowed, two matching rows are an error: no third row is made, neither id
  // is picked, and id keeps its 7.
  EXPECT_EQ(CPersist::GetOwnerIdFromName(c, QStringLiteral("host\\dup"), id, true, error), 1);
  EXPECT_EQ(error, QStringLiteral("Duplicate entries found."));
  EXPECT_EQ(id, 7);

  error.clear();
  QString name = QStringLiteral("kept");
  // A missing id leaves the caller's name as it was, in the same way that a failed name lookup
  // leaves the id.
  EXPECT_EQ(CPersist::GetOwnerFullName(c, name, 12345, error), 1);
  EXPECT_EQ(name, QStringLiteral("kept"));
  EXPECT_EQ(error, QStringLiteral("No owner found for this id."));
}

TEST_P(PersistOwnersTest, FailuresCarryTheProviderErrors) {
  auto c = Connect();
  // Without the table, each statement on it fails in the database, which drives the error path of
  // the lookups below.
  ExecuteSQLnoResults(c, QStringLiteral("DROP TABLE OwnerLookup"));
  QString error;
  int id = 5;
  EXPECT_EQ(CPersist::GetOwnerIdFromName(c, QStringLiteral("host\\x"), id, true, error), 1);
  EXPECT_EQ(id, 5);
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1\r\n"))) << error.toStdString();
  // The provider's errors are passed on without the name of the CPersist function in the text.
  EXPECT_FALSE(error.contains(QStringLiteral("CPersist::")));

  error.clear();
  // A null connection is reported through the return value and the error text like other failures,
  // rather than by a crash or an exception reaching the caller.
  EXPECT_EQ(CPersist::GetOwnerIdFromName(nullptr, QStringLiteral("host\\x"), id, false, error), 1);
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  EXPECT_FALSE(CPersist::FindCurrentOwnerId(c, true, error).has_value());
  EXPECT_FALSE(error.isEmpty());
}

TEST_P(PersistOwnersTest, CurrentLoginIsAnOwner) {
  auto c = Connect();
  const QString name = CPersist::CurrentOwnerName(c);
  // The source of the current name depends on the database: PostgreSQL uses the login of the
  // connection, the other one the domain name of the operating system user.
  if (IsPostgres())
    EXPECT_EQ(name, c->LoginName());
  else
    EXPECT_EQ(name, platform::GetUserDomainName());
  QString error;
  // Nothing has created this owner yet, so the lookup without creation is empty; after the
  // creating call below, the same lookup must give the same id.
  EXPECT_FALSE(CPersist::FindCurrentOwnerId(c, false, error).has_value());
  error.clear();
  const std::optional<int> id = CPersist::FindCurrentOwnerId(c, true, error);
  ASSERT_TRUE(id.has_value()) << error.toStdString();
  EXPECT_GE(*id, 2000000);
  EXPECT_EQ(CPersist::FindCurrentOwnerId(c, false, error), id);
}

namespace {
// A stand-in for the reference lists' supplier list.
class FakeList : public CPersist::INamedKeyList {
 public:
  QList<std::pair<int, QString>> entries;
  int saves = 0;
  bool failSave = false;
  int GetCount() const override { return static_cast<int>(entries.size()); }
  int GetKeyAt(int i) const override { return entries[i].first; }
  QString GetNameAt(int i) const override { return entries[i].second; }
  // Counts each attempt, including failed ones, and derives the key from that count, so the first
  // successful save in the test gives 3000001.
  bool SaveNew(const ConnectionPtr&, const QString&, int& key) override {
    ++saves;
    if (failSave) return false;
    key = 3000000 + saves;
    return true;
  }
  void Append(int key, const QString& name) override { entries.append({key, name}); }
};
}  // namespace

TEST(FindOrAddSupplier, MatchesWithoutRegardToCaseAndAddsWhenAsked) {
  FakeList suppliers;
  suppliers.entries = {{11, QStringLiteral("Acme Foods")}, {12, QStringLiteral("ACME FOODS")}};
  // The list is registered as a plain pointer to a local object, so it must be unregistered before
  // the test returns or the pointer would dangle.
  CPersist::SetSupplierList(&suppliers);
  int key = 0;
  // The connection can be null here because FakeList::SaveNew ignores it.
  EXPECT_TRUE(CPersist::FindOrAddSupplier(nullptr, QStringLiteral("acme foods"), key, false));
  EXPECT_EQ(key, 11);  // the earlier one wins
  EXPECT_FALSE(CPersist::FindOrAddSupplier(nullptr, QStringLiteral("Bio"), key, false));
  // A miss overwrites key with -1, unlike the owner lookups, which leave the caller's value.
  EXPECT_EQ(key, -1);
  EXPECT_TRUE(CPersist::FindOrAddSupplier(nullptr, QStringLiteral("Bio"), key, true));
  EXPECT_EQ(key, 3000001);
  EXPECT_TRUE(CPersist::FindOrAddSupplier(nullptr, QStringLiteral("BIO"), key, true));
  EXPECT_EQ(suppliers.saves, 1);  // found in the list the second time
  EXPECT_EQ(suppliers.entries.size(), 3);
  suppliers.failSave = true;
  // A failed save must not append to the list and reports -1, the same as a name that was not
  // found.
  EXPECT_FALSE(CPersist::FindOrAddSupplier(nullptr, QStringLiteral("Other"), key, true));
  EXPECT_EQ(key, -1);
  CPersist::SetSupplierList(nullptr);
  // With no list registered, the call fails even for a name that was added a moment ago.
  EXPECT_FALSE(CPersist::FindOrAddSupplier(nullptr, QStringLiteral("Bio"), key, true));
  EXPECT_FALSE(CPersist::FindOrAddProduct(nullptr, QStringLiteral("Bio"), key, true));
}

VARDOLIN_DB_TEST_SUITE(PersistOwnersTest);
