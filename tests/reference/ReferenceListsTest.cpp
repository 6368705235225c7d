/*
 * Loads the reference lists from a created database and checks their contents, order, default
 * records and failure reports. The lists are global: a load function fills one from a connection,
 * and lookups by key, name or position then answer from memory without touching the database. A
 * change made by SQL is therefore seen only after the matching list is loaded again. The start-up
 * loads run in two stages, first and second, and report through callbacks that StartupLog
 * collects.
 */
#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"
#include "support/RecordingProgress.h"
#include "util/LongVector.h"
#include "util/MeasureInfo.h"
#include "util/ProgressDisplay.h"

using daxLayer::ExecuteSQLnoResults;

namespace {

// Records what a start-up load tells its caller. Both stop and said write to reports, so an empty
// list proves that neither was called.
struct StartupLog {
  QStringList steps;
  QStringList reports;
  // The callbacks capture this object, so the log must outlive every load that uses the returned
  // record. Progress may be left null.
  ReferenceStartup Startup(CIProgressDisplay* progress = nullptr) {
    ReferenceStartup s;
    s.showStep = [this](const QString& t) { steps << t; };
    s.stop = [this](const QString& line) { reports << line; };
    s.said = [this](const QString& line) { reports << line; };
    s.progress = progress;
    s.ownerKey = 7;
    return s;
  }
};

}  // namespace

class ReferenceListsTest : public DbTest {};

// Every list, loaded in the start-up order from a created database, holds the data set; a
// second load replaces the lists instead of doubling them.
TEST_P(ReferenceListsTest, StartupLoadsEveryListOnce) {
  auto conn = Connect();
  StartupLog log;
  RecordingProgress progress;
  // The same log serves both passes, so its steps and reports pile up over the two.
  for (int pass = 0; pass < 2; ++pass) {
    LoadFirstReferenceLists(conn, log.Startup(&progress));
    LoadSecondReferenceLists(conn, log.Startup(&progress));
  }
  EXPECT_TRUE(log.reports.isEmpty()) << log.reports.join(QStringLiteral("\n")).toStdString();
  // Only the first seven steps are compared, which come from the beginning of the first pass;
  // later steps are free to change.
  EXPECT_EQ(log.steps.mid(0, 7),
            (QStringList{"Loading product list...", "Loading supplier list...", "Loading yield list...",
                         "Loading gender list...", "Loading activity level list...",
                         "Loading nutrient categories list...", "Clearing temporary data from Report tables..."}));
  // Progress texts carry the name of the record being read, unlike the step texts, which name the
  // list.
  EXPECT_TRUE(progress.texts.contains(QStringLiteral("Loading Male")));
  EXPECT_TRUE(progress.texts.contains(QStringLiteral("Loading Protein")));

  // The counts belong to the data set of a created database and must change with it. Had the
  // second pass appended, the six yields would be twelve.
  EXPECT_EQ(GetProductCount(), 1);
  EXPECT_EQ(GetSupplierCount(), 1);
  EXPECT_EQ(GetYieldCount(), 6);
  EXPECT_EQ(GetGenderCount(), 4);
  EXPECT_EQ(GetActivityLevelCount(), 4);
  EXPECT_EQ(GetNutrientCategoryCount(), 14);
  EXPECT_EQ(GetMeasureCount(), 27);
  EXPECT_EQ(GetNutrientCount(), 146);
  EXPECT_EQ(GetClaimNutrientCount(), 28);
  EXPECT_EQ(GetClaimCount(), 54);
  EXPECT_EQ(GetFieldInfoCount(), 113);
  EXPECT_EQ(GetApplicationTextList().GetCount(), 30);

  // The allergen tree: the folder 600000 with the eight major allergens.
  ASSERT_EQ(GetAllergenGroupCount(), 1);
  CBaseFoodGroupInfo* root = FindRootAllergenGroup(600000);
  ASSERT_NE(root, nullptr);
  std::vector<CBaseFoodGroupInfo*> allergens;
  CollectAllergenGroups(allergens, 600000);
  CLongVector keys;
  for (auto* g : allergens) keys.Add(g->GetKey());
  // Keys 401 to 409 make nine, so the folder 600000 itself is not among the collected groups.
  ASSERT_EQ(keys.GetCount(), 9);
  for (int k = 401; k <= 409; ++k) EXPECT_TRUE(keys.Contains(k)) << k;
  CBaseFoodGroupInfo* milk = LookupAllergenGroupInTree(GetAllergenGroupTree(), 401);
  ASSERT_NE(milk, nullptr);
  EXPECT_EQ(milk->GetName(), QStringLiteral("Milk"));
  // Text 2 is the French name and text 3 the Spanish one.
  EXPECT_EQ(milk->GetAllergenText(2), QStringLiteral("Lait"));
  EXPECT_EQ(milk->GetAllergenText(3), QStringLiteral("Leche"));
  EXPECT_EQ(milk->GetParentKey(), 600000);

  // Claim texts are real wordings.
  EXPECT_EQ(GetClaimText(2), QStringLiteral("free"));
  // Key 0 is a real record here, not a sign of a failed lookup.
  EXPECT_EQ(GetClaimNutrientInfo(0).GetSingularName(), QStringLiteral("calorie"));
  EXPECT_EQ(FindFieldInfo(10000).GetFieldDesc(), QStringLiteral("Name"));
}

// Absent keys give each list's default record, never another record of the list.
TEST_P(ReferenceListsTest, AbsentKeysGiveDefaultRecords) {
  auto conn = Connect();
  StartupLog log;
  LoadFirstReferenceLists(conn, log.Startup());
  LoadSecondReferenceLists(conn, log.Startup());

  const CMeasureInfo m = GetMeasureInfo(12345);
  // The default measure has key 0 and a conversion factor of -1, so a caller can tell it from a
  // usable factor.
  EXPECT_EQ(m.GetMeasureKey(), 0);
  EXPECT_EQ(m.GetMeasureType(), 0);
  EXPECT_EQ(m.GetConversionFactor(), -1.0);
  EXPECT_EQ(GetClaimText(999), QStringLiteral("999 Claim ID not found.  Database error?"));
  // Asked twice on purpose: the not-found text must not be entered in the list by the first
  // lookup, and the count of 54 below confirms it.
  EXPECT_EQ(GetClaimText(999), QStringLiteral("999 Claim ID not found.  Database error?"));
  EXPECT_EQ(GetClaimCount(), 54);
  EXPECT_EQ(GetClaimNutrientInfo(999).GetName(), QString());

  EXPECT_EQ(GetYieldInfo(999).GetKey(), -1);
  EXPECT_EQ(GetGenderInfo(999).GetKey(), -1);
  EXPECT_EQ(GetGenderInfoAt(99).GetKey(), -1);
  EXPECT_EQ(GetActivityLevelInfo(999).GetKey(), -1);
  // Default keys differ from list to list: mostly -1, but 60000 for categories, just below the
  // first real key 60001. Code testing for an absent record has to use the value of its own list.
  EXPECT_EQ(GetNutrientCategoryInfo(999).GetKey(), 60000);
  EXPECT_EQ(GetHACCPInfo(999).GetName(), QStringLiteral("Unknown"));
  EXPECT_EQ(GetActivityInfo(999).GetActivityKey(), -1);
  EXPECT_EQ(GetFatBlend(999).GetFatBlendKey(), -1);
  const CVDFieldInfo f = FindFieldInfo(99999);
  // A field looked up by an unknown key has key 0, while a position out of range gives -1.
  EXPECT_EQ(f.GetFieldKey(), 0);
  EXPECT_EQ(f.GetFieldDesc(), QStringLiteral("Undefined"));
  EXPECT_EQ(GetFieldInfoAt(-1).GetFieldKey(), -1);

  EXPECT_EQ(GetYieldInfo(1).GetName(), QStringLiteral("As Purchased"));
  EXPECT_EQ(GetGenderInfo(2).GetName(), QStringLiteral("Pregnant"));
  EXPECT_EQ(GetNutrientCategoryInfoAt(0).GetKey(), 60001);

  // Products and suppliers fall back to key 0 once, then to the default record.
  EXPECT_EQ(GetProductInfo(999).GetProductKey(), 0);
  EXPECT_EQ(GetSupplierInfo(-1).GetSupplierKey(), 0);
  // Removes the record with key 0 as well, so the fallback has nothing to find. The list in memory
  // still holds it until the reload below.
  ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM ProductCode"));
  QString error;
  ASSERT_TRUE(LoadProductList(conn, error));
  EXPECT_EQ(GetProductInfo(999).GetProductKey(), -1);
  EXPECT_EQ(GetProductInfo(0).GetProductKey(), -1);
  EXPECT_EQ(GetProductInfoByName(QStringLiteral("nothing")).GetProductKey(), -1);
}

// Products go in as cherry, Banana, apple, so neither insertion order nor key order can pass for
// name order. A case-sensitive sort would put Banana before apple. The two extra categories sit
// just outside the range 60001 to 60014.
TEST_P(ReferenceListsTest, ListOrderAndCategoryFilter) {
  auto conn = Connect();
  for (const char* sql :
       {"INSERT INTO ProductCode (ProductKey, ProductName) VALUES (2000001, 'cherry')",
        "INSERT INTO ProductCode (ProductKey, ProductName) VALUES (2000002, 'Banana')",
        "INSERT INTO ProductCode (ProductKey, ProductName) VALUES (2000003, 'apple')",
        "INSERT INTO UNutrientGroupInfo (NutrientGroupKey, NutrientGroupName) VALUES (60000, 'Below')",
        "INSERT INTO UNutrientGroupInfo (NutrientGroupKey, NutrientGroupName) VALUES (60015, 'Above')"})
    ExecuteSQLnoResults(conn, QString::fromUtf8(sql));
  QString error;
  ASSERT_TRUE(LoadProductList(conn, error));
  QStringList names;
  for (int i = 0; i < GetProductCount(); ++i) names << GetProductInfoAt(i).GetProductName();
  EXPECT_EQ(names, (QStringList{"(none)", "apple", "Banana", "cherry"}));
  // Lookup by name ignores case and surrounding blanks.
  EXPECT_EQ(GetProductInfoByName(QStringLiteral("  BANANA ")).GetProductKey(), 2000002);

  RecordingProgress progress;
  ASSERT_TRUE(kvb::LoadNutrientCategoryInfoList(conn, error, &progress));
  EXPECT_EQ(GetNutrientCategoryCount(), 14);
  // The default record also has key 60000, so the name is what shows that 'Below' was not kept.
  EXPECT_EQ(GetNutrientCategoryInfo(60000).GetName(), QString());
  // Both outside rows are read and announced before being left out, so progress texts say nothing
  // about what the list holds.
  EXPECT_TRUE(progress.texts.contains(QStringLiteral("Loading Below")));
  EXPECT_TRUE(progress.texts.contains(QStringLiteral("Loading Above")));
  EXPECT_EQ(GetNutrientCategoryInfoAt(13).GetKey(), 60014);
  // The entry text stays when the load succeeds.
  EXPECT_EQ(error, QStringLiteral("kvb::LoadNutrientCategoryInfoList "));
}

// A failed load reports its own text and the provider errors, keeps the transaction usable,
// and a failed field-information load replaces the error text. In the start-up's loading it
// stops the loading with one line naming the table and the database's refusal.
TEST_P(ReferenceListsTest, FailuresAreReportedAndLeaveTheTransactionUsable) {
  auto conn = Connect();
  // Both tables are dropped inside this transaction, and the rollback at the end undoes that.
  conn->BeginTrans();
  ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE UGenderInfo"));
  ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE UFieldInfo"));
  // A marker to show whether the load keeps or replaces text left by an earlier call.
  QString error = QStringLiteral("before");
  EXPECT_FALSE(LoadGenderInfoList(conn, error));
  EXPECT_FALSE(error.startsWith(QStringLiteral("before")));
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1"))) << error.toStdString();
  error = QStringLiteral("before");
  EXPECT_FALSE(LoadFieldInfoList(conn, error));
  EXPECT_TRUE(error.startsWith(QStringLiteral(" LoadFieldInfoList ADO Errors: 1"))) << error.toStdString();
  // The transaction still works after the failed reads.
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UYieldInfo")), 6);

  StartupLog log;
  EXPECT_FALSE(LoadSecondReferenceLists(conn, log.Startup()));
  ASSERT_EQ(log.reports.size(), 1);
  // Only the beginning is compared, because the rest is the database's own wording.
  EXPECT_TRUE(log.reports[0].startsWith(QStringLiteral(
      "the field information (UFieldInfo) could not be read. The database refused the statement: ")))
      << log.reports[0].toStdString();
  conn->RollbackTrans();
}

TEST_P(ReferenceListsTest, ReportTablesLoseOnlyTheOwnersRows) {
  auto conn = Connect();
  // The two rows share the report key and differ only in the owner, so a delete by report key
  // would take both and fail the last check.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO ReportImage (ReportKey, OwnerId, ImageEnum) VALUES (1, 7, 1)"));
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO ReportImage (ReportKey, OwnerId, ImageEnum) VALUES (1, 8, 1)"));
  QString error;
  ASSERT_TRUE(ClearReportTables(conn, error, 7)) << error.toStdString();
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM ReportImage WHERE OwnerId = 7")), 0);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM ReportImage WHERE OwnerId = 8")), 1);
}

TEST_P(ReferenceListsTest, ActivitiesFatBlendsAndMyPlateKeys) {
  auto conn = Connect();
  QString error;
  ASSERT_TRUE(LoadActivityInfoList(conn, error));
  const CActivityInfo walking = GetActivityInfo(1004);
  EXPECT_EQ(walking.GetMETs(), 4.3);
  EXPECT_FALSE(walking.GetIsHeading());
  // Headings are kept in the same list as the activities, so code that walks it has to ask
  // GetIsHeading.
  EXPECT_TRUE(GetActivityInfo(1000).GetIsHeading());

  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO FatFormulatorItems (FatBlendKey, FatBlendName, FatBlendType, "
                                     "LowFatItemId, HighFatItemId, WaterItemId) VALUES (5, 'Blend', 1, 1, 2, 3)"));
  ASSERT_TRUE(LoadFatBlendList(conn, error));
  // A second load must leave one blend, not two.
  ASSERT_TRUE(LoadFatBlendList(conn, error));
  EXPECT_EQ(GetFatBlendCount(), 1);
  EXPECT_EQ(GetFatBlend(5).GetFatBlendType(), 1);
  // Edits a copy; the list changes only through ReplaceFatBlend, which finds the entry by key and
  // so leaves the count at 1.
  CFatBlend replacement = GetFatBlend(5);
  replacement.SetFatBlendName(QStringLiteral("Other"));
  ReplaceFatBlend(replacement);
  EXPECT_EQ(GetFatBlendCount(), 1);
  EXPECT_EQ(GetFatBlend(5).GetFatBlendName(), QStringLiteral("Other"));
  EXPECT_TRUE(RemoveFatBlend(5));
  // The blend is already gone, and the result says so.
  EXPECT_FALSE(RemoveFatBlend(5));

  ASSERT_TRUE(LoadNutrientInfoList(conn, error));
  CLongVector keys;
  // Put in first to show that the vector is refilled: had the keys been appended, 1 would still be
  // at position 0 instead of 510.
  keys.Add(1);
  GetMyPlateNutrientKeys(keys);
  EXPECT_EQ(keys.GetCount(), 17);
  EXPECT_EQ(keys.GetAt(0), 510);
}

// The bodies written with TEST_P run only once their suite is instantiated, so the fixture has to
// be named here.
VARDOLIN_DB_TEST_SUITE(ReferenceListsTest);
