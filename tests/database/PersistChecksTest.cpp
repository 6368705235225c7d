/*
 * Checks CPersist's lookups for names, keys, person names, user codes and common names that are
 * already taken. They share one convention: 0 means free, 2 means taken and 1 means the database
 * failed. The caller's text is treated differently: a hit on an item's name or key replaces it, a
 * person hit leaves it empty, and a failure appends to it. SetUp stores two contrasting items, and
 * the tests query them over the same connection.
 */
#include <gtest/gtest.h>

#include "PersistTestSupport.h"

using namespace persisttest;
using CPersist::DuplicateItemInfo;

// One item has a NULL supplier, product 0 and both dates; the other has supplier 7, product 9 and
// no dates.
class PersistChecksTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    if (IsSkipped()) return;
    c = Connect();
    Exec(c,
         "INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, SupplierKey, ProductKey, CreateDate, "
         "ModifyDate) "
         "VALUES (2000001, 'Bob''s Stew', 2, 0, NULL, 0, ?, ?)",
         {daxLayer::DateValue(SYSTEMTIME{2024, 3, 0, 5, 10, 20, 30, 400}),
          daxLayer::DateValue(SYSTEMTIME{2024, 4, 0, 6, 11, 21, 31, 500})});
    Exec(c,
         "INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, SupplierKey, ProductKey) "
         "VALUES (1234, 'Apple', 1, 1234, 7, 9)");
  }
  daxLayer::ConnectionPtr c;
};

TEST_P(PersistChecksTest, NameCheckFindsTheSameNameWithoutRegardToCase) {
  QString error = QStringLiteral("earlier text");
  DuplicateItemInfo info;
  // Supplier and product -1 find the item stored with NULL and 0, and so does 0 for both in the
  // last call. The message repeats the name as the caller typed it, not as it is stored.
  EXPECT_EQ(CPersist::CheckDuplicateName(c, QStringLiteral("BOB'S STEW"), -1, -1, error, &info), 2);
  EXPECT_EQ(error, QStringLiteral("BOB'S STEW already exists"));
  EXPECT_EQ(info.Key, 2000001);
  EXPECT_EQ(info.ObjectType, 2);
  EXPECT_EQ(info.TarqCode, 0);
  // SetUp passed 0 as day of week, yet the dates read back have it filled in: 5 March 2024 was a
  // Tuesday, 2, and 6 April a Saturday, 6.
  EXPECT_EQ(info.Created, (SYSTEMTIME{2024, 3, 2, 5, 10, 20, 30, 400}));
  EXPECT_EQ(info.Modified, (SYSTEMTIME{2024, 4, 6, 6, 11, 21, 31, 500}));
  // Without a record to fill the hit is reported all the same.
  EXPECT_EQ(CPersist::CheckDuplicateName(c, QStringLiteral("bob's stew"), 0, 0, error), 2);
}

// Supplier and product must both match: -1 is no wildcard, so Apple with -1 and 9 is free. The
// percent sign in a name is plain text too.
TEST_P(PersistChecksTest, NameCheckMatchesSupplierAndProduct) {
  struct Case {
    const char* name;
    int supplier, product, expected;
  } cases[] = {
      {"Apple", 7, 9, 2},  {"Apple", -1, 9, 0}, {"Apple", 7, -1, 0},      {"Apple", 8, 9, 0},
      {"Apples", 7, 9, 0}, {"Appl%", 7, 9, 0},  {"Bob's Stew", 3, -1, 0},
  };
  for (const Case& k : cases) {
    QString error;
    DuplicateItemInfo info;
    EXPECT_EQ(CPersist::CheckDuplicateName(c, QString::fromUtf8(k.name), k.supplier, k.product, error, &info),
              k.expected)
        << k.name << " " << k.supplier << " " << k.product;
    if (k.expected == 0) {
      EXPECT_TRUE(error.isEmpty());
      EXPECT_EQ(info.Key, -1);
    }
  }
  // A found item without dates reports no dates.
  QString error;
  DuplicateItemInfo info;
  EXPECT_EQ(CPersist::CheckDuplicateName(c, QStringLiteral("apple"), 7, 9, error, &info), 2);
  EXPECT_EQ(info.Created, SYSTEMTIME{});
}

TEST_P(PersistChecksTest, KeyCheckReportsTheStoredName) {
  QString error = QStringLiteral("x");
  DuplicateItemInfo info;
  EXPECT_EQ(CPersist::CheckDuplicateKey(c, 1234, error, &info), 2);
  EXPECT_EQ(error, QStringLiteral("Apple already exists"));
  EXPECT_EQ(info.TarqCode, 1234);
  EXPECT_EQ(info.ObjectType, 1);
  error = QStringLiteral("x");
  // A miss accepts a null record and leaves the earlier text alone.
  EXPECT_EQ(CPersist::CheckDuplicateKey(c, 99, error, nullptr), 0);
  EXPECT_EQ(error, QStringLiteral("x"));
}

// Person names are values compared without regard to case; pattern characters in them are
// no wildcards.
TEST_P(PersistChecksTest, PersonNamesCompareAsValues) {
  for (auto [first, last] : {std::pair{"Anne", "O'Brien"}, std::pair{"Ann%", "Lee"}, std::pair{"J_n", "Doe"}})
    Exec(c, "INSERT INTO Person (PrimaryKey, FirstName, LastName) VALUES ((SELECT COUNT(*) FROM Person) + 1, ?, ?)",
         {QString::fromUtf8(first), QString::fromUtf8(last)});
  // "Ann%" with O'Brien would hit Anne if the searched name were a pattern, and Jon with Doe would
  // hit "J_n" if the stored name were one.
  struct Case {
    const char* first;
    const char* last;
    int expected;
  } cases[] = {{"Anne", "O'Brien", 2}, {"ANNE", "o'brien", 2}, {"Ann%", "O'Brien", 0}, {"Ann", "O'Brien", 0},
               {"Ann%", "Lee", 2},     {"Anne", "Lee", 0},     {"Jon", "Doe", 0},      {"j_n", "DOE", 2}};
  for (const Case& k : cases) {
    QString error;
    EXPECT_EQ(CPersist::CheckDuplicatePersonName(c, QString::fromUtf8(k.first), QString::fromUtf8(k.last), error),
              k.expected)
        << k.first << " " << k.last;
    EXPECT_TRUE(error.isEmpty());
  }
}

// Saving an item again with its own code must work, so key 2000001 gets 0 for AB-1 in either case.
// Key -1 belongs to no stored item, so an existing code counts as taken for it.
TEST_P(PersistChecksTest, UserCodeIsFreeForItsOwnItemOnly) {
  Exec(c, "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, 'AB-1')");
  struct Case {
    int key;
    const char* code;
    int expected;
  } cases[] = {{2000001, "AB-1", 0}, {2000001, "ab-1", 0}, {-1, "AB-1", 2},
               {1234, "Ab-1", 2},    {1234, "AB-2", 0},    {-1, "AB%", 0}};
  for (const Case& k : cases) {
    QString error;
    EXPECT_EQ(CPersist::CheckUserCode(c, k.key, QString::fromUtf8(k.code), error), k.expected)
        << k.key << " " << k.code;
  }
}

TEST_P(PersistChecksTest, CommonNameGivesItsKey) {
  Exec(c, "INSERT INTO BaseFoodCommonName (CommonNameKey, CommonName) VALUES (41, 'Granny''s Apple')");
  int key = 7;
  QString error;
  EXPECT_EQ(CPersist::FindCommonName(c, key, QStringLiteral("Granny's Pear"), error), 0);
  // A miss does not touch the caller's key, so the code must be tested before the key is used.
  EXPECT_EQ(key, 7);
  EXPECT_EQ(CPersist::FindCommonName(c, key, QStringLiteral("GRANNY'S APPLE"), error), 2);
  EXPECT_EQ(key, 41);
}

// A failure appends its text and the provider errors, with no function name.
TEST_P(PersistChecksTest, FailuresAppendWithoutAName) {
  Exec(c, "DROP TABLE Person");
  QString error = QStringLiteral("before|");
  EXPECT_EQ(CPersist::CheckDuplicatePersonName(c, QStringLiteral("A"), QStringLiteral("B"), error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("before|dax OpenRecordsetPtr : "))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("\t\tADO Errors: 1\r\n"))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("CPersist")));
  // The view goes first, because PostgreSQL refuses to drop a table while a view depends on it.
  Exec(c, "DROP VIEW vw_BaseFoodSearch");
  Exec(c, "DROP TABLE BaseFoodName");
  error.clear();
  EXPECT_EQ(CPersist::CheckDuplicateName(c, QStringLiteral("A"), -1, -1, error), 1);
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1\r\n")));
}

VARDOLIN_DB_TEST_SUITE(PersistChecksTest);
