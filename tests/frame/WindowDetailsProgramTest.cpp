// The window program with the item families on, on both backends: the details of its windows
// that a user meets on the way.
// - Window > Windows... takes the keys in its list: Down moves to the next window, Enter
//   activates it; a maximised window stays maximised when activated.
// - A settings document closed unsaved leaves the recent files as they were; one saved as it
//   closes joins them.
// - Scale Ingredients refuses a target it cannot scale to and says why, the keyboard back in the
//   field to mend.
// - The label page at a zoom larger than its window shows its scroll bars at once; its print
//   preview's toolbar says the zoom it shows.
// - The settings windows carry the program's icon of their kind; Print Setup's button reads OK.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "ItemProgramSupport.h"
#include "KeyboardSupport.h"
#include "app/BaseFoodDocument.h"
#include "dialogs/editing/ScaleRecipeIngredientsDialog.h"
#include "frame/FrameIcons.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "frame/WindowWindowsDialog.h"
#include "importexport/VardolinDoc.h"
#include "platform/PrintPageMetrics.h"
#include "report/framework/TARQPreviewView.h"
#include "report/labelview/LabelPageArea.h"
#include "report/labelview/LabelViewBase.h"
#include "report/labelview/LabelViewController.h"
#include "shell/VardolinAppWindows.h"
#include "support/EventWait.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/TARQPropertySheet.h"

namespace {

using namespace keyboard;

class window_details : public ItemProgramDbTest {
 protected:
  void Start(frame::WindowProgram& program) { ASSERT_NO_FATAL_FAILURE(StartWindows(program, items)); }
  CTARQMainFrame& Frame() { return items->Frame(); }
  CChildFrame* Front() { return qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow()); }
  CChildFrame* Open(int command, const QString& name) { return OpenWindow(*items, command, name); }
  // Banana bread's Reports > Label Display, in front: its view, null when it did not open.
  CLabelViewBase* OpenLabelDisplay() {
    if (!Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"))) return nullptr;
    Frame().Execute(framecmd::LabelDisplay);
    auto* view = dynamic_cast<CLabelViewBase*>(Front() ? Front()->GetActiveView() : nullptr);
    EXPECT_NE(view, nullptr) << prompts.All().toStdString();
    return view;
  }
  void CloseAllAndFinish(frame::WindowProgram& program) {
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Frame().Execute(framecmd::FileCloseAll);
    program.Finish();
  }

  frame::CTARQAppWindows* items = nullptr;
};

// Window > Windows... with a person's and a recipe's window open, the recipe's in front,
// maximised or not: the list has the keyboard on the recipe's row; Down moves to the person's,
// and Enter activates it: the person's window in front with the keyboard, maximised when the
// recipe's was.
TEST_P(window_details, TheWindowListTakesTheKeysAndActivatesTheWindowChosen) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Frame().Execute(framecmd::FileCloseAll);
    prompts.service.ClearAnswers();
    CChildFrame* person = Open(framecmd::OpenPerson, QStringLiteral("Maren"));
    CChildFrame* recipe = Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
    ASSERT_TRUE(person && recipe);
    if (maximised) recipe->showMaximized();
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    bool shown = false;
    WhenModal<CWindowWindowsDialog>([&shown, recipe, person, maximised](CWindowWindowsDialog& dialog) {
      shown = true;
      const QList<QMdiSubWindow*> listed = dialog.ListedWindows();
      ASSERT_EQ(listed.size(), 2);
      EXPECT_EQ(KeyboardIn(dialog), dialog.List());
      EXPECT_EQ(listed.value(dialog.List()->currentRow()), recipe) << "not on the window in front";
      const int personRow = static_cast<int>(listed.indexOf(person));
      PressHere(personRow > dialog.List()->currentRow() ? Qt::Key_Down : Qt::Key_Up);
      EXPECT_EQ(dialog.List()->currentRow(), personRow);
      EXPECT_TRUE(dialog.ActivateButton()->isEnabled());
      if (!maximised) SaveShot(dialog, "window-list.png");
      PressHere(Qt::Key_Return);
      if (dialog.isVisible()) {
        ADD_FAILURE() << "Enter left it open";
        dialog.reject();
      }
    });
    Frame().Execute(framecmd::WindowsDialog);
    EXPECT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
    QApplication::processEvents();
    EXPECT_EQ(Front(), person) << "Enter did not activate the window chosen";
    EXPECT_NE(KeyboardIn(*person), nullptr);
    EXPECT_EQ(person->isMaximized(), maximised);
  }
  CloseAllAndFinish(program);
}

// File > New > Export Settings finished, then closed: answered No to its save question, the
// recent files stay as they were (no "Untitled"); answered Yes and saved to a file, that file
// joins them, first.
TEST_P(window_details, ANewSettingsDocumentJoinsTheRecentFilesOnlyOnceSaved) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CVardolinAppWindows& settings = program.Windows();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString saved = folder.filePath(QStringLiteral("new-export.vdp"));
  settings.AskSavePath = [saved](const QString&) { return saved; };
  for (const auto answer : {platform::PromptAnswer::No, platform::PromptAnswer::Yes}) {
    SCOPED_TRACE(answer == platform::PromptAnswer::No ? "No" : "Yes");
    const QStringList before = settings.RecentFiles().Files();
    WhenModal<CTARQPropertySheet>([](CTARQPropertySheet& sheet) {
      while (sheet.isVisible() && !sheet.FinishButton()->isEnabled() && sheet.NextButton()->isEnabled())
        sheet.NextButton()->click();
      sheet.FinishButton()->click();
      if (sheet.isVisible()) {
        ADD_FAILURE() << "the wizard stays open";
        sheet.reject();
      }
    });
    Frame().Execute(framecmd::NewExportSettings);
    CVardolinDoc* made = settings.Model().Newest();
    ASSERT_NE(made, nullptr);
    made->SetModifiedFlag(true);
    prompts.service.QueueAnswer(answer);
    ASSERT_TRUE(settings.CloseDocument(made));
    QApplication::processEvents();
    const QStringList after = settings.RecentFiles().Files();
    if (answer == platform::PromptAnswer::No) {
      EXPECT_EQ(after, before);
    } else {
      ASSERT_FALSE(after.isEmpty());
      EXPECT_EQ(after.first(), saved);
    }
    for (const QString& path : after) EXPECT_NE(path, QStringLiteral("Untitled"));
  }
  CloseAllAndFinish(program);
}

// Edit > Scale Recipe with targets it cannot scale to, typed and confirmed with Enter: the
// dialog says why and stays open, the keyboard back in the field with its text selected; a
// target it can scale to closes it and scales the recipe.
TEST_P(window_details, ScaleIngredientsSaysWhyItCannotScale) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  ASSERT_NE(Open(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr);
  CBaseFoodDocument* bread = items->ActiveDocument();
  const struct {
    bool byWeight;
    const char* typed;
    const char* said;  // empty: scaled
  } cases[] = {
      {false, "0", "The number of servings is invalid: enter a number more than 0."},
      {false, "-2", "The number of servings is invalid: enter a number more than 0."},
      {false, "two", "The number of servings is invalid: enter a number more than 0."},
      {true, "0", "The weight is invalid: enter a number more than 0."},
      {true, "", "The weight is invalid: enter a number more than 0."},
      {true, "1000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.byWeight ? "weighs " : "makes ") + c.typed);
    prompts.service.ClearShown();
    bool shown = false;
    WhenModal<CScaleRecipeIngredientsDialog>([&shown, &c, this](CScaleRecipeIngredientsDialog& dialog) {
      shown = true;
      QLineEdit* field = c.byWeight ? dialog.WeightEdit() : dialog.ServingsEdit();
      (c.byWeight ? dialog.WeighsButton() : dialog.MakesButton())->click();
      field->setFocus();
      field->selectAll();
      if (*c.typed)
        Type(QString::fromLatin1(c.typed));
      else
        field->clear();
      PressHere(Qt::Key_Return);
      if (!*c.said) {
        EXPECT_FALSE(dialog.isVisible()) << prompts.All().toStdString();
        if (dialog.isVisible()) dialog.reject();
        return;
      }
      EXPECT_EQ(prompts.Texts(), QStringList{QLatin1String(c.said)});
      EXPECT_TRUE(dialog.isVisible()) << "closed without scaling";
      EXPECT_EQ(QApplication::focusWidget(), field);
      EXPECT_EQ(field->selectedText(), field->text());
      LeaveWithEscape(dialog);
    });
    Frame().Execute(framecmd::ScaleRecipe);
    EXPECT_TRUE(shown);
    EXPECT_EQ(bread->IsModified(), !*c.said);
  }
  CloseAllAndFinish(program);
}

// The recipe's Label Display zoomed to 200 %: the page, larger than the window now, shows its
// scroll bars at once, their ranges the page beyond the window; back at 25 % they go.
TEST_P(window_details, TheLabelPageShowsItsScrollBarsAsSoonAsItIsZoomedPastTheWindow) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CLabelViewBase* view = OpenLabelDisplay();
  ASSERT_NE(view, nullptr);
  CChildFrame* window = Front();
  CLabelPageArea* page = view->GetPageArea();
  QApplication::processEvents();
  Frame().Execute(labelviewcmd::kZoom200);
  const auto bars = [page] {
    return page->horizontalScrollBar()->isVisible() && page->verticalScrollBar()->isVisible();
  };
  EXPECT_TRUE(QTest::qWaitFor(bars, testsupport::kEventWaitMs)) << "no scroll bars at 200 %";
  EXPECT_GT(page->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(page->horizontalScrollBar()->pageStep(), page->viewport()->width());
  SaveShot(*window, "label-zoom-200.png");
  Frame().Execute(labelviewcmd::kZoom25);
  EXPECT_TRUE(QTest::qWaitFor([page] { return !page->horizontalScrollBar()->isVisible(); }, testsupport::kEventWaitMs))
      << "a scroll bar stays at 25 %";
  CloseAllAndFinish(program);
}

// The label's File > Print Preview opens zoomed in, at the largest of its steps, and its toolbar
// says so: the percentage shown is the preview's zoom and neither fit button is checked; two
// zoom-outs show the full page, and "Fit page" is checked then.
TEST_P(window_details, ThePrintPreviewsToolbarSaysTheZoomItShows) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CLabelViewBase* view = OpenLabelDisplay();
  ASSERT_NE(view, nullptr);
  Frame().Execute(framecmd::FilePrintPreview);
  auto* preview = qobject_cast<reportframework::CTARQPreviewView*>(view->GetPreviewDialog());
  ASSERT_NE(preview, nullptr) << prompts.All().toStdString();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
  QApplication::processEvents();
  QPrintPreviewWidget* widget = preview->GetPreviewWidget();
  ASSERT_NE(widget, nullptr);
  const auto said = [preview]() -> QString {
    for (QComboBox* box : preview->findChildren<QComboBox*>())
      if (box->isEditable()) return box->currentText();
    return QString();
  };
  const auto checked = [preview](const char* text) {
    for (QAction* action : preview->findChildren<QAction*>())
      if (action->text().remove(QLatin1Char('&')) == QLatin1String(text)) return action->isChecked();
    ADD_FAILURE() << "no " << text;
    return false;
  };
  EXPECT_EQ(preview->GetZoomState(), reportframework::CTARQPreviewView::kLargest);
  EXPECT_EQ(said(), QString::asprintf("%.1f%%", widget->zoomFactor() * 100));
  EXPECT_FALSE(checked("Fit page"));
  EXPECT_FALSE(checked("Fit width"));
  SaveShot(*preview, "label-print-preview.png");
  preview->ZoomOut();
  preview->ZoomOut();
  QApplication::processEvents();
  EXPECT_EQ(preview->GetZoomState(), reportframework::CTARQPreviewView::kFullPage);
  EXPECT_EQ(said(), QString::asprintf("%.1f%%", widget->zoomFactor() * 100));
  EXPECT_TRUE(checked("Fit page"));
  preview->close();
  QApplication::processEvents();
  CloseAllAndFinish(program);
}

// The settings windows carry the program's icons of an export and an import (as the item
// windows carry their kind's), not the toolkit's; File > Print Setup's button reads OK.
TEST_P(window_details, SettingsWindowsCarryTheirIconAndPrintSetupsButtonReadsOk) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CVardolinAppWindows& settings = program.Windows();
  const QString example = testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp"));
  CVardolinDoc* opened = settings.OpenDocumentFile(example);
  ASSERT_NE(opened, nullptr) << prompts.All().toStdString();
  const bool exportDocument = opened->GetDocumentOperation() == DocumentExport;
  CChildFrame* window = settings.FrameOf(opened);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowIcon().pixmap(16).toImage(),
            frame::SettingsDocumentIcon(exportDocument).pixmap(16).toImage());
  EXPECT_NE(frame::SettingsDocumentIcon(true).pixmap(16).toImage(),
            frame::SettingsDocumentIcon(false).pixmap(16).toImage());

  bool shown = false;
  WhenModal<QPrintDialog>([&shown](QPrintDialog& dialog) {
    shown = true;
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    SaveShot(dialog, "print-setup.png");
    dialog.reject();
  });
  Frame().Execute(framecmd::PrintSetup);
  EXPECT_TRUE(shown);
  CloseAllAndFinish(program);
}

VARDOLIN_DB_TEST_SUITE(window_details);

}  // namespace
