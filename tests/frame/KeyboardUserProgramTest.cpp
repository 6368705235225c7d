// The window program with the item families on, as a user who works from the keyboard meets it,
// on both backends: every wizard and property sheet that opens on a New or an Edit (a recipe, an
// ingredient, a person, an export or import settings document; the recipe's sheet that a bar
// graph's profile question opens) has the keyboard in its page's first field, so that what is
// typed at once goes there and a blank presses no button; and Edit > Scale Recipe is offered
// only while a recipe is the active document.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "food/Recipe.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "shell/VardolinView.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/InitialFocus.h"
#include "windowbase/ProfileQuestion.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

namespace {

// The bar graph of a recipe, which compares the recipe with a profile.
constexpr int kRecipeBarGraph = 10057;

// The widget that has the keyboard once the window is active; null (a failure, naming what has
// it) when the keyboard stays outside the window.
QWidget* KeyboardIn(QWidget& window) {
  const auto inside = [&window] {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &window || window.isAncestorOf(focus));
  };
  if (QTest::qWaitFor(inside, 5000)) return QApplication::focusWidget();
  QWidget* focus = QApplication::focusWidget();
  ADD_FAILURE() << "the keyboard is not in the window but in " << (focus ? focus->metaObject()->className() : "nothing")
                << ", active window "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
  return nullptr;
}

// The text typed key by key, each key to whatever has the keyboard when it is pressed.
void Type(const QString& text) {
  for (const QChar c : text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard before '" << QString(c).toStdString() << "'";
    QTest::keyClick(focus, c.toLatin1());
  }
}

// A key pressed where the keyboard is (in the modal window when nothing has it).
void PressHere(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) focus = QApplication::activeModalWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// A button's letter pressed with Alt where the keyboard is; the button clicks a moment later, as
// it shows itself pressed: true once the condition holds.
bool PressButtonLetter(Qt::Key letter, const std::function<bool()>& clicked) {
  PressHere(letter, Qt::AltModifier);
  return QTest::qWaitFor(clicked, 5000);
}

// The sheet left as the user leaves it: Finish with Alt+F, else Escape; one that stays open is a
// failure, and is closed.
void Leave(CTARQPropertySheet& sheet, bool finish) {
  if (finish && sheet.isVisible())
    PressButtonLetter(Qt::Key_F, [&sheet] { return !sheet.isVisible(); });
  else if (sheet.isVisible())
    PressHere(Qt::Key_Escape);
  if (sheet.isVisible()) {
    ADD_FAILURE() << "the sheet stays open";
    sheet.reject();
  }
}

// The sheet opened with the keyboard in its active page, on a field that takes input (never one
// of the sheet's buttons); the field.
QWidget* ExpectKeyboardInPage(CTARQPropertySheet& sheet) {
  QWidget* field = KeyboardIn(sheet);
  CTARQPropertyPage* page = sheet.GetActivePage();
  EXPECT_NE(page, nullptr);
  if (!field || !page) return nullptr;
  EXPECT_TRUE(page->isAncestorOf(field)) << field->metaObject()->className() << " outside the page "
                                         << page->GetCaption().toStdString();
  EXPECT_TRUE(windowbase::TakesInput(*field)) << field->metaObject()->className();
  EXPECT_EQ(qobject_cast<QPushButton*>(field), nullptr) << qobject_cast<QPushButton*>(field)->text().toStdString();
  return field;
}

// A kind of File > New: its letter in the list Ctrl+N pops up, and whether its wizard is finished
// (else left with Escape).
struct NewKind {
  const char* kind;
  Qt::Key letter;
  bool finish;
};

class keyboard_user : public ItemProgramDbTest {
 protected:
  void Start(frame::WindowProgram& program) {
    ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
    RegisterPersonObjectTypes();
  }
  CTARQMainFrame& Frame() { return items->Frame(); }

  // The item of the name opened through File > Open of the command.
  CBaseFoodDocument* Open(int command, const QString& name) {
    ChooseInNextDialog(name);
    Frame().Execute(command);
    QApplication::processEvents();
    return items->ActiveDocument();
  }

  // Ctrl+N, then the letter of the kind in the list that pops up.
  void PressNew(Qt::Key letter) {
    WhenPopup<QMenu>([letter](QMenu& menu) { QTest::keyClick(&menu, letter); });
    Press(Frame(), Qt::Key_N, Qt::ControlModifier);
  }

  // Alt+E, then the letter of the item of the Edit menu that drops down; true once done shows
  // that the item has run (the menu drops down without a loop of its own).
  bool PressEdit(Qt::Key letter, const bool& done) {
    WhenPopup<QMenu>([letter](QMenu& menu) { QTest::keyClick(&menu, letter); });
    Press(Frame(), Qt::Key_E, Qt::AltModifier);
    return QTest::qWaitFor([&done] { return done; }, 10000);
  }

  // Whether Edit > Scale Recipe is offered in the menu the user drops down with Alt+E.
  bool ScaleRecipeOffered() {
    bool offered = false, found = false;
    WhenPopup<QMenu>([&offered, &found](QMenu& menu) {
      for (QAction* action : menu.actions())
        if (action->data().toInt() == framecmd::ScaleRecipe) {
          found = true;
          offered = action->isEnabled();
        }
      menu.close();
    });
    Press(Frame(), Qt::Key_E, Qt::AltModifier);
    // The menu drops down without a loop of its own: it is looked at once it shows.
    EXPECT_TRUE(QTest::qWaitFor([&found] { return found; }, 5000));
    return offered;
  }

  frame::CTARQAppWindows* items = nullptr;
};

// Ctrl+N and the kind's letter open the kind's wizard; the name typed at once, blanks and all,
// goes into its first field, and the sheet stays open. In the recipe's wizard Tab leads on to
// the servings (a blank chooses "Recipe makes"), and Alt+F makes the recipe of that name; the
// others are left with Escape.
TEST_P(keyboard_user, ANewItemsWizardTakesTheNameTypedWithoutATab) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  const NewKind cases[] = {{"recipe", Qt::Key_R, true}, {"ingredient", Qt::Key_I, false}, {"person", Qt::Key_P, false}};
  const QString name = QStringLiteral("Lemon cake for two");
  for (const NewKind& c : cases) {
    SCOPED_TRACE(c.kind);
    bool shown = false;
    WhenModal<CBaseFoodPropertySheet>([&shown, &name, c](CBaseFoodPropertySheet& sheet) {
      shown = true;
      EXPECT_TRUE(sheet.IsWizard());
      auto* field = qobject_cast<QLineEdit*>(ExpectKeyboardInPage(sheet));
      if (field) {
        Type(name);
        EXPECT_EQ(field->text(), name);
        EXPECT_TRUE(sheet.isVisible()) << "a blank pressed a button";
      }
      if (c.finish && sheet.isVisible()) {
        PressHere(Qt::Key_Tab);
        Type(QStringLiteral(" "));
        PressHere(Qt::Key_Tab);
        Type(QStringLiteral("8"));
      }
      Leave(sheet, c.finish);
    });
    PressNew(c.letter);
    EXPECT_TRUE(shown);
    if (c.finish) {
      CBaseFoodDocument* made = items->ActiveDocument();
      ASSERT_NE(made, nullptr) << prompts.All().toStdString();
      EXPECT_EQ(made->GetBaseFood()->GetName(), name);
    }
  }
  Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

// The sheets that open on an Edit: Edit > Edit Recipe and Edit Person from the keyboard, and the
// recipe's sheet that the bar graph's profile question opens on its Compare To page (not on OK).
TEST_P(keyboard_user, TheEditSheetsOpenWithTheKeyboardInTheirPagesFirstField) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  const auto escapeNextSheet = [](bool& shown, const char* page = nullptr) {
    WhenModal<CBaseFoodPropertySheet>([&shown, page](CBaseFoodPropertySheet& sheet) {
      shown = true;
      EXPECT_FALSE(sheet.IsWizard());
      ExpectKeyboardInPage(sheet);
      if (page && sheet.GetActivePage()) {
        EXPECT_EQ(sheet.GetActivePage()->GetCaption(), QLatin1String(page));
      }
      Leave(sheet, false);
    });
  };
  CBaseFoodDocument* bread = Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
  bool recipeSheet = false;
  escapeNextSheet(recipeSheet);
  EXPECT_TRUE(PressEdit(Qt::Key_R, recipeSheet));

  ASSERT_FALSE(windowbase::HasCompareProfile(*bread));
  bool profileSheet = false;
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  escapeNextSheet(profileSheet, "Compare To");
  Frame().Execute(kRecipeBarGraph);
  EXPECT_TRUE(profileSheet) << prompts.All().toStdString();

  ASSERT_NE(Open(framecmd::OpenPerson, QStringLiteral("Maren")), nullptr) << prompts.All().toStdString();
  bool personSheet = false;
  escapeNextSheet(personSheet);
  EXPECT_TRUE(PressEdit(Qt::Key_E, personSheet));
  Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

// A new export and a new import settings document: their wizards open with the keyboard in the
// first page's first field. The export finished, its window's Edit opens the tree of its pages
// with the keyboard in the page shown.
TEST_P(keyboard_user, TheSettingsDocumentsWizardsAndSheetsOpenWithTheKeyboardInTheirFirstField) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  const NewKind cases[] = {{"import", Qt::Key_M, false}, {"export", Qt::Key_X, true}};
  for (const NewKind& c : cases) {
    SCOPED_TRACE(c.kind);
    bool shown = false;
    WhenModal<CTARQPropertySheet>([&shown, c](CTARQPropertySheet& sheet) {
      shown = true;
      EXPECT_TRUE(sheet.IsWizard());
      ExpectKeyboardInPage(sheet);
      if (c.finish) {
        // Next through the pages: each new page has the keyboard in its first field.
        while (sheet.NextButton()->isEnabled()) {
          const int page = sheet.GetActiveIndex();
          if (!PressButtonLetter(Qt::Key_N, [&sheet, page] { return sheet.GetActiveIndex() != page; })) break;
          ExpectKeyboardInPage(sheet);
        }
      }
      Leave(sheet, c.finish);
    });
    PressNew(c.letter);
    EXPECT_TRUE(shown);
  }
  auto* window = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
  ASSERT_NE(window, nullptr);
  auto* view = window->findChild<CVardolinView*>();
  ASSERT_NE(view, nullptr);
  bool edited = false;
  WhenModal<CTARQPropertySheet>([&edited](CTARQPropertySheet& sheet) {
    edited = true;
    EXPECT_FALSE(sheet.IsWizard());
    ExpectKeyboardInPage(sheet);
    Leave(sheet, false);
  });
  view->EditButton()->click();
  EXPECT_TRUE(edited);
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

// Edit > Scale Recipe acts on the active recipe: greyed with no window and with a person's
// window in front, offered with a recipe's.
TEST_P(keyboard_user, ScaleRecipeIsOfferedOnlyWhileARecipeIsActive) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  EXPECT_FALSE(ScaleRecipeOffered());
  ASSERT_NE(Open(framecmd::OpenPerson, QStringLiteral("Maren")), nullptr) << prompts.All().toStdString();
  EXPECT_FALSE(ScaleRecipeOffered());
  ASSERT_NE(Open(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr) << prompts.All().toStdString();
  EXPECT_TRUE(ScaleRecipeOffered());
  Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(keyboard_user);

}  // namespace
