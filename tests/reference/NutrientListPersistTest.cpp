#include <QVariant>

#include "database/PersistProcedures.h"
#include "database/PersistReference.h"
#include "reference/NutrientList.h"
#include "reference/ReferenceLists.h"
#include "support/DbTest.h"

namespace {
class NutrientListPersistTest : public DbTest {
 protected:
  void SetUp() override {
    CPersist::RegisterPersistProcedures();
    DbTest::SetUp();
  }
  void TearDown() override {
    ClearNutrientInfoList();
    DbTest::TearDown();
  }
};
}  // namespace

// The stored values of an item fill its list; a row of a calculated nutrient is not stored, and
// a stored NULL is a missing amount.
TEST_P(NutrientListPersistTest, StoredRowsFillTheList) {
  auto conn = Connect();
  CNutrientInfo netCarbohydrate;
  netCarbohydrate.Set(1016, false, false, QStringLiteral("Net carbohydrate"), QString(), QStringLiteral("g"), 60001, 0);
  StoreNutrientInfo(netCarbohydrate);
  const struct {
    int key;
    QVariant value;
  } rows[] = {{0, 250.0}, {2, 30.0}, {3, 5.0}, {17, QVariant()}, {1016, 99.0}};
  for (const auto& r : rows)
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral(
            "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (987654, ?, ?)"),
        {r.key, r.value});

  CNutrientList list;
  ASSERT_TRUE(list.CreateStorage());
  QString error;
  ASSERT_EQ(CPersist::LoadNutrients(conn, error, list, 987654, true), 0) << error.toStdString();
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetAmount(0), 250.0);
  EXPECT_EQ(list.GetAmount(17), -1.0);
  EXPECT_TRUE(list.HasValue(17));
  EXPECT_DOUBLE_EQ(list.GetAmount(1016), 25.0);  // computed, not the stored 99

  // Reloading with the list's own keys fetches only those.
  list.Remove(0);
  ASSERT_EQ(CPersist::LoadNutrients(conn, error, list, 987654, true), 0);
  EXPECT_EQ(list.GetKeysText(), QStringLiteral("2,3,17"));
}

VARDOLIN_DB_TEST_SUITE(NutrientListPersistTest);
