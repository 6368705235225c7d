// Group records by key on both backends: a plain group, an allergen group (left out of the
// names) and a key without a group.
#include <gtest/gtest.h>

#include "app/GroupRecords.h"
#include "app/MaintenanceServices.h"
#include "database/PersistProcedures.h"
#include "reference/GroupInfo.h"
#include "support/DbTest.h"
#include "util/LongVector.h"

namespace {

class GroupRecordsTest : public DbTest {};

}  // namespace

TEST_P(GroupRecordsTest, NamesLeaveOutAllergenGroupsAndNameMissingOnes) {
  CPersist::RegisterPersistProcedures();
  const daxLayer::ConnectionPtr conn = Connect();
  CBaseFoodGroupInfo plain(-1, QStringLiteral("Soups"), false, 1);
  CBaseFoodGroupInfo allergen(-1, QStringLiteral("Lupin"), false, 5);
  for (CBaseFoodGroupInfo* group : {&plain, &allergen}) {
    const CMaintenanceResult saved = maintenance::SaveGroup(conn, *group);
    ASSERT_TRUE(saved.Succeeded()) << saved.reason.toStdString() << " " << saved.details.toStdString();
  }
  // The created database holds the built-in groups of low keys; this key has none.
  const int missing = 999999912;
  ASSERT_NE(plain.GetKey(), missing);
  ASSERT_NE(allergen.GetKey(), missing);

  CLongVector keys;
  for (const int key : {plain.GetKey(), allergen.GetKey(), missing}) keys.Add(key);
  const std::vector<groupservices::GroupRecord> records = groupservices::LoadGroupRecords(conn, keys);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].loaded);
  EXPECT_TRUE(records[1].loaded);
  EXPECT_EQ(records[1].groupType, 5);
  EXPECT_FALSE(records[2].loaded);
  EXPECT_EQ(groupservices::JoinGroupNames(records, 5), QStringLiteral("Soups, Undefined Group: 999999912"));
}

VARDOLIN_DB_TEST_SUITE(GroupRecordsTest);
