/*
 * Checks how the lines of a supplement panel, their blends and their descriptions are written to
 * the database and read back. Lines belong to a label through its SupplementLabel row, blend items
 * belong to the row of their blend, and descriptions are rows of their own, tied to lines by a
 * bridge table. The tests save objects or insert rows with plain SQL, then compare the tables or
 * freshly loaded objects. Calls that return a number give 0 on success, and messages are appended
 * to the caller's error text.
 */
#include <gtest/gtest.h>

#include "LabelOptionsTestSupport.h"
#include "database/DaxLayer.h"
#include "labeloptions/SupplementDescription.h"
#include "support/DbTest.h"

namespace {

constexpr int kSupplementLabel = 2000200;

// Sets up a US supplement option for each test and offers short helpers for raw SQL. The base
// SetUp runs first, and the display rules are loaded before the option is created.
class SupplementDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    labeltest::LoadShippedDisplayRules(GetAllDisplayRules());
    option = CreateLabelOption(LabelCountryUS, LabelTypeSupplementStandard);
  }

  void Exec(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& values = {}) {
    daxLayer::ExecuteSQLnoResults(conn, sql, values);
  }

  // Collects the first column in the order the rows arrive, so a query that can return several
  // rows needs an ORDER BY for a stable comparison.
  QList<int> Ints(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& values = {}) {
    QList<int> out;
    for (auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, values); !rs->IsEOF(); rs->MoveNext())
      out << rs->Value(0).toInt();
    return out;
  }

  // Writes each top line as type flag and identifier key, such as 1:17. Items inside a blend are
  // not listed, so they need checks of their own.
  static QString Lines(const CSupplementElementArray& array) {
    QStringList out;
    for (int i = 0; i < array.GetCount(); ++i)
      out << QStringLiteral("%1:%2")
                 .arg(array.GetAt(i)->GetSupplementTypeFlag())
                 .arg(array.GetAt(i)->GetIdentifierKey());
    return out.join(QLatin1Char(' '));
  }

  // Loading needs it to decide whether an old row of type 0 is a standard line or a legacy one.
  std::unique_ptr<CLabelOption> option;
};

TEST_P(SupplementDbTest, OrdersAreWrittenByPositionAndKeysKeptUnlessForced) {
  auto conn = Connect();
  CSupplementNutrientArray array;
  // The orders 5, 9 and 9 have a gap and a duplicate on purpose. The save must ignore them and
  // write the positions 0, 1 and 2.
  for (auto [key, order] : {std::pair{17, 5}, {18, 9}, {19, 9}}) {
    auto line = NewSupplementElement(1, key, key);
    line->SetOrder(order);
    array.Add(std::move(line));
  }
  QString errorText;
  ASSERT_EQ(array.SaveToDB(conn, kSupplementLabel, errorText), 0) << errorText.toStdString();
  EXPECT_EQ(Ints(conn, QStringLiteral("SELECT NutrientOrder FROM SupplementLabelItem ORDER BY NutrientKey")),
            (QList<int>{0, 1, 2}));
  const int first = array.GetAt(0)->GetKey();
  EXPECT_GT(first, 2000000);

  ASSERT_EQ(array.SaveToDB(conn, kSupplementLabel, errorText), 0);
  // The first save stored the new key in the line, so the second one finds its row again and the
  // count stays at 3.
  EXPECT_EQ(array.GetAt(0)->GetKey(), first);
  EXPECT_EQ(Ints(conn, QStringLiteral("SELECT COUNT(*) FROM SupplementLabelItem")), QList<int>{3});
  array.SetForceNewKeys(true);
  ASSERT_EQ(array.SaveToDB(conn, kSupplementLabel, errorText), 0);
  EXPECT_NE(array.GetAt(0)->GetKey(), first);
  // The request for new keys holds for one save, which clears it; a later save keeps the keys
  // again.
  EXPECT_FALSE(array.GetForceNewKeys());

  // A copy saved under another label without new keys takes new ones instead of failing, also
  // inside the caller's transaction.
  CSupplementNutrientArray copy;
  copy.CopyFrom(array);
  conn->BeginTrans();
  ASSERT_EQ(copy.SaveToDB(conn, kSupplementLabel + 1, errorText), 0) << errorText.toStdString();
  conn->CommitTrans();
  EXPECT_NE(copy.GetAt(0)->GetKey(), array.GetAt(0)->GetKey());
  // Three rows of the first label and three of the copy make 6. This also shows that the save with
  // forced keys replaced its old rows and that the copy took none away from the first label.
  EXPECT_EQ(Ints(conn, QStringLiteral("SELECT COUNT(*) FROM SupplementLabelItem")), QList<int>{6});
  EXPECT_TRUE(errorText.isEmpty()) << errorText.toStdString();

  CSupplementNutrientArray loaded;
  ASSERT_EQ(loaded.LoadFromDB(conn, kSupplementLabel + 1, *option, errorText), 0);
  EXPECT_EQ(Lines(loaded), QStringLiteral("1:17 1:18 1:19"));
}

TEST_P(SupplementDbTest, StoredRowsLoadByOrderAndKind) {
  auto conn = Connect();
  // The items below refer to 2000300, the key of this row, and not to the label key it is stored
  // with.
  Exec(conn, QStringLiteral("INSERT INTO SupplementLabel (SupplementLabelKey, PrimaryKey) VALUES (2000300, ?)"),
       {kSupplementLabel});
  const QString insert = QStringLiteral(
      "INSERT INTO SupplementLabelItem (SupplementLabelItemKey, SupplementLabelKey, SupplementLabelItemParentKey, "
      "SupplementTypeFlag, NutrientOrder, NutrientKey, BlendKey, HideAmount) VALUES (?, 2000300, ?, ?, ?, ?, ?, ?)");
  // Type 0 rows of the older form: a nutrient the option defines is a standard line, another
  // a legacy line; a NULL parent is a line of the panel; a blend item is found only by its blend.
  Exec(conn, insert, {2000301, -1, 0, 2, 17, -1, 0});
  // An empty QVariant is bound as NULL.
  Exec(conn, insert, {2000302, QVariant(), 0, 0, 9101, -1, 0});
  Exec(conn, insert, {2000303, -1, 4, 1, 3000001, 3000001, QVariant()});
  Exec(conn, insert, {2000304, 2000303, 16, 0, 11, 21, QVariant()});
  Exec(conn, insert, {2000305, -1, 99, 3, 5, -1, QVariant()});  // makes no element
  CSupplementNutrientArray array;
  QString errorText;
  ASSERT_EQ(array.LoadFromDB(conn, kSupplementLabel, *option, errorText), 0) << errorText.toStdString();
  // The lines follow NutrientOrder and not the order of insertion: 9101 has 0, the blend 1 and
  // nutrient 17 has 2. Row 2000304 is missing here because its parent is the blend, and type 99
  // makes no element.
  EXPECT_EQ(Lines(array), QStringLiteral("256:9101 4:3000001 1:17"));
  const auto* legacy = dynamic_cast<const CSupplementLegacyNutrientOther*>(array.GetAt(0));
  ASSERT_NE(legacy, nullptr);
  EXPECT_FALSE(legacy->GetHideAmount());
  const auto* blend = dynamic_cast<const CSupplementBlend*>(array.GetAt(1));
  ASSERT_EQ(blend->GetItemCount(), 1);
  EXPECT_EQ(blend->GetItem(0)->GetKey(), 2000304);
  EXPECT_EQ(blend->GetItem(0)->GetIdentifier().GetSupplementIdentifierBlendKey(), 21);

  errorText = QStringLiteral("before;");
  EXPECT_EQ(array.LoadFromDB(conn, -1, *option, errorText), 1);
  // A failed load leaves the lines of the earlier load in place.
  EXPECT_EQ(array.GetCount(), 3);
  EXPECT_TRUE(errorText.startsWith(QStringLiteral("before;")));
}

TEST_P(SupplementDbTest, OneSupplementLabelRowPerLabel) {
  auto conn = Connect();
  Exec(conn, QStringLiteral("INSERT INTO SupplementLabel (SupplementLabelKey, PrimaryKey) VALUES (2000300, ?)"),
       {kSupplementLabel});
  // The two rows have different keys of their own, so only the repeated PrimaryKey can cause the
  // exception.
  EXPECT_THROW(
      Exec(conn, QStringLiteral("INSERT INTO SupplementLabel (SupplementLabelKey, PrimaryKey) VALUES (2000301, ?)"),
           {kSupplementLabel}),
      daxLayer::CAPIException);
}

TEST_P(SupplementDbTest, DescriptionsSaveUpdateFindAndBridge) {
  auto conn = Connect();
  QString errorText;
  CSupplementDescription text;
  text.SetIdentifier(16, -1, 21);
  text.SetLanguage(3);
  text.SetText(QStringLiteral("hoja"));
  ASSERT_EQ(text.SaveDescriptionToDB(conn, errorText), 0) << errorText.toStdString();
  const int key = text.GetDescriptionKey();
  EXPECT_GT(key, 2000000);
  text.SetText(QStringLiteral("hojas"));
  ASSERT_EQ(text.SaveDescriptionToDB(conn, errorText), 0);
  // Once the object has a key, saving updates that row; the single values in the next two checks
  // confirm that no second row was added.
  EXPECT_EQ(text.GetDescriptionKey(), key);
  EXPECT_EQ(Ints(conn, QStringLiteral("SELECT NutrientKey FROM SupplementLabelDescription")), QList<int>{-1});
  EXPECT_EQ(Ints(conn, QStringLiteral("SELECT BlendKey FROM SupplementLabelDescription")), QList<int>{21});
  CSupplementDescription loaded;
  ASSERT_TRUE(loaded.LoadFromDB(conn, key));
  EXPECT_EQ(loaded.GetText(), QStringLiteral("hojas"));
  EXPECT_EQ(loaded.GetIdentifier().GetSupplementIdentifierBlendKey(), 21);
  EXPECT_EQ(loaded.GetIdentifier().GetSupplementIdentifierKey(), -1);
  EXPECT_FALSE(loaded.LoadFromDB(conn, key + 1));

  // Found by exact English text; a text that differs in case is a new row.
  const CSupplementIdentifier zinc(30, 1);
  CSupplementDescription first, same, other;
  ASSERT_EQ(first.FindDescriptionCreateIfNotFound(conn, QStringLiteral("as zinc oxide"), zinc, errorText), 0);
  ASSERT_EQ(same.FindDescriptionCreateIfNotFound(conn, QStringLiteral("as zinc oxide"), zinc, errorText), 0);
  ASSERT_EQ(other.FindDescriptionCreateIfNotFound(conn, QStringLiteral("As Zinc Oxide"), zinc, errorText), 0);
  EXPECT_EQ(same.GetDescriptionKey(), first.GetDescriptionKey());
  EXPECT_NE(other.GetDescriptionKey(), first.GetDescriptionKey());

  CSupplementDescriptionTreeLanguageNode node(1, 30, -1, 1);
  ASSERT_EQ(node.LoadFromDB(conn, errorText), 0);
  // The zinc identifier has two English rows, since the repeated search reused the first one. The
  // Spanish text belongs to another identifier and is not counted.
  EXPECT_EQ(node.GetDescriptionList().GetCount(), 2);
  // A node whose first argument is 0 fails with 5, so callers must test for a result other than 0
  // and not just for 1.
  EXPECT_EQ(CSupplementDescriptionTreeLanguageNode(0, 30, -1, 1).LoadFromDB(conn, errorText), 5);

  // English then Spanish bridge rows; French stays absent after a load.
  CSupplementNutrientStandard line(30);
  // The bridge rows name the line by this key. It is set by hand because the line itself is not
  // saved here.
  line.SetKey(2000400);
  line.SetLanguageDescription(text);
  line.SetLanguageDescription(first);
  ASSERT_EQ(line.SaveItemDescriptionsToDB(conn, errorText), 0);
  // Sorting the expected keys with min and max keeps the check independent of which description
  // received the lower key.
  EXPECT_EQ(Ints(conn, QStringLiteral("SELECT SupplementLabelDescriptionKey FROM SupplementLabelItemDescriptionBridge "
                                      "ORDER BY SupplementLabelDescriptionKey")),
            (QList<int>{std::min(key, first.GetDescriptionKey()), std::max(key, first.GetDescriptionKey())}));
  // A new object with the same key holds no texts yet, so whatever it answers below came from the
  // bridge rows.
  CSupplementNutrientStandard back(30);
  back.SetKey(2000400);
  ASSERT_EQ(back.LoadItemDescriptionsFromDB(conn, errorText), 0);
  CSupplementLanguageDescription found;
  EXPECT_FALSE(back.GetLanguageDescription(2, found));
  ASSERT_TRUE(back.GetLanguageDescription(3, found));
  EXPECT_EQ(found.GetText(), QStringLiteral("hojas"));
  EXPECT_EQ(back.GetDescriptionText(), QStringLiteral("as zinc oxide"));

  ASSERT_EQ(DeleteSupplementDescription(conn, key, errorText), 0);
  CSupplementNutrientStandard again(30);
  again.SetKey(2000400);
  // The error text has to be empty at this point, so that the message found below can only come
  // from the load that follows.
  ASSERT_TRUE(errorText.isEmpty()) << errorText.toStdString();
  // A bridge row that points to a deleted description does not fail the load: it returns 0, skips
  // the row and reports it in the error text.
  ASSERT_EQ(again.LoadItemDescriptionsFromDB(conn, errorText), 0);
  EXPECT_EQ(again.GetDescriptions().size(), 1u);  // the bridge row of a deleted text adds nothing
  EXPECT_TRUE(
      errorText.contains(QStringLiteral("The description %1 of supplement line 2000400 no longer exists").arg(key)))
      << errorText.toStdString();
}

TEST_P(SupplementDbTest, AFailedDescriptionSaveIsReported) {
  auto conn = Connect();
  // Renaming the table makes every statement on it fail while the connection stays usable.
  Exec(conn, QStringLiteral("ALTER TABLE SupplementLabelDescription RENAME TO Gone"));
  QString errorText = QStringLiteral("before;");
  CSupplementDescription made = CreateSupplementDescription(conn, 1, 30, -1, 1, QStringLiteral("x"), errorText);
  // The failure shows in the returned object, whose key is still -1, and in the error text;
  // callers have to check one of them before they use the key.
  EXPECT_EQ(made.GetDescriptionKey(), -1);
  EXPECT_TRUE(errorText.startsWith(QStringLiteral("before;Failed to save new description to DB: ")))
      << errorText.toStdString();
  // The name of the inner save call is added as well, so the text tells both what was attempted
  // and where it failed.
  EXPECT_TRUE(errorText.contains(QStringLiteral("CSupplementDescription::SaveDescriptionToDB;")));

  errorText.clear();
  CSupplementDescription found;
  // Here the failure comes back as 1, and the message carries the name of the find call.
  EXPECT_EQ(found.FindDescriptionCreateIfNotFound(conn, QStringLiteral("x"), CSupplementIdentifier(30, 1), errorText),
            1);
  EXPECT_TRUE(errorText.contains(QStringLiteral("CSupplementDescription::FindDescriptionCreateIfNotFound;")))
      << errorText.toStdString();
}

VARDOLIN_DB_TEST_SUITE(SupplementDbTest);

}  // namespace
