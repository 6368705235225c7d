// Item documents on both backends: open by path with access check and record lock, save in
// one transaction, Save As with new keys, close; and a second process of the same login that
// finds the item locked.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "app/AppTestSupport.h"
#include "app/HeadlessDocumentChoices.h"
#include "app/ItemLocks.h"
#include "app/LabelDoc.h"
#include "app/RecipeDoc.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "database/PersistLocks.h"
#include "food/Ingredient.h"
#include "food/Recipe.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "person/PersonTypes.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "settings/PersistOwners.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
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
  doc->SetModifiedFlag(true);
  EXPECT_FALSE(doc->IsSaveEnabled());
  prompts.service.ClearShown();
  EXPECT_FALSE(doc->SaveItem(false));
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
  ASSERT_TRUE(second.waitForFinished(120000));
  const QString out = QString::fromUtf8(second.readAllStandardOutput());
  ASSERT_EQ(second.exitCode(), 0) << out.toStdString() << second.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("opened=1\nreadonly=1\n"))) << out.toStdString();
  // The question names the holder: the same login, in this process's session.
  const QString holder = QStringLiteral("%1 (session %2 on %3)").arg(me.login).arg(me.session).arg(me.host);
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

}  // namespace

VARDOLIN_DB_TEST_SUITE(ItemDocumentTest);
