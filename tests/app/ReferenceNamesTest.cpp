// Products and suppliers as the maintenance pages and the pickers change them, on both
// backends: users' names are added, renamed and removed, the maker's and key 0 stay, every
// failure is shown; and the yields a food does not have yet.
#include "app/ReferenceNames.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/VardolinApp.h"
#include "database/DaxLayer.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"

class ReferenceNamesTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(ConnectRecordingApp(app, Settings().ToText(), titles));
  }
  QuietPrompts prompts;
  CVardolinApp app;
  QStringList titles;
};

TEST_P(ReferenceNamesTest, UsersNamesAreAddedRenamedAndRemovedWhileKeyZeroStays) {
  for (const auto kind : {CReferenceNames::Products, CReferenceNames::Suppliers}) {
    SCOPED_TRACE(kind == CReferenceNames::Products ? "products" : "suppliers");
    const CReferenceNames names(kind);
    ASSERT_TRUE(names.Reload());
    EXPECT_EQ(names.ListKeys(), QVector<int>{0});

    const int acme = names.SaveName(-1, QStringLiteral("Acme"));
    EXPECT_GE(acme, 2000001);
    EXPECT_TRUE(CReferenceNames::IsUserAdded(acme));
    EXPECT_EQ(names.ListKeys(), (QVector<int>{0, acme}));
    EXPECT_EQ(names.GetName(acme), QStringLiteral("Acme"));

    // The record of key 0 is never saved here; a name the database refuses (names are unique
    // without regard to case) is shown, whatever code the save gave, and changes nothing.
    EXPECT_EQ(names.SaveName(0, QStringLiteral("Other")), -1);
    const qsizetype shown = prompts.Texts().size();
    EXPECT_EQ(names.SaveName(-1, QStringLiteral("ACME")), -1);
    EXPECT_EQ(prompts.Texts().size(), shown + 1);
    EXPECT_EQ(prompts.Texts().last(),
              QStringLiteral("The %1 \"ACME\" was not saved: the database already holds the %1 \"Acme\". The list now "
                             "shows what the database holds.")
                  .arg(kind == CReferenceNames::Products ? QStringLiteral("product") : QStringLiteral("supplier")));
    EXPECT_EQ(names.ListKeys(), (QVector<int>{0, acme}));

    EXPECT_EQ(names.SaveName(acme, QStringLiteral("Acme Foods")), acme);
    EXPECT_EQ(names.GetName(acme), QStringLiteral("Acme Foods"));

    // Removing key 0 with a user's record: key 0 is reported by its name and kept, the user's
    // record goes, without a question.
    const QString keyZero = names.GetName(0);
    EXPECT_EQ(names.Remove({0, acme}), 1);
    EXPECT_EQ(prompts.Texts().size(), shown + 2);
    EXPECT_EQ(prompts.Texts().last(), keyZero + QStringLiteral(" was created by TARQ and can't be deleted"));
    EXPECT_EQ(names.ListKeys(), QVector<int>{0});
    EXPECT_EQ(names.GetRecordKey(acme), 0) << "an unknown key finds the record of key 0";
  }
}

// A product or supplier that an item names is kept, the item named, so that no item is left
// naming a record that is gone; once no item names it, it goes.
TEST_P(ReferenceNamesTest, ARecordThatAnItemNamesIsKeptAndTheItemNamed) {
  auto conn = Connect();
  for (const auto kind : {CReferenceNames::Products, CReferenceNames::Suppliers}) {
    SCOPED_TRACE(kind == CReferenceNames::Products ? "products" : "suppliers");
    const char* column = kind == CReferenceNames::Products ? "ProductKey" : "SupplierKey";
    const CReferenceNames names(kind);
    ASSERT_TRUE(names.Reload());
    const int acme = names.SaveName(-1, QStringLiteral("Acme"));
    const int unused = names.SaveName(-1, QStringLiteral("Unused"));
    ASSERT_GT(acme, 0);
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodName"));
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, %1) VALUES "
                       "(2100100, 'Held bread', 2, 0, ?)")
            .arg(QLatin1String(column)),
        {acme});
    const qsizetype before = prompts.Texts().size();
    EXPECT_EQ(names.Remove({acme, unused}), 1) << "the one no item names goes";
    ASSERT_EQ(prompts.Texts().size(), before + 1);
    EXPECT_EQ(prompts.Texts().last(),
              QStringLiteral("The item \"Acme\" is used by 1 other record(s).\nYou will need to first remove all "
                             "references to this item before it can be deleted.\n\nRecords using this item:\n\tHeld "
                             "bread\n"));
    EXPECT_EQ(names.ListKeys(), (QVector<int>{0, acme}));

    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodName SET %1 = 0").arg(QLatin1String(column)));
    EXPECT_EQ(names.Remove({acme}), 1);
    EXPECT_EQ(names.ListKeys(), QVector<int>{0});
  }
}

TEST_P(ReferenceNamesTest, ThePickersNewEntryStaysAndIsFoundByItsExactName) {
  const CReferenceNames names(CReferenceNames::Products);
  ASSERT_TRUE(names.AddFromPicker(QStringLiteral("Zed")));
  ASSERT_TRUE(names.AddFromPicker(QStringLiteral("Alpha")));
  const QVector<int> keys = names.PickerKeys();
  ASSERT_EQ(keys.size(), 3);
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(names.FindRow(keys, QStringLiteral("Alpha")),
            keys.indexOf(GetProductInfoByName(QStringLiteral("Alpha")).GetProductKey()));
  EXPECT_EQ(names.FindRow(keys, QStringLiteral("zed")), -1) << "the picker's search is exact";
  // A refused name is reported with the picker's action; the list is reloaded all the same.
  EXPECT_TRUE(names.AddFromPicker(QStringLiteral("ZED")));
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Save product code."))) << prompts.All().toStdString();
  EXPECT_EQ(names.PickerKeys().size(), 3);
}

TEST_P(ReferenceNamesTest, AFoodWithEveryYieldHasNoneLeftToAdd) {
  auto conn = Connect();
  QString error;
  ASSERT_TRUE(LoadYieldInfoList(conn, error)) << error.toStdString();
  ASSERT_GT(GetYieldCount(), 1);
  IngredientBuilder one;
  one.Name(QStringLiteral("Rice")).Basis(100).CookedYield(GetYieldInfoAt(0).GetKey(), 100, 0);
  auto rice = one.Build();
  const QVector<int> left = AvailableYieldKeys(*rice);
  EXPECT_EQ(left.size(), GetYieldCount() - 1);
  EXPECT_FALSE(left.contains(GetYieldInfoAt(0).GetKey()));

  IngredientBuilder every;
  every.Name(QStringLiteral("Beans")).Basis(100);
  for (int i = 0; i < GetYieldCount(); ++i) every.CookedYield(GetYieldInfoAt(i).GetKey(), 100, 0);
  EXPECT_TRUE(AvailableYieldKeys(*every.Build()).isEmpty());
}

VARDOLIN_DB_TEST_SUITE(ReferenceNamesTest);
