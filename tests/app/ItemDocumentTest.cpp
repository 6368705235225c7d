// Item documents on both backends: open by path with access check and record lock, save in
// one transaction, Save As with new keys, close; and a second process of the same login that
// finds the item locked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "app/AppTestSupport.h"
#include "app/HeadlessDocumentChoices.h"
#include "app/IngredientDoc.h"
#include "app/IngredientStatementService.h"
#include "app/ItemLocks.h"
#include "app/LabelDoc.h"
#include "app/RecipeDoc.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "database/PersistLocks.h"
#include "database/StatementsRun.h"
#include "food/Ingredient.h"
#include "food/Recipe.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "person/PersonTypes.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/PersistOwners.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/EventWait.h"
#include "support/ItemBuilders.h"
#include "support/StoredTexts.h"
#include "support/TestPaths.h"
#include "support/TestRoles.h"

namespace {

constexpr int kPieKey = 2000123;
const char* const kHelperVariable = "VARDOLIN_ITEMDOC_SECOND_PROCESS";

// What every process of these tests needs before it opens documents.
void RegisterEverything() {
  CPersist::RegisterPersistProcedures();
  CPersist::RegisterOwnerProcedures();
  refpersist::RegisterReferenceProcedures();
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
}

int Count(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& values = {}) {
  try {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, values);
    return rs->IsEOF() ? -1 : rs->Value(0).toInt();
  } catch (const daxLayer::CAPIException& e) {
    ADD_FAILURE() << e.GetMessageString().toStdString();
    return -1;
  }
}

class ItemDocumentTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterEverything();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
    choices.SetQuiet(true);
    SetDocumentChoices(&choices);
    StoreApplePie();
  }
  void TearDown() override {
    SetDocumentChoices(nullptr);
    // The lock session ends before the test's database goes.
    itemlocks::CloseLockConnection();
    bobs.reset();
    conn.reset();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  template <class Builder>
  int Store(Builder&& builder) {
    auto item = builder.Build();
    if (!item) return -1;
    QString error;
    EXPECT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    return item->GetKey();
  }

  // Apple Pie (key 2000123, user code "PIE-1") of flour and apples.
  void StoreApplePie() {
    flourKey = Store(IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Nutrient(0, 364).Measure(1, 3, 125));
    appleKey = Store(IngredientBuilder().Name(QStringLiteral("Apple")).Basis(100).Nutrient(0, 52).Measure(1, 3, 110));
    auto flour = LoadStored<CIngredient>(conn, flourKey, ObjIngredient);
    auto apple = LoadStored<CIngredient>(conn, appleKey, ObjIngredient);
    ASSERT_TRUE(flour && apple);
    ASSERT_EQ(Store(RecipeBuilder(kPieKey)
                        .Name(QStringLiteral("Apple Pie"))
                        .UserCode(QStringLiteral("PIE-1"))
                        .Servings(8)
                        .Item(std::move(flour), 2, 3)
                        .Item(std::move(apple), 4, 3)),
              kPieKey);
  }

  // An open recipe document of the path; null when it did not open.
  std::unique_ptr<CRecipeDoc> Open(const QString& path) {
    auto doc = std::make_unique<CRecipeDoc>();
    if (!doc->OnOpenDocument(path)) return nullptr;
    doc->SetPathName(path, false);
    return doc;
  }

  // Fresh connections: statements prepared before a change of the tables are stale.
  int LockRows(int key) {
    return Count(Connect(), QStringLiteral("SELECT COUNT(*) FROM Locking WHERE PrimaryKey = ?"), {key});
  }
  QString StoredName(int key) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        Connect(), QStringLiteral("SELECT Description FROM BaseFoodName WHERE PrimaryKey = ?"), {key});
    return rs->IsEOF() ? QString() : rs->Value(0).toString();
  }
  QList<int> RecipeItemKeys(const CRecipe& recipe) {
    QList<int> keys;
    for (int i = 0; i < recipe.GetItemCount(); ++i) keys << recipe.GetItem(i)->GetItemKey();
    return keys;
  }

  QuietPrompts prompts;
  CHeadlessDocumentChoices choices;
  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
  daxLayer::ConnectionPtr conn;
  QStringList titles;
  TestRoles roles;
  daxLayer::ConnectionPtr bobs;  // Bob's program's session (PostgreSQL)
  int flourKey = -1;
  int appleKey = -1;
};

TEST_P(ItemDocumentTest, TheKeyTextOpensTheRecipeLockedAndClosingFreesTheLock) {
  auto doc = Open(QStringLiteral("2000123|-1|2.rec"));
  ASSERT_TRUE(doc) << prompts.All().toStdString();
  ASSERT_TRUE(doc->GetRecipe());
  EXPECT_EQ(doc->GetItemName(), QStringLiteral("Apple Pie"));
  EXPECT_EQ(doc->GetPathName(), QStringLiteral("Apple Pie|2000123|-1|2.rec"));
  EXPECT_FALSE(doc->IsReadOnly());
  EXPECT_FALSE(doc->IsNew());
  EXPECT_TRUE(doc->GetLabelProxy());
  EXPECT_EQ(LockRows(kPieKey), 1);
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();

  // The stored path, with a folder put in front of it, opens the same item again.
  auto again = Open(QStringLiteral("/home/cook/") + doc->GetPathName());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetItemKey(), kPieKey);
  again.reset();

  doc->OnCloseDocument();
  EXPECT_EQ(LockRows(kPieKey), 0);
  EXPECT_FALSE(doc->GetBaseFood());
}

TEST_P(ItemDocumentTest, AKeyNoItemHasFailsWithTheLoadsMessageAndLeavesNoLock) {
  auto doc = Open(QStringLiteral("2999999|1|2.rec"));
  EXPECT_FALSE(doc);
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("PrimaryKey not found"))) << prompts.All().toStdString();
  EXPECT_EQ(LockRows(2999999), 0);
}

TEST_P(ItemDocumentTest, ARecipeWithAMissingIngredientOpensAndSaysSoOnce) {
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodName WHERE PrimaryKey = ?"), {appleKey});
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc) << prompts.All().toStdString();
  EXPECT_EQ(prompts.Texts().filter(QStringLiteral("were not found")).size(), 1) << prompts.All().toStdString();
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Look for items prefixed by \"NO DATA\".")));
}

TEST_P(ItemDocumentTest, SaveWritesTheEditsInOneTransactionAndAFailureKeepsThem) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  doc->GetBaseFood()->SetName(QStringLiteral("Apple Pie Deluxe"));
  doc->SetModifiedFlag(true);

  // A table the save writes is missing: everything it wrote before is rolled back.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE BaseFoodBarcode RENAME TO BaseFoodBarcodeAway"));
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Failed to save document"))) << prompts.All().toStdString();
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE BaseFoodBarcodeAway RENAME TO BaseFoodBarcode"));
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Apple Pie"));
  EXPECT_EQ(doc->GetItemName(), QStringLiteral("Apple Pie Deluxe"));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->IsSaveEnabled());

  prompts.service.ClearShown();
  EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Apple Pie Deluxe"));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(doc->IsSaveEnabled());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Recipe saved successfully."))) << prompts.All().toStdString();
}

// The window's save stores a name as the user typed it and the window opened again shows it so,
// whatever characters it holds, on both backends.
TEST_P(ItemDocumentTest, SaveStoresEveryNameAsTypedAndOpeningShowsItSo) {
  for (const QString& name : testsupport::StoredTexts()) {
    SCOPED_TRACE(name.toStdString());
    {
      auto doc = Open(QStringLiteral("2000123|1|2.rec"));
      ASSERT_TRUE(doc);
      doc->GetBaseFood()->SetName(name);
      doc->SetModifiedFlag(true);
      EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
      EXPECT_EQ(StoredName(kPieKey), name);
    }
    auto again = Open(QStringLiteral("2000123|1|2.rec"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetItemName(), name);
  }
}

TEST_P(ItemDocumentTest, AUserCodeInUseBlocksSaveAndIsEmptiedOnSaveAs) {
  Store(IngredientBuilder().Name(QStringLiteral("Sugar")).Basis(100).UserCode(QStringLiteral("SUG-1")));
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  doc->GetBaseFood()->SetUserCode(QStringLiteral("sug-1"));
  doc->SetModifiedFlag(true);
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(prompts.All().contains(
      QStringLiteral("The user code 'sug-1' is already in use.\n\nYou will need to remove or change the user code")))
      << prompts.All().toStdString();
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {kPieKey});
  ASSERT_FALSE(rs->IsEOF());
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("PIE-1"));

  // A Save As cancelled at the name says nothing of the code, which stays.
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->SaveAs());
  EXPECT_FALSE(prompts.All().contains(QStringLiteral("Clearing user code"))) << prompts.All().toStdString();
  EXPECT_EQ(doc->GetBaseFood()->GetUserCode(), QStringLiteral("sug-1"));

  prompts.service.ClearShown();
  choices.QueueSaveAsName(QStringLiteral("Sugar Pie"));
  ASSERT_TRUE(doc->SaveAs()) << prompts.All().toStdString();
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Clearing user code to continue save as.")));
  EXPECT_TRUE(doc->GetBaseFood()->GetUserCode().isEmpty());
  EXPECT_EQ(StoredName(doc->GetItemKey()), QStringLiteral("Sugar Pie"));
}

TEST_P(ItemDocumentTest, SaveAsGivesTheItemAndItsRowsNewKeysAndMovesTheLock) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  const QList<int> oldItemKeys = RecipeItemKeys(*doc->GetRecipe());
  choices.QueueSaveAsName(QStringLiteral("Apple Tart"));
  ASSERT_TRUE(doc->SaveAs()) << prompts.All().toStdString();

  const int newKey = doc->GetItemKey();
  EXPECT_GT(newKey, 2000000);
  EXPECT_NE(newKey, kPieKey);
  EXPECT_EQ(StoredName(newKey), QStringLiteral("Apple Tart"));
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Apple Pie"));  // the old item is untouched
  const QList<int> newItemKeys = RecipeItemKeys(*doc->GetRecipe());
  ASSERT_EQ(newItemKeys.size(), 2);
  for (int key : newItemKeys) EXPECT_FALSE(oldItemKeys.contains(key)) << key;
  EXPECT_EQ(Count(conn, QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {kPieKey}), 2);
  EXPECT_EQ(Count(conn, QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {newKey}), 2);
  EXPECT_EQ(LockRows(kPieKey), 0);
  EXPECT_EQ(LockRows(newKey), 1);
  EXPECT_EQ(doc->GetLabelProxy()->GetFood(), doc->GetBaseFood());
  doc->OnCloseDocument();
  EXPECT_EQ(LockRows(newKey), 0);
}

TEST_P(ItemDocumentTest, AFailedSaveAsRestoresTheItemsIdentityAndItsLock) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  CRecipe* before = doc->GetRecipe();
  // A group that exists: a tick of one that does not refuses the save before its name is asked.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, "
                                                     "GroupType) VALUES (2000201, 'Pies and tarts', 0, 1)"));
  before->SetGroupMembership(2000201, true);
  const CLongVector groups = before->GetGroups();
  const QList<int> itemKeys = RecipeItemKeys(*before);
  const int owner = before->GetOwnerId();

  // The name is taken: the save of the copy fails and the recipe comes back as it was.
  choices.QueueSaveAsName(QStringLiteral("Flour"));
  EXPECT_FALSE(doc->SaveAs());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("A document with that name already exists.")))
      << prompts.All().toStdString();
  CRecipe* after = doc->GetRecipe();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->GetKey(), kPieKey);
  EXPECT_EQ(after->GetName(0), QStringLiteral("Apple Pie"));
  EXPECT_EQ(after->GetUserCode(), QStringLiteral("PIE-1"));
  EXPECT_EQ(after->GetOwnerId(), owner);
  EXPECT_EQ(after->GetGroups(), groups);
  EXPECT_EQ(RecipeItemKeys(*after), itemKeys);
  EXPECT_EQ(doc->GetLabelProxy()->GetFood(), after);
  EXPECT_FALSE(doc->IsReadOnly());
  EXPECT_EQ(LockRows(kPieKey), 1);
}

TEST_P(ItemDocumentTest, AnInvalidRecipeIsNotSavedAndTheUserIsToldWhyWithTheDetailsBeneath) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  doc->GetBaseFood()->SetName(QString(61, QLatin1Char('p')));
  doc->SetModifiedFlag(true);
  EXPECT_FALSE(doc->Save());
  const QString shown = prompts.All();
  EXPECT_TRUE(shown.contains(QStringLiteral("holds data that is not valid"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Details: Name exceeds database limit of 60 characters.")))
      << shown.toStdString();
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Apple Pie"));
  EXPECT_TRUE(doc->IsModified());
}

TEST_P(ItemDocumentTest, ReadOnlyAccessOpensOnRequestAndRefusesSave) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only: SQLite has no security";
  daxLayer::ExecuteSQLnoResults(conn, "UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 1", {});
  const QString login = roles.Name(QStringLiteral("Reader"));
  QString error;
  ASSERT_EQ(CPersist::CreateSQLUserLogin(conn, login, QStringLiteral("pw"), error), 0) << error.toStdString();
  ASSERT_TRUE(app.ConnectWithConnectionString(AsLogin(Settings(), login).ToText(), false));

  // Declined: no document, no lock.
  EXPECT_FALSE(Open(QStringLiteral("2000123|1|2.rec")));
  EXPECT_TRUE(
      prompts.All().contains(QStringLiteral("You do not have access to modify this item.  Open item read-only?")));
  EXPECT_EQ(LockRows(kPieKey), 0);

  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc) << prompts.All().toStdString();
  EXPECT_TRUE(doc->IsReadOnly());
  // A reader takes no lock: an editor of the item is not kept out while it reads.
  EXPECT_EQ(LockRows(kPieKey), 0);
  {
    CLockItemInfo other;
    other.Key = kPieKey;
    ASSERT_EQ(CPersist::LockItem(conn, other, true), 0) << other.ErrorText.toStdString();
    EXPECT_TRUE(other.Taken);
    ASSERT_EQ(CPersist::LockItem(conn, other, false), 0);
  }
  doc->SetModifiedFlag(true);
  // The save key is there, and says why nothing is saved.
  EXPECT_TRUE(doc->IsSaveEnabled());
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(prompts.All().startsWith(QStringLiteral("This item was opened read-only, and cannot be changed")))
      << prompts.All().toStdString();

  // No level at all is no access.
  daxLayer::ExecuteSQLnoResults(conn, "UPDATE USecurity SET DefaultAccessLevel = NULL", {});
  prompts.service.ClearShown();
  EXPECT_FALSE(Open(QStringLiteral("2000123|1|2.rec")));
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("You do not have access to this item.")))
      << prompts.All().toStdString();
  doc->OnCloseDocument();
  itemlocks::CloseLockConnection();
  app.ConnectWithConnectionString(Settings().ToText(), false);
}

TEST_P(ItemDocumentTest, ANewLabelDocumentIsCreatedOnlyWhenItsSettingsAreAccepted) {
  CLabelDoc declined;
  EXPECT_FALSE(declined.OnNewDocument());
  choices.QueueLabelSettings(true);
  CLabelDoc accepted;
  EXPECT_TRUE(accepted.OnNewDocument()) << prompts.All().toStdString();
  EXPECT_TRUE(accepted.IsNew());
  EXPECT_TRUE(accepted.IsModified());
  EXPECT_TRUE(accepted.GetLabel());
  EXPECT_EQ(choices.Asked(),
            (QStringList{QStringLiteral("Label Settings: cancelled"), QStringLiteral("Label Settings: accepted")}));
}

// The second process of the two-process test: opens the recipe as another process of the same
// login would, and writes what it saw on standard output. It runs only when the first process
// starts it.
TEST(ItemDocumentSecondProcess, OpensTheLockedRecipe) {
  const QString settings = qEnvironmentVariable(kHelperVariable);
  if (settings.isEmpty()) GTEST_SKIP() << "run by ItemDocumentTest.ASecondProcessOfTheSameLoginOpensItReadOnly";
  RegisterEverything();
  QuietPrompts prompts;
  CHeadlessDocumentChoices choices;
  choices.SetQuiet(true);
  SetDocumentChoices(&choices);
  {
    CVardolinApp app;
    QStringList titles;
    ASSERT_NE(ConnectRecordingApp(app, settings, titles), nullptr);
    QString error;
    auto conn = app.OpenDatabaseConnection();
    ASSERT_TRUE(conn && LoadMeasureInfoList(conn, error) && LoadNutrientInfoList(conn, error));
    prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
    CRecipeDoc doc;
    const bool opened = doc.OnOpenDocument(QStringLiteral("2000123|1|2.rec"));
    std::printf("opened=%d\nreadonly=%d\nholder=%s\n", opened ? 1 : 0, doc.IsReadOnly(),
                doc.GetLockHolder().toUtf8().constData());
    if (opened) {
      doc.GetBaseFood()->SetName(QStringLiteral("Changed elsewhere"));
      std::printf("saved=%d\n", doc.SaveItem(false) ? 1 : 0);
    }
    for (const QString& text : prompts.Texts())
      std::printf("prompt=%s\n", text.toUtf8().replace('\n', "\\n").constData());
    doc.OnCloseDocument();
    itemlocks::CloseLockConnection();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
  }
  SetDocumentChoices(nullptr);
  std::fflush(stdout);
}

TEST_P(ItemDocumentTest, ASecondProcessOfTheSameLoginOpensItReadOnly) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  const CPersist::LockHolder me = CPersist::LockHolderOf(itemlocks::LockConnection());

  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kHelperVariable), Settings().ToText());
  second.setProcessEnvironment(env);
  second.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=ItemDocumentSecondProcess.OpensTheLockedRecipe")});
  ASSERT_TRUE(second.waitForFinished(testsupport::kEventWaitMs));
  const QString out = QString::fromUtf8(second.readAllStandardOutput());
  ASSERT_EQ(second.exitCode(), 0) << out.toStdString() << second.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("opened=1\nreadonly=1\n"))) << out.toStdString();
  // The question names the holder: the same login, in this process's session, and says it is
  // another program of this login rather than another user.
  const QString holder = QStringLiteral("%1 (session %2 on %3), another program of this same login")
                             .arg(me.login)
                             .arg(me.session)
                             .arg(me.host);
  EXPECT_TRUE(out.contains(QStringLiteral("holder=") + holder)) << out.toStdString();
  EXPECT_TRUE(
      out.contains(QStringLiteral("prompt=This record is in use by another user (%1)\\nIf you open").arg(holder)))
      << out.toStdString();
  EXPECT_TRUE(out.contains(
      QStringLiteral("prompt=This record is in use by another user (%1), and cannot be saved.").arg(holder)))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("saved=0"))) << out.toStdString();

  // The first process still holds the lock and keeps editing.
  EXPECT_EQ(LockRows(kPieKey), 1);
  doc->GetBaseFood()->SetName(QStringLiteral("Apple Pie 2"));
  doc->SetModifiedFlag(true);
  EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Apple Pie 2"));
  doc->OnCloseDocument();
  EXPECT_EQ(LockRows(kPieKey), 0);
}

// The holder's text as the program shows a lock of another session.
QString HolderTextOf(const CPersist::LockHolder& holder) {
  return QStringLiteral("%1 (session %2 on %3)").arg(holder.login).arg(holder.session).arg(holder.host);
}

// Bob's program, which runs while the test does: on PostgreSQL a session that stays open (bobs
// keeps it), on SQLite the process that runs the test.
CPersist::LockHolder Bob(const daxLayer::ConnectionPtr& conn, daxLayer::ConnectionPtr& bobs, bool postgres,
                         const daxLayer::ConnectionSettings& settings) {
  if (postgres && !bobs) bobs = daxLayer::OpenConnection(settings);
  return {QStringLiteral("bob"), postgres ? bobs->SessionId() : static_cast<qint64>(getppid()),
          CPersist::LockHolderOf(conn).host, postgres ? bobs->SessionStart() : qint64(-1)};
}

// The server ends the session that holds this program's locks (PostgreSQL), and the test waits
// until it is gone; its number.
qint64 EndLockSession(const daxLayer::ConnectionPtr& conn) {
  const qint64 pid = CPersist::LockHolderOf(itemlocks::LockConnection()).session;
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
  for (int i = 0;
       i < 1500 && Count(conn, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}) > 0; ++i)
    QThread::msleep(20);
  return pid;
}

// What a run of the login does as it starts: the release of this login's locks whose programs no
// longer run.
int ReleaseLoginsStaleLocks(const daxLayer::ConnectionPtr& conn) {
  CLockItemInfo cleanup;
  cleanup.Key = -1;
  return CPersist::LockItem(conn, cleanup, false);
}

// A holder's session start as its lock row stores it (none: a row of before).
QVariant StartOf(const CPersist::LockHolder& holder) {
  return holder.start < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(holder.start);
}

// The pie's lock row names holder.
void HoldsThePie(const daxLayer::ConnectionPtr& conn, const CPersist::LockHolder& holder) {
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart) VALUES (?, "
                           "?, ?, ?, ?)"),
      {kPieKey, holder.login, holder.session, holder.host, StartOf(holder)});
}

// Bob holds the pie's lock from a program that runs; his saved change of its name stands in the
// database.
CPersist::LockHolder BobSavedThePie(const daxLayer::ConnectionPtr& conn, const CPersist::LockHolder& bob) {
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {kPieKey});
  HoldsThePie(conn, bob);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodName SET Description = ? WHERE PrimaryKey = ?"),
                                {QStringLiteral("Bob's Pie"), kPieKey});
  return bob;
}

// A document whose lock is no longer this program's (the server ended its session, and the
// lock was freed and taken by another meanwhile) saves nothing over the stored item: it says
// why, turns read-only, and offers to save under another name; the other's change stays.
TEST_P(ItemDocumentTest, ASaveRefusesOnceTheLockIsNoLongerThisProgramsAndTheOthersChangeStays) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  const CPersist::LockHolder bob = BobSavedThePie(conn, Bob(conn, bobs, IsPostgres(), Settings()));
  doc->GetBaseFood()->SetName(QStringLiteral("Alice's Pie"));
  doc->SetModifiedFlag(true);
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->Save());
  const QString reason =
      QStringLiteral("this program no longer holds its lock (%1 holds it now)").arg(HolderTextOf(bob));
  EXPECT_EQ(prompts.Texts(),
            QStringList{QStringLiteral("Alice's Pie cannot be saved over the stored item, since %1.\nYou can save the "
                                       "record to a different name by using Save As, or close it without saving and open it again to see "
                                       "the other's change.")
                            .arg(reason)});
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Bob's Pie"));
  EXPECT_TRUE(doc->IsReadOnly());
  EXPECT_TRUE(itemlocks::IsLost(kPieKey));

  // Closing asks with the same reason; No leaves the stored item as Bob saved it.
  prompts.service.ClearShown();
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(prompts.Texts(),
            QStringList{QStringLiteral("Recipe: Alice's Pie cannot be saved over the stored item, since %1.\nClick "
                                       "Yes to save under a different name, or No to close the item discarding your "
                                       "changes.")
                            .arg(reason)});
  doc->OnCloseDocument();
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Bob's Pie"));
  EXPECT_EQ(LockRows(kPieKey), 1);
}

// A stored item that a program which respects no lock changed since the document loaded it (a
// program of before, psql) is not written over either: the save says so and refuses, and Save
// As keeps the user's changes as a new item. The document's own saves follow one another.
TEST_P(ItemDocumentTest, ASaveNoticesTheStoredItemChangedSinceItWasLoaded) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  for (const char* name : {"Apple Pie 2", "Apple Pie 3"}) {
    doc->GetBaseFood()->SetName(QString::fromLatin1(name));
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
    EXPECT_EQ(StoredName(kPieKey), QString::fromLatin1(name));
  }
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodName SET Description = ? WHERE PrimaryKey = ?"),
                                {QStringLiteral("Changed by hand"), kPieKey});
  doc->GetBaseFood()->SetName(QStringLiteral("Apple Pie 4"));
  doc->SetModifiedFlag(true);
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->Save());
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Apple Pie 4 cannot be saved over the stored item, since "
                                                        "another user or program changed it since you opened it.\nYou "
                                                        "can save the record to a different name by using Save As, or close it "
                                                        "without saving and open it again to see the other's change.")});
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Changed by hand"));
  EXPECT_TRUE(doc->IsReadOnly());

  choices.QueueSaveAsName(QStringLiteral("Apple Pie 4"));
  EXPECT_TRUE(doc->SaveDocumentAs()) << prompts.All().toStdString();
  EXPECT_NE(doc->GetItemKey(), kPieKey);
  EXPECT_EQ(StoredName(doc->GetItemKey()), QStringLiteral("Apple Pie 4"));
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Changed by hand"));
  EXPECT_FALSE(doc->IsReadOnly());
  doc->GetBaseFood()->SetName(QStringLiteral("Apple Pie 5"));
  doc->SetModifiedFlag(true);
  EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
  doc->OnCloseDocument();
}

// The server ends the session that holds the window's locks: the window connects again, takes
// its locks over, says that the session was ended, and saves. The login's next run leaves the
// lock while the program may take it over. Once the lock was freed meanwhile and another saved
// the item, the save refuses and the other's change stays.
TEST_P(ItemDocumentTest, AWindowWhoseSessionTheServerEndedKeepsItsItemsAndSaysSo) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only: on SQLite the session is the process";
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  const qint64 first = EndLockSession(conn);
  // The login's next run clears only the locks of programs that no longer run.
  ASSERT_EQ(ReleaseLoginsStaleLocks(Connect()), 0);
  EXPECT_EQ(LockRows(kPieKey), 1);

  doc->GetBaseFood()->SetName(QStringLiteral("Apple Pie 2"));
  doc->SetModifiedFlag(true);
  prompts.service.ClearShown();
  EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
  ASSERT_FALSE(prompts.Texts().isEmpty());
  EXPECT_TRUE(prompts.Texts().front().startsWith(QStringLiteral("The database server ended this program's session (")))
      << prompts.All().toStdString();
  EXPECT_TRUE(
      prompts.Texts().front().endsWith(QStringLiteral("The program connected again, and still holds the items "
                                                      "it has open.")))
      << prompts.All().toStdString();
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Apple Pie 2"));
  const qint64 second = CPersist::LockHolderOf(itemlocks::LockConnection()).session;
  EXPECT_NE(second, first);
  EXPECT_EQ(Count(Connect(), QStringLiteral("SELECT COUNT(*) FROM Locking WHERE PrimaryKey = ? AND SessionId = ?"),
                  {kPieKey, second}),
            1);

  // Another item opens after the session ended, its lock taken on a new one.
  EndLockSession(conn);
  prompts.service.ClearShown();
  CIngredientDoc flour;
  ASSERT_TRUE(flour.OnOpenDocument(QStringLiteral("%1|1|1.ing").arg(flourKey))) << prompts.All().toStdString();
  EXPECT_FALSE(flour.IsReadOnly());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("The database server ended this program's session")))
      << prompts.All().toStdString();
  EXPECT_EQ(LockRows(flourKey), 1);
  flour.OnCloseDocument();
  EXPECT_EQ(LockRows(flourKey), 0);

  // The keeping step finds the session ended as well, and says it.
  EndLockSession(conn);
  prompts.service.ClearShown();
  const itemlocks::KeepOutcome kept = itemlocks::Keep();
  EXPECT_FALSE(kept.Failed) << kept.ErrorText.toStdString();
  EXPECT_TRUE(kept.SessionEnded);
  EXPECT_TRUE(kept.Lost.isEmpty());
  EXPECT_EQ(prompts.Texts().size(), 1) << prompts.All().toStdString();

  // Ended again, and this time the lock is freed before the program takes it over: the login's
  // run frees it once no grace is left, Bob takes the item and saves it.
  EndLockSession(conn);
  CPersist::SetLockGraceForTesting(0);
  const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
  ASSERT_EQ(ReleaseLoginsStaleLocks(Connect()), 0);
  EXPECT_EQ(LockRows(kPieKey), 0);
  const CPersist::LockHolder bob = BobSavedThePie(conn, Bob(conn, bobs, IsPostgres(), Settings()));
  doc->GetBaseFood()->SetName(QStringLiteral("Alice's Pie"));
  doc->SetModifiedFlag(true);
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("The database server ended this program's session")))
      << prompts.All().toStdString();
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("(%1 holds it now)").arg(HolderTextOf(bob))))
      << prompts.All().toStdString();
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Bob's Pie"));
  EXPECT_TRUE(doc->IsReadOnly());
  doc->OnCloseDocument();
  EXPECT_EQ(LockRows(kPieKey), 1);
}

// A server that ends sessions idle for less than the lock session waits between two renewals
// would end it every time (a message each time, and a lock that may be judged one of a program
// that ended while its item is open): the lock session keeps to twice the renewal instead, and
// says so once. A timeout as long as that, or none, is left as it is, and nothing is said.
TEST_P(ItemDocumentTest, AServerIdleTimeoutShorterThanTheRenewalIsKeptLongerOnTheLockSessionAndSaidOnce) {
  if (!IsPostgres()) GTEST_SKIP() << "an SQLite file ends no sessions";
  struct Shown : platform::IPromptService {
    QStringList texts;
    platform::PromptReply Show(const platform::PromptRequest& request) override {
      texts << request.text;
      return {};
    }
  } shown;
  platform::ScopedPromptService scope(&shown);
  const QString database = Settings().database;
  const auto reset = qScopeGuard([&] {
    itemlocks::CloseLockConnection();
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER DATABASE \"%1\" RESET idle_session_timeout").arg(database));
  });
  const struct {
    const char* server;
    const char* kept;
    bool said;
  } cases[] = {{"20s", "1min", true}, {"59999ms", "1min", true}, {"60s", "1min", false}, {"0", "0", false},
               {"10min", "10min", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    itemlocks::CloseLockConnection();
    shown.texts.clear();
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("ALTER DATABASE \"%1\" SET idle_session_timeout = '%2'").arg(database, QLatin1String(c.server)));
    for (int open = 0; open < 2; ++open) {
      auto doc = Open(QStringLiteral("2000123|1|2.rec"));
      ASSERT_TRUE(doc);
      EXPECT_FALSE(doc->IsReadOnly());
      doc->OnCloseDocument();
    }
    auto rs = daxLayer::ExecuteSQLwithResults(itemlocks::LockConnection(),
                                              QStringLiteral("SELECT current_setting('idle_session_timeout')"));
    EXPECT_EQ(rs->Value(0).toString(), QLatin1String(c.kept));
    if (c.said) {
      ASSERT_EQ(shown.texts.size(), 1) << shown.texts.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(shown.texts[0].startsWith(QStringLiteral("The database server ends a session that is idle for ")))
          << shown.texts[0].toStdString();
      EXPECT_TRUE(shown.texts[0].contains(QStringLiteral("That session keeps to 60 seconds instead")))
          << shown.texts[0].toStdString();
    } else {
      EXPECT_TRUE(shown.texts.isEmpty()) << shown.texts.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// A message of the keeping step (the session the server ended, an item lost) waits for a person
// who may be away; the timer fires again meanwhile, and each step renews the locks all the same
// (on PostgreSQL on a new session once the server ended the one before), so no other program
// judges them stale. What such a step finds is said after the message, not in one above it.
TEST_P(ItemDocumentTest, TheLocksAreRenewedWhileAMessageOfTheirKeepingWaitsForItsAnswer) {
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  ASSERT_EQ(itemlocks::Lock(flourKey, 1).Code, 0);
  const auto old = daxLayer::DateValue(SYSTEMTIME{2020, 1, 3, 1});
  const auto renewed = [&] {
    const CPersist::LockHolder now = CPersist::LockHolderOf(itemlocks::LockConnection());
    return Count(Connect(),
                 QStringLiteral("SELECT COUNT(*) FROM Locking WHERE PrimaryKey = ? AND LockTime > ? AND SessionId = ? "
                                "AND SessionStart = ?"),
                 {kPieKey, old, now.session, now.start}) == 1;
  };
  // Something for the step to say: on PostgreSQL the server ends its session; on SQLite, whose
  // session is the process, another program frees the lock of Flour.
  const auto giveCause = [&] {
    if (IsPostgres())
      EndLockSession(conn);
    else
      daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {flourKey});
  };

  // The person is away: while the message waits, the keeping timer fires twice; the second time
  // there is more to say. Only the timer's own firing shows the fault of a message shown from
  // its handler: Qt fires a timer again only once its handler returned.
  struct AwayFromTheMessage : platform::IPromptService {
    std::function<void()> whileWaiting;
    QStringList shown;
    int depth = 0, deepest = 0;
    platform::PromptReply Show(const platform::PromptRequest& request) override {
      shown << request.text;
      deepest = std::max(deepest, ++depth);
      if (auto wait = std::exchange(whileWaiting, nullptr)) wait();
      --depth;
      return {};
    }
  } away;
  platform::ScopedPromptService scope(&away);
  bool renewedWhileWaiting[2] = {false, false};
  const auto runEventsUntil = [](const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < testsupport::kEventWaitMs)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
  };
  away.whileWaiting = [&] {
    for (bool& step : renewedWhileWaiting) {
      daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("UPDATE Locking SET LockTime = ?"), {old});
      if (&step == &renewedWhileWaiting[1] && IsPostgres()) EndLockSession(conn);
      step = runEventsUntil(renewed);
    }
  };
  giveCause();
  daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("UPDATE Locking SET LockTime = ?"), {old});
  itemlocks::SetKeepingInterval(1);
  const auto stopKeeping = qScopeGuard([] { itemlocks::SetKeepingInterval(0); });
  ASSERT_TRUE(runEventsUntil([&] { return !away.shown.isEmpty() && !away.whileWaiting && away.depth == 0; }));
  itemlocks::SetKeepingInterval(0);
  ASSERT_TRUE(runEventsUntil([&] { return away.shown.size() == (IsPostgres() ? 2 : 1); }))
      << away.shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(renewedWhileWaiting[0]);
  EXPECT_TRUE(renewedWhileWaiting[1]);
  EXPECT_TRUE(renewed());
  EXPECT_EQ(away.deepest, 1) << away.shown.join(QLatin1Char('\n')).toStdString();
  // The second end of the session is said once the first message is answered.
  ASSERT_EQ(away.shown.size(), IsPostgres() ? 2 : 1) << away.shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(away.shown.front().contains(IsPostgres() ? QStringLiteral("The database server ended this program's")
                                                       : QStringLiteral("(its lock was freed meanwhile)")))
      << away.shown.front().toStdString();
  if (IsPostgres()) {
    EXPECT_TRUE(away.shown.back().startsWith(QStringLiteral("The database server ended")));
    // The login's next run finds the lock on a session that runs, past the grace as well.
    CPersist::SetLockGraceForTesting(0);
    const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
    ASSERT_EQ(ReleaseLoginsStaleLocks(Connect()), 0);
    EXPECT_EQ(LockRows(kPieKey), 1);
  }
  doc->GetBaseFood()->SetName(QStringLiteral("Apple Pie 2"));
  doc->SetModifiedFlag(true);
  EXPECT_TRUE(doc->Save()) << away.shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(StoredName(kPieKey), QStringLiteral("Apple Pie 2"));
  doc->OnCloseDocument();
}

// A document that another program's lock made read-only says why it saves nothing, on the save
// key and when closing, naming the holder. A lock whose program no longer runs is freed as the
// item opens, and the user is told whose it was.
TEST_P(ItemDocumentTest, AReadOnlyDocumentNamesTheHolderAndAStaleLockIsFreedAndSaid) {
  const CPersist::LockHolder bob = Bob(conn, bobs, IsPostgres(), Settings());
  HoldsThePie(conn, bob);
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->IsReadOnly());
  doc->SetModifiedFlag(true);
  EXPECT_TRUE(doc->IsSaveEnabled());
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->Save());
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("This record is in use by another user (%1), and cannot be "
                                                        "saved.\nYou can save the record to a different name by using "
                                                        "Save As.")
                                             .arg(HolderTextOf(bob))});
  prompts.service.ClearShown();
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Recipe: Apple Pie is in use by another user (%1), and cannot "
                                                        "be saved.\nClick Yes to save under a different name, or No to "
                                                        "close the item discarding your changes.")
                                             .arg(HolderTextOf(bob))});
  doc->OnCloseDocument();
  EXPECT_EQ(LockRows(kPieKey), 1);

  // Bob's program has ended (on PostgreSQL its session is gone, past the grace period).
  CPersist::SetLockGraceForTesting(0);
  const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
  const qint64 gone = IsPostgres() ? 999999 : 999999999;
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE Locking SET SessionId = ?"), {gone});
  prompts.service.ClearShown();
  auto freed = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(freed);
  EXPECT_FALSE(freed->IsReadOnly());
  EXPECT_EQ(
      prompts.Texts(),
      QStringList{QStringLiteral(
                      "The lock of Apple Pie that bob (session %1 on %2) held was freed: that session "
                      "has ended, and its program has not renewed the lock since (it no longer runs, or was stopped).")
                      .arg(gone)
                      .arg(bob.host)});
  freed->OnCloseDocument();
  EXPECT_EQ(LockRows(kPieKey), 0);
}

// A writer that changes only rows the item holds beside its name row (search and replace of a
// recipe's lines, an import writing values under the item's reference number, a deleted group,
// another item's edit of the ingredient statement this one points to) is found by the save as
// well: it refuses, and the other's change stays.
TEST_P(ItemDocumentTest, ASaveNoticesAChangeOfTheRowsBesideTheItemsName) {
  struct Shape {
    const char* what;
    QStringList before;  // made before the document opens
    const char* change;  // another's write while it is open
    const char* kept;    // 1 while the change stays
  };
  const Shape shapes[] = {
      {"a recipe line",
       {},
       "UPDATE RecipeItem SET ItemName = 'Oil, canola' WHERE RecipeKey = 2000123 AND ItemName = 'Flour'",
       "SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = 2000123 AND ItemName = 'Oil, canola'"},
      {"a nutrient value under its reference number",
       {},
       "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) SELECT NutrientRefNum, 60, 8 "
       "FROM BaseFoodName WHERE PrimaryKey = 2000123",
       "SELECT COUNT(*) FROM BaseFoodNutrientData d JOIN BaseFoodName b ON b.NutrientRefNum = d.NutrientRefNum WHERE "
       "b.PrimaryKey = 2000123 AND d.NutrientKey = 60 AND d.NutrientValue = 8"},
      {"a group membership",
       {QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (2000123, 2000201)")},
       "DELETE FROM BaseFoodGroup WHERE PrimaryKey = 2000123",
       "SELECT 1 - COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = 2000123"},
      {"the shared ingredient statement",
       {QStringLiteral("UPDATE BaseFoodName SET IngStmtKey = 2000777 WHERE PrimaryKey = 2000123"),
        QStringLiteral("INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtText) VALUES "
                       "(2000777, 1, 'flour, apples')")},
       "UPDATE BaseFoodIngredientStatement SET IngStmtText = 'flour, apples, sugar' WHERE IngStmtKey = 2000777",
       "SELECT COUNT(*) FROM BaseFoodIngredientStatement WHERE IngStmtText = 'flour, apples, sugar'"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    for (const QString& sql : shape.before) daxLayer::ExecuteSQLnoResults(Connect(), sql);
    auto doc = Open(QStringLiteral("2000123|1|2.rec"));
    ASSERT_TRUE(doc) << prompts.All().toStdString();
    daxLayer::ExecuteSQLnoResults(Connect(), QString::fromLatin1(shape.change));
    doc->GetBaseFood()->SetCommonName(QStringLiteral("pie"));
    doc->SetModifiedFlag(true);
    prompts.service.ClearShown();
    EXPECT_FALSE(doc->Save());
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("Apple Pie cannot be saved over the stored item, since "
                                         "another user or program changed it since you opened it.\nYou "
                                         "can save the record to a different name by using Save As, or close "
                                         "it without saving and open it again to see the other's change.")});
    EXPECT_EQ(Count(Connect(), QString::fromLatin1(shape.kept)), 1);
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
    EXPECT_EQ(LockRows(kPieKey), 0);
  }
}

// A save writes the values of every item that shares them: while another program holds one of
// those, the save writes nothing and names it; once it is closed the save goes through.
TEST_P(ItemDocumentTest, ASaveLeavesTheValuesOfAHeldItemThatSharesThem) {
  const CPersist::LockHolder bob = Bob(conn, bobs, IsPostgres(), Settings());
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodName SET NutrientRefNum = ? WHERE PrimaryKey = ?"),
                                {flourKey, kPieKey});
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart) VALUES (?, "
                           "?, ?, ?, ?)"),
      {flourKey, bob.login, bob.session, bob.host, StartOf(bob)});
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  doc->GetBaseFood()->SetCommonName(QStringLiteral("pie"));
  doc->SetModifiedFlag(true);
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->Save());
  EXPECT_EQ(prompts.Texts(),
            QStringList{QStringLiteral("Apple Pie cannot be saved over the stored item, since its nutrient values are "
                                       "those of Flour as well, which %1 has open.\nYou can save the record to a "
                                       "different name by using Save As.")
                            .arg(HolderTextOf(bob))});
  EXPECT_FALSE(doc->IsReadOnly());
  EXPECT_EQ(LockRows(flourKey), 1);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {flourKey});
  EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
  EXPECT_EQ(LockRows(flourKey), 0);
  doc->OnCloseDocument();
}

// A recipe's save writes the allergens of its lines' items (other items, read with the recipe)
// only where they were changed in it: an allergen another user gave the item meanwhile stays, one
// another removed after it was saved stays removed; a line's allergen changed here is written once
// no other program has that item open; an allergen removed since it was chosen refuses the save.
TEST_P(ItemDocumentTest, ARecipesSaveWritesOnlyTheAllergensOfItsLinesChangedInIt) {
  ASSERT_EQ(ReloadAllergenGroups(), 1);
  std::vector<CBaseFoodGroupInfo*> allergens;
  CollectAllergenGroups(allergens, 600000);
  ASSERT_GE(allergens.size(), 3u);
  const int theirs = allergens[0]->GetKey(), mine = allergens[1]->GetKey(), gone = allergens[2]->GetKey();
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  CBaseFood* flour = nullptr;
  for (int i = 0; i < doc->GetRecipe()->GetItemCount(); ++i)
    if (auto* food = dynamic_cast<CBaseFood*>(doc->GetRecipe()->GetItem(i)->GetFood());
        food && food->GetKey() == flourKey)
      flour = food;
  ASSERT_NE(flour, nullptr);
  const auto member = [&](int group) {
    return Count(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = ?"),
                 {flourKey, group}) == 1;
  };
  ASSERT_FALSE(member(theirs));
  ASSERT_FALSE(member(mine));
  const auto save = [&] {
    doc->SetModifiedFlag(true);
    prompts.service.ClearShown();
    return doc->Save();
  };

  daxLayer::ExecuteSQLnoResults(
      Connect(), QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, ?)"), {flourKey, theirs});
  EXPECT_TRUE(save()) << prompts.All().toStdString();
  EXPECT_TRUE(member(theirs)) << "another's allergen of the line's item kept";

  const CPersist::LockHolder bob = Bob(conn, bobs, IsPostgres(), Settings());
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart) VALUES (?, "
                           "?, ?, ?, ?)"),
      {flourKey, bob.login, bob.session, bob.host, StartOf(bob)});
  flour->SetGroupMembership(mine, true);
  EXPECT_FALSE(save());
  EXPECT_EQ(prompts.Texts(),
            QStringList{QStringLiteral("Apple Pie cannot be saved over the stored item, since it changes the allergens "
                                       "of its line Flour, an item of its own, which %1 has open.\nYou can save the "
                                       "record to a different name by using Save As.")
                            .arg(HolderTextOf(bob))});
  EXPECT_FALSE(member(mine));
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {flourKey});
  EXPECT_TRUE(save()) << prompts.All().toStdString();
  EXPECT_TRUE(member(mine));
  EXPECT_TRUE(member(theirs));
  EXPECT_EQ(LockRows(flourKey), 0);

  daxLayer::ExecuteSQLnoResults(
      Connect(), QStringLiteral("DELETE FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = ?"), {flourKey, mine});
  EXPECT_TRUE(save()) << prompts.All().toStdString();
  EXPECT_FALSE(member(mine)) << "written once: another's removal since stays";

  flour->SetGroupMembership(gone, true);
  daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("DELETE FROM UBaseFoodGroupInfo WHERE GroupKey = ?"), {gone});
  EXPECT_FALSE(save());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Its line Flour: Another user or program removed")))
      << prompts.All().toStdString();
  EXPECT_FALSE(member(gone));
  // Named once, it is dropped by the next save: a refreshed list no longer shows it to untick.
  EXPECT_TRUE(save()) << prompts.All().toStdString();
  EXPECT_FALSE(flour->IsGroupMember(gone));
  EXPECT_FALSE(member(gone));
  doc->OnCloseDocument();
}

// The allergens a save writes, the item's own and those changed of its lines' items, go in a fixed
// number of statements however many there are: a save that writes every allergen runs as many as
// one that writes one, and each membership is stored as the item holds it.
TEST_P(ItemDocumentTest, AllergenMembershipsAreWrittenInStatementsThatDoNotGrowWithTheirNumber) {
  ASSERT_EQ(ReloadAllergenGroups(), 1);
  std::vector<CBaseFoodGroupInfo*> allergens;
  CollectAllergenGroups(allergens, 600000);
  ASSERT_GE(allergens.size(), 3u);
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  CRecipe* pie = doc->GetRecipe();
  CBaseFood* flour = nullptr;
  for (int i = 0; i < pie->GetItemCount(); ++i)
    if (auto* food = dynamic_cast<CBaseFood*>(pie->GetItem(i)->GetFood()); food && food->GetKey() == flourKey)
      flour = food;
  ASSERT_NE(flour, nullptr);
  const daxLayer::ConnectionPtr conn = Connect();
  const auto stored = [&](int item, int group) {
    return Count(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = ?"),
                 {item, group}) == 1;
  };
  // Each case: the allergens ticked on the pie itself and on its line's item.
  const auto saveWith = [&](std::size_t pieTicked, std::size_t flourTicked) -> qint64 {
    for (std::size_t i = 0; i < allergens.size(); ++i) {
      pie->SetGroupMembership(allergens[i]->GetKey(), i < pieTicked);
      flour->SetGroupMembership(allergens[i]->GetKey(), i < flourTicked);
    }
    doc->SetModifiedFlag(true);
    prompts.service.ClearShown();
    const qint64 before = daxLayer::StatementsRun();
    EXPECT_TRUE(doc->Save()) << prompts.All().toStdString();
    const qint64 run = daxLayer::StatementsRun() - before;
    for (std::size_t i = 0; i < allergens.size(); ++i) {
      EXPECT_EQ(stored(kPieKey, allergens[i]->GetKey()), i < pieTicked) << "the pie, allergen " << i;
      EXPECT_EQ(stored(flourKey, allergens[i]->GetKey()), i < flourTicked) << "its line, allergen " << i;
    }
    return run;
  };
  saveWith(0, 0);
  const qint64 one = saveWith(1, 1);                                  // one allergen of each changed
  const qint64 every = saveWith(allergens.size(), allergens.size());  // all the others changed
  EXPECT_EQ(every, one);
  EXPECT_LE(saveWith(0, 0), one) << "every allergen cleared again: nothing to insert";
  doc->OnCloseDocument();
}

// Choices that look at the database while the save's audit comment is asked for.
class WatchingChoices : public CHeadlessDocumentChoices {
 public:
  std::function<void()> whileAsked;
  int ShowAuditEntryDialog(CBaseFoodInterface& item, QString& comment) override {
    if (whileAsked) std::exchange(whileAsked, nullptr)();
    return CHeadlessDocumentChoices::ShowAuditEntryDialog(item, comment);
  }
};

// Save As keeps the original held while the copy's save asks its questions: another program
// cannot take it meanwhile. A Save As given up leaves the original held, and a change that
// another made to its lines anyway (a program that respects no lock) is found by the next save.
TEST_P(ItemDocumentTest, SaveAsHoldsTheOriginalUntilTheCopyIsStored) {
  WatchingChoices watching;
  watching.SetQuiet(true);
  SetDocumentChoices(&watching);
  prefs->ShowAuditTrail = 1;
  auto doc = Open(QStringLiteral("2000123|1|2.rec"));
  ASSERT_TRUE(doc);
  int heldWhileAsked = -1;
  watching.whileAsked = [&] {
    heldWhileAsked = LockRows(kPieKey);
    daxLayer::ExecuteSQLnoResults(
        Connect(),
        QStringLiteral("UPDATE RecipeItem SET ItemName = 'Oil, canola' WHERE RecipeKey = ? AND ItemName = 'Flour'"),
        {kPieKey});
  };
  watching.QueueSaveAsName(QStringLiteral("Apple Pie copy"));
  EXPECT_FALSE(doc->SaveAs());  // the audit comment is cancelled
  EXPECT_EQ(heldWhileAsked, 1);
  EXPECT_EQ(doc->GetItemKey(), kPieKey);
  EXPECT_EQ(LockRows(kPieKey), 1);
  EXPECT_TRUE(itemlocks::HeldHere(kPieKey));

  doc->GetBaseFood()->SetCommonName(QStringLiteral("pie"));
  doc->SetModifiedFlag(true);
  watching.QueueAuditComment(QStringLiteral("a note"));
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("changed it since you opened it"))) << prompts.All().toStdString();
  EXPECT_EQ(Count(Connect(),
                  QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ? AND ItemName = 'Oil, canola'"),
                  {kPieKey}),
            1);

  // A Save As that stores the copy moves the hold to it.
  watching.QueueSaveAsName(QStringLiteral("Apple Pie copy"));
  watching.QueueAuditComment(QStringLiteral("a copy"));
  ASSERT_TRUE(doc->SaveDocumentAs()) << prompts.All().toStdString();
  EXPECT_EQ(LockRows(kPieKey), 0);
  EXPECT_EQ(LockRows(doc->GetItemKey()), 1);
  doc->OnCloseDocument();
  SetDocumentChoices(&choices);
}

// A document opened read-only (another program held the item) whose Save As fails takes no lock
// of the item, whether the other still holds it or has let it go: it could save nothing over it.
TEST_P(ItemDocumentTest, AFailedSaveAsOfAReadOnlyDocumentTakesNoLock) {
  WatchingChoices watching;
  watching.SetQuiet(true);
  SetDocumentChoices(&watching);
  prefs->ShowAuditTrail = 1;
  const CPersist::LockHolder bob = Bob(conn, bobs, IsPostgres(), Settings());
  for (const bool bobLetGo : {false, true}) {
    SCOPED_TRACE(bobLetGo ? "the holder let go meanwhile" : "the holder holds it still");
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {kPieKey});
    HoldsThePie(conn, bob);
    prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
    auto doc = Open(QStringLiteral("2000123|1|2.rec"));
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->IsReadOnly());
    if (bobLetGo)
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {kPieKey});
    watching.QueueSaveAsName(QStringLiteral("Apple Pie copy"));
    prompts.service.ClearShown();
    EXPECT_FALSE(doc->SaveAs());  // the audit comment is cancelled
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_FALSE(itemlocks::HeldHere(kPieKey));
    EXPECT_EQ(LockRows(kPieKey), bobLetGo ? 0 : 1);
    EXPECT_FALSE(prompts.All().contains(QStringLiteral("in use by another user"))) << prompts.All().toStdString();
    doc->OnCloseDocument();
  }
  SetDocumentChoices(&choices);
}

// A document its user may not save over takes no lock of the item, whichever way it became
// read-only (item security lets its user only read; another program held the item and the user
// opened it all the same, whether that one still holds it or let it go since), and whatever the
// user does with it: a refused Save, a Save As that fails, closing it. At each step the item's
// only lock row is the other program's, and an editor takes the lock once that one let go.
TEST_P(ItemDocumentTest, ADocumentOpenedReadOnlyNeverTakesTheItemsLock) {
  enum class Way { Security, HolderHolds, HolderLetGo };
  WatchingChoices watching;
  watching.SetQuiet(true);
  SetDocumentChoices(&watching);
  prefs->ShowAuditTrail = 1;
  const auto restore = qScopeGuard([&] {
    SetDocumentChoices(&choices);
    itemlocks::CloseLockConnection();
    app.ConnectWithConnectionString(Settings().ToText(), false);
  });
  const CPersist::LockHolder bob = Bob(conn, bobs, IsPostgres(), Settings());
  std::vector<Way> ways{Way::HolderHolds, Way::HolderLetGo};
  if (IsPostgres()) ways.push_back(Way::Security);  // an SQLite file has no item security
  for (const Way way : ways) {
    SCOPED_TRACE(way == Way::Security      ? "read-only by item security"
                 : way == Way::HolderHolds ? "refused lock, the holder holds it still"
                                           : "refused lock, the holder let go meanwhile");
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {kPieKey});
    if (way == Way::Security) {
      daxLayer::ExecuteSQLnoResults(conn, "UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 1", {});
      const QString login = roles.Name(QStringLiteral("ReadOnlyReader"));
      QString error;
      ASSERT_EQ(CPersist::CreateSQLUserLogin(conn, login, QStringLiteral("pw"), error), 0) << error.toStdString();
      itemlocks::CloseLockConnection();
      ASSERT_TRUE(app.ConnectWithConnectionString(AsLogin(Settings(), login).ToText(), false));
    } else {
      HoldsThePie(conn, bob);
    }
    const bool bobHolds = way == Way::HolderHolds;
    const auto noLockOfThisProgram = [&](const char* step) {
      SCOPED_TRACE(step);
      EXPECT_FALSE(itemlocks::HeldHere(kPieKey));
      EXPECT_EQ(LockRows(kPieKey), bobHolds ? 1 : 0);
      if (bobHolds) return;
      // An editor is not kept out.
      auto editor = Connect();
      CLockItemInfo take;
      take.Key = kPieKey;
      ASSERT_EQ(CPersist::LockItem(editor, take, true), 0) << take.ErrorText.toStdString();
      EXPECT_TRUE(take.Taken);
      ASSERT_EQ(CPersist::LockItem(editor, take, false), 0);
    };

    prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
    auto doc = Open(QStringLiteral("2000123|1|2.rec"));
    ASSERT_TRUE(doc) << prompts.All().toStdString();
    ASSERT_TRUE(doc->IsReadOnly());
    if (way == Way::HolderLetGo)
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ?"), {kPieKey});
    noLockOfThisProgram("opened");

    doc->SetModifiedFlag(true);
    EXPECT_FALSE(doc->Save());
    noLockOfThisProgram("a refused save");

    watching.QueueSaveAsName(QStringLiteral("Apple Pie copy"));
    EXPECT_FALSE(doc->SaveAs());  // the audit comment is cancelled
    EXPECT_TRUE(doc->IsReadOnly());
    noLockOfThisProgram("a Save As that failed");

    doc->OnCloseDocument();
    noLockOfThisProgram("closed");
    if (way == Way::Security) {
      daxLayer::ExecuteSQLnoResults(conn, "UPDATE USecurity SET IsEnabled = 0", {});
      itemlocks::CloseLockConnection();
      app.ConnectWithConnectionString(Settings().ToText(), false);
    }
  }
}

// Every place where a document takes its item's lock, found in the source, has its row saying why
// a document its user may not save over does not take it there; the table above runs them.
TEST(ItemDocumentLockRoutes, EveryLockADocumentTakesIsOneItMaySaveOver) {
  const std::map<QString, const char*> rows{
      {"OnOpenDocument SetItemLock(true", "taken only when item security left the document writable"},
      {"SetItemLock itemlocks::Lock(", "the take itself: a refusal turns the document read-only and writes no row"},
      {"SaveAs SetItemLock(true", "after the copy was stored: a new item, which the document now saves over"},
      {"SaveAs Relock(", "after a failed Save As, only for a document that was not read-only and held nothing"},
      {"Relock itemlocks::Lock(", "the take of Relock: a refusal turns the document read-only"},
  };
  QFile source(testsupport::SourcePath(QStringLiteral("src/app/BaseFoodDocument.cpp")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  static const QRegularExpression head(QStringLiteral("^[A-Za-z][\\w:<>,&* ]*?\\b(?:\\w+::)?(\\w+)\\("));
  static const QRegularExpression take(QStringLiteral("(SetItemLock\\(true|itemlocks::Lock\\(|Relock\\()"));
  std::set<QString> found;
  QString function;
  for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1Char('}'))) {
      function.clear();
      continue;
    }
    if (function.isEmpty()) {
      const QRegularExpressionMatch m = head.match(line);
      if (m.hasMatch() && line.trimmed().endsWith(QLatin1Char('{'))) function = m.captured(1);
      continue;
    }
    for (auto m = take.globalMatch(line.section(QLatin1String("//"), 0, 0)); m.hasNext();)
      found.insert(function + QLatin1Char(' ') + m.next().captured(1));
  }
  for (const QString& f : found) EXPECT_TRUE(rows.contains(f)) << "a lock taken in " << f.toStdString();
  for (const auto& [f, why] : rows) EXPECT_TRUE(found.contains(f)) << "no lock taken in " << f.toStdString();
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(ItemDocumentTest);

// The item's own window saves the statement the item points to (its Ingredient Statement page,
// before the item is saved): the item's next save goes through, as the change is its own. A
// change another program made before stays found.
TEST_P(ItemDocumentTest, AStatementSavedFromTheItemsOwnWindowDoesNotRefuseItsSave) {
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("UPDATE BaseFoodName SET IngStmtKey = 2000777 WHERE PrimaryKey = ?"), {kPieKey});
  daxLayer::ExecuteSQLnoResults(conn,
                                QStringLiteral("INSERT INTO BaseFoodIngredientStatement (IngStmtKey, "
                                               "LanguageEnum, IngStmtText) VALUES (2000777, 1, 'flour, apples')"));
  for (const bool otherChangedItBefore : {false, true}) {
    SCOPED_TRACE(otherChangedItBefore ? "another changed the item first" : "nothing else changed");
    auto doc = Open(QStringLiteral("2000123|1|2.rec"));
    ASSERT_TRUE(doc);
    ListedItemDocuments frame;
    frame.documents = {doc.get()};
    SetItemDocumentFrame(&frame);
    if (otherChangedItBefore)
      daxLayer::ExecuteSQLnoResults(
          Connect(), QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, 2000201)"), {kPieKey});
    CIngredientStatementInfo loaded;
    QString error;
    ASSERT_EQ(statements::Load(2000777, loaded, error), 0) << error.toStdString();
    CIngredientStatementInfo edited = loaded;
    edited.SetText(loaded.GetText(1) + QStringLiteral(", sugar"), 1);
    EXPECT_EQ(statements::SaveForItem(kPieKey, edited, loaded, error), 1) << error.toStdString();
    doc->GetBaseFood()->SetCommonName(QStringLiteral("pie"));
    doc->SetModifiedFlag(true);
    prompts.service.ClearShown();
    EXPECT_EQ(doc->Save(), !otherChangedItBefore) << prompts.All().toStdString();
    SetItemDocumentFrame(nullptr);
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
  }
}
