/*
 * Runs products, suppliers, fat blends, activities and application texts through a database and
 * checks what comes back. Each test opens its own connection, saves or loads records, and then
 * checks the outcome by counting rows, reading the records or reloading the lists that the lookups
 * read. SaveToDB returns 0 on success and writes a newly assigned key back into the record, so a
 * second save of the same object reaches the same row. One error string serves a whole test as the
 * out-parameter of its calls.
 */
#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/ActivityInfo.h"
#include "reference/ApplicationText.h"
#include "reference/FatBlend.h"
#include "reference/ProductInfo.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"

using daxLayer::ExecuteSQLnoResults;

class ReferencePersistTest : public DbTest {};

TEST_P(ReferencePersistTest, ProductsAndSuppliers) {
  auto conn = Connect();
  // Starts filled, so the empty check after the save proves that a successful save clears the
  // text.
  QString error = QStringLiteral("old");
  CProductInfo product(-1, QStringLiteral("Bakery"));
  ASSERT_EQ(product.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  EXPECT_GE(product.GetProductKey(), 2000000);
  product.SetProductName(QStringLiteral("Bakery goods"));
  ASSERT_EQ(product.SaveToDB(conn, error), 0);
  EXPECT_EQ(
      CountRows(conn, QStringLiteral("SELECT * FROM ProductCode WHERE ProductKey = ? AND ProductName = 'Bakery goods'"),
                {product.GetProductKey()}),
      1);

  // A key without a row is written under that key; an empty name is written as well.
  CSupplierInfo supplier(5, QString());
  ASSERT_EQ(supplier.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM Supplier WHERE SupplierKey = 5")), 1);

  // Key 0 is always a new row, which the database refuses; so is a taken name.
  EXPECT_EQ(CProductInfo(0, QStringLiteral("Zero")).SaveToDB(conn, error), 2);
  EXPECT_FALSE(error.isEmpty());
  // Taken names are found without regard to case: this one collides with the row just renamed to
  // "Bakery goods" and is refused with 2.
  EXPECT_EQ(CProductInfo(-1, QStringLiteral("BAKERY GOODS")).SaveToDB(conn, error), 2);

  // Find or add: an existing name gives its product; a new one is saved; the list is reloaded
  // by the caller.
  ASSERT_TRUE(LoadProductList(conn, error));
  EXPECT_EQ(FindOrAddProduct(conn, QStringLiteral("bakery goods"), error).GetProductKey(), product.GetProductKey());
  const CProductInfo added = FindOrAddProduct(conn, QStringLiteral("Dairy"), error);
  EXPECT_GE(added.GetProductKey(), 2000000);
  // Dairy is in the table, but the loaded list predates it. An unlisted key yields a record with
  // key 0 rather than a failure, and the reload below makes the product visible.
  EXPECT_EQ(GetProductInfo(added.GetProductKey()).GetProductKey(), 0);
  ASSERT_TRUE(LoadProductList(conn, error));
  EXPECT_EQ(GetProductInfo(added.GetProductKey()).GetProductName(), QStringLiteral("Dairy"));
  EXPECT_EQ(FindOrAddSupplier(conn, QStringLiteral("Acme"), error).GetSupplierName(), QStringLiteral("Acme"));
}

TEST_P(ReferencePersistTest, FatBlends) {
  auto conn = Connect();
  CFatBlend blend;
  QString error;
  blend.SetFatBlendName(QStringLiteral("Cream blend"));
  blend.SetFatBlendType(1);
  blend.SetLowFatItemId(1);
  blend.SetHighFatItemId(2);
  // Type 1 needs a water item and none is set, so validation ends the save with 1.
  EXPECT_EQ(blend.SaveToDB(conn, error), 1);
  EXPECT_EQ(error, QStringLiteral("CFatBlend::IsValid is false"));
  blend.SetFatBlendType(2);  // not 1: stored as a plain blend
  ASSERT_EQ(blend.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_GE(blend.GetFatBlendKey(), 2000000);
  ASSERT_EQ(blend.SaveToDB(conn, error), 0);
  ASSERT_TRUE(LoadFatBlendList(conn, error));
  // Two successful saves leave one blend, so the second save updated the row instead of adding
  // another.
  EXPECT_EQ(GetFatBlendCount(), 1);
  EXPECT_EQ(GetFatBlend(blend.GetFatBlendKey()).GetFatBlendType(), 0);
}

TEST_P(ReferencePersistTest, Activities) {
  auto conn = Connect();
  QString error;
  CActivityInfo activity(-1, QStringLiteral("  Pickleball  "), false, 4.5);
  EXPECT_EQ(activity.GetName(), QStringLiteral("Pickleball"));
  ASSERT_EQ(activity.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  EXPECT_GE(activity.GetActivityKey(), 2000000);
  ASSERT_EQ(activity.SaveToDB(conn, error), 0);
  EXPECT_EQ(
      CountRows(conn, QStringLiteral("SELECT * FROM UActivityInfo WHERE ActivityKey = ?"), {activity.GetActivityKey()}),
      1);

  CActivityInfo zero(0, QStringLiteral("Zero"), false, 1.0);
  // A refused activity returns 1, where a refused product returns 2.
  EXPECT_EQ(zero.SaveToDB(conn, error), 1);
  EXPECT_EQ(error, QStringLiteral("CActivityInfo::SaveToDB - Failed to save activity info to database."
                                  "TARQ Error: Group key is less than 0"));

  // Loading reads key, heading flag and name; METs and children stay.
  CActivityInfo loaded(1004, QString(), true, 99.0);
  loaded.GetChildren().emplace_back(1, QStringLiteral("child"), false, 1.0);
  ASSERT_EQ(loaded.LoadFromDB(conn, error), 0);
  EXPECT_EQ(loaded.GetName(), QStringLiteral("Walking, 3.5 mph, brisk pace"));
  EXPECT_FALSE(loaded.GetIsHeading());
  EXPECT_EQ(loaded.GetMETs(), 99.0);
  EXPECT_EQ(loaded.GetChildren().size(), 1u);
  // The copy holds children of its own, so renaming one there must leave the original's child
  // alone.
  CActivityInfo copy = loaded;
  copy.GetChildren()[0].SetName(QStringLiteral("changed"));
  EXPECT_EQ(loaded.GetChildren()[0].GetName(), QStringLiteral("child"));

  CActivityInfo missing(123456, QString(), true, -1.0);
  // Cleared so that the text can only come from this load. Only its ending is compared, which
  // leaves room for a message in front.
  error.clear();
  EXPECT_EQ(missing.LoadFromDB(conn, error), 1);
  EXPECT_TRUE(
      error.endsWith(QStringLiteral("CActivityInfo::LoadFromDB - Failed to load Activity info from database. ")));
}

TEST_P(ReferencePersistTest, ApplicationTextsLoadTwiceAsOnce) {
  auto conn = Connect();
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UApplicationText (TextCategory, Text) VALUES (506, "
                                           "'Let the program calculate the size of the label.')"));
  CApplicationTextList list;
  QString error;
  ASSERT_EQ(LoadApplicationTexts(conn, list, error), 0);
  const int count = list.GetCount();
  ASSERT_EQ(LoadApplicationTexts(conn, list, error), 0);
  EXPECT_EQ(list.GetCount(), count);
  // The table has one row more than the list, so loading leaves one out; CApplicationTextList::Add
  // refuses a second entry with the same key and text.
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UApplicationText")), count + 1);
  EXPECT_TRUE(list.IsValid());
}

VARDOLIN_DB_TEST_SUITE(ReferencePersistTest);
