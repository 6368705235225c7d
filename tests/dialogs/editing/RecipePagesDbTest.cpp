// The statement dialogs' saves and the pages that read the database, on both backends: the
// shared and duplicate choices answered by script or through the real dialogs, the select
// dialog's removal, the statement page's display and clear, the HACCP list by heading level and
// the allergens of an item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/AppTestSupport.h"
#include "app/IngredientStatementService.h"
#include "app/ItemDocumentFrame.h"
#include "app/ItemLocks.h"
#include "app/RecipeDoc.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/DaxLayer.h"
#include "database/PersistIngredientStatements.h"
#include "database/PersistLocks.h"
#include "database/PersistProcedures.h"
#include "dialogs/editing/AllergensPageController.h"
#include "dialogs/editing/ISEditPresenter.h"
#include "dialogs/editing/ISSelectDialog.h"
#include "dialogs/editing/ISSharedDialog.h"
#include "dialogs/editing/ISWindowChoices.h"
#include "dialogs/editing/IngredientIngrStmtPage.h"
#include "dialogs/editing/IngredientStatementPageController.h"
#include "dialogs/editing/RecipeHACCPController.h"
#include "dialogs/editing/RecipeHACCPPage.h"
#include "dialogs/editing/StatementListCtrl.h"
#include "food/IngredientStatementChecks.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/StatementFixtures.h"

using namespace testsupport;

namespace {

using StatementScript = testsupport::ScriptedStatementChoices;

// Joins the keys in the vector's own order, so that one string comparison checks their number,
// order and values together. Keys 101 and 102 give "101 102", and an empty vector gives an empty
// string.
QString Keys(const CLongVector& keys) {
  QStringList out;
  for (int i = 0; i < keys.GetCount(); ++i) out << QString::number(keys.GetAt(i));
  return out.join(QLatin1Char(' '));
}

}  // namespace

// Fixture for the tests on the stored rows. SetUp writes four statements and four items: 2005001,
// 2005002 and 2005003 share statement 100, 2005004 alone uses 101, and no item points to 102 or
// 103. The tests depend on these numbers, on who shares what and on the exact texts, so a changed
// row here changes what many of them expect. The script answers in place of the shared and
// duplicate dialogs, and the headless prompts keep each message shown for later checks.
class RecipePagesDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip in the base SetUp returns from that function only, so without this check the rest
    // would go on and connect for a test that is not to run.
    if (IsSkipped()) return;
    CPersist::RegisterPersistProcedures();  // as the program's start registers them
    conn = Connect();
    auto statement = [&](int key, int language, const char* alt, const char* text) {
      InsertStatementRow(conn, key, language, alt, text);
    };
    // Language 1 is English and 2 is French. Statement 100 is the only one stored in both, which
    // lets a test see that an English edit leaves the French text alone.
    statement(100, 1, "Bob's", "Water, sugar");
    statement(100, 2, "De Bob", "Eau, sucre");
    // Statements 101 and 102 have no alternate name and begin alike, so both are found by the
    // first ten characters of a typed text that starts with "Wheat flour".
    statement(101, 1, "", "Wheat flour, water, yeast");
    statement(102, 1, "", "Wheat flour, salt");
    // The percent sign matters: it is a wildcard in an SQL LIKE pattern, and the wildcard test
    // looks for this very name.
    statement(103, 1, "50% off", "Cocoa");
    auto food = [&](int key, int statementKey) { InsertStatementItem(conn, key, statementKey); };
    food(2005001, 100);
    food(2005002, 100);
    food(2005003, 100);
    food(2005004, 101);
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
    SetIngredientStatementChoices(&script);
  }
  void TearDown() override {
    // The pointer set in SetUp leads to a member of this fixture, so it is taken back before the
    // fixture goes. TearDown runs after a skipped SetUp too, where clearing it changes nothing.
    SetIngredientStatementChoices(nullptr);
    DbTest::TearDown();
  }

  // Reads the statement through the test's own connection, so the checks see what was saved and
  // not the copy a presenter or an item holds. A removed statement comes back empty.
  CIngredientStatementInfo Stored(int key) { return testsupport::StoredStatement(conn, key); }
  static CIngredientStatementInfo Fresh(const char* alt, const char* text) {
    return testsupport::FreshStatement(alt, text);
  }
  // The edit dialog's OK for an item's statement with the English texts typed.
  CISEditPresenter TypeAndOk(const CIngredientStatementInfo& statement, int itemKey, const char* alt, const char* text,
                             CISEditPresenter::OkResult expected) {
    CISEditPresenter edit(statement, itemKey);
    // Ok closes without saving unless the statement is marked as changed, so a call without this
    // line would pass as Close and write nothing. The presenter is returned because the caller
    // reads from it the key the save ended with.
    edit.SetChanged();
    EXPECT_EQ(edit.Ok(QString::fromUtf8(alt), QString::fromUtf8(text)), expected);
    return edit;
  }

  daxLayer::ConnectionPtr conn;
  StatementScript script;
  platform::HeadlessPromptService prompts{nullptr};
  // Declared after the prompts it points to, so it is destroyed first and the service is never
  // left installed after its object is gone.
  platform::ScopedPromptService scopedPrompts{&prompts};
  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
  QStringList titles;
};

// Three answers to the shared question, in an order that matters: each part starts from the rows
// the one before it left. Loading statement 100 again for each part gives the presenter a current
// copy.
TEST_P(RecipePagesDbTest, SharedStatementUpdateOneSavesANewOneAndUpdateAllChangesItForAllThree) {
  script.sharedAnswer = isChoice::kChangeOnlyThisItem;
  CISEditPresenter one =
      TypeAndOk(Stored(100), 2005001, "Bob's", "Water, cane sugar", CISEditPresenter::OkResult::Close);
  // The question names only the other users of the statement; the item being edited, 2005001, is
  // not in the list.
  EXPECT_EQ(Keys(script.askedItems), QStringLiteral("2005002 2005003"));
  // The split gets a key of its own, and statement 100 keeps its old text for the items that still
  // point to it.
  const int split = one.GetStatement().GetIngStmtKey();
  EXPECT_GT(split, 0);
  EXPECT_NE(split, 100);
  EXPECT_EQ(Stored(split).GetText(1), QStringLiteral("Water, cane sugar"));
  EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, sugar"));
  EXPECT_EQ(script.duplicateAsked, 0) << "a stored statement is not checked for duplicates";

  script.sharedAnswer = isChoice::kChangeForAll;
  CISEditPresenter all =
      TypeAndOk(Stored(100), 2005001, "Bob's", "Water, brown sugar", CISEditPresenter::OkResult::Close);
  // Changing it for all rewrites the statement under its own key, so the items need no new
  // pointer. The French text was not edited and must come through the save unchanged.
  EXPECT_EQ(all.GetStatement().GetIngStmtKey(), 100);
  EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, brown sugar"));
  EXPECT_EQ(Stored(100).GetText(2), QStringLiteral("Eau, sucre"));
  CLongVector users;
  QString error;
  ASSERT_EQ(CPersist::FindSharedIngredientStatement(conn, 100, users, error), 0);
  // Still three users: the split above only handed its new key back through the presenter and did
  // not point the stored item 2005001 to it.
  EXPECT_EQ(users.GetCount(), 3);

  // Cancel keeps the dialog open and writes nothing.
  script.sharedAnswer = isChoice::kCancel;
  TypeAndOk(Stored(100), 2005001, "Bob's", "Something else", CISEditPresenter::OkResult::Stay);
  EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, brown sugar"));
}

// The cancelled save comes first, so the hints collected at the end also prove that it sent none.
// Neither Bread nor Cake is given the statement, so the update goes to every open document and not
// just to those that use it.
TEST_P(RecipePagesDbTest, AStatementSavedForAnItemUpdatesEveryOpenItemDocument) {
  // Two open item documents, each with a view that keeps the hints of its updates.
  struct HintView : IDocumentView {
    void OnDocumentUpdate(IDocumentView*, int hint) override { hints << hint; }
    void CloseDocumentFrame() override {}
    QList<int> hints;
  };
  CRecipeDoc bread(RecipeBuilder().Name("Bread").Build()), cake(RecipeBuilder().Name("Cake").Build());
  HintView breadView, cakeView;
  bread.AddView(&breadView);
  cake.AddView(&cakeView);
  ListedItemDocuments frame;
  frame.documents = {&bread, &cake};
  // From here on the frame set by the test is the one that supplies the open documents.
  SetItemDocumentFrame(&frame);

  script.sharedAnswer = isChoice::kCancel;
  TypeAndOk(Stored(100), 2005001, "Bob's", "Water, sugar, salt", CISEditPresenter::OkResult::Stay);
  EXPECT_TRUE(breadView.hints.isEmpty()) << "nothing saved, nothing updated";
  script.sharedAnswer = isChoice::kChangeForAll;
  TypeAndOk(Stored(100), 2005001, "Bob's", "Water, sugar, salt", CISEditPresenter::OkResult::Close);
  // Exactly one update with hint 0 for each document; a second notice for the same save would give
  // two entries and fail.
  EXPECT_EQ(breadView.hints, QList<int>{0});
  EXPECT_EQ(cakeView.hints, QList<int>{0});

  // The frame and the views are locals, and the views are destroyed before the documents. All are
  // taken out first, so nothing keeps a pointer to an object that is gone.
  SetItemDocumentFrame(nullptr);
  bread.RemoveView(&breadView);
  cake.RemoveView(&cakeView);
}

TEST_P(RecipePagesDbTest, NewStatementsLikeStoredOnesUseSelectedOrCreateNew) {
  // Use Selected: the stored texts replace the typed ones.
  script.duplicateAnswer = isChoice::kUseSelected;
  script.chosen = 100;
  // A statement info without a key is new, so Ok looks for stored ones with the same alternate
  // name. "BOB'S" finds "Bob's", so letter case does not count. The script answers with key 100,
  // and "Typed text" is dropped without touching the stored row.
  CISEditPresenter used =
      TypeAndOk(CIngredientStatementInfo(), 2005009, "BOB'S", "Typed text", CISEditPresenter::OkResult::Close);
  EXPECT_EQ(Keys(script.askedKeys), QStringLiteral("100"));
  EXPECT_EQ(used.GetStatement().GetIngStmtKey(), 100);
  EXPECT_EQ(used.GetStatement().GetText(1), QStringLiteral("Water, sugar"));
  EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, sugar"));

  // Create New: the key stays -1 until the save draws a new one.
  script.duplicateAnswer = isChoice::kMakeNew;
  CISEditPresenter made =
      TypeAndOk(CIngredientStatementInfo(), 2005009, "Bob's", "My own", CISEditPresenter::OkResult::Close);
  const int madeKey = made.GetStatement().GetIngStmtKey();
  EXPECT_GT(madeKey, 0);
  // The new key must lie outside 100 to 103, or the save would have landed on one of the rows from
  // SetUp. The alternate name may be the same as that of statement 100; only the key has to
  // differ.
  EXPECT_TRUE(madeKey < 100 || madeKey > 103) << madeKey;
  EXPECT_EQ(Stored(madeKey).GetText(1), QStringLiteral("My own"));
  EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, sugar"));

  // An empty English alternate name matches the first ten characters of the text.
  script.askedKeys.Clear();
  // The first ten characters are "Wheat flou", which begin the texts of both 101 and 102. The
  // script still answers with Create New, so the dialog closes and one more statement is stored.
  TypeAndOk(CIngredientStatementInfo(), 2005009, "", "Wheat flour and honey", CISEditPresenter::OkResult::Close);
  EXPECT_EQ(Keys(script.askedKeys), QStringLiteral("101 102"));
}

TEST_P(RecipePagesDbTest, WildcardsInAnAlternateNameMatchThemselvesOnly) {
  const struct {
    const char* alt;
    // Read as patterns, "50%" would match "50% off", "%" would match any name, and "B_b's" and
    // "_ob's" would match "Bob's". Only the full name may raise the question. The cases that are
    // not asked store their statement, so "%" must not match the "50%" saved just before it
    // either.
    int asked;
  } cases[] = {{"50% off", 1}, {"50%", 0}, {"%", 0}, {"B_b's", 0}, {"_ob's", 0}};
  for (const auto& c : cases) {
    script.duplicateAsked = 0;
    script.duplicateAnswer = isChoice::kCancel;
    // Asked and cancelled: the dialog stays; not asked: the statement is saved.
    TypeAndOk(CIngredientStatementInfo(), 2005009, c.alt, "Whatever",
              c.asked ? CISEditPresenter::OkResult::Stay : CISEditPresenter::OkResult::Close);
    EXPECT_EQ(script.duplicateAsked, c.asked) << c.alt;
  }
}

// Two editors of one shared statement: the later OK does not write its copy over the change the
// earlier one saved; nor is the statement rewritten under an item another program has open for
// editing, whose holder the refusal names. The item whose own window edits it is no such item.
TEST_P(RecipePagesDbTest, AStatementIsNotSavedOverAChangeOrUnderAnItemOpenElsewhere) {
  const QString changed =
      QStringLiteral("The ingredient statement was changed and saved elsewhere since you opened it");
  // All three presenters load their copy before any of them saves, so two hold the old text
  // "Water, sugar" once the first has written. A key of -1 names no item.
  CISEditPresenter first(Stored(100), -1), second(Stored(100), -1);
  script.sharedAnswer = isChoice::kChangeForAll;
  CISEditPresenter forItem(Stored(100), 2005001);
  first.SetChanged();
  ASSERT_EQ(first.Ok(QStringLiteral("Bob's"), QStringLiteral("Water, cane sugar")), CISEditPresenter::OkResult::Close);
  // The refusal must hold with an item and without one, and the answer to change the statement for
  // all does not get round it. The dialog stays open and the row keeps the first editor's text.
  for (CISEditPresenter* later : {&second, &forItem}) {
    later->SetChanged();
    EXPECT_EQ(later->Ok(QStringLiteral("Bob's"), QStringLiteral("Water, beet sugar")),
              CISEditPresenter::OkResult::Stay);
    ASSERT_FALSE(prompts.Shown().empty());
    EXPECT_TRUE(prompts.Shown().back().text.startsWith(changed)) << prompts.Shown().back().text.toStdString();
    EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, cane sugar"));
  }

  // Item 2005002, which points to it, is open in another program.
  const daxLayer::ConnectionPtr other = Connect();
  // A second connection plays the other program. Its holder is set by hand so that the name,
  // session and place in the refusal are known in advance.
  CPersist::SetLockHolderForTesting(other, {QStringLiteral("someone"), 4242, QStringLiteral("elsewhere")});
  CLockItemInfo lock;
  lock.Key = 2005002;
  ASSERT_EQ(CPersist::LockItem(other, lock, true), 0) << lock.ErrorText.toStdString();
  // The statement is loaded afresh each time, so the copy is current and the lock on 2005002 is
  // the only ground left for refusing. Naming 2005001 as the edited item does not help, since the
  // locked one is another user of the statement.
  for (const int itemKey : {-1, 2005001}) {
    CISEditPresenter edit(Stored(100), itemKey);
    edit.SetChanged();
    EXPECT_EQ(edit.Ok(QStringLiteral("Bob's"), QStringLiteral("Water, beet sugar")), CISEditPresenter::OkResult::Stay);
    EXPECT_TRUE(prompts.Shown().back().text.contains(
        QStringLiteral("\"Food 2005002\" is in use by another user (someone (session 4242 on elsewhere)")))
        << prompts.Shown().back().text.toStdString();
    EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, cane sugar"));
  }
  // Given back before the last part, where the lock would refuse the save once more.
  ASSERT_EQ(CPersist::LockItem(other, lock, false), 0);

  // Item 2005001's own window holds it while it edits the statement: saved.
  ASSERT_TRUE(itemlocks::Lock(2005001, 1).HeldByThisSession);
  CISEditPresenter own(Stored(100), 2005001);
  own.SetChanged();
  EXPECT_EQ(own.Ok(QStringLiteral("Bob's"), QStringLiteral("Water, beet sugar")), CISEditPresenter::OkResult::Close);
  EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, beet sugar"));
  itemlocks::Release(2005001, 1);
  itemlocks::CloseLockConnection();
}

TEST_P(RecipePagesDbTest, OkWithoutTypingSavesNothingAndTheTabShownLastIsStored) {
  CISEditPresenter untouched(Stored(100), 2005001);
  QString alt, text;
  // The typed texts are passed as the edits of the tab being left. Without SetChanged they go
  // nowhere: Ok closes, asks nothing and leaves "Bob's" stored.
  untouched.SwitchLanguage(2, true, QStringLiteral("Typed"), QStringLiteral("Typed"), alt, text);
  EXPECT_EQ(untouched.Ok(QStringLiteral("x"), QStringLiteral("y")), CISEditPresenter::OkResult::Close);
  EXPECT_EQ(script.sharedAsked, 0);
  EXPECT_EQ(Stored(100).GetAltName(1), QStringLiteral("Bob's"));

  // Typed on French, then English shown: French keeps its text; OK stores the English edit.
  CISEditPresenter edit(Stored(100), -1);
  edit.SetChanged();
  // With false the texts passed in are not taken over. The empty strings here would otherwise wipe
  // the English entry, which the switch back shows to be "Bob's" still.
  edit.SwitchLanguage(2, false, QString(), QString(), alt, text);
  EXPECT_EQ(text, QStringLiteral("Eau, sucre"));
  edit.SwitchLanguage(1, true, QStringLiteral("De Bob"), QStringLiteral("Eau, sucre roux"), alt, text);
  EXPECT_EQ(alt, QStringLiteral("Bob's"));
  // Ok is given the texts of the tab on show, here the English one. One save therefore stores both
  // this edit and the French one kept by the switch before it.
  EXPECT_EQ(edit.Ok(QStringLiteral("Bob"), QStringLiteral("Water, sugar")), CISEditPresenter::OkResult::Close);
  EXPECT_EQ(Stored(100).GetText(2), QStringLiteral("Eau, sucre roux"));
  EXPECT_EQ(Stored(100).GetAltName(1), QStringLiteral("Bob"));

  // Too long is refused, not cut.
  CISEditPresenter tooLong(Stored(100), -1);
  tooLong.SetChanged();
  EXPECT_EQ(tooLong.Ok(QString(61, QLatin1Char('a')), QStringLiteral("t")), CISEditPresenter::OkResult::Stay);
  EXPECT_EQ(Stored(100).GetAltName(1), QStringLiteral("Bob"));
}

TEST_P(RecipePagesDbTest, TheSharedDialogListsTheOtherItemsAndUpdateAllChangesAll) {
  CISWindowChoices windows;
  // Takes the place of the script from SetUp, so that the real dialog opens; TearDown takes this
  // one back as well.
  SetIngredientStatementChoices(&windows);
  QStringList listed;
  // The shared dialog is modal, so Ok does not return until it is closed. The timer must be set
  // before that call: it fires inside the dialog's own event loop, reads the rows and ends the
  // dialog with the Update All result.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CISShared*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < dialog->List()->topLevelItemCount(); ++i) listed << dialog->List()->topLevelItem(i)->text(0);
    dialog->done(CISShared::kResultUpdateAll);
  });
  TypeAndOk(Stored(100), 2005001, "Bob's", "Water, honey", CISEditPresenter::OkResult::Close);
  EXPECT_EQ(listed, (QStringList{QStringLiteral("Food 2005002"), QStringLiteral("Food 2005003")}));
  EXPECT_EQ(Stored(100).GetText(1), QStringLiteral("Water, honey"));
}

TEST_P(RecipePagesDbTest, TheSelectDialogListsInOrderAndRemovesOnlyUnusedStatements) {
  CISSelectDialog dialog(nullptr, 101, false, false);
  dialog.show();
  CStatementListCtrl* list = dialog.List();
  ASSERT_EQ(list->topLevelItemCount(), 4);
  // By English alternate name, then text: the three without a name first.
  EXPECT_EQ(list->RowKey(0), 102);
  // Statements 102 and 101 both have an empty name, so the text decides: "Wheat flour, salt" comes
  // before "Wheat flour, water". Next come "50% off" and "Bob's", as a digit sorts before a
  // letter.
  EXPECT_EQ(list->RowKey(1), 101);
  EXPECT_EQ(list->RowKey(2), 103);
  EXPECT_EQ(list->RowKey(3), 100);
  EXPECT_EQ(list->SelectedKey(), 101);

  // A Yes does not force the removal: three items use statement 100, so the last message says it
  // is in use and the row stays.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  list->SelectKey(100);
  dialog.OnRemove();
  EXPECT_EQ(prompts.Shown().back().text, QStringLiteral("Ingredient statement still in use"));
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  // Drops the selection of 100 first, so that the next removal acts on 103 alone. No item uses
  // that one, so it leaves both the list and the database.
  list->clearSelection();
  list->SelectKey(103);
  dialog.OnRemove();
  EXPECT_EQ(list->topLevelItemCount(), 3);
  EXPECT_TRUE(Stored(103).IsEmpty());
  EXPECT_FALSE(Stored(100).IsEmpty());

  // OK without a selection does nothing; with one, it chooses that row.
  list->clearSelection();
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  list->SelectKey(102);
  dialog.accept();
  EXPECT_EQ(dialog.GetChosenKey(), 102);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_P(RecipePagesDbTest, TheStatementPageShowsTheStoredTextAndClearsOnlyAStoredOne) {
  auto item = IngredientBuilder(2005001).Name("Syrup").Basis(100).Build();
  CIngredientStatementInfo held;
  held.SetIngStmtKey(100);
  // The item's copy differs from the stored statement 100 on purpose, so the checks can tell which
  // of the two the page shows.
  held.SetStatement(1, true, QStringLiteral("old"), QStringLiteral("old text"));
  item->SetIngredientStatementInfo(held);

  CIngredientStatementPageController page(*item, true);
  QString alt, text;
  page.Shown(1, alt, text);
  EXPECT_EQ(alt, QStringLiteral("Bob's"));
  // The text is shown in capitals but the alternate name as stored. Both the capitals and the
  // newer text are for display only: after Shown the item still holds "old text".
  EXPECT_EQ(text, QStringLiteral("WATER, SUGAR"));
  page.Shown(2, alt, text);
  EXPECT_EQ(text, QStringLiteral("EAU, SUCRE"));
  EXPECT_EQ(item->GetIngredientStatementInfo().GetText(1), QStringLiteral("old text")) << "the item keeps its case";

  // Taking a selected statement does change the item, at once and with the text in its stored
  // case.
  ASSERT_TRUE(page.TakeSelected(101));
  EXPECT_EQ(item->GetIngredientStatementInfo().GetText(1), QStringLiteral("Wheat flour, water, yeast"));

  // The answer No leaves key 101 in the item. With Yes the key falls back to -1 in the item alone;
  // the row must stay, as item 2005004 still points to it.
  prompts.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(page.Clear());
  EXPECT_EQ(item->GetIngredientStatementInfo().GetIngStmtKey(), 101);
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(page.Clear());
  EXPECT_EQ(item->GetIngredientStatementInfo().GetIngStmtKey(), -1);
  EXPECT_FALSE(Stored(101).IsEmpty()) << "the stored statement stays";

  // Nothing stored: no question.
  const size_t asked = prompts.Shown().size();
  EXPECT_FALSE(page.Clear());
  EXPECT_EQ(prompts.Shown().size(), asked);
}

TEST_P(RecipePagesDbTest, HACCPHeadingsByLevel) {
  auto recipe = RecipeBuilder().Name("Chili").Build();
  for (int key : {21, 22}) recipe->GetSelectedHACCPs().AddKey(key);
  CRecipeHACCPController controller(recipe->GetSelectedHACCPs());
  // A measure without a font: the character count is the width, so the text does not depend on the
  // fonts installed, and 1000 units leave room enough that no line is broken.
  const auto wide = [](const QString&, int count) { return QSize(count, 12); };
  controller.SetHeadingLevel(2);
  const QString level2 = controller.BuildText(1000, wide);
  // At level 2 two headings stand before the points, each followed by " : ", and each point starts
  // on its own indented line.
  EXPECT_TRUE(level2.startsWith(QStringLiteral("Critical Control Points : Cooking : \r\n    - ")))
      << level2.toStdString();
  controller.SetHeadingLevel(0);
  const QString level0 = controller.BuildText(1000, wide);
  EXPECT_TRUE(level0.startsWith(QStringLiteral("    - "))) << level0.toStdString();
  // Level 0 leaves out the headings. The two keys give two line ends, so the last point's line is
  // ended too.
  EXPECT_EQ(level0.count(QStringLiteral("\r\n")), 2);
}

TEST_P(RecipePagesDbTest, AllergenChangesGoIntoTheItemAtOnce) {
  auto item = IngredientBuilder(2005001).Name("Syrup").Basis(100).Build();
  CAllergensPageController page(*item);
  ASSERT_TRUE(page.Load());
  // The keys are taken from the loaded list, so the test needs no fixed allergen numbers. The
  // check for at least two guards the reads at 0 and 1 below.
  const CLongVector keys = page.GetAllergenKeys();
  ASSERT_GE(keys.GetCount(), 2);
  CLongVector checked;
  checked.Add(keys.GetAt(0));
  checked.Add(keys.GetAt(1));
  // The page keeps no pending state: each of these calls changes the item's groups directly, with
  // no OK or apply step in between.
  page.SetCheckedKeys(checked);
  EXPECT_TRUE(item->IsInGroup(keys.GetAt(0)));
  EXPECT_EQ(Keys(page.CheckedKeys()), Keys(checked));
  page.SetAllergen(keys.GetAt(1), false);
  EXPECT_FALSE(item->IsInGroup(keys.GetAt(1)));
  page.ClearAll();
  EXPECT_EQ(page.CheckedKeys().GetCount(), 0);

  // Without the allergens nothing is collected.
  CAllergensPageController offline(*item, [] { return false; });
  // The function given to the constructor stands in for loading the allergens. As it returns
  // false, Load fails and the key list stays empty, although the same item was loaded by the page
  // above.
  EXPECT_FALSE(offline.Load());
  EXPECT_EQ(offline.GetAllergenKeys().GetCount(), 0);
}

// The TEST_P bodies run only for the backends instantiated here. A fixture derived from this one
// is a suite of its own and needs its own line, as the one below has.
VARDOLIN_DB_TEST_SUITE(RecipePagesDbTest);

// The pictures of docs/screenshots of the HACCP and ingredient statement pages, on the SQLite
// database of the test (scripts/screenshots renders them under Xvfb).
class RecipeScreenshots : public RecipePagesDbTest {
 protected:
  // Does nothing on PostgreSQL, so each picture is taken once. Without the environment variable
  // the picture goes into the temporary folder, which is deleted with the fixture: an ordinary run
  // still checks that the page renders and saves, but leaves no file.
  void Save(QWidget& window, const QString& name) {
    if (IsPostgres()) return;
    QString folder = qEnvironmentVariable("VARDOLIN_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = own.path();
    window.show();
    // Lets the event loop run for a moment, so that the window is laid out and painted before it
    // is grabbed.
    QTest::qWait(50);
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name)));
  }
  QTemporaryDir own;
};

TEST_P(RecipeScreenshots, HACCPAndStatementPages) {
  auto recipe = RecipeBuilder().Name("Chili").Build();
  for (int key : {21, 22, 41}) recipe->GetSelectedHACCPs().AddKey(key);
  // Set before the page is made. Level 1 takes in the heading nearest to the points, "Cooking : ",
  // which the check below looks for.
  prefs->HACCPHeadingLevel = 1;
  CRecipeHACCPPage haccp(*recipe, 1260, false, false);
  haccp.resize(460, 320);
  haccp.OnInitDialog();
  haccp.show();
  haccp.OnSetActive();
  EXPECT_TRUE(haccp.ListEdit()->toPlainText().contains(QStringLiteral("Cooking : ")));
  Save(haccp, QStringLiteral("recipe-haccp-page.png"));

  auto item = IngredientBuilder(2005001).Name("Syrup").Basis(100).Build();
  CIngredientStatementInfo held;
  // Only the key is set and no text, so the "Bob's" expected in the page can come from the
  // database alone.
  held.SetIngStmtKey(100);
  item->SetIngredientStatementInfo(held);
  CIngredientIngrStmtPage statement(*item, false, false, true, false, false);
  statement.resize(460, 320);
  statement.OnInitDialog();
  EXPECT_EQ(statement.AltNameEdit()->text(), QStringLiteral("Bob's"));
  Save(statement, QStringLiteral("ingredient-statement-page.png"));
}

VARDOLIN_DB_TEST_SUITE(RecipeScreenshots);
