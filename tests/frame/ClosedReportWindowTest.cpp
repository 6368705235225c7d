// A report window that closes takes along everything of it that others could reach: after a
// report window was opened, previewed, printed to PDF, restyled and closed, the refresh of every
// open item document and the save of another item reach only windows that are still there.
// First the walk of a new user that once ended the program (a recipe's spreadsheet restyled,
// closed, opened again, previewed, printed to PDF and closed, then a new recipe saved), then
// every report window of a recipe, an ingredient and a person, on both backends. The sanitizer
// builds tell whether anything reached a window that had gone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/RecipeDoc.h"
#include "dialogs/editing/SaveAsDialog.h"
#include "food/Recipe.h"
#include "frame/ReportCommands.h"
#include "frame/SkinSelectionPropertyPage.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "person/PersonTypes.h"
#include "platform/FileChoice.h"
#include "platform/PrinterPage.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/FoodlistDocumentReportFrame.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/PrintReportDialog.h"
#include "support/DbTest.h"
#include "support/EventWait.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"

namespace {

using reportframework::CPrintReportDialog;

// The standard profile of men of 31 to 50 years, which the recipe's bar graph, multi-column
// and MyPlate windows compare with.
constexpr int kComparedProfile = 900;
// The default skins of Skins and Style that the windows are restyled with in turn.
constexpr int kLunaSkin = 1;
constexpr int kOffice2007Skin = 0;

// While it lives, OK answers every print dialog that comes up: the windows that print to PDF
// through it, and those that ask only for the file.
class PrintDialogsAnswered {
 public:
  PrintDialogsAnswered() {
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [] {
      auto* dialog = qobject_cast<CPrintReportDialog*>(QApplication::activeModalWidget());
      if (dialog && dialog->isVisible() && dialog->OkButton()->isEnabled()) dialog->OkButton()->click();
    });
    m_poll.start();
  }

 private:
  QTimer m_poll;
};

class ClosedReportWindowTest : public ItemProgramDbTest {
 protected:
  void SetUp() override {
    ItemProgramDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(files.isValid());
  }
  void TearDown() override {
    editing::CItemSheetEditor::Instance().BeforeRun = nullptr;
    ItemProgramDbTest::TearDown();
  }

  CTARQMainFrame& Frame() { return items->Frame(); }
  CChildFrame* ActiveWindow() { return qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow()); }
  bool Offered(int command) { return windowbase::ProgramCommands().Query(command).enabled; }

  static bool IsAdditionalReport(const QAction& action) {
    const int command = action.data().toInt();
    return command >= kCommandFirstAdditionalReport && command <= kCommandLastAdditionalReport;
  }
  // The additional reports of the Reports menu for the active document, as the menu lists them
  // when it opens.
  QStringList AdditionalReports() {
    Q_EMIT Frame().ReportsMenu()->aboutToShow();
    QStringList captions;
    for (const QAction* action : Frame().ReportsMenu()->actions())
      if (IsAdditionalReport(*action)) captions << action->text();
    return captions;
  }

  // The program started on the examples and Maren Holt, the file choices answered by the test.
  void Start(frame::WindowProgram& program) {
    ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
    fileChoices = std::make_unique<platform::ScopedFileChoiceService>(&choices);
    // Label Display lays the label out on the fallback page: no printer is asked for.
    app.SetPrinterChoice(
        {[] { return std::optional<platform::PrinterPage>(); }, [] { return std::optional<platform::PrinterPage>(); }});
  }

  // File > Print Preview of the active window: the preview shows the report's pages, and
  // Escape closes it.
  void PreviewAndEscape() {
    bool shown = false;
    WhenModal<QPrintPreviewDialog>([&shown](QPrintPreviewDialog& preview) {
      auto* pages = preview.findChild<QPrintPreviewWidget*>();
      EXPECT_TRUE(pages && pages->pageCount() > 0);
      shown = true;
      QTest::keyClick(&preview, Qt::Key_Escape);
    });
    Frame().Execute(framecmd::FilePrintPreview);
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown; }, testsupport::kEventWaitMs)) << prompts.All().toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, testsupport::kEventWaitMs));
  }

  // The PDF button of the toolbar: OK in the print dialog, the file name asked for; the file is
  // written.
  void PrintToPdf(const QString& name) {
    const QString path = files.filePath(name + QStringLiteral(".pdf"));
    choices.QueueAnswer(path);
    {
      PrintDialogsAnswered ok;
      Frame().Execute(framecmd::Pdf);
    }
    EXPECT_TRUE(QFile::exists(path)) << name.toStdString() << ": " << prompts.All().toStdString();
  }

  // View > Skins and Style: the default skin of the index, OK.
  void Restyle(int skin) {
    bool shown = false;
    WhenModal<CSkinSelectionPropertyPage>([&shown, skin](CSkinSelectionPropertyPage& dialog) {
      shown = true;
      dialog.DefaultSkinRadio(skin)->click();
      dialog.accept();
    });
    Frame().Execute(framecmd::SkinSelection);
    EXPECT_TRUE(shown);
  }

  // Ctrl+W in the active window; true once the window has gone for good.
  bool CloseActiveWindow() {
    QPointer<CChildFrame> window = ActiveWindow();
    if (!window) return false;
    // The key goes to the window, wherever the last command left the focus.
    window->setFocus();
    Press(Frame(), Qt::Key_W, Qt::ControlModifier);
    return QTest::qWaitFor([&window] { return window.isNull(); }, testsupport::kEventWaitMs);
  }

  // The text typed in the Notes pane of the active window (a recipe's or a person's).
  void TypeInNotes(const QString& text) {
    auto* window = dynamic_cast<CFoodlistDocumentReportFrame*>(ActiveWindow());
    ASSERT_TRUE(window && window->GetNotesView());
    QPlainTextEdit* notes = window->GetNotesView()->GetEdit();
    notes->setFocus();
    QTest::keyClicks(notes, text);
  }

  // Every open item document's windows brought up to date, as a change of the nutrients to view
  // or of the report preferences brings them; then the other recipe changed in its window and
  // saved with Ctrl+S there, which brings the other documents up to date once more.
  void UpdateAllAndSaveOther(CBaseFoodDocument& other) {
    app.UpdateAllItemDocuments(IReportHandler::kRebuildColumns);
    items->ActivateFirstView(other);
    ASSERT_EQ(items->ActiveDocument(), &other);
    ASSERT_NO_FATAL_FAILURE(TypeInNotes(QStringLiteral(".")));
    ASSERT_TRUE(other.IsModified());
    prompts.service.ClearShown();
    Press(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(other.IsModified()) << prompts.All().toStdString();
    EXPECT_TRUE(prompts.Texts().contains(QStringLiteral("Recipe saved successfully."))) << prompts.All().toStdString();
  }

  frame::CTARQAppWindows* items = nullptr;
  platform::HeadlessFileChoiceService choices;
  std::unique_ptr<platform::ScopedFileChoiceService> fileChoices;
  QTemporaryDir files;
};

// The walk of the issue, step by step as the user took it.
TEST_P(ClosedReportWindowTest, ANewRecipeIsSavedAfterTheSpreadsheetOfAnotherWasPreviewedPrintedAndClosed) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CBaseFoodDocument* bread = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenItem(*items, framecmd::OpenRecipe, QStringLiteral("Banana bread"), bread));
  QPointer<CChildFrame> breadWindow = ActiveWindow();
  ASSERT_NE(breadWindow, nullptr);

  // The Spreadsheet of the task panel, restyled to Luna, closed.
  const frame::ReportCommand* spreadsheet = frame::FindReportCommand(10055);
  ASSERT_NE(spreadsheet, nullptr);
  Frame().Execute(spreadsheet->commandId);
  ASSERT_NE(ActiveWindow(), breadWindow);
  Restyle(kLunaSkin);
  ASSERT_TRUE(CloseActiveWindow());

  // Notes typed in the recipe's window, Ctrl+S.
  ASSERT_EQ(ActiveWindow(), breadWindow);
  ASSERT_NO_FATAL_FAILURE(TypeInNotes(QStringLiteral("Moist loaf, typed here.")));
  ASSERT_TRUE(bread->IsModified());
  Press(Frame(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(bread->IsModified()) << prompts.All().toStdString();

  // The Spreadsheet again: Print Preview, Escape; PDF, OK, a file name; closed.
  Frame().Execute(spreadsheet->commandId);
  ASSERT_NE(ActiveWindow(), breadWindow);
  ASSERT_NO_FATAL_FAILURE(PreviewAndEscape());
  PrintToPdf(QStringLiteral("spreadsheet"));
  ASSERT_TRUE(CloseActiveWindow());

  // A new recipe: Ctrl+N, Recipe/Formula, its name, makes 2, Finish; Ctrl+S, Save; then OK on
  // the message. Every open recipe's window is brought up to date after the save.
  RenameInNextSheet(QStringLiteral("Scones"), prompts, QStringLiteral("2"));
  CBaseFoodDocument* scones = items->NewDocument(ObjRecipe);
  ASSERT_NE(scones, nullptr) << prompts.All().toStdString();
  WhenModal<CSaveAsDialog>([](CSaveAsDialog& dialog) { dialog.SaveButton()->click(); });
  prompts.service.ClearShown();
  Press(Frame(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(scones->IsNew()) << prompts.All().toStdString();
  EXPECT_TRUE(prompts.Texts().contains(QStringLiteral("Recipe saved successfully."))) << prompts.All().toStdString();

  // Both recipes stay open, and a print of the first still prints its spreadsheet section.
  EXPECT_EQ(app.GetDocManager().ListOpenDocuments(2).size(), 2u);
  items->ActivateFirstView(*bread);
  ChooseReportSections(*app.GetPreferences(), 2, {47});
  PrintToPdf(QStringLiteral("bread"));
  program.Finish();
}

// Every report window of a recipe, an ingredient and a person, one after the other: opened,
// previewed, printed to PDF, restyled and closed; then every open item document is brought up
// to date and another recipe saved. Last, with all of them open again, the item's own window
// goes the same way and takes its document and the report windows along.
TEST_P(ClosedReportWindowTest, EveryReportWindowOfAnItemLeavesNothingBehindWhenItCloses) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  // The other recipe, whose save follows each window's close.
  CBaseFoodDocument* other = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenItem(*items, framecmd::OpenRecipe, QStringLiteral("Honey oat porridge"), other));

  const struct {
    const char* item;
    int type;
    int open;
  } kinds[] = {
      {"Banana bread", ObjRecipe, framecmd::OpenRecipe},
      {"Wheat flour, white, all-purpose, enriched", ObjIngredient, framecmd::OpenIngredient},
      {"Maren Holt", ObjPerson, framecmd::OpenPerson},
  };
  int printed = 0;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.item);
    CBaseFoodDocument* document = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenItem(*items, kind.open, QString::fromLatin1(kind.item), document));
    QPointer<CChildFrame> itemWindow = ActiveWindow();
    ASSERT_NE(itemWindow, nullptr);
    if (auto* recipe = dynamic_cast<CRecipeDoc*>(document)) {
      // The reports that compare the recipe with a profile open without asking for one.
      RegisterPersonObjectTypes();
      recipe->GetRecipe()->SetCompareStandardProfile(ObjectKey(kComparedProfile, 1, ObjStandardProfile));
      recipe->SetModifiedFlag(true);
      Press(Frame(), Qt::Key_S, Qt::ControlModifier);
      ASSERT_FALSE(recipe->IsModified()) << prompts.All().toStdString();
    }

    // The report windows of the document: those of the report commands, then the additional
    // reports of the Reports menu.
    std::vector<std::pair<QString, std::function<void()>>> windows;
    for (const frame::ReportCommand& command : frame::ReportCommandTable())
      if (command.documentType == kind.type)
        windows.emplace_back(QString::fromLatin1(command.viewClass),
                             [this, id = command.commandId] { Frame().Execute(id); });
    for (const QString& caption : AdditionalReports())
      windows.emplace_back(caption, [this, caption] {
        // The menu makes its entries again each time it opens.
        Q_EMIT Frame().ReportsMenu()->aboutToShow();
        for (QAction* action : Frame().ReportsMenu()->actions())
          if (action->text() == caption && IsAdditionalReport(*action)) return action->trigger();
        ADD_FAILURE() << caption.toStdString() << " is gone from the Reports menu";
      });
    if (kind.type != ObjIngredient) {
      EXPECT_GT(windows.size(), 10u);
    }

    // Opened in front of the item's window; previewed, printed to PDF and restyled where it
    // offers that; closed.
    const auto useAndClose = [&](CChildFrame* window) {
      ASSERT_EQ(ActiveWindow(), window);
      ASSERT_EQ(items->ActiveDocument(), document) << prompts.All().toStdString();
      if (Offered(framecmd::FilePrintPreview)) {
        ASSERT_NO_FATAL_FAILURE(PreviewAndEscape());
      }
      if (Offered(framecmd::Pdf)) PrintToPdf(QStringLiteral("%1-%2").arg(kind.type).arg(++printed));
      Restyle(printed % 2 ? kLunaSkin : kOffice2007Skin);
      ASSERT_TRUE(CloseActiveWindow()) << prompts.All().toStdString();
    };
    for (const auto& [name, open] : windows) {
      SCOPED_TRACE(name.toStdString());
      items->ActivateFirstView(*document);
      open();
      ASSERT_NE(ActiveWindow(), itemWindow);
      ASSERT_NO_FATAL_FAILURE(useAndClose(ActiveWindow()));
      EXPECT_FALSE(itemWindow.isNull());
      ASSERT_NO_FATAL_FAILURE(UpdateAllAndSaveOther(*other));
    }

    // Every report window open again; the item's window closes with all of them.
    std::vector<QPointer<CChildFrame>> open;
    for (const auto& window : windows) {
      items->ActivateFirstView(*document);
      window.second();
      open.emplace_back(ActiveWindow());
    }
    items->ActivateFirstView(*document);
    ASSERT_NO_FATAL_FAILURE(useAndClose(itemWindow));
    for (const QPointer<CChildFrame>& window : open)
      EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }, testsupport::kEventWaitMs));
    EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 1);
    ASSERT_NO_FATAL_FAILURE(UpdateAllAndSaveOther(*other));
  }
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(ClosedReportWindowTest);

}  // namespace
