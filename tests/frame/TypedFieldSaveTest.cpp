// What a user types into the ingredient window's editor goes with every save of the item
// windows, also while the focus is still in the field, on both backends: a new name typed and,
// without leaving its field, saved with Ctrl+S, File > Save, the toolbar's Save, the window's
// Save button, Save As, or Yes to the question on closing the window or leaving the program, is
// the name the database holds. A name the field refuses keeps the item from being saved, with the
// field's own message. In the recipe and person windows the search field holds no data of the
// item: a save pressed there stores the item and leaves the search text alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "dialogs/editing/BaseFoodSaveAsDialog.h"
#include "dialogs/editing/IngredientInfoPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "report/documents/IngredientReportChildFrame.h"
#include "report/documents/IngredientReportFormView.h"
#include "report/documents/IngredientReportView.h"
#include "report/documents/PersonReportChildFrame.h"
#include "report/documents/PersonReportFormView.h"
#include "report/documents/PersonReportView.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportFormView.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/FoodlistDocumentReportFrame.h"

namespace {

const QString kSugar = QStringLiteral("Sugar, granulated");

class TypedFieldSaveTest : public ItemProgramDbTest {
 protected:
  void SetUp() override {
    ItemProgramDbTest::SetUp();
    // The ingredient window opens on its Ingredient page.
    editing::CItemSheetEditor::Instance().SetLastPage(editing::ItemSheetKind::Ingredient, 0);
  }

  // What the database holds of the item of the key.
  QString StoredName(int key) { return Stored(QStringLiteral("SELECT Description FROM BaseFoodName"), key); }
  QString StoredNotes(int key) { return Stored(QStringLiteral("SELECT Memo FROM BaseFoodMemo"), key); }
  QString Stored(const QString& select, int key) {
    auto rs = daxLayer::ExecuteSQLwithResults(Connect(), select + QStringLiteral(" WHERE PrimaryKey = ?"), {key});
    return rs && !rs->IsEOF() ? rs->Value(0).toString() : QString();
  }

  // An ingredient's window: its document and editor form, and the form's Ingredient page.
  struct IngredientWindow {
    CBaseFoodDocument* document = nullptr;
    reportdocuments::CIngredientReportFormView* form = nullptr;
    CIngredientInfoPage* info = nullptr;
  };

  // The ingredient of the name opened from File > Open > Ingredient.
  void OpenIngredient(CTARQMainFrame& frame, const QString& name, IngredientWindow& opened) {
    ChooseInNextDialog(name);
    frame.Execute(framecmd::OpenIngredient);
    auto* window = qobject_cast<reportdocuments::CIngredientReportChildFrame*>(frame.MdiArea()->currentSubWindow());
    ASSERT_NE(window, nullptr) << prompts.All().toStdString();
    opened.form = window->GetFormView();
    ASSERT_NE(opened.form, nullptr);
    opened.info = opened.form->findChild<CIngredientInfoPage*>();
    ASSERT_NE(opened.info, nullptr);
    ASSERT_TRUE(opened.info->isVisible());
    opened.document = dynamic_cast<CBaseFoodDocument*>(window->GetIngredientView()->GetViewDocument());
    ASSERT_NE(opened.document, nullptr);
  }

  // The name typed over in the editor; the focus stays in the field.
  void TypeName(CTARQMainFrame& frame, CIngredientInfoPage& info, const QString& name) {
    ASSERT_NO_FATAL_FAILURE(Activate(frame));
    info.NameEdit()->setFocus();
    info.NameEdit()->selectAll();
    if (name.isEmpty())
      QTest::keyClick(info.NameEdit(), Qt::Key_Delete);
    else
      QTest::keyClicks(info.NameEdit(), name);
    // The frame's controls follow the user's input once the events are through.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), info.NameEdit());
  }
};

TEST_P(TypedFieldSaveTest, ANameStillInItsFieldIsWhatEverySaveStores) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  IngredientWindow sugar;
  QString proposed;

  const auto answerYes = [this] { prompts.service.QueueAnswer(platform::PromptAnswer::Yes); };
  const struct {
    const char* path;
    std::function<void()> save;
    // The save closes the window, or the program.
    bool closes = false;
  } paths[] = {
      {"Ctrl+S", [&frame] { Press(frame, Qt::Key_S, Qt::ControlModifier); }},
      {"File > Save", [&frame] { frame.Action(framecmd::FileSave)->trigger(); }},
      {"the toolbar's Save",
       [&frame] {
         QTest::mouseClick(frame.StandardBar()->widgetForAction(frame.Action(framecmd::FileSave)), Qt::LeftButton);
       }},
      {"the window's Save button", [&sugar] { QTest::mouseClick(sugar.form->SaveButton(), Qt::LeftButton); }},
      {"Save As, Ctrl+Shift+S",
       [&frame, &proposed] {
         // The Save As dialog proposes the name typed, which the copy is stored under.
         WhenModal<CBaseFoodSaveAsDialog>([&proposed](CBaseFoodSaveAsDialog& dialog) {
           proposed = dialog.NameEdit()->text();
           dialog.accept();
           if (dialog.isVisible()) dialog.reject();
         });
         Press(frame, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"Yes to the question of Ctrl+W",
       [&frame, answerYes] {
         answerYes();
         Press(frame, Qt::Key_W, Qt::ControlModifier);
       },
       true},
      {"Yes to the question of Ctrl+Q, the program's exit",
       [&frame, answerYes] {
         answerYes();
         Press(frame, Qt::Key_Q, Qt::ControlModifier);
       },
       true},
  };
  QString current = kSugar;
  int number = 0;
  for (const auto& path : paths) {
    SCOPED_TRACE(path.path);
    ASSERT_NO_FATAL_FAILURE(OpenIngredient(frame, current, sugar));
    const int key = sugar.document->GetItemKey();
    const QString typed = QStringLiteral("Sugar, fine %1").arg(++number);
    ASSERT_NO_FATAL_FAILURE(TypeName(frame, *sugar.info, typed));
    // Save is offered as soon as the name is typed.
    EXPECT_TRUE(sugar.document->IsModified());
    EXPECT_TRUE(frame.Action(framecmd::FileSave)->isEnabled());
    EXPECT_TRUE(sugar.form->SaveButton()->isEnabled());

    proposed.clear();
    prompts.service.ClearShown();
    path.save();
    int stored = key;
    if (path.closes) {
      EXPECT_EQ(app.GetDocManager().ListOpenDocuments(1).size(), 0u) << prompts.All().toStdString();
    } else {
      EXPECT_FALSE(sugar.document->IsModified()) << prompts.All().toStdString();
      stored = sugar.document->GetItemKey();
      EXPECT_EQ(stored != key, !proposed.isEmpty());
    }
    if (!proposed.isEmpty()) {
      EXPECT_EQ(proposed, typed);
    }
    EXPECT_EQ(StoredName(stored), typed) << prompts.All().toStdString();
    EXPECT_TRUE(prompts.Texts().contains(QStringLiteral("Ingredient saved successfully.")))
        << prompts.All().toStdString();
    // The next row opens what is stored, also when this one failed.
    current = StoredName(stored);
    if (!path.closes) frame.Execute(framecmd::FileCloseAll);
  }
  EXPECT_FALSE(frame.isVisible());
}

// A name the field refuses, still in the field: Ctrl+S says why and saves nothing; Yes to the
// question of Ctrl+W says it too and the window stays; No closes it without the name.
TEST_P(TypedFieldSaveTest, ANameItsFieldRefusesKeepsTheIngredientFromBeingSaved) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  const struct {
    QString typed;
    QString message;
  } refused[] = {
      {QString(), QStringLiteral("Name is empty.")},
      {QStringLiteral("Butter, salted"), QStringLiteral("There is already a document with that name.")},
  };
  for (const auto& name : refused) {
    SCOPED_TRACE(name.message.toStdString());
    IngredientWindow sugar;
    ASSERT_NO_FATAL_FAILURE(OpenIngredient(frame, kSugar, sugar));
    const int key = sugar.document->GetItemKey();
    ASSERT_NO_FATAL_FAILURE(TypeName(frame, *sugar.info, name.typed));

    prompts.service.ClearShown();
    Press(frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompts.Texts(), QStringList{name.message});
    EXPECT_TRUE(sugar.document->IsModified());
    EXPECT_EQ(StoredName(key), kSugar);
    EXPECT_EQ(QApplication::focusWidget(), sugar.info->NameEdit());

    prompts.service.ClearShown();
    prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
    Press(frame, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(app.GetDocManager().ListOpenDocuments(1).size(), 1u);
    EXPECT_EQ(prompts.Texts().size(), 2) << prompts.All().toStdString();
    EXPECT_EQ(prompts.Texts().value(1), name.message);
    EXPECT_EQ(StoredName(key), kSugar);

    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Press(frame, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(app.GetDocManager().ListOpenDocuments(1).size(), 0u) << prompts.All().toStdString();
    EXPECT_EQ(StoredName(key), kSugar);
  }
  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

// The recipe and person windows: notes typed (which count at once), then text typed into the
// search field, and Ctrl+S pressed there: the item is stored, the search text stays as typed.
TEST_P(TypedFieldSaveTest, TheSearchFieldOfTheRecipeAndPersonWindowsIsNoDataOfTheItem) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  const struct {
    int open;
    QString name;
  } windows[] = {
      {framecmd::OpenRecipe, QStringLiteral("Banana bread")},
      {framecmd::OpenPerson, QStringLiteral("Maren Holt")},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name.toStdString());
    CBaseFoodDocument* document = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenItem(*items, window.open, window.name, document));
    CFoodlistDocumentReportFrame* parts = nullptr;
    QLineEdit* search = nullptr;
    if (auto* recipe = dynamic_cast<reportdocuments::CRecipeReportView*>(document->GetFirstView())) {
      parts = recipe->GetRecipeFrame();
      search = recipe->GetFormView()->SearchField();
    } else if (auto* person = dynamic_cast<reportdocuments::CPersonReportView*>(document->GetFirstView())) {
      parts = person->GetPersonFrame();
      search = person->GetFormView()->SearchField();
    }
    ASSERT_NE(parts, nullptr);
    ASSERT_NE(parts->GetNotesView(), nullptr);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(Activate(frame));

    QPlainTextEdit* notes = parts->GetNotesView()->GetEdit();
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Typed before the search."));
    ASSERT_TRUE(document->IsModified());
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("oat"));
    QApplication::processEvents();
    Press(frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified()) << prompts.All().toStdString();
    EXPECT_TRUE(StoredNotes(document->GetItemKey()).endsWith(QStringLiteral("Typed before the search.")))
        << StoredNotes(document->GetItemKey()).toStdString();
    EXPECT_EQ(search->text(), QStringLiteral("oat"));
    EXPECT_EQ(QApplication::focusWidget(), search);
    frame.Execute(framecmd::FileCloseAll);
  }
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(TypedFieldSaveTest);

}  // namespace
