// The lookups of items by user code and by the maker's code that imports match with.
#include "database/PersistItemLookup.h"

#include "PersistTestSupport.h"

using namespace persisttest;

class PersistItemLookupTest : public PersistTest {};

// Flour and Pie share the maker's code 77 but differ in type, 1 and 2, so only the type can
// separate them.
TEST_P(PersistItemLookupTest, UserCodesMatchWithoutCaseAndMakersCodesOnlyIngredients) {
  auto conn = Connect();
  AddBaseFood(conn, 2000020, QStringLiteral("Pie"), 2);
  AddBaseFood(conn, 2000010, QStringLiteral("Flour"), 1);
  AddBaseFood(conn, 2000030, QStringLiteral("Sugar"), 1);
  // The codes differ in the case of a letter outside ASCII, and one is the other with an x
  // appended. Searching for the lower-case form must find the first and not the longer one, so the
  // whole code is compared.
  Exec(conn, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (?, ?), (?, ?), (?, ?)"),
       {2000020, QStringLiteral("ÄB-1"), 2000010, QStringLiteral("äb-1x"), 2000030, QStringLiteral("other")});
  Exec(conn, QStringLiteral("UPDATE BaseFoodName SET TarqCode = 77 WHERE PrimaryKey IN (2000010, 2000020)"));

  auto byCode = CPersist::SelectItemsByUserCode(conn, QStringLiteral("äb-1"));
  ASSERT_FALSE(byCode->IsEOF());
  EXPECT_EQ(byCode->Value(QStringLiteral("PrimaryKey")).toInt(), 2000020);
  EXPECT_EQ(byCode->Value(QStringLiteral("Description")).toString(), QStringLiteral("Pie"));
  EXPECT_EQ(byCode->RecordCount(), 1);

  auto byTarqCode = CPersist::SelectIngredientsByTarqCode(conn, 77);
  ASSERT_EQ(byTarqCode->RecordCount(), 1);
  EXPECT_EQ(byTarqCode->Value(QStringLiteral("PrimaryKey")).toInt(), 2000010);
  // An unknown code gives an empty recordset, not an exception.
  EXPECT_EQ(CPersist::SelectIngredientsByTarqCode(conn, 78)->RecordCount(), 0);
}

// Lookups read together give each text what its lookup alone gives, in the texts' order. They
// are read together on PostgreSQL only; elsewhere nothing is read and the caller looks up alone.
TEST_P(PersistItemLookupTest, LookupsReadTogetherAnswerAsEachAlone) {
  auto conn = Connect();
  AddBaseFood(conn, 2000020, QStringLiteral("Pie"), 2);
  AddBaseFood(conn, 2000010, QStringLiteral("Flour"), 1);
  AddBaseFood(conn, 2000030, QStringLiteral("Cake"), 2);
  AddBaseFood(conn, 2000040, QStringLiteral("Odd"), 1);
  Exec(conn,
       QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (?, ?), (?, ?), (?, ?), (?, ?)"),
       {2000020, QStringLiteral("PIE-1"), 2000010, QStringLiteral("flour"), 2000030, QStringLiteral("cake"), 2000040,
        QStringLiteral("{a\"b\\,c}")});
  // Texts that a list of them must keep whole: quotes, backslashes, commas, braces, NULL.
  const QStringList texts{QStringLiteral("pie-1"), QStringLiteral("none"), QStringLiteral("FLOUR"),
                          QStringLiteral(""),      QStringLiteral("Cake"), QStringLiteral("{A\"B\\,C}"),
                          QStringLiteral("NULL")};
  const std::vector<int> types{1, 2};
  // Packs key and type into one number so that a single comparison covers both: key 2000020 of
  // type 2 becomes 20000202. This works while types stay below 10.
  const auto keys = [](const std::vector<CPersist::FoundItem>& items) {
    QList<int> k;
    for (const CPersist::FoundItem& item : items) k << item.Key * 10 + item.ObjectType;
    return k;
  };
  QString error;
  std::vector<std::vector<CPersist::FoundItem>> together;
  std::vector<QList<int>> alone;
  // The single lookups come first and set the expected answers, with one entry for each text, even
  // where nothing is found.
  for (const QString& text : texts) {
    std::vector<CPersist::FoundItem> found;
    ASSERT_EQ(CPersist::FindItemsByKey(conn, CPersist::ItemLookupKind::UserCode, text, types, 100, found, error), 0)
        << error.toStdString();
    alone.push_back(keys(found));
  }
  // These fixed values keep the comparison below from passing merely because both ways found
  // nothing. Index 2 is FLOUR, which finds the code stored as flour: key 2000010 of type 1.
  EXPECT_EQ(alone[0], QList<int>{20000202});
  EXPECT_EQ(alone[2], QList<int>{20000101});
  EXPECT_EQ(alone[5], QList<int>{20000401});
  ASSERT_EQ(CPersist::FindItemsByKeys(conn, CPersist::ItemLookupKind::UserCode, texts, types, 100, together, error), 0)
      << error.toStdString();
  // An empty result with return value 0 means not read together, which differs from one empty list
  // for each text. The caller has to tell the two apart.
  if (conn->GetBackend() != daxLayer::Backend::PostgreSQL) {
    EXPECT_TRUE(together.empty());
    return;
  }
  // The sizes must agree before the loop indexes both lists by the same position.
  ASSERT_EQ(together.size(), alone.size());
  for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(keys(together[i]), alone[i]) << i;
}

VARDOLIN_DB_TEST_SUITE(PersistItemLookupTest);
