// Server version codes and new random keys for tables, on both backends.
#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"
#include "support/DbTest.h"

namespace {

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;
using tarq::CRandomKey;

class PersistKeysTest : public DbTest {
 protected:
  void TearDown() override {
    CRandomKey::Reseed();
    DbTest::TearDown();
  }
  static void AddProduct(const daxLayer::ConnectionPtr& conn, int key, const QString& name) {
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO ProductCode (ProductKey, ProductName) VALUES (?, ?)"),
                        {key, name});
  }
  static int Count(const daxLayer::ConnectionPtr& conn, const QString& sql) {
    return ExecuteSQLwithResults(conn, sql)->RecordCount();
  }
};

TEST_P(PersistKeysTest, ServerVersionIsTheBackendsConstant) {
  EXPECT_EQ(CPersist::GetServerVersion(Connect()), IsPostgres() ? 10 : 0);
  EXPECT_EQ(CPersist::GetServerVersion(nullptr), 0);
}

TEST_P(PersistKeysTest, TakenKeyIsDrawnAgain) {
  auto conn = Connect();
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey) VALUES (2531011)"));
  CRandomKey::SetSeed(0);
  EXPECT_EQ(CPersist::NewRandomKey(conn, QStringLiteral("BaseFoodName"), QStringLiteral("PrimaryKey")), 505908858);
  CRandomKey::SetSeed(0);
  EXPECT_EQ(CPersist::NewRandomKey(conn, QStringLiteral("Supplier"), QStringLiteral("SupplierKey")), 2531011);
}

TEST_P(PersistKeysTest, KeySearchGivesUpWhenEveryDrawIsTaken) {
  auto conn = Connect();
  CRandomKey::SetSeed(99);
  for (int i = 0; i < CPersist::kMaxKeyAttempts; ++i)
    AddProduct(conn, CRandomKey::GetKey(), QStringLiteral("P%1").arg(i));
  CRandomKey::SetSeed(99);
  try {
    CPersist::NewRandomKey(conn, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"));
    FAIL() << "no failure";
  } catch (const daxLayer::CAPIException& e) {
    EXPECT_TRUE(e.GetMessageString().contains(QStringLiteral("No free key found in ProductCode")));
  }
  EXPECT_THROW(CPersist::NewRandomKey(nullptr, QStringLiteral("ProductCode"), QStringLiteral("ProductKey")),
               daxLayer::CAPIException);
}

// Another session takes the drawn key between the check and the insert: the insert is
// refused and made again with a new key, and the surrounding transaction stays usable. (An
// SQLite file has one writer at a time: there the other session can only get in while this
// one holds no transaction.)
TEST_P(PersistKeysTest, InsertRetriesWhenTheKeyWasTakenMeanwhile) {
  auto conn = Connect();
  auto other = Connect();
  const bool inTransaction = IsPostgres();
  if (inTransaction) conn->BeginTrans();
  AddProduct(conn, 5, QStringLiteral("Before"));
  CRandomKey::SetSeed(0);
  int attempts = 0;
  const int key =
      CPersist::InsertWithNewKey(conn, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"), [&](int k) {
        if (++attempts == 1) AddProduct(other, k, QStringLiteral("Other"));
        AddProduct(conn, k, QStringLiteral("Mine"));
      });
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(key, 505908858);
  AddProduct(conn, 6, QStringLiteral("After"));
  if (inTransaction) conn->CommitTrans();
  EXPECT_EQ(Count(conn, QStringLiteral("SELECT * FROM ProductCode WHERE ProductKey <> 0")), 4);
  EXPECT_EQ(
      Count(conn, QStringLiteral("SELECT * FROM ProductCode WHERE ProductKey = 505908858 AND ProductName = 'Mine'")),
      1);
}

// The key is not looked up before the insert: a drawn key that a row holds already is refused
// by the insert itself and drawn again, inside a transaction that stays usable.
TEST_P(PersistKeysTest, AKeyHeldAlreadyIsRefusedByTheInsertAndDrawnAgain) {
  auto conn = Connect();
  CRandomKey::SetSeed(0);
  const int held = CRandomKey::GetKey();
  AddProduct(conn, held, QStringLiteral("Held"));
  conn->BeginTrans();
  CRandomKey::SetSeed(0);
  int attempts = 0;
  const int key =
      CPersist::InsertWithNewKey(conn, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"), [&](int k) {
        ++attempts;
        AddProduct(conn, k, QStringLiteral("Mine"));
      });
  AddProduct(conn, 6, QStringLiteral("After"));
  conn->CommitTrans();
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(key, 505908858);
  EXPECT_EQ(Count(conn, QStringLiteral("SELECT * FROM ProductCode WHERE ProductKey <> 0")), 3);
}

TEST_P(PersistKeysTest, OtherFailuresOfTheInsertAreNotRetried) {
  auto conn = Connect();
  AddProduct(conn, 5, QStringLiteral("Bakery"));
  int attempts = 0;
  EXPECT_THROW(CPersist::InsertWithNewKey(conn, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"),
                                          [&](int k) {
                                            ++attempts;
                                            AddProduct(conn, k, QStringLiteral("BAKERY"));  // the name is taken
                                          }),
               daxLayer::CAPIException);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(Count(conn, QStringLiteral("SELECT * FROM ProductCode WHERE ProductKey <> 0")), 1);
}

VARDOLIN_DB_TEST_SUITE(PersistKeysTest);

}  // namespace
