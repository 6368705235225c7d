/*
 * Checks how an ingredient is saved to the BaseFood tables, loaded again and refused, mostly by
 * comparing the object with the rows counted through plain SQL. SaveToDB draws a key for an item
 * whose key is -1, checks the name and the keys the item refers to, and then writes the main row
 * and its child tables. It can write at once or, when told of a CSaveRun, leave rows of new items
 * to the run's Flush. Other tests cover rows left under a key, the inverted allergen groups, the
 * length of user codes and items that come from the maker.
 */
#include <gtest/gtest.h>

#include "FoodDbTest.h"
#include "database/DeferredRows.h"
#include "database/PersistDelete.h"
#include "database/QuickUnit.h"
#include "food/Ingredient.h"
#include "food/NutrientFormatOption.h"
#include "food/SaveRun.h"
#include "reference/RemovedRows.h"
#include "support/ItemBuilders.h"
#include "util/DateText.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;

class BaseFoodPersist : public FoodDbTest {
 protected:
  // Gives null when the load fails, with the reason in error if the caller passed one, so callers
  // test the pointer before they use it.
  std::unique_ptr<CIngredient> Load(int key, QString* error = nullptr) {
    return LoadStored<CIngredient>(conn, key, ObjIngredient, error);
  }
  int Count(const QString& sql, const QVariantList& params = {}) {
    return ExecuteSQLwithResults(conn, sql, params)->Value(0).toInt();
  }
  // Takes a real group from the reference data, below 400 to stay clear of the allergen groups 401
  // to 408, which are stored the other way round. MIN over no rows is NULL, so callers check that
  // the result is above 0 before they use it.
  int SomeGroup() {
    return ExecuteSQLwithResults(conn,
                                 QStringLiteral("SELECT MIN(GroupKey) FROM UBaseFoodGroupInfo WHERE GroupKey < 400"))
        ->Value(0)
        .toInt();
  }
};

TEST_P(BaseFoodPersist, ANewIngredientSavesUnderANewKeyAndReloadsEqual) {
  using namespace testMeasures;
  const int group = SomeGroup();
  ASSERT_GT(group, 0);
  auto item = IngredientBuilder()
                  .Name(QStringLiteral("Rolled oats"))
                  .CommonName(QStringLiteral("Oats"))
                  .UserCode(QStringLiteral("OAT-1"))
                  .Basis(100)
                  .Nutrient(0, 379)
                  .Nutrient(17, 6.5)
                  .Nutrient(2000123, 4)
                  .Measure(1, Cup, 81)
                  .Measure(1, Slice, 30, 2)
                  .CookedYield(2, 80, 10)
                  .Cost(1, Kilogram, 3.2)
                  .Group(group)
                  .Group(999999)  // no such group: refused below
                  .With([](CIngredient& i) {
                    // A key of -1 marks the item as new; the save draws the real key and puts it
                    // into the object.
                    i.SetKey(-1);
                    i.SetMemo(QStringLiteral("Store dry."));
                    i.SetGlycemicIndex(55);
                    CBarcodeData barcode;
                    barcode.SetFromDataString(QStringLiteral("0,12345,67890"));
                    i.SetBarcodeData(barcode);
                  })
                  .Build();
  QString error;
  // A group and a user's nutrient of no row: refused before anything is written, both named.
  EXPECT_EQ(item->SaveToDB(conn, error), removedrows::kNamesRemovedRow);
  EXPECT_EQ(error, QStringLiteral("Another user or program removed from the database what the item names: the "
                                  "group of key 999999, the nutrient of key 2000123."));
  EXPECT_EQ(item->GetKey(), -1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Description = 'Rolled oats'")), 0);
  // The group the refusal named is dropped by the next save: once a list is refreshed the user
  // cannot see it to untick it.
  daxLayer::ExecuteSQLnoResults(conn,
                                QStringLiteral("INSERT INTO UNutrientInfo (NutrientKey, Name, AbbreviatedName, "
                                               "UnitOfMeasure, IsCalculated, IsUserCreated, PrimaryGroup, "
                                               "SecondaryGroup) VALUES (2000123, 'Lutein', 'Lut', 'mcg', 0, 1, 0, 0)"));
  // The first refusal left its text here, and it would otherwise be mixed up with the message of
  // the next save.
  error.clear();
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  const int key = item->GetKey();
  EXPECT_GT(key, 2000000);
  // The nutrient now has its row, but group 999999 still has none. This time the save goes through
  // and takes that group off the item itself, not just out of the rows it writes.
  EXPECT_FALSE(item->IsGroupMember(999999));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE GroupKey = 999999")), 0);
  // A new item owns its nutrient values: its nutrient reference number becomes the key just drawn,
  // in the object and in the BaseFoodName row alike.
  EXPECT_EQ(item->GetNutrientRefNum(), key);
  EXPECT_EQ(Count(QStringLiteral(
                      "SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ? AND NutrientRefNum = ? AND Type = 1"),
                  {key, key}),
            1);
  EXPECT_EQ(item->GetGroups(), CLongVector(QString::number(group)));

  auto read = Load(key, &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->GetName(), QStringLiteral("Rolled oats"));
  EXPECT_EQ(read->GetCommonName(), QStringLiteral("Oats"));
  EXPECT_EQ(read->GetUserCode(), QStringLiteral("OAT-1"));
  EXPECT_EQ(read->GetMemo(), QStringLiteral("Store dry."));
  EXPECT_EQ(read->GetTarqCode(), 0);
  EXPECT_EQ(read->GetUSDACode(), 0);
  EXPECT_EQ(read->GetNutrientRefNum(), key);
  EXPECT_EQ(read->GetGroups(), item->GetGroups());
  EXPECT_EQ(read->GetNutrientList()->GetAmount(0), 379.0);
  EXPECT_EQ(read->GetNutrientList()->GetAmount(17), 6.5);
  EXPECT_EQ(read->GetNutrientList()->GetAmount(2000123), 4.0);
  EXPECT_EQ(read->GetNutrientList()->GetWeight(), 100.0);
  bool stored = false;
  EXPECT_EQ(read->GetGlycemicIndex(0, stored), 55.0);
  EXPECT_EQ(read->GetBarcodeData().GetBarcode(), QStringLiteral("012345678905"));
  // Yield 1 holds the cup and the cost, and yield 2 comes from the cooked yield and the slice.
  EXPECT_EQ(read->GetPropertyCount(), 2);
  CBaseFoodMeasure cup;
  ASSERT_TRUE(read->FindMeasureByKey(Cup, cup));
  EXPECT_EQ(cup.GetGramWeight(), 81.0);
  ASSERT_TRUE(read->GetProperty(2));
  // The net yield joins both figures of CookedYield(2, 80, 10): 80 percent of what is left after
  // 10 percent refuse, 0.80 × 90 = 72.
  EXPECT_DOUBLE_EQ(read->GetProperty(2)->GetCookedYield().GetNetYieldPercent(), 72.0);
  EXPECT_EQ(read->GetProperty(2)->GetMeasureCount(), 1);
  // The cost of 3.2 was given for a kilogram and is read for the item's basis of 100 grams: 3.2 ×
  // 100 / 1000 = 0.32.
  EXPECT_DOUBLE_EQ(read->GetCostValue(), 0.32);
  SYSTEMTIME a{}, b{};
  item->GetCreateDate(a, false);
  read->GetCreateDate(b, false);
  // The saved object and the reloaded one must agree on the creation date, so the save may not
  // store a date other than the one it leaves in the object.
  EXPECT_EQ(CompareSystemDateTimes(a, b), 0);

  // Emptied texts delete their rows; the common name itself stays.
  read->SetMemo(QString());
  // A user code of blanks alone counts as empty, so its row goes too.
  read->SetUserCode(QStringLiteral("  "));
  read->SetCommonName(QString());
  ASSERT_EQ(read->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMemo WHERE PrimaryKey = ?"), {key}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {key}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodCommonNameBridge WHERE PrimaryKey = ?"), {key}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodCommonName WHERE CommonName = 'Oats'")), 1);
  // Only yield 2 was given a cooked yield, so yield 1 must have no row of its own here.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodCookedYield WHERE PrimaryKey = ? AND YieldKey = 1"), {key}),
      0);
}

// A new item whose key was drawn before the save, under which rows of a deleted item were left in
// a child table: its rows replace them, whichever table kept some. Alone, and as an import saves
// the items it makes: in a run's transaction, quickly (with the item expected new, its check sent
// ahead of its answer on PostgreSQL) or else the careful way.
TEST_P(BaseFoodPersist, ANewItemReplacesRowsLeftUnderItsKey) {
  const int key = 2345678;
  // Each case has a statement that leaves a stray row under the key and a count that finds it
  // again. The counts for keywords and nutrients also name the stray's own value, because the item
  // writes rows of its own to those tables. Where the item writes nothing, counting by key is
  // enough.
  const struct {
    const char* table;
    const char* stray;
    const char* remains;
  } cases[] = {
      {"BaseFoodKeyword", "INSERT INTO BaseFoodKeyword (PrimaryKey, KeywordKey, Priority) VALUES (?, 987654, 0)",
       "SELECT COUNT(*) FROM BaseFoodKeyword WHERE PrimaryKey = ? AND KeywordKey = 987654"},
      {"BaseFoodNutrientData",
       "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (?, 17, 99)",
       "SELECT COUNT(*) FROM BaseFoodNutrientData WHERE NutrientRefNum = ? AND NutrientKey = 17"},
      {"BaseFoodMeasure",
       "INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, Weight, UserAdded) "
       "VALUES (?, 1, 1, 1, 999, 1)",
       "SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ? AND Weight = 999"},
      {"BaseFoodCommonNameBridge",
       "INSERT INTO BaseFoodCommonNameBridge (PrimaryKey, CommonNameKey) VALUES (?, 987654)",
       "SELECT COUNT(*) FROM BaseFoodCommonNameBridge WHERE PrimaryKey = ?"},
      {"BaseFoodUserCode", "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (?, 'STRAY-CODE')",
       "SELECT COUNT(*) FROM BaseFoodUserCode WHERE PrimaryKey = ?"},
      {"BaseFoodCost",
       "INSERT INTO BaseFoodCost (PrimaryKey, YieldKey, Quantity, MeasureKey, Cost) VALUES (?, 1, 1, 1, 999)",
       "SELECT COUNT(*) FROM BaseFoodCost WHERE PrimaryKey = ?"},
      {"BaseFoodMemo", "INSERT INTO BaseFoodMemo (PrimaryKey, Memo) VALUES (?, 'stray')",
       "SELECT COUNT(*) FROM BaseFoodMemo WHERE PrimaryKey = ?"},
      {"BaseFoodGroup", "INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, 987654)",
       "SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = 987654"},
      {"BaseFoodCookedYield",
       "INSERT INTO BaseFoodCookedYield (PrimaryKey, YieldKey, PercentRefuse, CookedYield) VALUES (?, 2, 5, 50)",
       "SELECT COUNT(*) FROM BaseFoodCookedYield WHERE PrimaryKey = ?"},
      {"BaseFoodBarcode", "INSERT INTO BaseFoodBarcode (PrimaryKey, Barcode) VALUES (?, '12345')",
       "SELECT COUNT(*) FROM BaseFoodBarcode WHERE PrimaryKey = ?"},
      {"BaseFoodGlycemicIndex", "INSERT INTO BaseFoodGlycemicIndex (NutrientRefNum, GlycemicIndex) VALUES (?, 99)",
       "SELECT COUNT(*) FROM BaseFoodGlycemicIndex WHERE NutrientRefNum = ?"},
  };
  for (const bool asImported : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.table);
      SCOPED_TRACE(asImported);
      ExecuteSQLnoResults(conn, QString::fromLatin1(c.stray), {key});
      auto item = IngredientBuilder()
                      .Name(QStringLiteral("Barley %1").arg(QLatin1String(c.table)))
                      .Basis(100)
                      .Nutrient(0, 354)
                      .With([&](CIngredient& i) {
                        i.SetKey(key);
                        // Nutrient values and the glycemic index are stored by the nutrient
                        // reference number, not by the primary key. Both are set to the same
                        // number so that the strays in those tables lie under this item too.
                        i.SetNutrientRefNum(key);
                      })
                      .Build();
      QString error;
      if (asImported) {
        conn->BeginTrans();
        // The quick save is tried first, and the careful one runs if it reports failure. Both work
        // inside the transaction opened above, so the caller still decides when to commit.
        const int saved = daxLayer::RunQuickOrCareful(
            conn,
            [&] {
              // The quick try has its own error text, so a failed one leaves nothing in the
              // message of the careful save. Any text counts as a failure here, even with a result
              // of 0.
              QString quick;
              return item->SaveToDB(conn, quick, {.newItem = true}) == 0 && quick.isEmpty();
            },
            [&] { return item->SaveToDB(conn, error); });
        ASSERT_EQ(saved, 0) << error.toStdString();
        conn->CommitTrans();
      } else {
        ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
      }
      EXPECT_EQ(Count(QString::fromLatin1(c.remains), {key}), 0);
      // Two rows for the two words of the name: the stray keyword is gone and the item's own have
      // been written.
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodKeyword WHERE PrimaryKey = ?"), {key}), 2);
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ?"), {key}), 1);
      // The key is used again by every case and by the second pass, so the item and its rows must
      // be gone before the next stray goes in.
      ASSERT_EQ(CPersist::DeleteBaseFood(conn, key, error), 0) << error.toStdString();
    }
  }
}

// In a run that gathers the rows of its new items, an item whose rows would break their table's
// key (a group given twice) writes them at once, so that its own save fails as it would alone
// and the rows gathered for the others are still written.
TEST_P(BaseFoodPersist, AGatheredItemWhoseRowsRepeatTheirKeyFailsAlone) {
  const int group = SomeGroup();
  ASSERT_GT(group, 0);
  const auto item = [&](int key, const QString& groups) {
    return IngredientBuilder(key)
        .Name(QStringLiteral("Gathered %1").arg(key))
        .Basis(100)
        .Nutrient(0, 10)
        .Nutrient(17, 2)
        .With([&](CIngredient& i) { i.SetGroups(CLongVector(groups)); })
        .Build();
  };
  conn->BeginTrans();
  basefood::CSaveRun run(conn);
  // newItem tells the save to expect no stored item under the key, and run is where such an item's
  // rows are gathered.
  const basefood::SaveMode mode{.run = &run, .newItem = true};
  QString error;
  auto kept = item(2810001, QString::number(group));
  EXPECT_EQ(kept->SaveToDB(conn, error, mode), 0) << error.toStdString();
  // The group list reads "g,g", so two rows with the same item and group would break the table's
  // key.
  auto twice = item(2810002, QStringLiteral("%1,%1").arg(group));
  // The failure happens inside the open transaction, yet the flush and the commit after it must
  // still succeed for the first item. An error kept until Flush would hit rows of both items at
  // once.
  EXPECT_NE(twice->SaveToDB(conn, error, mode), 0);
  run.Flush();
  conn->CommitTrans();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = 2810001")), 1);
  // The two nutrients are named because the basis takes up a row of its own in this table and
  // would make the count 3.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodNutrientData WHERE NutrientRefNum = 2810001 AND "
                                 "NutrientKey IN (0, 17)")),
            2);
}

// A save gathers only in the run it is told of: the rows of an item new to the database wait for
// the run's Flush (its keywords too), and the run remembers the words the save met; an item saved
// alone beside the run writes at once. What a unit that was undone gathered and remembered is
// forgotten.
TEST_P(BaseFoodPersist, ASaveGathersOnlyInTheRunItIsToldOf) {
  const auto item = [&](int key, const char* name) {
    return IngredientBuilder(key).Name(QString::fromLatin1(name)).Basis(100).Nutrient(0, 10).Build();
  };
  // Counts on the same connection as the run, so a result of 0 means that the rows have not been
  // written yet, not merely that they are uncommitted.
  const auto values = [&](int key) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodNutrientData WHERE NutrientRefNum = ?"), {key});
  };
  const auto keywordRows = [&](int key) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodKeyword WHERE PrimaryKey = ?"), {key});
  };
  conn->BeginTrans();
  basefood::CSaveRun run(conn);
  const basefood::SaveMode inRun{.run = &run, .newItem = true};
  QString error;
  ASSERT_EQ(item(2820001, "Oat groats")->SaveToDB(conn, error, inRun), 0) << error.toStdString();
  // No mode is passed, so this save knows nothing of the run, although it shares the connection
  // and the transaction. Its rows are there at once and give the number that the gathered item
  // must reach after the flush.
  ASSERT_EQ(item(2820002, "Oat bran")->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(values(2820001), 0);
  EXPECT_EQ(keywordRows(2820001), 0);
  const int perItem = values(2820002);  // the basis and the one nutrient
  EXPECT_EQ(perItem, 2);
  EXPECT_GT(keywordRows(2820002), 0);
  EXPECT_TRUE(run.Words().known.contains(QStringLiteral("groats")));
  EXPECT_FALSE(run.Words().known.contains(QStringLiteral("bran")));  // the lone save remembers nothing

  // The mark notes how far the run has gathered, so that a later unit can be dropped without
  // touching the rows of earlier ones.
  const daxLayer::CDeferredRows::Mark mark = run.Here();
  ASSERT_EQ(item(2820003, "Rye flakes")->SaveToDB(conn, error, inRun), 0) << error.toStdString();
  run.DropSince(mark);
  // The remembered words are cleared as a whole, "groats" from before the mark included. The rows
  // gathered before the mark stay, as the counts after Flush show.
  EXPECT_TRUE(run.Words().known.isEmpty());
  run.Flush();
  EXPECT_EQ(values(2820001), perItem);
  EXPECT_GT(keywordRows(2820001), 0);
  EXPECT_EQ(values(2820003), 0);
  EXPECT_EQ(keywordRows(2820003), 0);
  conn->RollbackTrans();
}

// The major allergen groups 401 to 408 are kept inverted: a row says that the item is free of
// the allergen, so an item without rows (a new ingredient) contains all eight until the user
// clears them. What the user sees survives a save and a reload.
TEST_P(BaseFoodPersist, TheMajorAllergensKeepTheUsersViewThroughASave) {
  // The builder's item gets the key -1 and all eight allergens set, which is the state the user
  // sees on a new ingredient. Without the loop the test would depend on how the builder leaves
  // these groups.
  const auto fresh = [](const char* name) {
    auto item = IngredientBuilder().Name(QString::fromLatin1(name)).Basis(100).Build();
    item->SetKey(-1);
    for (int g = 401; g <= 408; ++g) item->SetGroup(g, true);  // as a new ingredient starts
    return item;
  };
  const auto rows = [&](int key) {
    QList<int> keys;
    for (auto rs = ExecuteSQLwithResults(
             conn, QStringLiteral("SELECT GroupKey FROM BaseFoodGroup WHERE PrimaryKey = ? ORDER BY GroupKey"), {key});
         !rs->IsEOF(); rs->MoveNext())
      keys << rs->Value(0).toInt();
    return keys;
  };
  QString error;

  auto untouched = fresh("Flour blend");
  ASSERT_EQ(untouched->SaveToDB(conn, error), 0) << error.toStdString();
  // All eight are set, and a set allergen has no row, so nothing is stored. On loading, the
  // absence of rows must be read as eight set groups, not as none.
  EXPECT_EQ(rows(untouched->GetKey()), QList<int>());
  auto readUntouched = Load(untouched->GetKey(), &error);
  ASSERT_TRUE(readUntouched) << error.toStdString();
  for (int g = 401; g <= 408; ++g) EXPECT_TRUE(readUntouched->IsInGroup(g)) << g;

  // Milk, eggs and wheat: the other five are cleared.
  auto mix = fresh("Pancake mix");
  for (int g : {403, 404, 405, 406, 408}) mix->SetGroup(g, false);
  ASSERT_EQ(mix->SaveToDB(conn, error), 0) << error.toStdString();
  // The rows are the five groups that were cleared, the opposite of what the user sees as set:
  // 401, 402 and 407 have none.
  EXPECT_EQ(rows(mix->GetKey()), QList<int>({403, 404, 405, 406, 408}));
  auto read = Load(mix->GetKey(), &error);
  ASSERT_TRUE(read) << error.toStdString();
  for (int g = 401; g <= 408; ++g) EXPECT_EQ(read->IsInGroup(g), g == 401 || g == 402 || g == 407) << g;

  // Clearing one more after the reload and saving again.
  read->SetGroup(402, false);
  ASSERT_EQ(read->SaveToDB(conn, error), 0) << error.toStdString();
  auto again = Load(mix->GetKey(), &error);
  ASSERT_TRUE(again) << error.toStdString();
  for (int g = 401; g <= 408; ++g) EXPECT_EQ(again->IsInGroup(g), g == 401 || g == 407) << g;
}

// Databases of structure version 8.0 and below keep user codes of 14 characters. The version
// is read once per connection: a change of the record during it is seen by a new connection.
TEST_P(BaseFoodPersist, UserCodesFollowTheVersionReadOncePerConnection) {
  // Twenty letters, longer than the 14 that the old structure allows, so a cut cannot go
  // unnoticed.
  const QString code = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
  auto item = IngredientBuilder(2700000).Name(QStringLiteral("Coded")).Basis(100).Build();
  auto storedCode = [&] {
    return ExecuteSQLwithResults(conn, QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = ?"),
                                 {item->GetKey()})
        ->Value(0)
        .toString();
  };
  QString error;
  item->SetUserCode(code);
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(storedCode(), code);

  ExecuteSQLnoResults(conn, QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '8.0'"));
  // The extra letter makes this code differ from the stored one, so a save that wrote nothing
  // would show up in the check below.
  item->SetUserCode(code + QLatin1Char('U'));
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(storedCode(), code + QLatin1Char('U'));  // the version of the first read

  // Only a new connection reads the changed version. The lambda storedCode uses the fixture's
  // conn, so it follows the change.
  conn = Connect();
  item->SetUserCode(code + QLatin1Char('V'));
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  // From this connection on the code is cut to its first 14 letters, "ABCDEFGHIJKLMN", and the
  // save still reports success.
  EXPECT_EQ(storedCode(), code.left(14));
}

TEST_P(BaseFoodPersist, AMakersItemKeepsTheMakersData) {
  // The rows are written by hand to stand for an item that came with the database: TarqCode is not
  // zero, and an owner of 9 is stored that the load is expected to turn into 0.
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, USDACode, "
                                     "NutrientRefNum, OwnerId) VALUES (5, 'Maker''s flour', 1, 5, 20081, 5, 9)"));
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) "
                                     "VALUES (5, 1001, 100), (5, 0, 364), (5, 2000500, 1)"));
  QString error;
  auto item = Load(5, &error);
  ASSERT_TRUE(item) << error.toStdString();
  EXPECT_TRUE(item->IsTarqItem());
  EXPECT_EQ(item->GetOwnerId(), 0);
  EXPECT_EQ(item->GetNutrientList()->GetAmount(0), 364.0);

  item->SetName(QStringLiteral("Renamed"));
  item->SetMemo(QStringLiteral("my note"));
  // Nutrient 0 belongs to the maker's data, while 2000500 lies in the range of the nutrients that
  // users add. The same call changes both in the object, and the save decides which of them
  // reaches the table.
  item->SetNutrientValue(0, 1.0);
  item->SetNutrientValue(2000500, 7.0);
  item->SetGlycemicIndex(70);
  // The save returns 0 although it leaves out the new name, nutrient 0 and the glycemic index. The
  // caller is not told of this; only the memo and the user's nutrient are stored.
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(Count(QStringLiteral(
                "SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = 5 AND Description = 'Maker''s flour'")),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMemo WHERE PrimaryKey = 5")), 1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodNutrientData WHERE NutrientRefNum = 5 AND NutrientKey = 0 "
                           "AND NutrientValue = 364")),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodNutrientData WHERE NutrientRefNum = 5 AND "
                                 "NutrientKey = 2000500 AND NutrientValue = 7")),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodGlycemicIndex")), 0);

  // Imported, the whole item is written.
  item->SetImported(true);
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = 5 AND Description = 'Renamed'")),
            1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodNutrientData WHERE NutrientRefNum = 5 AND NutrientKey = 0 "
                           "AND NutrientValue = 1")),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodGlycemicIndex WHERE NutrientRefNum = 5")), 1);
}

TEST_P(BaseFoodPersist, RefusalsAndFailures) {
  auto first =
      IngredientBuilder().Name(QStringLiteral("Salt")).Basis(100).With([](CIngredient& i) { i.SetKey(-1); }).Build();
  QString error;
  ASSERT_EQ(first->SaveToDB(conn, error), 0) << error.toStdString();
  auto twin =
      IngredientBuilder().Name(QStringLiteral("salt")).Basis(100).With([](CIngredient& i) { i.SetKey(-1); }).Build();
  // The names differ only in case and still count as the same. The result 2 sets this refusal
  // apart from a failure, and no key is drawn for the twin.
  EXPECT_EQ(twin->SaveToDB(conn, error), 2);
  EXPECT_TRUE(error.endsWith(QStringLiteral(" already exists"))) << error.toStdString();
  EXPECT_EQ(twin->GetKey(), -1);

  error.clear();
  // No item has this key, so the load gives null and a message instead of an empty ingredient.
  EXPECT_FALSE(Load(3000999, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("PrimaryKey not found"))) << error.toStdString();

  // A yield key below 1 stops the load with its message alone.
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO BaseFoodCost (PrimaryKey, YieldKey, Quantity, MeasureKey, Cost) "
                                     "VALUES (?, 0, 1, 8, 2)"),
                      {first->GetKey()});
  // The text put in beforehand shows that this message replaces what the string held, unlike the
  // failures that append to it.
  error = QStringLiteral("before");
  EXPECT_FALSE(Load(first->GetKey(), &error));
  EXPECT_EQ(error, QStringLiteral("YieldKey less than 1 not allowed"));
}

VARDOLIN_DB_TEST_SUITE(BaseFoodPersist);
