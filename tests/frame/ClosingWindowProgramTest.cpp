// The window program with the item families on, on both backends, as a user closes windows and
// dialogs: when a window or dialog closes (Ctrl+W, its close button, Escape, File > Close), the
// window it was asked from comes back in front (or, when that went with it, the one the user
// worked in last), active, its menus and keys as a click on it would leave them, with the
// keyboard in it, so that Ctrl+S and Ctrl+P act on it.
//
// The table is generated: what closes (a settings document's window, a recipe's label window, a
// report window, an item window, a dialog) x the way it closes x what stood open (the asking
// window alone or beside an item window of the other kind opened before it, normal or maximised,
// a recipe or a person asking). The window expected in front comes from a model of the rule
// written apart from the program: the windows left open, the asker if among them, else the one
// activated last. Every window class the program makes has its row in a second table, each
// closed with Ctrl+W from the window that asked for it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ItemProgramSupport.h"
#include "KeyboardSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/DocTemplate.h"
#include "app/RecipeDoc.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/PreviewDialogs.h"
#include "food/Recipe.h"
#include "frame/ReportCommands.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "frame/WindowWindowsDialog.h"
#include "importexport/VardolinDoc.h"
#include "person/Person.h"
#include "person/PersonTypes.h"
#include "platform/PrintPageMetrics.h"
#include "shell/VardolinAppWindows.h"
#include "support/EventWait.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ReportViewMakers.h"
#include "windowbase/TARQPropertySheet.h"
#include "windowbase/TARQView.h"

namespace {

using namespace keyboard;

// The standard profile of men of 31 to 50 years.
constexpr int kMenProfile = 900;

enum class Closed { Settings, Label, Report, Item, Dialog };
enum class Way { CtrlW, CloseButton, Escape, FileClose };

const char* NameOf(Closed closed) {
  switch (closed) {
    case Closed::Settings:
      return "a settings window";
    case Closed::Label:
      return "the label window";
    case Closed::Report:
      return "a report window";
    case Closed::Item:
      return "an item window";
    case Closed::Dialog:
      return "a dialog";
  }
  return "";
}

const char* NameOf(Way way) {
  switch (way) {
    case Way::CtrlW:
      return "Ctrl+W";
    case Way::CloseButton:
      return "its close button";
    case Way::Escape:
      return "Escape";
    case Way::FileClose:
      return "File > Close";
  }
  return "";
}

// ---- The model ----------------------------------------------------------------------------

// A window of the model: its name and the document it shows.
struct ModelWindow {
  std::string name;
  std::string document;
};

// The window in front after the close, by the rule: the windows still open are those before it
// but the one closed, and those of its document when the close took the document (File > Close
// closes the document of the window in front, every window of it); the asker comes back when it
// is still open, else the window activated last of those left. Empty when none is left.
std::string ExpectedInFront(const std::vector<ModelWindow>& activatedInOrder, const ModelWindow& closed,
                            bool closesDocument, const std::string& asker) {
  std::vector<ModelWindow> left;
  for (const ModelWindow& window : activatedInOrder) {
    if (window.name == closed.name) continue;
    if (closesDocument && window.document == closed.document) continue;
    left.push_back(window);
  }
  for (const ModelWindow& window : left)
    if (window.name == asker) return asker;
  return left.empty() ? std::string() : left.back().name;
}

// Whether the way is one of closing the kind of window: a dialog closes by Escape or its close
// button, a document's window by Ctrl+W, its close button or File > Close.
bool Applies(Closed closed, Way way) {
  if (closed == Closed::Dialog) return way == Way::Escape || way == Way::CloseButton;
  return way != Way::Escape;
}

// File > Close closes the document of the window in front: of a label or report window, the
// recipe's or person's that asked for it.
bool ClosesAskersDocument(Closed closed, Way way) {
  return way == Way::FileClose && (closed == Closed::Label || closed == Closed::Report);
}

// ---- The program ----------------------------------------------------------------------------

// The commands whose menu items and keys follow the window in front.
const int kFileCommands[] = {framecmd::FileClose,    framecmd::FileSave,   framecmd::FileSaveAs,
                             framecmd::PageSetup,    framecmd::FilePrint,  framecmd::FilePrintPreview,
                             framecmd::FileCloseAll, framecmd::EditRecipe, framecmd::EditPerson,
                             framecmd::ScaleRecipe};

class closing_window : public ItemProgramDbTest {
 protected:
  void Start(frame::WindowProgram& program) {
    ASSERT_NO_FATAL_FAILURE(StartWindows(program, items));
    windows = &program.Windows();
  }
  CTARQMainFrame& Frame() { return items->Frame(); }
  QMdiArea& Area() { return *Frame().MdiArea(); }
  CChildFrame* Front() { return qobject_cast<CChildFrame*>(Area().activeSubWindow()); }

  // The window of the item of the name, opened from File > Open of the command and in front; the
  // open one brought forward.
  CChildFrame* OpenItem(int command, const QString& name) { return OpenWindow(*items, command, name); }

  // The menu items of the commands as the menus show them, each menu refreshed as it drops down.
  std::map<int, bool> MenuStates() {
    std::map<int, bool> states;
    for (const int command : kFileCommands) {
      QAction* item = MenuItem(Frame().menuBar()->actions(), command);
      EXPECT_NE(item, nullptr) << command;
      if (item) states[command] = item->isEnabled();
    }
    return states;
  }

  // The keys of the frame's commands act where the chain leads: the window's view, its document
  // and its frame are the chain's active part.
  static bool LeadsTheChain(CChildFrame& window) {
    const std::vector<platform::ICommandTarget*> chain = windowbase::ProgramCommands().Chain();
    const auto has = [&chain](platform::ICommandTarget* target) {
      return std::find(chain.begin(), chain.end(), target) != chain.end();
    };
    CTARQView* view = window.GetActiveView();
    return view && view->GetViewDocument() && has(&view->Commands()) && has(&view->GetViewDocument()->Commands()) &&
           has(&window.Commands());
  }

  // The window in front as the rule wants it after a close: active in the active main window,
  // with the keyboard, leading the chain, its menus as they were when the user brought it in
  // front (clicked): the states given; Ctrl+S saves its changed item and Ctrl+P opens the print
  // dialog of it.
  void ExpectInFrontAsIfClicked(CChildFrame& expected, const std::map<int, bool>& clicked) {
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    QApplication::processEvents();
    ASSERT_EQ(Front(), &expected) << "in front: " << (Front() ? Front()->windowTitle().toStdString() : "none")
                                  << ", expected " << expected.windowTitle().toStdString();
    EXPECT_NE(KeyboardIn(expected), nullptr);
    EXPECT_TRUE(LeadsTheChain(expected));
    const std::map<int, bool> after = MenuStates();
    EXPECT_EQ(after, clicked) << "the menus differ from a click's";
    // Save waits for a change (below).
    for (const int command :
         {framecmd::FileClose, framecmd::FileSaveAs, framecmd::FilePrint, framecmd::FilePrintPreview})
      EXPECT_TRUE(after.at(command)) << "greyed: " << command;

    auto* document = dynamic_cast<CBaseFoodDocument*>(expected.GetActiveView()->GetViewDocument());
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(true);
    Press(Frame(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(document->IsModified()) << "Ctrl+S did not save it: " << prompts.All().toStdString();
    bool printing = false;
    WhenModal<QDialog>(
        [&printing, &expected](QDialog& dialog) {
          printing = true;
          EXPECT_TRUE(LeadsTheChain(expected)) << dialog.windowTitle().toStdString();
          dialog.reject();
        },
        testsupport::kEventWaitMs);
    Press(Frame(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&printing] { return printing; }, testsupport::kEventWaitMs))
        << "Ctrl+P opened nothing";
    QApplication::processEvents();
  }

  // Every window closed, what changed not saved, and the program ended.
  void CloseAllAndFinish(frame::WindowProgram& program) {
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Frame().Execute(framecmd::FileCloseAll);
    program.Finish();
  }

  frame::CTARQAppWindows* items = nullptr;
  CVardolinAppWindows* windows = nullptr;
};

// What stood open when the window that closes was asked for.
struct Standing {
  bool recipeAsks;   // else a person
  bool otherBefore;  // an item window of the other kind opened before the asker
  bool maximised;
};

std::string Describe(const Standing& s) {
  return std::string(s.recipeAsks ? "a recipe" : "a person") + " asking" +
         (s.otherBefore ? (s.recipeAsks ? ", a person opened before" : ", a recipe opened before") : ", alone") +
         (s.maximised ? ", maximised" : ", normal");
}

TEST_P(closing_window, TheWindowItWasAskedFromComesBackWithItsCommandsAndTheKeys) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  const QString example = testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp"));
  int cases = 0;
  for (const bool recipeAsks : {true, false})
    for (const bool otherBefore : {false, true})
      for (const bool maximised : {false, true}) {
        const Standing standing{recipeAsks, otherBefore, maximised};
        QPointer<CChildFrame> other, asker;
        std::map<int, bool> otherClicked, askerClicked;
        for (const Closed closed : {Closed::Settings, Closed::Label, Closed::Report, Closed::Item, Closed::Dialog})
          for (const Way way : {Way::CtrlW, Way::CloseButton, Way::Escape, Way::FileClose}) {
            if (!Applies(closed, way) || (closed == Closed::Label && !recipeAsks)) continue;
            SCOPED_TRACE(Describe(standing) + "; " + NameOf(closed) + " closed with " + NameOf(way));
            ++cases;
            // What stands open: the other kind's window first, then the asker, in front; as the
            // case before left it where it stands so still.
            std::vector<ModelWindow> activated;
            if (otherBefore) activated.push_back({"other", "other"});
            activated.push_back({"asker", "asker"});
            const bool stillStands = asker && !asker->isHidden() && (!otherBefore || (other && !other->isHidden())) &&
                                     Area().subWindowList().size() == (otherBefore ? 2 : 1);
            if (stillStands) {
              Area().setActiveSubWindow(asker);  // as a click on it
            } else {
              prompts.service.QueueAnswer(platform::PromptAnswer::No);
              Frame().Execute(framecmd::FileCloseAll);
              prompts.service.ClearAnswers();
              if (otherBefore) {
                other = recipeAsks ? OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"))
                                   : OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
                ASSERT_NE(other, nullptr);
                ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
                otherClicked = MenuStates();
              }
              asker = recipeAsks ? OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"))
                                 : OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
              ASSERT_NE(asker, nullptr);
              if (auto* recipe = dynamic_cast<CRecipeDoc*>(items->ActiveDocument()))
                recipe->GetRecipe()->SetCompareStandardProfile(ObjectKey(kMenProfile, 1, ObjStandardProfile));
              if (maximised) asker->showMaximized();
              ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
              askerClicked = MenuStates();
            }
            ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
            ASSERT_EQ(Front(), asker);
            ASSERT_NE(KeyboardIn(*asker), nullptr);
            CBaseFoodDocument* askerDocument = items->ActiveDocument();
            ASSERT_NE(askerDocument, nullptr);

            // The window asked for, from the asker in front.
            QPointer<CChildFrame> asked;
            ModelWindow closedWindow{"asked", "asked"};
            switch (closed) {
              case Closed::Settings:
                ASSERT_NE(windows->OpenDocumentFile(example), nullptr) << prompts.All().toStdString();
                asked = windows->FrameOf(windows->Model().Newest());
                break;
              case Closed::Label:
                Frame().Execute(framecmd::LabelDisplay);
                asked = Front();
                closedWindow.document = "asker";
                break;
              case Closed::Report:
                asked = items->ShowView(*askerDocument, recipeAsks ? QStringLiteral("CRecipeSpreadsheetReportView")
                                                                   : QStringLiteral("CRecommendationsReportView"));
                closedWindow.document = "asker";
                break;
              case Closed::Item:
                asked = OpenItem(framecmd::OpenIngredient, QStringLiteral("Honey"));
                break;
              case Closed::Dialog:
                break;
            }
            if (closed != Closed::Dialog) {
              ASSERT_NE(asked, nullptr) << prompts.All().toStdString();
              ASSERT_NE(asked, asker);
              ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
              ASSERT_EQ(Front(), asked);
              ASSERT_NE(KeyboardIn(*asked), nullptr);
              if (maximised) {
                EXPECT_TRUE(asked->isMaximized()) << "opened at its normal size";
              }
              activated.push_back(closedWindow);
            }

            // Closed as the user closes it.
            if (closed == Closed::Dialog) {
              // Edit > Edit Recipe (or Person): its sheet over the main window.
              bool shown = false;
              WhenModal<CTARQPropertySheet>(
                  [&shown, way](CTARQPropertySheet& sheet) {
                    shown = true;
                    if (way == Way::Escape) {
                      LeaveWithEscape(sheet);
                    } else {
                      sheet.close();
                      if (sheet.isVisible()) {
                        ADD_FAILURE() << "its close button leaves it open";
                        sheet.reject();
                      }
                    }
                  },
                  testsupport::kEventWaitMs);
              Frame().Execute(recipeAsks ? framecmd::EditRecipe : framecmd::EditPerson);
              EXPECT_TRUE(shown);
            } else {
              switch (way) {
                case Way::CtrlW:
                  Press(Frame(), Qt::Key_W, Qt::ControlModifier);
                  break;
                case Way::CloseButton:
                  asked->close();
                  break;
                case Way::FileClose: {
                  QAction* item = MenuItem(Frame().menuBar()->actions(), framecmd::FileClose);
                  ASSERT_NE(item, nullptr);
                  ASSERT_TRUE(item->isEnabled());
                  item->trigger();
                  break;
                }
                case Way::Escape:
                  break;
              }
              QApplication::processEvents();
              EXPECT_TRUE(
                  QTest::qWaitFor([&asked] { return asked.isNull() || asked->isHidden(); }, testsupport::kEventWaitMs))
                  << "it stays open";
            }
            QApplication::processEvents();

            const std::string expected =
                ExpectedInFront(activated, closedWindow, ClosesAskersDocument(closed, way), "asker");
            CChildFrame* window = expected == "asker" ? asker.data() : expected == "other" ? other.data() : nullptr;
            if (!window) {
              QApplication::processEvents();
              EXPECT_EQ(Area().subWindowList().size(), 0);
              continue;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectInFrontAsIfClicked(*window, window == asker ? askerClicked : otherClicked));
            if (maximised && window == asker) {
              EXPECT_TRUE(window->isMaximized()) << "restored to its normal size";
            }
          }
      }
  EXPECT_GE(cases, 100);
  CloseAllAndFinish(program);
}

// Windows asked one from the other (a person's first, then an ingredient's, from it a recipe's, from
// that its label and its spreadsheet), closed with Ctrl+W from the last: each close brings back
// the window the closed one was asked from, however the area would order them, down to the
// person's.
TEST_P(closing_window, WindowsAskedOneFromTheOtherComeBackInTurn) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  QPointer<CChildFrame> person = OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
  QPointer<CChildFrame> ingredient = OpenItem(framecmd::OpenIngredient, QStringLiteral("Honey"));
  QPointer<CChildFrame> recipe = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_TRUE(person && ingredient && recipe);
  Frame().Execute(framecmd::LabelDisplay);
  QPointer<CChildFrame> label = Front();
  Area().setActiveSubWindow(recipe);  // a click on the recipe's window
  Frame().Execute(10055);             // Reports > Spreadsheet
  QPointer<CChildFrame> spreadsheet = Front();
  ASSERT_TRUE(label && spreadsheet && label != recipe && spreadsheet != recipe) << prompts.All().toStdString();
  // The label in front again, chosen from the window list (asked from the spreadsheet now).
  label->BringForward();
  const struct {
    QPointer<CChildFrame>* closed;
    QPointer<CChildFrame>* back;
  } steps[] = {{&label, &spreadsheet}, {&spreadsheet, &recipe}, {&recipe, &ingredient}, {&ingredient, &person}};
  for (const auto& step : steps) {
    QPointer<CChildFrame> closed = *step.closed;
    ASSERT_TRUE(closed);
    SCOPED_TRACE(closed->windowTitle().toStdString());
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    ASSERT_EQ(Front(), closed);
    ASSERT_NE(KeyboardIn(*closed), nullptr);
    Press(Frame(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([&closed] { return closed.isNull() || closed->isHidden(); }, testsupport::kEventWaitMs));
    QApplication::processEvents();
    CChildFrame* back = *step.back;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Front(), back) << "in front: " << (Front() ? Front()->windowTitle().toStdString() : "none");
    EXPECT_NE(KeyboardIn(*back), nullptr);
    EXPECT_TRUE(LeadsTheChain(*back));
  }
  CloseAllAndFinish(program);
}

// A command that closes the window in front and opens another at once (a report window replaced
// by the next): the window it opened stays in front, the window the closed one was asked from
// does not take its place once the closing is over.
TEST_P(closing_window, AWindowOpenedRightAfterACloseStaysInFront) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  QPointer<CChildFrame> recipe = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_TRUE(recipe);
  for (const int report : {10055, 10061, 10059}) {  // Spreadsheet, Multi-Column, Single Nutrient
    SCOPED_TRACE(report);
    QPointer<CChildFrame> shown = Front();
    ASSERT_TRUE(shown);
    if (shown != recipe) shown->close();
    Frame().Execute(report);
    CChildFrame* opened = Front();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, recipe);
    QApplication::processEvents();
    EXPECT_EQ(Front(), opened) << "in front: " << (Front() ? Front()->windowTitle().toStdString() : "none");
    EXPECT_TRUE(LeadsTheChain(*opened));
  }
  CloseAllAndFinish(program);
}

// A close the user takes back: a changed recipe's window, asked from a person's, closed with
// Ctrl+W and the save question cancelled, stays in front with its commands and the keyboard; the
// person's stays behind. Answered No afterwards, the person's comes back.
TEST_P(closing_window, AWindowWhoseCloseIsCancelledStaysInFront) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  QPointer<CChildFrame> person = OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
  QPointer<CChildFrame> recipe = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_TRUE(person && recipe);
  items->ActiveDocument()->SetModifiedFlag(true);
  ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
  ASSERT_NE(KeyboardIn(*recipe), nullptr);
  prompts.service.QueueAnswer(platform::PromptAnswer::Cancel);
  Press(Frame(), Qt::Key_W, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(recipe) << "closed";
  EXPECT_FALSE(recipe->isHidden());
  EXPECT_EQ(Front(), recipe);
  EXPECT_NE(KeyboardIn(*recipe), nullptr);
  EXPECT_TRUE(LeadsTheChain(*recipe));
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  Press(Frame(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&recipe] { return recipe.isNull() || recipe->isHidden(); }, testsupport::kEventWaitMs));
  QApplication::processEvents();
  ASSERT_TRUE(person);
  EXPECT_EQ(Front(), person);
  EXPECT_NE(KeyboardIn(*person), nullptr);
  EXPECT_TRUE(LeadsTheChain(*person));
  CloseAllAndFinish(program);
}

// A settings document's window asking: an item window opened from it and an item window opened
// before it (the area's next by its own order), the asked one closed each way a window closes:
// the settings document's window comes back in front, leading the chain with the keyboard, and
// Ctrl+S saves the settings document.
TEST_P(closing_window, ASettingsWindowThatAskedComesBackWithItsCommands) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("analysis.vdp"));
  ASSERT_TRUE(QFile::copy(testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp")), path));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  QPointer<CChildFrame> person = OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
  ASSERT_TRUE(person);
  CVardolinDoc* document = windows->OpenDocumentFile(path);
  ASSERT_NE(document, nullptr) << prompts.All().toStdString();
  QPointer<CChildFrame> settings = windows->FrameOf(document);
  ASSERT_TRUE(settings);
  for (const Way way : {Way::CtrlW, Way::CloseButton, Way::FileClose}) {
    SCOPED_TRACE(NameOf(way));
    settings->BringForward();
    QPointer<CChildFrame> asked = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
    ASSERT_TRUE(asked);
    ASSERT_NE(asked, settings);
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    switch (way) {
      case Way::CtrlW:
        Press(Frame(), Qt::Key_W, Qt::ControlModifier);
        break;
      case Way::CloseButton:
        asked->close();
        break;
      default: {
        QAction* item = MenuItem(Frame().menuBar()->actions(), framecmd::FileClose);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
      }
    }
    EXPECT_TRUE(QTest::qWaitFor([&asked] { return asked.isNull() || asked->isHidden(); }, testsupport::kEventWaitMs))
        << "it stays open";
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    QApplication::processEvents();
    ASSERT_TRUE(settings);
    EXPECT_EQ(Front(), settings) << "in front: " << (Front() ? Front()->windowTitle().toStdString() : "none");
    EXPECT_NE(KeyboardIn(*settings), nullptr);
    EXPECT_TRUE(LeadsTheChain(*settings));
    QAction* save = MenuItem(Frame().menuBar()->actions(), framecmd::FileSave);
    ASSERT_NE(save, nullptr);
    document->SetModifiedFlag(true);
    EXPECT_TRUE(save->isEnabled());
    Press(Frame(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(document->IsModified()) << "Ctrl+S did not save it: " << prompts.All().toStdString();
  }
  CloseAllAndFinish(program);
}

// Window > Windows..., Close Window(s) on the window in front (a recipe's label, asked from the
// recipe's window, a person's opened before): the recipe's window comes back in front with the
// keyboard, leading the chain, once the list has closed.
TEST_P(closing_window, TheWindowListsCloseBringsBackTheWindowTheClosedOneWasAskedFrom) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  QPointer<CChildFrame> person = OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
  QPointer<CChildFrame> recipe = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_TRUE(person && recipe);
  Frame().Execute(framecmd::LabelDisplay);
  QPointer<CChildFrame> label = Front();
  ASSERT_TRUE(label && label != recipe) << prompts.All().toStdString();
  bool shown = false;
  WhenModal<CWindowWindowsDialog>([&shown, &label](CWindowWindowsDialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.ListedWindows().value(dialog.List()->currentRow()), label.data());
    dialog.CloseWindowsButton()->click();
    if (dialog.isVisible()) dialog.reject();
  });
  Frame().Execute(framecmd::WindowsDialog);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(QTest::qWaitFor([&label] { return label.isNull() || label->isHidden(); }, testsupport::kEventWaitMs))
      << "it stays open";
  ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
  QApplication::processEvents();
  EXPECT_EQ(Front(), recipe) << "in front: " << (Front() ? Front()->windowTitle().toStdString() : "none");
  ASSERT_TRUE(recipe);
  EXPECT_NE(KeyboardIn(*recipe), nullptr);
  EXPECT_TRUE(LeadsTheChain(*recipe));
  CloseAllAndFinish(program);
}

// The dialogs a user opens over a recipe's window (a person's opened before it, the next by the
// area's own order), each left with Escape and with its close button: the recipe's window stays
// in front with its commands as a click leaves them, the keyboard in it, Ctrl+S and Ctrl+P
// reaching it. The print preview is a window of its own beside the main window, not modal.
TEST_P(closing_window, EveryDialogOverAWindowHandsItBackItsKeysAndCommands) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  QPointer<CChildFrame> person = OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
  QPointer<CChildFrame> recipe = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_TRUE(person && recipe);
  ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
  const std::map<int, bool> clicked = MenuStates();
  const struct {
    const char* what;
    int command;
    bool modal;
  } dialogs[] = {
      {"Edit > Edit Recipe", framecmd::EditRecipe, true},
      {"Edit > Scale Recipe", framecmd::ScaleRecipe, true},
      {"Window > Windows...", framecmd::WindowsDialog, true},
      {"File > Print", framecmd::FilePrint, true},
      {"File > Page Setup", framecmd::PageSetup, true},
      {"File > Print Preview", framecmd::FilePrintPreview, false},
  };
  for (const auto& dialog : dialogs)
    for (const bool escape : {true, false}) {
      SCOPED_TRACE(std::string(dialog.what) + (escape ? ", Escape" : ", its close button"));
      const auto leave = [escape](QWidget& window) {
        if (escape) {
          LeaveWithEscape(window);
        } else {
          window.close();
          if (window.isVisible()) {
            ADD_FAILURE() << "its close button leaves it open";
            if (auto* modal = qobject_cast<QDialog*>(&window)) modal->reject();
          }
        }
      };
      bool shown = false;
      if (dialog.modal) {
        WhenModal<QDialog>(
            [&shown, &leave](QDialog& window) {
              shown = true;
              leave(window);
            },
            testsupport::kEventWaitMs);
        Frame().Execute(dialog.command);
      } else {
        Frame().Execute(dialog.command);
        QWidget* preview = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&preview] {
              for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->inherits("QPrintPreviewDialog")) preview = top;
              return preview != nullptr;
            },
            testsupport::kEventWaitMs));
        if (preview) {
          shown = true;
          preview->activateWindow();
          EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
          leave(*preview);
        }
      }
      EXPECT_TRUE(shown);
      QApplication::processEvents();
      ASSERT_NO_FATAL_FAILURE(ExpectInFrontAsIfClicked(*recipe, clicked));
    }
  CloseAllAndFinish(program);
}

// Preview on the Open dialog of each kind of item (over a recipe's window), the preview left with
// one Escape, then with Enter: the preview closes whole (no empty dialog left with its Close
// button), and the Open dialog it was asked from comes back active with the keyboard in it.
TEST_P(closing_window, EscapeOnAPreviewClosesItAndTheListComesBackWithTheKeys) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  ASSERT_NE(OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr);
  const struct {
    const char* what;
    int command;
    const char* name;
    const char* title;
  } lists[] = {
      {"File > Open > Recipe/Formula", framecmd::OpenRecipe, "Banana bread", "Preview Recipe"},
      {"File > Open > Ingredient", framecmd::OpenIngredient, "Honey", "Ingredient Preview: "},
      {"File > Open > Person", framecmd::OpenPerson, "Maren", "Person Preview"},
  };
  for (const auto& list : lists)
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      SCOPED_TRACE(std::string(list.what) + (key == Qt::Key_Escape ? ", Escape" : ", Enter"));
      bool previewed = false;
      bool listed = false;
      WhenModal<CSelectBaseFoodDialog>([&](CSelectBaseFoodDialog& dialog) {
        listed = true;
        auto* search = dialog.findChild<QLineEdit*>();
        ASSERT_NE(search, nullptr);
        search->setText(QString::fromLatin1(list.name));
        dialog.OnSearch();
        ASSERT_GT(dialog.GetTreeControl()->GetRowCount(), 0);
        dialog.GetTreeControl()->SelectRow(0);
        QPushButton* preview = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
          if (button->text() == QStringLiteral("P&review")) preview = button;
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->isEnabled());
        WhenModal<CBaseFoodPreviewDialog>([&](CBaseFoodPreviewDialog& shown) {
          previewed = true;
          EXPECT_TRUE(shown.windowTitle().startsWith(QString::fromLatin1(list.title)))
              << shown.windowTitle().toStdString();
          ASSERT_NE(KeyboardIn(shown), nullptr);
          PressHere(key);
          QApplication::processEvents();
          if (shown.isVisible()) {
            ADD_FAILURE() << "one key leaves it open, its sheet " << (shown.Sheet().isVisible() ? "shown" : "gone");
            shown.reject();
          }
        });
        preview->click();
        EXPECT_TRUE(previewed);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        // The desktop gives the window under the closed one the keys back; the offscreen
        // platform leaves none active.
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (key == Qt::Key_Escape && list.command == framecmd::OpenRecipe) SaveShot(dialog, "open-after-preview.png");
        EXPECT_NE(KeyboardIn(dialog), nullptr);
        static_cast<QDialog&>(dialog).reject();
      });
      Frame().Execute(list.command);
      EXPECT_TRUE(listed);
      QApplication::processEvents();
    }
  CloseAllAndFinish(program);
}

// File > Exit and File > Close All with a person's window unchanged and a changed recipe's and a
// changed settings document's, the person's in front: Cancel on the question of the recipe, or
// of the settings document, closes nothing, every change kept; answered No to each, every window
// closes, none asked twice.
TEST_P(closing_window, CancelOnExitOrCloseAllClosesNothing) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  const QString example = testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp"));
  for (const int command : {framecmd::AppExit, framecmd::FileCloseAll})
    for (const int cancelled : {1, 2}) {
      SCOPED_TRACE(std::string(command == framecmd::AppExit ? "File > Exit" : "File > Close All") +
                   (cancelled == 1 ? ", Cancel on the first question" : ", Cancel on the second"));
      CVardolinDoc* settings = windows->OpenDocumentFile(example);
      ASSERT_NE(settings, nullptr) << prompts.All().toStdString();
      settings->SetModifiedFlag(true);
      QPointer<CChildFrame> recipe = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
      ASSERT_TRUE(recipe);
      CBaseFoodDocument* bread = items->ActiveDocument();
      bread->SetModifiedFlag(true);
      QPointer<CChildFrame> person = OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
      ASSERT_TRUE(person);
      const int open = static_cast<int>(Area().subWindowList().size());
      ASSERT_EQ(open, 3);
      prompts.service.ClearShown();
      if (cancelled == 2) prompts.service.QueueAnswer(platform::PromptAnswer::No);
      prompts.service.QueueAnswer(platform::PromptAnswer::Cancel);
      Frame().Execute(command);
      QApplication::processEvents();
      prompts.service.ClearAnswers();
      EXPECT_EQ(prompts.Texts().size(), cancelled) << prompts.All().toStdString();
      EXPECT_TRUE(Frame().isVisible());
      EXPECT_TRUE(person && recipe) << "a window closed";
      EXPECT_EQ(Area().subWindowList().size(), open);
      EXPECT_EQ(windows->DocumentCount(), 1);
      EXPECT_TRUE(bread->IsModified());
      EXPECT_TRUE(settings->IsModified());
      if (command == framecmd::AppExit && cancelled == 2) SaveShot(Frame(), "exit-cancelled.png");

      // Answered No to each: every window goes, each document asked once.
      prompts.service.ClearShown();
      prompts.service.QueueAnswer(platform::PromptAnswer::No);
      prompts.service.QueueAnswer(platform::PromptAnswer::No);
      Frame().Execute(framecmd::FileCloseAll);
      QApplication::processEvents();
      prompts.service.ClearAnswers();
      EXPECT_EQ(prompts.Texts().size(), 2) << prompts.All().toStdString();
      EXPECT_TRUE(Area().subWindowList().isEmpty());
      EXPECT_EQ(windows->DocumentCount(), 0);
    }
  CloseAllAndFinish(program);
}

// A route by which a window is asked for from the window in front: the window it opens (or
// brings forward); null when it failed, said.
struct AskedFor {
  std::string what;
  std::function<CChildFrame*()> ask;
  // The view classes of the program's makers whose windows the route opens.
  std::vector<QString> viewClasses = {};
};

// Every window the program makes, asked for from a recipe's or a person's window with an item
// window of the other kind opened before it (the next by the area's own order), each closed
// with Ctrl+W: the asker comes back in front, leading the chain, with the keyboard. The report
// windows come from the report commands' table, and every view class the program has a maker
// for is opened by a row (or the test names the class without one).
TEST_P(closing_window, EveryWindowTheProgramMakesHandsTheKeysBackToTheWindowThatAskedForIt) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  const QString example = testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp"));
  QPointer<CChildFrame> recipe, person;
  // The asker of the kind in front, the other kind's window open behind it.
  const auto askFrom = [&](bool fromRecipe) -> CChildFrame* {
    if (!recipe || !person) {
      prompts.service.QueueAnswer(platform::PromptAnswer::No);
      Frame().Execute(framecmd::FileCloseAll);
      prompts.service.ClearAnswers();
      person = OpenItem(framecmd::OpenPerson, QStringLiteral("Maren"));
      recipe = OpenItem(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
      if (auto* bread = dynamic_cast<CRecipeDoc*>(items->ActiveDocument()))
        bread->GetRecipe()->SetCompareStandardProfile(ObjectKey(kMenProfile, 1, ObjStandardProfile));
    }
    CChildFrame* asker = fromRecipe ? recipe.data() : person.data();
    if (!asker) return nullptr;
    asker->BringForward();
    return asker;
  };
  std::vector<AskedFor> routes;
  for (const frame::ReportCommand& report : frame::ReportCommandTable()) {
    routes.push_back({std::string("Reports > ") + report.viewClass,
                      [this, command = report.commandId] {
                        Frame().Execute(command);
                        return Front();
                      },
                      {QString::fromLatin1(report.viewClass)}});
  }
  routes.push_back({"an additional report", [this] {
                      QMenu* reports = Frame().ReportsMenu();
                      Q_EMIT reports->aboutToShow();
                      for (QAction* action : reports->actions())
                        if (action->data().toInt() >= kCommandFirstAdditionalReport &&
                            action->data().toInt() <= kCommandLastAdditionalReport) {
                          action->trigger();
                          return Front();
                        }
                      ADD_FAILURE() << "no additional report listed";
                      return static_cast<CChildFrame*>(nullptr);
                    }});
  routes.push_back({"Open > Settings Document", [&] {
                      CVardolinDoc* opened = windows->OpenDocumentFile(example);
                      return opened ? windows->FrameOf(opened) : nullptr;
                    }});
  routes.push_back({"Open > Ingredient",
                    [this] { return OpenItem(framecmd::OpenIngredient, QStringLiteral("Honey")); },
                    {QLatin1String(docview::kIngredientReportView)}});
  routes.push_back({"Open > Recipe of another recipe",
                    [this] { return OpenItem(framecmd::OpenRecipe, QStringLiteral("Honey oat")); },
                    {QLatin1String(docview::kRecipeReportView)}});
  // A second person, stored for the route.
  ASSERT_NO_FATAL_FAILURE(StorePersonWithOneDay(app, QStringLiteral("Ilse"), QStringLiteral("Berg"),
                                                testsupport::MakeProfile(40, 2, 60, 165, 1),
                                                testsupport::Utc(2024, 2, 1)));
  routes.push_back({"Open > Person of another person",
                    [this] { return OpenItem(framecmd::OpenPerson, QStringLiteral("Ilse")); },
                    {QLatin1String(docview::kPersonReportView)}});
  // A finished wizard: the window of what it made, closed unsaved.
  routes.push_back({"New > Recipe finished", [this] {
                      RenameInNextSheet(QStringLiteral("Kb soup"), prompts, QStringLiteral("4"));
                      Frame().Execute(framecmd::NewRecipe);
                      editing::CItemSheetEditor::Instance().BeforeRun = nullptr;
                      prompts.service.QueueAnswer(platform::PromptAnswer::No);  // not saved as it closes
                      return Front();
                    }});
  // The window list's Activate: the window chosen there was asked for from the one in front.
  routes.push_back({"Window > Windows..., Activate", [this, &recipe, &person] {
                      CChildFrame* behind = Front() == recipe ? person.data() : recipe.data();
                      WhenModal<CWindowWindowsDialog>([behind](CWindowWindowsDialog& dialog) {
                        dialog.List()->setCurrentRow(static_cast<int>(dialog.ListedWindows().indexOf(behind)));
                        dialog.ActivateButton()->click();
                      });
                      Frame().Execute(framecmd::WindowsDialog);
                      return Front() == behind ? behind : nullptr;
                    }});

  // Every class the program makes a window of has its route; the label document's window opens
  // as the other item windows do (File > Open), with no label stored to open here.
  std::set<QString> covered{QLatin1String(docview::kLabelReportView)};
  for (const AskedFor& route : routes) covered.insert(route.viewClasses.begin(), route.viewClasses.end());
  for (const QString& viewClass : windowbase::GetReportViewMakers().Classes())
    EXPECT_TRUE(covered.count(viewClass)) << "no row opens a window of " << viewClass.toStdString();

  for (const AskedFor& route : routes) {
    for (const bool fromRecipe : {true, false}) {
      const frame::ReportCommand* report = nullptr;
      for (const frame::ReportCommand& command : frame::ReportCommandTable())
        if (!route.viewClasses.empty() && route.viewClasses.front() == QLatin1String(command.viewClass))
          report = &command;
      // A report serves one kind; the window list's Activate asks from either.
      if (report && (report->documentType == 2) != fromRecipe) continue;
      SCOPED_TRACE(route.what + (fromRecipe ? ", from the recipe" : ", from the person"));
      QPointer<CChildFrame> asker = askFrom(fromRecipe);
      ASSERT_NE(asker, nullptr) << prompts.All().toStdString();
      ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
      ASSERT_EQ(Front(), asker);
      QPointer<CChildFrame> asked = route.ask();
      ASSERT_NE(asked, nullptr) << prompts.All().toStdString();
      ASSERT_NE(asked, asker);
      ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
      ASSERT_EQ(Front(), asked);
      ASSERT_NE(KeyboardIn(*asked), nullptr);
      Press(Frame(), Qt::Key_W, Qt::ControlModifier);
      EXPECT_TRUE(QTest::qWaitFor([&asked] { return asked.isNull() || asked->isHidden(); }, testsupport::kEventWaitMs))
          << "it stays open";
      ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
      QApplication::processEvents();
      ASSERT_NE(asker, nullptr) << "the asker closed with it";
      EXPECT_EQ(Front(), asker) << "in front: " << (Front() ? Front()->windowTitle().toStdString() : "none");
      EXPECT_NE(KeyboardIn(*asker), nullptr);
      EXPECT_TRUE(LeadsTheChain(*asker));
      prompts.service.ClearAnswers();
    }
  }
  CloseAllAndFinish(program);
}

VARDOLIN_DB_TEST_SUITE(closing_window);

}  // namespace
