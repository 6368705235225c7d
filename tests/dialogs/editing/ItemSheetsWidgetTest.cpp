// The item sheets on screen (offscreen): the new-recipe wizard's Finish, the edit command's
// start page, Cancel and OK on a copy of the document's item, and the ingredient sheet inside a
// document view, whose edits tell the view and whose command keys reach it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "SheetPageLookup.h"
#include "app/RecipeDoc.h"
#include "dialogs/editing/AuditTrailDialog.h"
#include "dialogs/editing/BaseFoodNotesPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/BaseFoodSaveAsDialog.h"
#include "dialogs/editing/IngredientInfoPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/ItemSheets.h"
#include "dialogs/editing/PersonSaveAsDialog.h"
#include "dialogs/editing/RecipeInfoPage.h"
#include "food/AuditTrail.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "support/ItemBuilders.h"
#include "windowbase/ItemDialogs.h"

using namespace editing;

namespace {

// These tests need no database: the measures are put in memory, name checks are passed in as
// functions where a dialog needs one, and prompts are recorded instead of shown.
class ItemSheetWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallItemSheets();
    // The list is shared by the whole process, so it is emptied first and holds just the three
    // measures below.
    ClearMeasureInfoList();
    StoreMeasureInfo(CMeasureInfo(8, 1, 1.0, QStringLiteral("gram"), QStringLiteral("g")));
    StoreMeasureInfo(CMeasureInfo(31, 3, 1.0, QStringLiteral("serving"), QStringLiteral("serving")));
    StoreMeasureInfo(CMeasureInfo(99, 3, 1.0, QStringLiteral("Whole Item"), QStringLiteral("item")));
  }
  void TearDown() override {
    // The editor is a single shared instance and the hooks set by the tests capture local
    // variables by reference. One left in place would be called after those variables are gone.
    CItemSheetEditor::Instance().BeforeRun = nullptr;
    ClearMeasureInfoList();
  }

  // The service is declared before the scope that points at it, so it outlives the scope.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};

using editingtest::PageOf;

// Finish follows the page as it is typed: a name alone is not a recipe yet (Finish would only
// say that the serving size is invalid); a name and a serving size are.
TEST_F(ItemSheetWidgets, NewRecipeWizardFinishesOnceItsPageHolds) {
  auto recipe = RecipeBuilder().Build();
  CBaseFoodPropertySheet sheet(recipe.get(), QStringLiteral("Recipe Information"), SheetMode::Wizard);
  // Every name is free: the page asks as it is typed, and there is no database here.
  const ItemNameCheck free = [](const QString&, int, int, QString&) { return 0; };
  // 13085 is the template that the page list gives the first page of a new recipe.
  auto* page = new CRecipeInfoPage(*recipe, false, true, 13085, 1171, free);
  sheet.AddPage(page);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  EXPECT_FALSE(sheet.FinishButton()->isEnabled());
  // Key events are used because setText would bypass a validator and would not emit textEdited.
  // With an empty text only the Delete is sent, which leaves the field blank.
  const auto retype = [](QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  };
  // The steps build on each other, as nothing is reset between them. "makes 0" still has the name
  // Pie, so only the count can turn Finish off, and "61 letters" turns it on again because the
  // count is still 2.
  const struct {
    const char* step;
    std::function<void()> type;
    bool finish;
  } steps[] = {
      {"a name alone", [&] { retype(page->NameEdit(), QStringLiteral("Pie")); }, false},
      {"makes, no count", [&] { page->MakesRadio()->click(); }, false},
      {"makes 4", [&] { retype(page->ServingsEdit(), QStringLiteral("4")); }, true},
      {"makes 0", [&] { retype(page->ServingsEdit(), QStringLiteral("0")); }, false},
      {"makes 2", [&] { retype(page->ServingsEdit(), QStringLiteral("2")); }, true},
      {"no name", [&] { retype(page->NameEdit(), QString()); }, false},
      // A 61st character is not taken.
      {"61 letters", [&] { retype(page->NameEdit(), QString(61, QLatin1Char('p'))); }, true},
      {"weighs, no weight",
       [&] {
         // The name is still the long one from the step before, so only the missing weight can
         // keep Finish off. The field is cleared in case choosing the option filled it.
         page->WeighsRadio()->click();
         retype(page->WeightEdit(), QString());
       },
       false},
      {"weighs 80", [&] { retype(page->WeightEdit(), QStringLiteral("80")); }, true},
  };
  for (const auto& step : steps) {
    step.type();
    EXPECT_EQ(sheet.FinishButton()->isEnabled(), step.finish) << step.step;
  }
  EXPECT_EQ(page->NameEdit()->text().size(), 60);
  // Typing must never raise a prompt; if one was shown, its text is reported as the failure.
  for (const auto& shown : prompts.Shown()) ADD_FAILURE() << shown.text.toStdString();
}

TEST_F(ItemSheetWidgets, EditRecipeOpensOnTheLastPageAndCancelChangesNothing) {
  CRecipeDoc doc(RecipeBuilder().Name(QStringLiteral("Apple Pie")).Servings(4).Build());
  // The memo is set directly on the item, which leaves the document unmodified; the Cancel pass
  // relies on that.
  doc.GetBaseFood()->SetMemo(QStringLiteral("old"));
  CItemSheetEditor& editor = CItemSheetEditor::Instance();
  const int notes = 2;  // Recipe, Groups, Notes: the pages this library registers
  editor.SetLastPage(ItemSheetKind::Recipe, notes);

  // Cancel has to come first: the OK pass changes the memo and marks the document modified, and
  // neither is put back.
  for (const bool accept : {false, true}) {
    int opened = -1;
    // EditDocumentItem returns only after the sheet has closed, so the test has to act from inside
    // the run. The hook queues a zero timer, which fires once the sheet's event loop is running;
    // the start page is chosen by then.
    editor.BeforeRun = [&opened, accept](CBaseFoodPropertySheet& sheet) {
      QTimer::singleShot(0, &sheet, [&sheet, &opened, accept] {
        opened = sheet.GetActiveIndex();
        // If the page were missing, nothing would be typed and the memo check of the OK pass would
        // fail.
        if (auto* page = PageOf<CBaseFoodNotesPage>(sheet)) page->NotesEdit()->setPlainText(QStringLiteral("new"));
        if (accept)
          sheet.accept();
        else
          sheet.reject();
      });
    };
    // The -1 asks for no particular page, so the remembered one is used, in the second pass as
    // well as in the first.
    const bool changed = editor.EditDocumentItem(doc, -1, nullptr);
    EXPECT_EQ(opened, notes);
    EXPECT_EQ(changed, accept);
    EXPECT_EQ(doc.IsModified(), accept);
    EXPECT_EQ(doc.GetBaseFood()->GetMemo(), accept ? QStringLiteral("new") : QStringLiteral("old"));
  }
  // A page asked for by its template wins over the one last left; the run remembers it.
  int opened = -1;
  editor.BeforeRun = [&opened](CBaseFoodPropertySheet& sheet) {
    QTimer::singleShot(0, &sheet, [&sheet, &opened] {
      opened = sheet.GetActiveIndex();
      sheet.reject();
    });
  };
  editor.EditDocumentItem(doc, 174, nullptr);
  EXPECT_EQ(opened, 0);
  // The run ended with Cancel and is still remembered: the page goes from 2 to 0.
  EXPECT_EQ(editor.GetLastPage(ItemSheetKind::Recipe), 0);
}

TEST_F(ItemSheetWidgets, EmbeddedIngredientSheetTellsItsHostAndLeavesItTheCommandKeys) {
  auto flour = IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Nutrient(0, 364).Build();
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  QMap<QString, int> triggered;
  // These keys stand for the commands of the window around the sheet. Shortcuts of this kind fire
  // only while their window is active, hence the wait for activation below.
  for (const auto& [name, key] : {std::pair{QStringLiteral("save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                                  std::pair{QStringLiteral("close"), QKeySequence(Qt::CTRL | Qt::Key_W)},
                                  std::pair{QStringLiteral("f2"), QKeySequence(Qt::Key_F2)}}) {
    auto* action = new QAction(name, &host);
    action->setShortcut(key);
    host.addAction(action);
    // The name is copied into the lambda because the pair it comes from is gone when the loop
    // ends, while the action fires later.
    QObject::connect(action, &QAction::triggered, &host, [&triggered, name = name] { ++triggered[name]; });
  }
  int modified = 0;
  const auto& make = windowbase::GetItemDialogs().EmbeddedIngredientSheet;
  ASSERT_TRUE(make);
  CTARQPropertySheet* sheet = make(*flour, &host, [&modified] { ++modified; });
  layout->addWidget(sheet);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  auto* info = PageOf<CIngredientInfoPage>(*sheet);
  ASSERT_NE(info, nullptr);
  info->QuantityEdit()->setFocus();
  EXPECT_EQ(info->QuantityEdit()->text(), QStringLiteral("100"));
  // Each key must trigger the host's action and leave the text of the focused field alone.
  QTest::keyClick(info->QuantityEdit(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(info->QuantityEdit()->text(), QStringLiteral("100")) << "S";
  QTest::keyClick(info->QuantityEdit(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(info->QuantityEdit()->text(), QStringLiteral("100")) << "W";
  QTest::keyClick(info->QuantityEdit(), Qt::Key_F2);
  EXPECT_EQ(info->QuantityEdit()->text(), QStringLiteral("100")) << "F2";
  // A key that never arrived would read as 0 here, and one handled twice as 2.
  EXPECT_EQ(triggered.value(QStringLiteral("save")), 1);
  EXPECT_EQ(triggered.value(QStringLiteral("close")), 1);
  EXPECT_EQ(triggered.value(QStringLiteral("f2")), 1);
  // Escape does not close the sheet inside the view.
  QTest::keyClick(info->QuantityEdit(), Qt::Key_Escape);
  EXPECT_TRUE(sheet->isVisible());

  // An edit that leaves the page valid tells the host at once; one that does not, not.
  EXPECT_EQ(info->QuantityEdit()->text(), QStringLiteral("100"));
  // The cursor goes to the end with nothing selected, so the typed 0 turns 100 into 1000, which is
  // valid and gives one call.
  info->QuantityEdit()->end(false);
  QTest::keyClicks(info->QuantityEdit(), QStringLiteral("0"));
  EXPECT_EQ(modified, 1);
  // With the text selected, the 0 replaces 1000. A quantity of 0 is not valid, so the count stays
  // at 1.
  info->QuantityEdit()->selectAll();
  QTest::keyClicks(info->QuantityEdit(), QStringLiteral("0"));
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(prompts.Shown().empty());

  // The page remembered (the window's Close) is where the next view opens; a sheet merely
  // destroyed (the window's close box) leaves the remembered page as it was.
  auto* notes = PageOf<CBaseFoodNotesPage>(*sheet);
  ASSERT_NE(notes, nullptr);
  // The field still holds the invalid 0; a valid quantity is put back before the page is left.
  info->QuantityEdit()->setText(QStringLiteral("100"));
  ASSERT_TRUE(sheet->SetActivePage(notes->GetIndex()));
  QTest::keyClicks(notes->NotesEdit(), QStringLiteral("x"));
  // The embedded sheet writes to the item it was given, without an OK, unlike the edit command,
  // which works on a copy.
  EXPECT_EQ(flour->GetMemo(), QStringLiteral("x"));
  // The restored quantity and the typed letter together add one call.
  EXPECT_EQ(modified, 2);
  const int shown = notes->GetIndex();
  // The checks below tell this page from page 0, which would prove nothing if both were the same.
  ASSERT_NE(shown, 0);
  // The remembered page is set to 0 while the sheet shows another one. If destroying the sheet
  // stored its page, the value would no longer be 0.
  CItemSheetEditor::Instance().SetLastPage(ItemSheetKind::Ingredient, 0);
  delete sheet;
  EXPECT_EQ(CItemSheetEditor::Instance().GetLastPage(ItemSheetKind::Ingredient), 0);
  sheet = make(*flour, &host, [] {});
  ASSERT_TRUE(sheet->SetActivePage(shown));
  // This second sheet is never shown: remembering needs only its active page.
  sheet->RememberActivePage();
  EXPECT_EQ(CItemSheetEditor::Instance().GetLastPage(ItemSheetKind::Ingredient), shown);
  delete sheet;
  sheet = make(*flour, &host, [] {});
  layout->addWidget(sheet);
  sheet->show();
  EXPECT_EQ(sheet->GetActiveIndex(), shown);
  delete sheet;
  // The editor outlives the test, so the remembered page is put back to 0 for whatever runs next.
  CItemSheetEditor::Instance().SetLastPage(ItemSheetKind::Ingredient, 0);
}

// Fixed date texts keep the dialog's header independent of settings and locale. Create returns the
// same type, so a list made from this one keeps those texts.
class SheetTestAudits : public CAuditList {
 public:
  QString GetDateFormat() const override { return QStringLiteral("%m/%d/%Y"); }
  QString FormatDate(const SYSTEMTIME&, const QString&) const override { return QStringLiteral("01/02/2024"); }
  std::unique_ptr<CAuditList> Create() const override { return std::make_unique<SheetTestAudits>(); }
};

TEST_F(ItemSheetWidgets, AuditEntryDialogOffersTheCommentOfAFailedSaveAndTakesAtMost400Characters) {
  auto flour = IngredientBuilder().Name(QStringLiteral("Flour")).Build();
  CAuditHandler& audits = flour->GetAuditHandler();
  audits.SetAuditList(std::make_unique<SheetTestAudits>());
  audits.AddAudit(CAuditEntry(flour->GetKey(), platform::NowUtc(), QStringLiteral("bob"), QStringLiteral("waiting")));
  CAuditTrailDialog dialog(*flour, QStringLiteral("bob"));
  EXPECT_EQ(dialog.CommentEdit()->toPlainText(), QStringLiteral("waiting"));
  // The dialog takes the waiting entry out of the handler when it is built and offers its comment
  // for editing, so the same comment cannot be saved twice.
  EXPECT_EQ(audits.GetAuditCount(), 0);
  EXPECT_TRUE(dialog.GetHeader().contains(QStringLiteral("bob")));
  dialog.CommentEdit()->setPlainText(QString(400, QLatin1Char('c')));
  // setPlainText leaves the cursor at the start, so it is moved behind the 400th character, where
  // the typed d must be refused.
  dialog.CommentEdit()->moveCursor(QTextCursor::End);
  QTest::keyClicks(dialog.CommentEdit(), QStringLiteral("d"));
  EXPECT_EQ(dialog.CommentEdit()->toPlainText().size(), 400);
  dialog.accept();
  EXPECT_EQ(dialog.GetComment(), QString(400, QLatin1Char('c')));
}

TEST_F(ItemSheetWidgets, SaveAsDialogsRefuseWhatTheChecksRefuse) {
  int asked = 0;
  // The check passed in replaces the database: it counts its calls, returns 2 for the taken name
  // in whatever case, and 0 for a free one.
  CBaseFoodSaveAsDialog dialog(QStringLiteral("Apple Pie"), -1, -1, nullptr,
                               [&asked](const QString& name, int, int, QString&) {
                                 ++asked;
                                 return name.compare(QStringLiteral("apple pie"), Qt::CaseInsensitive) == 0 ? 2 : 0;
                               });
  EXPECT_TRUE(dialog.SaveButton()->isEnabled());
  // Spaces alone count as no name.
  dialog.NameEdit()->setText(QStringLiteral("   "));
  EXPECT_FALSE(dialog.SaveButton()->isEnabled());
  // The comparison in the check ignores case but not spaces, so the refusal shows that the dialog
  // trims the name before it asks.
  dialog.NameEdit()->setText(QStringLiteral("APPLE PIE "));
  dialog.accept();
  // Rejected is also the result of a dialog that has not been closed, so this says only that
  // accept() did not go through.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(prompts.Shown().back().text, QStringLiteral("There is already a document with the same name."));
  dialog.NameEdit()->setText(QStringLiteral(" Apple Tart "));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetName(), QStringLiteral("Apple Tart"));
  // One question for each accept(): setting the text and enabling the button ask nothing.
  EXPECT_EQ(asked, 2);

  // This check refuses nothing, so the refusal below comes from the dialog's own rule that both
  // names may not be empty.
  CPersonSaveAsDialog person(QString(), QString(), nullptr, [](const QString&, const QString&, QString&) { return 0; });
  person.accept();
  EXPECT_EQ(person.result(), QDialog::Rejected);
  EXPECT_EQ(prompts.Shown().back().text, QStringLiteral("Enter a first and/or last name"));
  person.LastNameEdit()->setText(QStringLiteral("Lee"));
  person.accept();
  EXPECT_EQ(person.result(), QDialog::Accepted);
  EXPECT_EQ(person.GetLastName(), QStringLiteral("Lee"));
}

}  // namespace
