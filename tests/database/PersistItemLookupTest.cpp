// The lookups of items by user code and by the maker's code that imports match with.
#include "database/PersistItemLookup.h"

#include "PersistTestSupport.h"

using namespace persisttest;

class PersistItemLookupTest : public PersistTest {};

TEST_P(PersistItemLookupTest, UserCodesMatchWithoutCaseAndMakersCodesOnlyIngredients) {
  auto conn = Connect();
  AddBaseFood(conn, 2000020, QStringLiteral("Pie"), 2);
  AddBaseFood(conn, 2000010, QStringLiteral("Flour"), 1);
  AddBaseFood(conn, 2000030, QStringLiteral("Sugar"), 1);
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
  EXPECT_EQ(CPersist::SelectIngredientsByTarqCode(conn, 78)->RecordCount(), 0);
}

VARDOLIN_DB_TEST_SUITE(PersistItemLookupTest);
