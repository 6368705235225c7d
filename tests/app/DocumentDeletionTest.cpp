// The delete dialog's run and the search and replace service on both backends: each item
// checked and deleted in a transaction of its own under this session's lock, the lock holder
// named from the lock answer (never by login alone), cancel, refusals, and replacements that
// touch only the lists the user may change, in one transaction.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QScopeGuard>

#include "app/AppTestSupport.h"
#include "app/DocumentDeletion.h"
#include "app/ItemLocks.h"
#include "app/SearchReplaceService.h"
#include "database/DaxException.h"
#include "database/DaxFields.h"
#include "database/DaxLayer.h"
#include "database/PersistLocks.h"
#include "database/PersistProcedures.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/RecordingProgress.h"

namespace {

constexpr int kSalt = 2000010, kNewSalt = 2000011, kPie = 2000020, kStew = 2000021, kFeast = 2000030, kPerson = 2000040;

// Cancels once the first item's line was shown.
class CancelAfterFirst : public RecordingProgress {
 public:
  void SetProgressText(QString text) override {
    RecordingProgress::SetProgressText(text);
    cancelPending = true;
  }
};

class DocumentDeletionTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    ASSERT_NE(ConnectRecordingApp(app, Settings().ToText(), titles), nullptr);
    conn = Connect();
  }
  void TearDown() override {
    documentdeletion::SetDeleteHookForTesting(nullptr);
    other.reset();
    itemlocks::CloseLockConnection();
    conn.reset();
    DbTest::TearDown();
  }
  void Item(int key, const QString& name, int type = 1, int tarqCode = -1) {
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode) VALUES (?, ?, ?, ?)"),
        {key, name, type, tarqCode});
  }
  void RecipeUses(int recipe, int item, const QString& name, int type = 1) {
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO RecipeItem (RecipeItemKey, RecipeKey, ItemName, "
                                                 "ItemTarqCode, ItemDataType, ItemYieldKey, ItemKey) VALUES "
                                                 "(?, ?, ?, -1, ?, 1, ?)"),
                                  {++rowKey, recipe, name, type, item});
  }
  // A meal of the person's diet log using the item.
  void MealUses(int person, int item, const QString& name) {
    const int meal = ++rowKey, intake = ++rowKey;
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Meal (MealKey) VALUES (?)"), {meal});
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO MealItem (MealItemKey, MealKey, ItemName, ItemTarqCode, "
                                                 "ItemDataType, ItemYieldKey, ItemKey) VALUES (?, ?, ?, -1, 1, 1, ?)"),
                                  {++rowKey, meal, name, item});
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("INSERT INTO IntakeItem (IntakeItemKey, IntakeKey, MealKey) VALUES (?, ?, ?)"),
        {++rowKey, intake, meal});
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("INSERT INTO DietLogItem (DietLogItemKey, DietLogKey, IntakeKey) VALUES (?, ?, ?)"),
        {++rowKey, person, intake});
  }
  int Count(const QString& sql, const QVariantList& values) {
    auto rs = daxLayer::ExecuteSQLwithResults(Connect(), sql, values);
    return rs->IsEOF() ? -1 : rs->Value(0).toInt();
  }
  bool Stored(int key) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ?"), {key});
  }
  int LockRows(int key) { return Count(QStringLiteral("SELECT COUNT(*) FROM Locking WHERE PrimaryKey = ?"), {key}); }
  // Locks the item as the holder would, on a connection of its own.
  // On PostgreSQL a holder without a session start is given one, as this release's programs
  // write it (a row of before is never stale there).
  void LockAs(int key, CPersist::LockHolder holder) {
    other = Connect();
    if (IsPostgres() && holder.start < 0) holder.start = 1;
    CPersist::SetLockHolderForTesting(other, holder);
    CLockItemInfo info;
    info.Key = key;
    ASSERT_EQ(CPersist::LockItem(other, info, true), 0) << info.ErrorText.toStdString();
  }
  // A lock row of bob's: held by a session that runs (on PostgreSQL one of the server's, with its
  // start; on SQLite the process that started the test, by its number alone), or by one that is
  // gone. Its time is old either way: with no grace, only the session tells them apart.
  qint64 BobLocks(int key, bool stale) {
    if (!stale && IsPostgres()) other = Connect();
    const qint64 session = stale ? (IsPostgres() ? 999999 : 999999999)
                                 : (IsPostgres() ? other->SessionId() : static_cast<qint64>(getppid()));
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, LockTime, SessionStart) "
                       "VALUES (?, 'bob', ?, ?, ?, ?)"),
        {key, session, Host(), daxLayer::DateValue(SYSTEMTIME{2020, 1, 3, 1}),
         !IsPostgres() ? QVariant(QMetaType(QMetaType::LongLong))
                       : QVariant(stale ? qint64(1) : other->SessionStart())});
    return session;
  }
  QString Host() { return CPersist::LockHolderOf(conn).host; }
  QString Shown() {
    QStringList texts;
    for (const auto& p : prompts.service.Shown()) texts << p.text;
    prompts.service.ClearShown();
    return texts.join(QLatin1Char('|'));
  }
  static std::vector<documentdeletion::DeletionItem> ThreeIngredients() {
    return {{ObjectKey(2000001, 1, 1), QStringLiteral("A")},
            {ObjectKey(2000002, 1, 1), QStringLiteral("B")},
            {ObjectKey(2000003, 1, 1), QStringLiteral("C")}};
  }
  CPersist::SearchReplaceItem Described(int key, int type) {
    CPersist::SearchReplaceItem item;
    QString error;
    EXPECT_TRUE(searchreplace::DescribeItem(ObjectKey(key, 1, type), item, error)) << error.toStdString();
    return item;
  }

  QuietPrompts prompts;
  QStringList titles;
  CVardolinApp app;
  daxLayer::ConnectionPtr conn, other;
  int rowKey = 5000;
};

TEST_P(DocumentDeletionTest, ALockedItemIsSkippedNamingItsHolderAndTheOthersGo) {
  const CPersist::LockHolder me = CPersist::LockHolderOf(itemlocks::LockConnection());
  const struct {
    const char* label;
    CPersist::LockHolder holder;  // login empty: this session's own lock
    QString expected;
  } cases[] = {
      {"another login",
       {QStringLiteral("someone_else"), 4242, QStringLiteral("far")},
       QStringLiteral("This record is in use by another user (someone_else")},
      {"another process of this login",
       {me.login, me.session + 100000, me.host},
       QStringLiteral("This record is in use by another user (%1 (session %2").arg(me.login).arg(me.session + 100000)},
      {"this session", {}, QStringLiteral("This record is currently being used in another window.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (int k = 2000001; k <= 2000003; ++k) Item(k, QStringLiteral("I%1").arg(k));
    if (c.holder.login.isEmpty())
      ASSERT_TRUE(itemlocks::Lock(2000002, 1).HeldByThisSession);
    else
      LockAs(2000002, c.holder);
    RecordingProgress progress;
    EXPECT_EQ(documentdeletion::DeleteDocuments(ThreeIngredients(), &progress), 2);
    const QString shown = Shown();
    EXPECT_TRUE(shown.contains(c.expected)) << shown.toStdString();
    EXPECT_FALSE(Stored(2000001));
    EXPECT_TRUE(Stored(2000002));
    EXPECT_FALSE(Stored(2000003));
    EXPECT_EQ(progress.texts,
              (QStringList{QStringLiteral("Deleting record 1 of 3\nA"), QStringLiteral("Deleting record 3 of 3\nC")}));
    EXPECT_EQ(LockRows(2000001) + LockRows(2000003), 0) << "the delete's own locks are released";
    EXPECT_EQ(LockRows(2000002), 1) << "the holder keeps its lock";
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking"), {});
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodName WHERE PrimaryKey = 2000002"), {});
  }
}

// A lock whose program no longer runs holds nobody out: the delete frees it, says whose it was, and
// deletes the item. A lock of a session that runs still refuses it, naming its holder.
TEST_P(DocumentDeletionTest, AStaleLockIsFreedSaidAndTheItemDeletedButALiveOneRefuses) {
  CPersist::SetLockGraceForTesting(0);
  const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
  for (const bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "stale" : "live");
    Item(2000002, QStringLiteral("B"));
    const qint64 session = BobLocks(2000002, stale);
    Shown();
    EXPECT_EQ(documentdeletion::DeleteDocuments({{ObjectKey(2000002, 1, 1), QStringLiteral("B")}}, nullptr),
              stale ? 1 : 0);
    const QString holder = QStringLiteral("bob (session %1 on %2)").arg(session).arg(Host());
    EXPECT_EQ(Shown(),
              stale
                  ? itemlocks::FreedLockMessage(QStringLiteral("B"), holder)
                  : QStringLiteral("This record is in use by another user (%1), and cannot be deleted.  ").arg(holder));
    EXPECT_EQ(Stored(2000002), !stale);
    EXPECT_EQ(LockRows(2000002), stale ? 0 : 1);
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking"), {});
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodName WHERE PrimaryKey = 2000002"), {});
  }
}

TEST_P(DocumentDeletionTest, CancelRefusalsAndUsesSkipItems) {
  for (int k = 2000001; k <= 2000003; ++k) Item(k, QStringLiteral("I%1").arg(k));
  CancelAfterFirst cancel;
  EXPECT_EQ(documentdeletion::DeleteDocuments(ThreeIngredients(), &cancel), 1);
  EXPECT_FALSE(Stored(2000001));
  EXPECT_TRUE(Stored(2000002) && Stored(2000003));

  // Used by a recipe: named and kept; a maker's item is never deleted.
  Item(kPie, QStringLiteral("Pie"), 2);
  RecipeUses(kPie, 2000002, QStringLiteral("I2000002"));
  Item(1500, QStringLiteral("Maker's flour"));
  Shown();
  EXPECT_EQ(documentdeletion::DeleteDocuments({{ObjectKey(2000002, 1, 1), QStringLiteral("B")},
                                               {ObjectKey(1500, 1, 1), QStringLiteral("Maker's flour")},
                                               {ObjectKey(2000003, 1, 1), QStringLiteral("C")}},
                                              nullptr),
            1);
  const QString shown = Shown();
  EXPECT_TRUE(shown.contains(QStringLiteral("The item \"B\" is used by 1 other record(s).\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("\tPie\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("\"Maker's flour\" belongs to the program's own data")));
  EXPECT_TRUE(Stored(2000002) && Stored(1500));
  EXPECT_FALSE(Stored(2000003));
  EXPECT_EQ(LockRows(2000002), 0);
}

TEST_P(DocumentDeletionTest, AFailedDeleteIsReportedAndRolledBack) {
  Item(2000001, QStringLiteral("A"));
  // An object type without a delete: reported, nothing deleted.
  EXPECT_FALSE(documentdeletion::DeleteDocument(conn, ObjectKey(2000001, 1, 9)));
  QString shown = Shown();
  EXPECT_TRUE(shown.contains(QStringLiteral("Delete document"))) << shown.toStdString();
  EXPECT_TRUE(Stored(2000001));
  // A key of the maker's data.
  EXPECT_FALSE(documentdeletion::DeleteDocument(conn, ObjectKey(1500, 1, 1)));
  EXPECT_TRUE(Shown().contains(QStringLiteral("never deleted")));
  // An exception half-way: what was deleted comes back.
  documentdeletion::SetDeleteHookForTesting([](const daxLayer::ConnectionPtr& c, const ObjectKey& key) -> bool {
    daxLayer::ExecuteSQLnoResults(c, QStringLiteral("DELETE FROM BaseFoodName WHERE PrimaryKey = ?"), {key.GetKey()});
    throw daxLayer::CAPIException(QStringLiteral("disk gone"));
  });
  EXPECT_FALSE(documentdeletion::DeleteDocument(conn, ObjectKey(2000001, 1, 1)));
  shown = Shown();
  EXPECT_TRUE(shown.contains(QStringLiteral(" error in DeleteDocument "))) << shown.toStdString();
  EXPECT_TRUE(Stored(2000001));
  documentdeletion::SetDeleteHookForTesting(nullptr);
  EXPECT_TRUE(documentdeletion::DeleteDocument(conn, ObjectKey(2000001, 1, 1)));
  EXPECT_FALSE(Stored(2000001));
}

class SearchReplaceServiceTest : public DocumentDeletionTest {
 protected:
  void SetUp() override {
    DocumentDeletionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Item(kSalt, QStringLiteral("Old salt"));
    Item(kNewSalt, QStringLiteral("New salt"), 1, 77);
    Item(kPie, QStringLiteral("Pie"), 2);
    Item(kStew, QStringLiteral("Stew"), 2);
    Item(kPerson, QStringLiteral("Pat"), 3);
    RecipeUses(kPie, kSalt, QStringLiteral("Old salt"));
    RecipeUses(kPie, kSalt, QStringLiteral("Old salt"));
    RecipeUses(kStew, kSalt, QStringLiteral("Old salt"));
  }
  int Uses(const char* table, int key) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemKey = ?").arg(QString::fromUtf8(table)), {key});
  }
};

TEST_P(SearchReplaceServiceTest, UsesAreCountedThenRewrittenWhole) {
  const auto oldSalt = Described(kSalt, 1), newSalt = Described(kNewSalt, 1);
  EXPECT_EQ(newSalt.Name, QStringLiteral("New salt"));
  EXPECT_EQ(newSalt.TarqCode, 77);
  const auto count = searchreplace::CountReplacements(oldSalt, newSalt, searchreplace::ListKindsOf(0));
  ASSERT_TRUE(count.Ok) << count.ErrorText.toStdString();
  EXPECT_EQ(count.Count, 3);
  const auto done = searchreplace::ReplaceItems(oldSalt, newSalt, searchreplace::ListKindsOf(0));
  ASSERT_TRUE(done.Ok) << done.ErrorText.toStdString();
  EXPECT_EQ(Uses("RecipeItem", kSalt), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE ItemKey = ? AND ItemName = ? AND "
                                 "ItemTarqCode = 77 AND ItemDataType = 1 AND ItemYieldKey = 1"),
                  {kNewSalt, QStringLiteral("New salt")}),
            3);
}

TEST_P(SearchReplaceServiceTest, ACircularReplacementAndAFailedRecipeStepOfBothChangeNothing) {
  // The feast holds the pie, which holds the salt: the feast cannot replace the salt in the pie.
  Item(kFeast, QStringLiteral("Feast"), 2);
  RecipeUses(kFeast, kPie, QStringLiteral("Pie"), 2);
  MealUses(kPerson, kSalt, QStringLiteral("Old salt"));
  const auto oldSalt = Described(kSalt, 1), feast = Described(kFeast, 2);
  for (int replaceIn : {searchreplace::kReplaceInRecipes, searchreplace::kReplaceInBoth}) {
    const auto done = searchreplace::ReplaceItems(oldSalt, feast, searchreplace::ListKindsOf(replaceIn));
    EXPECT_FALSE(done.Ok) << replaceIn;
    EXPECT_TRUE(
        done.ErrorText.contains(QStringLiteral("This search and replace function would create a circular reference.")))
        << done.ErrorText.toStdString();
    EXPECT_EQ(Uses("RecipeItem", kSalt), 3);
    EXPECT_EQ(Uses("MealItem", kSalt), 1) << "the meal step went back with the recipe step";
  }
  // Persons alone are fine.
  const auto persons = searchreplace::ReplaceItems(oldSalt, feast, searchreplace::ListKindsOf(1));
  EXPECT_TRUE(persons.Ok) << persons.ErrorText.toStdString();
  EXPECT_EQ(Uses("MealItem", kSalt), 0);
}

TEST_P(SearchReplaceServiceTest, ListsLockedElsewhereOrOfTheMakerAreLeftOut) {
  LockAs(kStew, {QStringLiteral("someone_else"), 4242, QStringLiteral("far")});
  Item(1600, QStringLiteral("Maker's soup"), 2);
  RecipeUses(1600, kSalt, QStringLiteral("Old salt"));
  const auto oldSalt = Described(kSalt, 1), newSalt = Described(kNewSalt, 1);
  // An item a document of this program has open is left out too: its document would save its
  // older lists over the replacement.
  ASSERT_TRUE(itemlocks::Lock(kPie, 2).HeldByThisSession);
  const auto held = searchreplace::CountReplacements(oldSalt, newSalt, {2});
  ASSERT_TRUE(held.Ok);
  EXPECT_EQ(held.Count, 0);
  EXPECT_EQ(held.SkippedLocked, 1);
  EXPECT_EQ(held.SkippedOpenHere, 1) << "counted apart from another user's";
  EXPECT_EQ(held.SkippedAccess, 1);
  // Each document left out is named, the one in use with its holder (a stand-in whose session is
  // not there on PostgreSQL: the note of its silence follows the name).
  ASSERT_EQ(held.SkippedLockedNames.size(), 1);
  EXPECT_TRUE(held.SkippedLockedNames[0].startsWith(QStringLiteral("\"Stew\" (someone_else (session 4242 on far)")))
      << held.SkippedLockedNames[0].toStdString();
  EXPECT_TRUE(held.SkippedLockedNames[0].endsWith(QLatin1Char(')')));
  EXPECT_EQ(held.SkippedOpenHereNames, QStringList{QStringLiteral("\"Pie\"")});
  EXPECT_EQ(held.SkippedAccessNames, QStringList{QStringLiteral("\"Maker's soup\"")});
  ASSERT_EQ(itemlocks::Release(kPie, 2).Code, 0);
  const auto count = searchreplace::CountReplacements(oldSalt, newSalt, {2});
  ASSERT_TRUE(count.Ok);
  EXPECT_EQ(count.Count, 2);
  EXPECT_EQ(count.SkippedLocked, 1);
  EXPECT_EQ(count.SkippedAccess, 1);
  const auto done = searchreplace::ReplaceItems(oldSalt, newSalt, {2});
  ASSERT_TRUE(done.Ok);
  // The replacement gave back the locks it took.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Locking"), {}), 1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE ItemKey = ? AND RecipeKey = ?"), {kSalt, kStew}), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE ItemKey = ? AND RecipeKey = 1600"), {kSalt}),
            1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE ItemKey = ? AND RecipeKey = ?"), {kNewSalt, kPie}),
      2);
}

// The count judges a lock as the replacement's take does: a stale one is no holder (the take frees
// it), so its lists are counted and then replaced; a live one leaves its lists out of both.
TEST_P(SearchReplaceServiceTest, AStaleLockIsCountedAndReplacedButALiveOneLeftOut) {
  CPersist::SetLockGraceForTesting(0);
  const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
  const auto oldSalt = Described(kSalt, 1), newSalt = Described(kNewSalt, 1);
  for (const bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "stale" : "live");
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("UPDATE RecipeItem SET ItemKey = ?, ItemName = 'Old salt', ItemTarqCode = -1 WHERE ItemKey = ?"),
        {kSalt, kNewSalt});
    BobLocks(kStew, stale);
    const auto count = searchreplace::CountReplacements(oldSalt, newSalt, {2});
    ASSERT_TRUE(count.Ok) << count.ErrorText.toStdString();
    EXPECT_EQ(count.Count, stale ? 3 : 2);
    EXPECT_EQ(count.SkippedLocked, stale ? 0 : 1);
    EXPECT_EQ(LockRows(kStew), 1) << "the count changes no lock";
    const auto done = searchreplace::ReplaceItems(oldSalt, newSalt, {2});
    ASSERT_TRUE(done.Ok) << done.ErrorText.toStdString();
    EXPECT_EQ(done.Count, count.Count);
    EXPECT_EQ(done.SkippedLocked, count.SkippedLocked);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE ItemKey = ? AND RecipeKey = ?"), {kNewSalt, kStew}),
        stale ? 1 : 0);
    EXPECT_EQ(LockRows(kStew), stale ? 0 : 1);
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking"), {});
  }
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(DocumentDeletionTest);
VARDOLIN_DB_TEST_SUITE(SearchReplaceServiceTest);
