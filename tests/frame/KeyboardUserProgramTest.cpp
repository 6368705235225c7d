// The window program with the item families on, as a user who works from the keyboard meets it,
// on both backends: every wizard, sheet and dialog that a menu opens has the keyboard where such
// a user types (its first field that takes input; never a button, never a choice that a blank
// would flip), so that what is typed at once goes there and a stray blank changes nothing; the
// New wizards take what is typed, field by field in the order Tab leads, and finished with Enter
// or Finish's letter make the item of it; Tab leads through every page of the item and settings
// sheets in the order their fields are seen in; "Foodlist Entry Columns" shows the columns in
// force and no keystroke hides the item names; and Edit > Scale Recipe is offered only while a
// recipe is the active document.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "ItemProgramSupport.h"
#include "KeyboardSupport.h"
#include "app/BaseFoodDocument.h"
#include "dialogs/editing/AllergensGroupsPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/IngredientInfoPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "dialogs/editing/PersonInfoPage.h"
#include "dialogs/editing/RecipeCompareToProfilePage.h"
#include "dialogs/editing/ScaleIngredients.h"
#include "dialogs/editing/ScaleRecipeIngredientsDialog.h"
#include "dialogs/editing/WindowDocumentChoices.h"
#include "food/BaseFoodMeasure.h"
#include "food/NutrientFormatOption.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "frame/WindowWindowsDialog.h"
#include "person/Person.h"
#include "person/PersonProfile.h"
#include "person/ProfileValues.h"
#include "report/documents/DocumentFormView.h"
#include "report/framework/DisplayColsCheckListBox.h"
#include "report/framework/FoodlistEntryColumnsDialog.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "shell/VardolinAppWindows.h"
#include "shell/VardolinPropertySheet.h"
#include "shell/VardolinView.h"
#include "support/EventWait.h"
#include "util/NumberText.h"
#include "windowbase/BrowseFileDialog.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/InitialFocus.h"
#include "windowbase/ProfileQuestion.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"
#include "windowbase/TARQView.h"

namespace {

using namespace keyboard;

// The bar graph of a recipe, which compares the recipe with a profile.
constexpr int kRecipeBarGraph = 10057;

// A button's letter (its "&") pressed with Alt where the keyboard is; the button clicks a moment
// later, as it shows itself pressed: true once the condition holds.
bool PressButtonLetter(const QAbstractButton& button, const std::function<bool()>& clicked) {
  const QChar letter = LetterOf(button.text());
  EXPECT_FALSE(letter.isNull()) << "no letter on " << button.text().toStdString();
  if (letter.isNull()) return false;
  PressHere(Qt::Key(letter.unicode()), Qt::AltModifier);
  return QTest::qWaitFor(clicked, testsupport::kEventWaitMs);
}

// The sheet left as the user leaves it: Finish by its letter (a wizard walked on with Next's
// while Finish waits for a later page), else Escape; one that stays open is a failure, and is
// closed.
void Leave(CTARQPropertySheet& sheet, bool finish) {
  while (finish && sheet.isVisible() && sheet.IsWizard() && !sheet.FinishButton()->isEnabled() &&
         sheet.NextButton()->isEnabled()) {
    const int page = sheet.GetActiveIndex();
    if (!PressButtonLetter(*sheet.NextButton(), [&sheet, page] { return sheet.GetActiveIndex() != page; })) break;
  }
  if (finish && sheet.isVisible()) PressButtonLetter(*sheet.FinishButton(), [&sheet] { return !sheet.isVisible(); });
  if (!finish && sheet.isVisible()) PressHere(Qt::Key_Escape);
  if (sheet.isVisible()) {
    ADD_FAILURE() << "the sheet stays open on page " << sheet.GetActiveIndex() << " of " << sheet.GetPageCount()
                  << ", Finish " << (sheet.FinishButton()->isEnabled() ? "on" : "off");
    sheet.reject();
  }
}

// The sheet opened with the keyboard in its active page, on a field that takes input (never one
// of the sheet's buttons nor a choice); the field. A page without such a field leaves it on the
// sheet (or its tree of pages), never on a button: null then.
QWidget* ExpectKeyboardInPage(CTARQPropertySheet& sheet) {
  QWidget* field = KeyboardIn(sheet);
  CTARQPropertyPage* page = sheet.GetActivePage();
  EXPECT_NE(page, nullptr);
  if (!field || !page) return nullptr;
  EXPECT_EQ(qobject_cast<QAbstractButton*>(field), nullptr)
      << qobject_cast<QAbstractButton*>(field)->text().toStdString();
  if (!windowbase::FirstInputField(*page)) return nullptr;
  EXPECT_TRUE(page->isAncestorOf(field)) << field->metaObject()->className() << " outside the page "
                                         << page->GetCaption().toStdString();
  EXPECT_TRUE(windowbase::TakesInput(*field)) << field->metaObject()->className();
  return field;
}

// The window the user's keys are in when a command of a menu is chosen.
enum class Front { Nothing, Recipe, Person };

// A menu item that opens a wizard, a sheet or a dialog, and the window in front when it is
// chosen.
struct MenuDialog {
  int command;
  Front front;
  const char* what;
};

// A kind of File > New: its letter in the list Ctrl+N pops up.
struct NewKind {
  const char* kind;
  Qt::Key letter;
};

class keyboard_user : public ItemProgramDbTest {
 protected:
  void Start(frame::WindowProgram& program) {
    ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
    RegisterPersonObjectTypes();
  }
  CTARQMainFrame& Frame() { return items->Frame(); }
  // Every window closed, what changed not saved, and the program ended.
  void CloseAllAndFinish(frame::WindowProgram& program) {
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Frame().Execute(framecmd::FileCloseAll);
    program.Finish();
  }

  // The item of the name opened through File > Open of the command.
  CBaseFoodDocument* Open(int command, const QString& name) {
    ChooseInNextDialog(name);
    Frame().Execute(command);
    QApplication::processEvents();
    return items->ActiveDocument();
  }

  // The window of the kind in front: every window closed for none, else the item's window.
  void BringToFront(Front front) {
    if (front == Front::Nothing) {
      // What changed (a new settings document) is not saved: a Cancel would keep every window.
      prompts.service.QueueAnswer(platform::PromptAnswer::No);
      Frame().Execute(framecmd::FileCloseAll);
      prompts.service.ClearAnswers();
      ASSERT_EQ(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
      return;
    }
    const bool recipe = front == Front::Recipe;
    CBaseFoodDocument* active = items->ActiveDocument();
    if (active && active->GetBaseFood() && (active->GetBaseFood()->GetObjectType() == ObjRecipe) == recipe) return;
    ASSERT_NE(Open(recipe ? framecmd::OpenRecipe : framecmd::OpenPerson,
                   recipe ? QStringLiteral("Banana bread") : QStringLiteral("Maren")),
              nullptr)
        << prompts.All().toStdString();
  }

  // Ctrl+N, then the letter of the kind in the list that pops up.
  void PressNew(Qt::Key letter) {
    WhenPopup<QMenu>([letter](QMenu& menu) { QTest::keyClick(&menu, letter); });
    Press(Frame(), Qt::Key_N, Qt::ControlModifier);
  }

  // Alt and the menu's letter, then the letter of the item of the menu that drops down; true
  // once done shows that the item has run (the menu drops down without a loop of its own).
  bool PressMenu(Qt::Key menu, Qt::Key letter, const bool& done) {
    WhenPopup<QMenu>([letter](QMenu& dropped) { QTest::keyClick(&dropped, letter); });
    Press(Frame(), menu, Qt::AltModifier);
    return QTest::qWaitFor([&done] { return done; }, testsupport::kEventWaitMs);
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
    EXPECT_TRUE(QTest::qWaitFor([&found] { return found; }, testsupport::kEventWaitMs));
    return offered;
  }

  frame::CTARQAppWindows* items = nullptr;
};

// How the user finishes a wizard: Enter, or the letter of Finish with Alt.
enum class FinishBy { Enter, Letter };

// What a user types into a new item's wizard, from the field the keyboard starts in, and what
// the item made holds then, field by field. With Enter, the case presses it once while the page
// is not yet valid: the keyboard moves on to the next field, as Tab would, and nothing opens.
struct NewItemCase {
  NewKind kind;
  std::function<void(CBaseFoodPropertySheet&, QWidget& first, FinishBy)> type;
  std::function<void(CBaseFoodInterface&)> check;
};

// Enter pressed on a page that is not valid yet: the sheet stays, alone in front, and the
// keyboard goes on to the field after the one it was in.
void ExpectEnterMovesOn(CBaseFoodPropertySheet& sheet) {
  QWidget* from = QApplication::focusWidget();
  PressHere(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(sheet.isVisible()) << "Enter on a page that is not valid closed it";
  EXPECT_EQ(QApplication::activeModalWidget(), &sheet) << "Enter opened another window";
  EXPECT_NE(QApplication::focusWidget(), from) << "Enter left the keyboard where it was";
}

// The recipe's name comes first, then Tab leads on to "Recipe makes" (a blank chooses it), the
// servings, past "Serving weighs" (its weight greyed) to the user code and the common name.
const NewItemCase kNewRecipe{{"recipe", Qt::Key_R},
                             [](CBaseFoodPropertySheet& sheet, QWidget& first, FinishBy by) {
                               auto* name = qobject_cast<QLineEdit*>(&first);
                               ASSERT_NE(name, nullptr) << first.metaObject()->className();
                               Type(QStringLiteral("Lemon cake for two"));
                               EXPECT_EQ(name->text(), QStringLiteral("Lemon cake for two"));
                               if (by == FinishBy::Enter)
                                 ExpectEnterMovesOn(sheet);  // a name alone is not yet a recipe
                               else
                                 PressHere(Qt::Key_Tab);
                               Type(QStringLiteral(" "));
                               PressHere(Qt::Key_Tab);
                               Type(QStringLiteral("8"));
                               // Tab passes "Serving weighs", the choice not taken, and its greyed weight.
                               for (const char* field : {"LC-2", "Lemon cake"}) {
                                 PressHere(Qt::Key_Tab);
                                 Type(QString::fromLatin1(field));
                               }
                             },
                             [](CBaseFoodInterface& item) {
                               EXPECT_EQ(item.GetName(), QStringLiteral("Lemon cake for two"));
                               auto* recipe = dynamic_cast<CRecipe*>(&item);
                               ASSERT_NE(recipe, nullptr);
                               EXPECT_EQ(recipe->GetServingSizeType(), CRecipe::kServingCount);
                               EXPECT_EQ(recipe->GetServings(CNutrientFormatOption::kPlain), 8.0);
                               EXPECT_EQ(item.GetUserCode(), QStringLiteral("LC-2"));
                               EXPECT_EQ(item.GetCommonName(), QStringLiteral("Lemon cake"));
                             }};

// A new ingredient starts in its quantity, a number that refuses letters; Shift+Tab leads back
// to its name, Tab on past the quantity and its measure (grams) to the common name and the user
// code.
const NewItemCase kNewIngredient{{"ingredient", Qt::Key_I},
                                 [](CBaseFoodPropertySheet& sheet, QWidget& first, FinishBy by) {
                                   auto* page = qobject_cast<CIngredientInfoPage*>(sheet.GetActivePage());
                                   ASSERT_NE(page, nullptr);
                                   EXPECT_EQ(&first, page->QuantityEdit());
                                   Type(QStringLiteral("1o0 g"));
                                   EXPECT_EQ(page->QuantityEdit()->text(), QStringLiteral("10"))
                                       << "the quantity took letters";
                                   // Without a name the page is not valid: Enter leads on to the measure.
                                   if (by == FinishBy::Enter) ExpectEnterMovesOn(sheet);
                                   for (int back = by == FinishBy::Enter ? 2 : 1; back > 0; --back)
                                     PressHere(Qt::Key_Backtab);
                                   EXPECT_EQ(QApplication::focusWidget(), page->NameEdit());
                                   Type(QStringLiteral("Kb flour"));
                                   for (const char* field : {"", "", "Kb common flour", "KB-1"}) {
                                     PressHere(Qt::Key_Tab);
                                     Type(QString::fromLatin1(field));
                                   }
                                   EXPECT_EQ(QApplication::focusWidget(), page->UserCodeEdit());
                                 },
                                 [](CBaseFoodInterface& item) {
                                   EXPECT_EQ(item.GetName(), QStringLiteral("Kb flour"));
                                   CNutrientFormatOption whole(1.0, CQuantityMeasure::kWholeItemKey, 1, 1);
                                   EXPECT_DOUBLE_EQ(item.GetWeight(whole), 10.0) << "grams";
                                   EXPECT_EQ(item.GetCommonName(), QStringLiteral("Kb common flour"));
                                   EXPECT_EQ(item.GetUserCode(), QStringLiteral("KB-1"));
                                 }};

// A new person starts in the first name (not on the units' radio buttons); Tab leads on through
// the last name, age, gender and activity (a letter chooses), the height in feet and then
// inches, and the weight in pounds.
const NewItemCase kNewPerson{{"person", Qt::Key_P},
                             [](CBaseFoodPropertySheet& sheet, QWidget& first, FinishBy) {
                               auto* name = qobject_cast<QLineEdit*>(&first);
                               ASSERT_NE(name, nullptr) << first.metaObject()->className();
                               auto* page = qobject_cast<CPersonInfoPage*>(sheet.GetActivePage());
                               ASSERT_NE(page, nullptr);
                               ASSERT_EQ(page->Label(1179)->text(), QStringLiteral("ft.")) << "not in English units";
                               Type(QStringLiteral("Kb person one"));
                               EXPECT_EQ(name->text(), QStringLiteral("Kb person one"));
                               for (const char* field : {"Tester", "34", "m", "v", "5", "8", "150"}) {
                                 PressHere(Qt::Key_Tab);
                                 Type(QString::fromLatin1(field));
                               }
                               EXPECT_EQ(QApplication::focusWidget(), page->Edit(CPersonInfoController::Weight));
                             },
                             [](CBaseFoodInterface& item) {
                               auto* person = dynamic_cast<CPerson*>(&item);
                               ASSERT_NE(person, nullptr);
                               EXPECT_EQ(person->GetFirstName(), QStringLiteral("Kb person one"));
                               EXPECT_EQ(person->GetLastName(), QStringLiteral("Tester"));
                               const CPersonProfile& profile = person->GetProfile();
                               EXPECT_EQ(profile.GetAge().GetYears(), 34.0);
                               EXPECT_EQ(profile.GetGender(), gendercode::kMale);
                               EXPECT_EQ(profile.GetActivityLevel(), 3) << "Very Active";
                               int feet = 0, inches = 0;
                               profile.GetHeight().SplitParts(feet, inches, profileunit::kPoundsInches);
                               EXPECT_EQ(feet, 5);
                               EXPECT_EQ(inches, 8);
                               EXPECT_NEAR(profile.GetCurrentWeight().GetWeight(profileunit::kPoundsInches), 150.0,
                                           1e-6);
                             }};

// Ctrl+N and the kind's letter open the kind's wizard with the keyboard in its page's first
// field; what is typed at once goes there (a blank presses no button), Tab leads on through the
// fields in the order they are seen in, and the wizard finished from the keyboard (Enter, or
// Finish's letter) makes the item of what was typed, every field of it. A new ingredient's
// wizard offers Finish only on its Allergens page, once shown.
TEST_P(keyboard_user, ANewItemsWizardTakesWhatIsTypedAndMakesTheItemOfIt) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  for (const FinishBy by : {FinishBy::Enter, FinishBy::Letter}) {
    for (const NewItemCase* c : {&kNewRecipe, &kNewIngredient, &kNewPerson}) {
      SCOPED_TRACE(std::string(c->kind.kind) + (by == FinishBy::Enter ? ", Enter" : ", Finish's letter"));
      bool shown = false;
      WhenModal<CBaseFoodPropertySheet>([this, &shown, c, by](CBaseFoodPropertySheet& sheet) {
        shown = true;
        EXPECT_TRUE(sheet.IsWizard());
        QWidget* first = ExpectKeyboardInPage(sheet);
        if (first) c->type(sheet, *first, by);
        EXPECT_TRUE(sheet.isVisible()) << "a key pressed a button";
        // A new ingredient holds every ticked allergen: its wizard finishes only once its
        // Allergens page, the last, was shown; Next's letter walks there.
        if (c == &kNewIngredient) {
          EXPECT_FALSE(sheet.FinishButton()->isEnabled()) << "Finish before the allergens were seen";
          while (sheet.NextButton()->isEnabled()) {
            const int page = sheet.GetActiveIndex();
            if (!PressButtonLetter(*sheet.NextButton(), [&sheet, page] { return sheet.GetActiveIndex() != page; }))
              break;
          }
          EXPECT_NE(qobject_cast<CAllergensGroupsPage*>(sheet.GetActivePage()), nullptr);
        }
        EXPECT_TRUE(sheet.FinishButton()->isEnabled()) << prompts.All().toStdString();
        if (by == FinishBy::Enter)
          PressHere(Qt::Key_Return);
        else
          PressButtonLetter(*sheet.FinishButton(), [&sheet] { return !sheet.isVisible(); });
        if (sheet.isVisible()) {
          ADD_FAILURE() << "the wizard stays open on page " << sheet.GetActiveIndex();
          sheet.reject();
        }
      });
      PressNew(c->kind.letter);
      ASSERT_TRUE(shown);
      CBaseFoodDocument* made = items->ActiveDocument();
      ASSERT_NE(made, nullptr) << prompts.All().toStdString();
      ASSERT_NE(made->GetBaseFood(), nullptr);
      c->check(*made->GetBaseFood());
      prompts.service.QueueAnswer(platform::PromptAnswer::No);
      Frame().Execute(framecmd::FileCloseAll);
    }
  }
  program.Finish();
}

// Every page of a sheet, walked as a user walks it (a wizard with Next, the others by choosing
// the page): Tab leads through its fields in the order they are seen in, and the letters of the
// sheet's buttons are no field's; the number of pages walked.
int WalkPages(CTARQPropertySheet& sheet, const std::string& what) {
  int walked = 0;
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    if (!sheet.IsWizard()) {
      EXPECT_TRUE(sheet.SetActivePage(i)) << what << " page " << i;
    } else if (i > 0) {
      if (!sheet.NextButton()->isEnabled()) break;
      sheet.NextButton()->click();
    }
    QApplication::processEvents();
    CTARQPropertyPage* page = sheet.GetActivePage();
    if (sheet.GetActiveIndex() != i || !page) {
      ADD_FAILURE() << what << ": page " << i << " not reached";
      break;
    }
    const std::string where = what + " > " + page->GetCaption().toStdString();
    ExpectTabOrderFollowsPlaces(*page, where);
    std::vector<QAbstractButton*> buttons;
    if (auto* box = sheet.findChild<QDialogButtonBox*>()) {
      const QList<QAbstractButton*> all = box->buttons();
      buttons.assign(all.begin(), all.end());
    }
    ExpectButtonLettersFree(buttons, *page, where);
    ++walked;
  }
  return walked;
}

// The pages of every sheet that edits an item or a settings document, new (a wizard, its first
// page filled in as a user types it) and open (a tree of pages, the ingredient's inside its
// window, a settings document's tabs in its window), and the database's: Tab leads through each
// page's fields line by line and down each column, as they are seen; the feet of a height come
// before its inches.
TEST_P(keyboard_user, EachPagesTabOrderFollowsTheFieldsPlacesOnScreen) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  // With the audit trail on, the open items' sheets end with their audits.
  util::Preferences().ShowAuditTrail = 1;
  // A new export names its files in the current folder, and its window's Error Log File page
  // makes an empty log there: a folder of the test's own.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString wasCurrent = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  const auto back = qScopeGuard([wasCurrent] { QDir::setCurrent(wasCurrent); });
  using namespace framecmd;
  int walked = 0;
  const auto walkNextSheet = [this, &walked](const char* what, const std::function<void(CTARQPropertySheet&)>& fill,
                                             bool finish) {
    WhenModal<CTARQPropertySheet>([this, &walked, what, fill, finish](CTARQPropertySheet& sheet) {
      if (fill) fill(sheet);
      walked += WalkPages(sheet, what);
      if (finish && sheet.FinishButton()) sheet.FinishButton()->click();
      if (sheet.isVisible()) sheet.reject();
    });
  };
  // The new items' wizards, their first page filled in as the user types it.
  for (const NewItemCase* c : {&kNewRecipe, &kNewIngredient, &kNewPerson}) {
    walkNextSheet(
        c->kind.kind,
        [c](CTARQPropertySheet& sheet) {
          auto& items = static_cast<CBaseFoodPropertySheet&>(sheet);
          if (QWidget* first = ExpectKeyboardInPage(items)) c->type(items, *first, FinishBy::Letter);
        },
        false);
    PressNew(c->kind.letter);
  }
  // The settings documents' wizards; the export's finished, for its window.
  walkNextSheet("New Import Settings", nullptr, false);
  Frame().Execute(NewImportSettings);
  walkNextSheet("New Export Settings", nullptr, true);
  Frame().Execute(NewExportSettings);
  auto* window = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
  ASSERT_NE(window, nullptr);
  auto* view = window->findChild<CVardolinView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetSheet(), nullptr);
  walked += WalkPages(*view->GetSheet(), "Export Settings window");
  walkNextSheet("Edit Export", nullptr, false);
  view->EditButton()->click();
  // The open items' sheets and the database's.
  const struct {
    int command;
    Front front;
    const char* what;
  } sheets[] = {{EditRecipe, Front::Recipe, "Edit Recipe"},
                {EditPerson, Front::Person, "Edit Person"},
                {ModifyDatabase, Front::Nothing, "Modify Database"}};
  for (const auto& row : sheets) {
    ASSERT_NO_FATAL_FAILURE(BringToFront(row.front));
    walkNextSheet(row.what, nullptr, false);
    Frame().Execute(row.command);
  }
  // The ingredient's sheet in its window.
  ASSERT_NO_FATAL_FAILURE(BringToFront(Front::Nothing));
  ASSERT_NE(Open(OpenIngredient, QStringLiteral("Wheat flour")), nullptr) << prompts.All().toStdString();
  window = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
  ASSERT_NE(window, nullptr);
  auto* ingredient = window->findChild<CTARQPropertySheet*>();
  ASSERT_NE(ingredient, nullptr);
  walked += WalkPages(*ingredient, "Ingredient window");
  EXPECT_GE(walked, 40);
  CloseAllAndFinish(program);
}

// Every item of the menus that opens a wizard, a sheet or a dialog, chosen with the window in
// front that offers it: the keyboard starts where a user types (ExpectKeyboardWhereATypistStarts),
// Tab leads through a dialog's fields in the order they are seen in, and Escape leaves. Each stands over the main
// window (a wizard, a file or item to choose, Search and Replace alike). The table holds every such item
// the menus show (a caption ending in "...", the kinds of File > New and Open); New > Advanced Labels opens none (the
// label settings decline a new label with a message).
TEST_P(keyboard_user, EveryWindowAMenuOpensStartsWhereAUserTypes) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  using namespace framecmd;
  const MenuDialog rows[] = {
      {NewPerson, Front::Nothing, "New > Person"},
      {NewRecipe, Front::Nothing, "New > Recipe"},
      {NewIngredient, Front::Nothing, "New > Ingredient"},
      {NewExportSettings, Front::Nothing, "New > Export Settings"},
      {NewImportSettings, Front::Nothing, "New > Import Settings"},
      {OpenPerson, Front::Nothing, "Open > Person"},
      {OpenRecipe, Front::Nothing, "Open > Recipe"},
      {OpenIngredient, Front::Nothing, "Open > Ingredient"},
      {OpenLabel, Front::Nothing, "Open > Advanced Labels"},
      {OpenFromDisk, Front::Nothing, "Open > Item Data File..."},
      {OpenSettings, Front::Nothing, "Open > Settings Document..."},
      {PrintSetup, Front::Nothing, "Print Setup..."},
      {SkinSelection, Front::Nothing, "Skins and Style..."},
      {ModifyDatabase, Front::Nothing, "Modify Database..."},
      {SearchAndReplace, Front::Nothing, "Search and Replace..."},
      {ImportUserItems, Front::Nothing, "Database > Import..."},
      {ExportUserItems, Front::Nothing, "Database > Export..."},
      {DeletePersons, Front::Nothing, "Delete > Persons..."},
      {DeleteRecipes, Front::Nothing, "Delete > Recipes..."},
      {DeleteIngredients, Front::Nothing, "Delete > Ingredients..."},
      {DeleteLabels, Front::Nothing, "Delete > Labels..."},
      {Information, Front::Nothing, "Information..."},
      {About, Front::Nothing, "About..."},
      {EditRecipe, Front::Recipe, "Edit Recipe..."},
      {ScaleRecipe, Front::Recipe, "Scale Recipe..."},
      {FileSaveAs, Front::Recipe, "Save As..."},
      {PageSetup, Front::Recipe, "Page Setup..."},
      {FilePrint, Front::Recipe, "Print..."},
      {NutrientsToView, Front::Recipe, "Nutrients to View > Edit..."},
      {Preferences, Front::Recipe, "Preferences..."},
      {WindowsDialog, Front::Recipe, "Windows..."},
      {EditPerson, Front::Person, "Edit Person..."},
  };
  // The Reports menu's dialogs: its Configure... and its export entry, by caption.
  const char* const reportDialogs[] = {"Configure...", "E&xport Report..."};

  ASSERT_NO_FATAL_FAILURE(BringToFront(Front::Recipe));
  std::map<int, QString> offered;
  DialogMenuItems(Frame().menuBar()->actions(), false, offered);
  ASSERT_NO_FATAL_FAILURE(BringToFront(Front::Person));
  DialogMenuItems(Frame().menuBar()->actions(), false, offered);
  std::map<int, QString> reports;
  for (const auto& [command, caption] : offered) {
    const bool listed = std::any_of(std::begin(rows), std::end(rows),
                                    [command = command](const MenuDialog& row) { return row.command == command; });
    const bool report = std::any_of(std::begin(reportDialogs), std::end(reportDialogs),
                                    [&caption = caption](const char* text) { return caption == QLatin1String(text); });
    if (report) reports[command] = caption;
    EXPECT_TRUE(listed || report || command == NewLabel) << "not in the table: " << caption.toStdString();
  }
  EXPECT_GE(reports.size(), 2u);

  std::vector<MenuDialog> all(std::begin(rows), std::end(rows));
  for (const auto& [command, caption] : reports) all.push_back({command, Front::Recipe, "Reports"});
  for (const MenuDialog& row : all) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(BringToFront(row.front));
    QAction* item = MenuItem(Frame().menuBar()->actions(), row.command);
    ASSERT_NE(item, nullptr) << "no menu holds it";
    EXPECT_TRUE(item->isEnabled());
    // The main window is the active one, as when the user chooses from its menu.
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    bool shown = false;
    WhenModal<QDialog>(
        [this, &shown](QDialog& window) {
          shown = true;
          // It stands over the main window, which the desktop keeps it in front of: a click on
          // the main window, which takes no keys while it is up, never hides it there.
          EXPECT_EQ(window.windowHandle() ? window.windowHandle()->transientParent() : nullptr, Frame().windowHandle());
          // A file to choose: in the program's own dialog, whose columns (the dates) show whole.
          if (qobject_cast<QFileDialog*>(&window)) {
            EXPECT_NE(qobject_cast<CBrowseFileDialog*>(&window), nullptr);
          }
          ExpectKeyboardWhereATypistStarts(window);
          // A sheet's pages are walked by EachPagesTabOrderFollowsTheFieldsPlacesOnScreen.
          if (!qobject_cast<CTARQPropertySheet*>(&window))
            ExpectTabOrderFollowsPlaces(window, window.windowTitle().toStdString());
          LeaveWithEscape(window);
        },
        testsupport::kEventWaitMs);
    item->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown; }, testsupport::kEventWaitMs)) << prompts.All().toStdString();
    QApplication::processEvents();
  }
  CloseAllAndFinish(program);
}

// The recipe's sheet that the bar graph's profile question opens starts on its Compare To page,
// in its first field (not on OK).
TEST_P(keyboard_user, TheSheetAProfileQuestionOpensStartsOnItsPage) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CBaseFoodDocument* bread = Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
  ASSERT_FALSE(windowbase::HasCompareProfile(*bread));
  bool profileSheet = false;
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  WhenModal<CBaseFoodPropertySheet>([&profileSheet](CBaseFoodPropertySheet& sheet) {
    profileSheet = true;
    EXPECT_FALSE(sheet.IsWizard());
    ExpectKeyboardInPage(sheet);
    if (sheet.GetActivePage()) {
      EXPECT_EQ(sheet.GetActivePage()->GetCaption(), QLatin1String("Compare To"));
    }
    Leave(sheet, false);
  });
  Frame().Execute(kRecipeBarGraph);
  EXPECT_TRUE(profileSheet) << prompts.All().toStdString();
  Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

// Edit > Scale Recipe (Alt+E, S) opens with the keyboard where the amount is typed: for a recipe
// whose serving has a weight, in the weight; for one that makes a count of servings, in the
// servings, which show what it makes now, selected: the count typed at once replaces it, and
// Enter scales the recipe. The radio buttons before them keep their choice.
TEST_P(keyboard_user, ScaleIngredientsTakesTheServingsTypedAtOnce) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CBaseFoodDocument* bread = Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
  auto* recipe = dynamic_cast<CRecipe*>(bread->GetBaseFood());
  ASSERT_NE(recipe, nullptr);
  ASSERT_EQ(recipe->GetServingSizeType(), CRecipe::kServingWeight);
  bool shown = false;
  WhenModal<CScaleRecipeIngredientsDialog>([&shown](CScaleRecipeIngredientsDialog& dialog) {
    shown = true;
    EXPECT_TRUE(dialog.WeighsButton()->isChecked());
    EXPECT_EQ(KeyboardIn(dialog), dialog.WeightEdit());
    EXPECT_EQ(dialog.ServingsEdit()->text(), QStringLiteral("16.27"));  // 976.3 g of 60 g servings
    LeaveWithEscape(dialog);
  });
  EXPECT_TRUE(PressMenu(Qt::Key_E, Qt::Key_S, shown));
  ASSERT_FALSE(bread->IsModified());

  // The recipe makes 8 servings, as its information page stores a count.
  CBaseFoodMeasure eight;
  eight.Set(8.0, CQuantityMeasure::kServingKey, -1.0, true);
  ASSERT_TRUE(recipe->AddMeasure(eight));
  ASSERT_EQ(recipe->GetServingSizeType(), CRecipe::kServingCount);
  const double servings = recipe->GetServings(CNutrientFormatOption::kPlain);
  ASSERT_EQ(servings, 8.0);
  const double weight = editing::RecipeCurrentWeight(*recipe);
  shown = false;
  WhenModal<CScaleRecipeIngredientsDialog>([&shown](CScaleRecipeIngredientsDialog& dialog) {
    shown = true;
    EXPECT_TRUE(dialog.MakesButton()->isChecked());
    EXPECT_EQ(KeyboardIn(dialog), dialog.ServingsEdit());
    EXPECT_EQ(dialog.ServingsEdit()->text(), QStringLiteral("8"));
    Type(QStringLiteral("3"));
    EXPECT_EQ(dialog.ServingsEdit()->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialog.MakesButton()->isChecked());
    PressHere(Qt::Key_Return);
    if (dialog.isVisible()) {
      ADD_FAILURE() << "Enter left it open";
      dialog.reject();
    }
  });
  EXPECT_TRUE(PressMenu(Qt::Key_E, Qt::Key_S, shown));
  EXPECT_NE(editing::RecipeCurrentWeight(*recipe), weight) << "not scaled";
  CloseAllAndFinish(program);
}

// View > Preferences (Alt+V, E) with a person's window in front: "Foodlist Entry Columns" starts
// with the keyboard on no column's mark, so a blank and Enter change nothing; the item name is
// checked and stays checked with a blank on its row (Tab leads there); the grids go on showing
// the item names, and the dialog opened again shows them checked, as they are.
TEST_P(keyboard_user, FoodlistEntryColumnsShowsTheColumnsInForceAndKeepsTheItemNames) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  ASSERT_NE(Open(framecmd::OpenPerson, QStringLiteral("Maren")), nullptr) << prompts.All().toStdString();
  const auto itemNamesShown = [] {
    return util::Preferences().PrimaryDisplayColsInfo.IsShown(0) ||
           util::Preferences().PrimaryDisplayColsInfo.IsAlwaysShown(0);
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    bool shown = false;
    WhenModal<CFoodlistEntryColumnsDialog>([&shown, round](CFoodlistEntryColumnsDialog& dialog) {
      shown = true;
      CDisplayColsCheckListBox& list = *dialog.GetPrimaryList();
      ASSERT_GT(list.count(), 0);
      QListWidgetItem* names = list.item(0);
      EXPECT_EQ(names->text(), QStringLiteral("Item Name"));
      EXPECT_EQ(names->checkState(), Qt::Checked);
      QWidget* focus = KeyboardIn(dialog);
      EXPECT_FALSE(focus == &list && list.currentRow() == 0) << "the keyboard is on the Item Name mark";
      Type(QStringLiteral(" "));
      EXPECT_EQ(names->checkState(), Qt::Checked);
      if (round == 1) {
        PressHere(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &list);
        EXPECT_EQ(list.currentRow(), 0);
        Type(QStringLiteral(" "));
        EXPECT_EQ(names->checkState(), Qt::Checked) << "a blank took the item names off";
      }
      PressHere(Qt::Key_Return);
      if (dialog.isVisible()) {
        ADD_FAILURE() << "Enter left it open";
        dialog.reject();
      }
    });
    EXPECT_TRUE(PressMenu(Qt::Key_V, Qt::Key_E, shown));
    EXPECT_TRUE(itemNamesShown());
  }
  Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

// A new export and a new import settings document: their wizards open with the keyboard in the
// first page's first field. The export finished, its window's Edit opens the tree of its pages
// with the keyboard in the page shown.
TEST_P(keyboard_user, TheSettingsDocumentsWizardsAndSheetsOpenWithTheKeyboardInTheirFirstField) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  const struct {
    NewKind kind;
    bool finish;
  } cases[] = {{{"import", Qt::Key_M}, false}, {{"export", Qt::Key_X}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind.kind);
    bool shown = false;
    WhenModal<CTARQPropertySheet>([&shown, c](CTARQPropertySheet& sheet) {
      shown = true;
      EXPECT_TRUE(sheet.IsWizard());
      ExpectKeyboardInPage(sheet);
      if (c.finish) {
        // Next through the pages: each new page has the keyboard in its first field.
        while (sheet.NextButton()->isEnabled()) {
          const int page = sheet.GetActiveIndex();
          if (!PressButtonLetter(*sheet.NextButton(), [&sheet, page] { return sheet.GetActiveIndex() != page; })) break;
          ExpectKeyboardInPage(sheet);
        }
      }
      Leave(sheet, c.finish);
    });
    PressNew(c.kind.letter);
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
  CloseAllAndFinish(program);
}

// A wizard finished with Enter: Enter pressed where the keyboard is until the wizard closes (it
// moves on from a page that is not valid yet, and Finish ends it), the item's first page typed
// first when given.
void FinishWithEnter(CTARQPropertySheet& sheet) {
  for (int press = 0; press < 20 && sheet.isVisible(); ++press) {
    // The wizard in front first, itself the active window.
    if (!WaitUntilActive(sheet)) break;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &sheet) focus = sheet.focusWidget() ? sheet.focusWidget() : &sheet;
    QTest::keyClick(focus, Qt::Key_Return);
    QApplication::processEvents();
  }
  if (sheet.isVisible()) {
    ADD_FAILURE() << "Enter leaves the wizard open on page " << sheet.GetActiveIndex();
    sheet.reject();
  }
}

// The path typed into the file dialog that shows next, and Enter.
void TypePathInNextFileDialog(const QString& path) {
  WhenModal<CBrowseFileDialog>([path](CBrowseFileDialog& dialog) {
    ASSERT_NE(KeyboardIn(dialog), nullptr);
    Type(path);
    PressHere(Qt::Key_Return);
    if (dialog.isVisible()) {
      ADD_FAILURE() << "Enter left the file dialog open";
      dialog.reject();
    }
  });
}

// What a route made, opened or chose, with the recipe's window in front when it starts: the
// window expected in front afterwards (null when the route failed, said).
struct MadeOrChosen {
  const char* what;
  std::function<CChildFrame*()> run;
};

// Every route by which a user makes, opens or chooses a document, started with a recipe's window
// active and the keyboard in it: once the wizard or dialog it went through has closed and the
// desktop has handed the main window back, the window of what was made or chosen is the active
// one and has the keyboard, so that what is typed next (Enter, Ctrl+S) acts on it and not on the
// recipe, whose "Search For" had the keyboard before.
TEST_P(keyboard_user, WhatAUserJustMadeOrChoseIsTheWindowThatTakesTheKeys) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CVardolinAppWindows& settings = program.Windows();
  // The settings document made or opened last: its window.
  const auto newestSettingsWindow = [&settings]() -> CChildFrame* {
    return settings.FrameOf(settings.Model().Newest());
  };
  const auto itemWindow = [this]() -> CChildFrame* {
    CBaseFoodDocument* document = items->ActiveDocument();
    auto* view = document ? dynamic_cast<CTARQView*>(document->GetFirstView()) : nullptr;
    return view ? qobject_cast<CChildFrame*>(view->GetFrameWnd()) : nullptr;
  };
  // A settings wizard from Ctrl+N and its letter, finished with Enter.
  const auto newSettings = [this, newestSettingsWindow](Qt::Key letter) {
    return [this, newestSettingsWindow, letter]() -> CChildFrame* {
      bool shown = false;
      WhenModal<CTARQPropertySheet>([&shown](CTARQPropertySheet& sheet) {
        shown = true;
        FinishWithEnter(sheet);
      });
      PressNew(letter);
      EXPECT_TRUE(shown);
      return newestSettingsWindow();
    };
  };
  // Ctrl+O and the kind's letter.
  const auto pressOpen = [this](Qt::Key letter) {
    WhenPopup<QMenu>([letter](QMenu& menu) { QTest::keyClick(&menu, letter); });
    Press(Frame(), Qt::Key_O, Qt::ControlModifier);
  };
  const QString example = testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp"));
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString itemFile = files.filePath(QStringLiteral("bread.tqx"));

  // File > Open > Settings Document of the example: its window.
  const auto openExample = [&] {
    TypePathInNextFileDialog(example);
    pressOpen(Qt::Key_S);
    return newestSettingsWindow();
  };
  // Ctrl+O and the kind's letter, the item of the name chosen: its window.
  const auto openItem = [&](Qt::Key letter, const QString& name) {
    ChooseWhenModal(name);
    pressOpen(letter);
    return itemWindow();
  };
  // The recipe's window in front again, as the user brings it there.
  const auto backToTheRecipe = [&] {
    Activate(Frame());
    BringToFront(Front::Recipe);
  };

  // Reports and the caption of one of its additional reports: its window.
  const auto additionalReport = [&](const char* caption) -> CChildFrame* {
    QMenu* reports = Frame().ReportsMenu();
    Q_EMIT reports->aboutToShow();
    for (QAction* action : reports->actions())
      if (action->text() == QLatin1String(caption) && action->data().toInt() >= kCommandFirstAdditionalReport &&
          action->data().toInt() <= kCommandLastAdditionalReport) {
        action->trigger();
        for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList())
          if (window->windowTitle().startsWith(QLatin1String(caption) + QLatin1Char(':')))
            return qobject_cast<CChildFrame*>(window);
        ADD_FAILURE() << "no window of " << caption << ": " << prompts.All().toStdString();
        return nullptr;
      }
    ADD_FAILURE() << "no additional report " << caption;
    return nullptr;
  };

  const MadeOrChosen routes[] = {
      {"New > Import Settings finished with Enter", newSettings(Qt::Key_M)},
      {"New > Export Settings finished with Enter", newSettings(Qt::Key_X)},
      {"Open > Settings Document", openExample},
      {"a settings document's recent file, the document closed before",
       [&] {
         openExample();
         EXPECT_TRUE(settings.CloseDocument(settings.Model().Newest()));
         backToTheRecipe();
         Frame().Execute(framecmd::FirstRecentFile);
         return newestSettingsWindow();
       }},
      // The open command opens a settings file again beside its open document.
      {"Open > Settings Document of a document open behind",
       [&] {
         CChildFrame* first = openExample();
         backToTheRecipe();
         CChildFrame* again = openExample();
         EXPECT_NE(again, first);
         return again;
       }},
      {"New > Recipe finished with Enter",
       [&] {
         WhenModal<CBaseFoodPropertySheet>([](CBaseFoodPropertySheet& sheet) {
           if (QWidget* first = ExpectKeyboardInPage(sheet)) kNewRecipe.type(sheet, *first, FinishBy::Enter);
           FinishWithEnter(sheet);
         });
         PressNew(Qt::Key_R);
         return itemWindow();
       }},
      {"Open > Ingredient", [&] { return openItem(Qt::Key_I, QStringLiteral("Wheat flour")); }},
      {"Open > Person", [&] { return openItem(Qt::Key_P, QStringLiteral("Maren")); }},
      {"Open > Person of the person open behind",
       [&] {
         CChildFrame* first = openItem(Qt::Key_P, QStringLiteral("Maren"));
         backToTheRecipe();
         EXPECT_EQ(openItem(Qt::Key_P, QStringLiteral("Maren")), first) << "opened twice";
         return first;
       }},
      {"Open > Item Data File",
       [&] {
         CBaseFoodDocument* bread = items->ActiveDocument();
         EXPECT_TRUE(bread && bread->SaveToDiskFile(itemFile)) << prompts.All().toStdString();
         TypePathInNextFileDialog(itemFile);
         pressOpen(Qt::Key_D);
         CBaseFoodDocument* opened = items->ActiveDocument();
         EXPECT_TRUE(opened && opened != bread && opened->IsFromDiskFile()) << prompts.All().toStdString();
         return itemWindow();
       }},
      {"Reports > an additional report", [&] { return additionalReport("Analysis"); }},
      {"Reports > an additional report open behind",
       [&] {
         CChildFrame* first = additionalReport("Analysis");
         auto* recipe = qobject_cast<CChildFrame*>(Frame().MdiArea()->subWindowList().value(0));
         EXPECT_NE(recipe, first);
         if (recipe) Frame().MdiArea()->setActiveSubWindow(recipe);
         EXPECT_NE(KeyboardIn(*recipe), nullptr);
         CChildFrame* again = additionalReport("Analysis");
         EXPECT_EQ(again, first) << "opened twice";
         return again;
       }},
      // The bar graph compares the recipe with a profile: the question, then the recipe's sheet
      // on its Compare To page, a profile chosen and OK.
      {"Reports > an additional report, a profile chosen first",
       [&] {
         // (A No queued for a Close All that asked nothing would answer the question.)
         prompts.service.ClearAnswers();
         prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
         WhenModal<CBaseFoodPropertySheet>([](CBaseFoodPropertySheet& sheet) {
           auto* page = sheet.findChild<CRecipeCompareToProfilePage*>();
           if (!page) {
             ADD_FAILURE() << "no Compare To page";
             sheet.reject();
             return;
           }
           page->ProfileList()->setCurrentIndex(1);
           sheet.accept();
         });
         return additionalReport("Bar Graph");
       }},
      {"Window > Windows..., a settings window activated",
       [&] {
         CChildFrame* chosen = openExample();
         backToTheRecipe();
         WhenModal<CWindowWindowsDialog>([chosen](CWindowWindowsDialog& dialog) {
           const int row = static_cast<int>(dialog.ListedWindows().indexOf(chosen));
           ASSERT_GE(row, 0);
           dialog.List()->setCurrentRow(row);
           dialog.ActivateButton()->click();
         });
         Frame().Execute(framecmd::WindowsDialog);
         return chosen;
       }},
  };
  for (const MadeOrChosen& route : routes) {
    SCOPED_TRACE(route.what);
    ASSERT_NO_FATAL_FAILURE(BringToFront(Front::Recipe));
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    auto* recipe = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
    ASSERT_NE(recipe, nullptr);
    ASSERT_NE(KeyboardIn(*recipe), nullptr);
    CChildFrame* expected = route.run();
    ASSERT_NE(expected, nullptr) << prompts.All().toStdString();
    EXPECT_NE(expected, recipe);
    // The desktop hands the main window back once the dialog has closed.
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    QApplication::processEvents();
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), expected)
        << "in front: "
        << (Frame().MdiArea()->activeSubWindow() ? Frame().MdiArea()->activeSubWindow()->windowTitle().toStdString()
                                                 : std::string("none"));
    EXPECT_NE(KeyboardIn(*expected), nullptr);
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Frame().Execute(framecmd::FileCloseAll);
  }
  CloseAllAndFinish(program);
}

// File > New > Advanced Labels (Ctrl+N, A), and its entry in the task panel's lists: the label
// settings decline a new label, and a message says so; no window opens.
TEST_P(keyboard_user, ANewLabelsRefusalIsShown) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  for (const bool byKeys : {true, false}) {
    SCOPED_TRACE(byKeys ? "Ctrl+N, A" : "the New command");
    prompts.service.ClearShown();
    const int windows = static_cast<int>(Frame().MdiArea()->subWindowList().size());
    if (byKeys)
      PressNew(Qt::Key_A);
    else
      Frame().Execute(framecmd::NewLabel);
    QApplication::processEvents();
    EXPECT_EQ(prompts.Texts(), QStringList{QLatin1String(editing::kNewLabelDeclined)});
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(items->ActiveDocument(), nullptr);
  }
  CloseAllAndFinish(program);
}

// File > Open > Ingredient: the ingredient's window opens with the keyboard in its quantity, the
// quantity selected, so that a number typed at once replaces it (5 over 100 is 5, not 1005), and
// the ingredient weighs what was typed. Tab away and back selects it again.
TEST_P(keyboard_user, TheIngredientWindowTakesAQuantityTypedOverItsOwn) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  editing::CItemSheetEditor::Instance().SetLastPage(editing::ItemSheetKind::Ingredient, 0);
  CBaseFoodDocument* flour = Open(framecmd::OpenIngredient, QStringLiteral("Wheat flour"));
  ASSERT_NE(flour, nullptr) << prompts.All().toStdString();
  auto* window = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
  ASSERT_NE(window, nullptr);
  auto* sheet = window->findChild<CTARQPropertySheet*>();
  ASSERT_NE(sheet, nullptr);
  auto* page = qobject_cast<CIngredientInfoPage*>(sheet->GetActivePage());
  ASSERT_NE(page, nullptr);
  QLineEdit* quantity = page->QuantityEdit();
  // The main window back in front, as the desktop puts it once the Open dialog closed.
  ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
  ASSERT_EQ(KeyboardIn(*window), quantity);
  ASSERT_FALSE(quantity->text().isEmpty());
  EXPECT_EQ(quantity->selectedText(), quantity->text());
  CNutrientFormatOption whole(1.0, CQuantityMeasure::kWholeItemKey, 1, 1);
  for (const char* typed : {"5", "25"}) {
    SCOPED_TRACE(typed);
    Type(QString::fromLatin1(typed));
    EXPECT_EQ(quantity->text(), QString::fromLatin1(typed));
    EXPECT_DOUBLE_EQ(flour->GetBaseFood()->GetWeight(whole), QString::fromLatin1(typed).toDouble()) << "grams";
    PressHere(Qt::Key_Tab);
    PressHere(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), quantity);
    EXPECT_EQ(quantity->selectedText(), quantity->text());
  }
  CloseAllAndFinish(program);
}

// A name typed into a recipe window's "Search For" and Enter: "Select Recipe or Ingredient" shows
// what the name finds with the keyboard in the list, on its first row, so that Down moves to the
// next row and Enter takes the row moved to (not the first, the base yield); the food's dialog
// then names it.
TEST_P(keyboard_user, SelectRecipeOrIngredientHandsTheKeyboardToTheListItFound) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  ASSERT_NO_FATAL_FAILURE(BringToFront(Front::Recipe));
  auto* window = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
  ASSERT_NE(window, nullptr);
  auto* form = window->findChild<reportdocuments::CDocumentFormView*>();
  ASSERT_NE(form, nullptr);
  ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
  form->SearchField()->setFocus();
  QString chosen;
  bool selected = false, named = false;
  WhenModal<CSelectBaseFoodDialog>([&selected, &chosen](CSelectBaseFoodDialog& dialog) {
    selected = true;
    const auto leave = qScopeGuard([&dialog] {
      if (!dialog.isVisible()) return;
      ADD_FAILURE() << "Enter left it open";
      static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Recipe or Ingredient"));
    CSelectBaseFoodTreeReportControl* list = dialog.GetTreeControl();
    ASSERT_GE(list->GetRowCount(), 2);
    EXPECT_EQ(KeyboardIn(dialog), list);
    EXPECT_EQ(list->GetSelectedRowIndex(0), 0);
    PressHere(Qt::Key_Down);
    EXPECT_EQ(list->GetSelectedRowIndex(0), 1) << "Down did not move on";
    if (const CProxyBaseFood* row = list->GetSelectedRowData(0)) chosen = row->GetName();
    PressHere(Qt::Key_Return);
  });
  WhenModal<CModifyFoodlistItemDialog>([&named, &chosen](CModifyFoodlistItemDialog& dialog) {
    named = true;
    EXPECT_EQ(dialog.NameEdit()->text(), chosen);
    // Cancelled, the food's line goes and the selection opens again: cancelled too.
    WhenModal<CSelectBaseFoodDialog>([](CSelectBaseFoodDialog& again) { LeaveWithEscape(again); });
    LeaveWithEscape(dialog);
  });
  Type(QStringLiteral("a"));
  PressHere(Qt::Key_Return);
  EXPECT_TRUE(selected);
  EXPECT_TRUE(QTest::qWaitFor([&named] { return named; }, testsupport::kEventWaitMs)) << prompts.All().toStdString();
  CloseAllAndFinish(program);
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
