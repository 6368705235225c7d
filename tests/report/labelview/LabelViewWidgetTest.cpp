// The label windows offscreen: a recipe's label and a label document's page in a child frame,
// dragged, keyed, zoomed, exported, printed to PDF and previewed.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "LabelPageFixture.h"
#include "app/LabelDoc.h"
#include "app/RecipeDoc.h"
#include "food/BaseFoodInterface.h"
#include "platform/FileChoice.h"
#include "platform/PrintPageMetrics.h"
#include "platform/Prompt.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/ReportSection.h"
#include "report/labelview/LabelPageArea.h"
#include "report/labelview/LabelProxyView.h"
#include "report/labelview/LabelReportView.h"
#include "report/labelview/LabelViewObject.h"
#include "support/PdfTools.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"

using testsupport::PdfPageCount;
using testsupport::PdfPageText;

namespace {

// Documents that count their saves instead of writing to a database.
struct CountingRecipeDoc : CRecipeDoc {
  using CRecipeDoc::CRecipeDoc;
  // Returning true reports a successful save, so callers carry on as they would after a real one.
  // The modified flag is not cleared here.
  bool Save() override {
    ++saves;
    return true;
  }
  int saves = 0;
};
// Same counter as for recipes, so a test can show that a save did not reach a label document.
struct CountingLabelDoc : CLabelDoc {
  using CLabelDoc::CLabelDoc;
  bool Save() override {
    ++saves;
    return true;
  }
  int saves = 0;
};

// The window point of a tracker handle's centre.
QPoint HandleCentre(const CLabelTracker& tracker, int handle) {
  // Integer midpoints are enough: a handle from 10 to 17 gives 13, still inside it.
  const TrackerRect r = tracker.HandleRect(handle);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Width over height, so a wider panel of equal height gives a larger number. The height must not
// be zero.
double Ratio(const CLabelViewObject* object) { return object->GetWidth() / object->GetHeight(); }

}  // namespace

class LabelViewWidgetTest : public LabelPageTest {
 protected:
  void SetUp() override {
    // The base comes first, because AddRecipe() below works on what it has set up.
    LabelPageTest::SetUp();
    // Qt derives its per-user data folder from this variable on Linux, so files written there land
    // in the temporary folder instead of the user's own.
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    platform::SetCurrentPrinterPage(std::nullopt);  // US Letter
    AddRecipe(kPie);
    area.resize(900, 700);
    area.show();
  }
  void TearDown() override {
    // The view points at the document, so the frame is deleted before documentHolder is reset. If
    // a test has already deleted the frame, the QPointer is null and this does nothing.
    delete frame.data();
    // ProgramCommands() is reached without going through the fixture, so a window left active in
    // it could carry over into the next test.
    windowbase::ProgramCommands().ClearActive();
    documentHolder.reset();
    LabelPageTest::TearDown();
    qunsetenv("XDG_DATA_HOME");
  }

  // A recipe document over the fixture's recipe, with a label layout of its own.
  CountingRecipeDoc& RecipeDocument() {
    // The raw pointer stays valid after the move below, since moving a unique_ptr does not move
    // the recipe itself. The label option and layouts are set through it before the document takes
    // over.
    CRecipe* recipe = recipes.front().get();
    auto option = CreateLabelOption(LabelCountryUS, 1);
    option->SetLanguage(kEnglish, 1, LabelCountryUS);
    option->SetProgramCalculatesLabelSize(false);
    recipe->SetLabelOption(std::move(option));
    recipe->SetPageLayouts(DefaultLayouts());
    // The document takes ownership, which leaves a null entry in recipes, and clear() removes it.
    // A second call in the same test would call front() on an empty list, so call this once per
    // test.
    std::unique_ptr<CBaseFoodInterface> item = std::move(recipes.front());
    recipes.clear();
    auto document = std::make_unique<CountingRecipeDoc>(std::move(item));
    // Bound before the pointer moves into the base-class holder, so the caller keeps the counting
    // type and can read saves.
    CountingRecipeDoc& result = *document;
    // This destroys the document held before, so a frame still open on that one has to be deleted
    // first.
    documentHolder = std::move(document);
    return result;
  }
  // A label document over the fixture's label of the recipe.
  CountingLabelDoc& LabelDocument() {
    // MakeLabel() has to run before label is moved out below; afterwards the fixture's label is
    // null.
    MakeLabel(1).GetLabelOption()->SetProgramCalculatesLabelSize(false);
    std::unique_ptr<CBaseFoodInterface> item = std::move(label);
    auto document = std::make_unique<CountingLabelDoc>(std::move(item));
    CountingLabelDoc& result = *document;
    documentHolder = std::move(document);
    return result;
  }
  // Shows the view of the document in a child frame (its first update runs there).
  template <class View>
  View& Open(CTARQDocument& document) {
    auto* view = new View;
    // The document is set before the frame gets the view, so the first update already finds it.
    view->SetViewDocument(&document);
    // The QPointer does not own the frame and assigning it deletes nothing. A test that opens a
    // second window deletes the first one itself.
    frame = new CChildFrame;
    // The area becomes the parent of the frame, which would otherwise be a window of its own.
    area.addSubWindow(frame);
    frame->SetView(view);
    frame->resize(800, 600);
    frame->show();
    // Activating puts this window's command chain behind ProgramCommands(), which the tests of
    // command states query.
    frame->Activate();
    // Delivers the pending show, resize and paint events, so geometry and panes are settled before
    // the test reads them.
    QApplication::processEvents();
    return *view;
  }
  // Mouse events of a scroll area arrive at its viewport, so clicks are sent there, while key
  // presses go to the page area itself.
  static QWidget* Page(CLabelViewBase& view) { return view.GetPageArea()->viewport(); }
  // Null when the page has no panel. The drag test looks the panel up again after each drag
  // instead of keeping the old pointer.
  static CLabelViewObject* Panel(CLabelViewBase& view) { return view.GetPageHandler()->FindObject(LabelObjectLabel); }

  // Drags the tracker handle by the offset.
  static void Drag(CLabelViewBase& view, int handle, QPoint offset, Qt::KeyboardModifiers modifiers = {}) {
    // Read before the press, because the tracker moves along with the drag.
    const QPoint from = HandleCentre(view.Controller().GetTracker(), handle);
    // Modifiers are given to the press and the release only, since QTest::mouseMove has no
    // parameter for them.
    QTest::mousePress(Page(view), Qt::LeftButton, modifiers, from);
    // A stop halfway makes this a drag of several steps: an offset of 48 passes through 24 before
    // the full distance.
    QTest::mouseMove(Page(view), from + offset / 2);
    QTest::mouseMove(Page(view), from + offset);
    QTest::mouseRelease(Page(view), Qt::LeftButton, modifiers, from + offset);
  }

  QTemporaryDir dataHome;
  QTemporaryDir files;
  QMdiArea area;
  // Turns null by itself when the frame is destroyed, whether by a test, by TearDown() or by the
  // area.
  QPointer<CChildFrame> frame;
  std::unique_ptr<CTARQDocument> documentHolder;
  platform::HeadlessPromptService prompts{nullptr};
  // Declared after prompts, so it is destroyed before the service it points to. The same order
  // holds for the file choices below.
  platform::ScopedPromptService promptScope{&prompts};
  // A choice without a queued answer counts as cancelled. Shown() keeps the requests, so tests can
  // check the suggested name and extension.
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope{&choices};
};

TEST_F(LabelViewWidgetTest, TheRecipesLabelOpensWithThePanelSelectedAndItsPlaceInThePanes) {
  CountingRecipeDoc& document = RecipeDocument();
  CLabelProxyView& view = Open<CLabelProxyView>(document);
  ASSERT_NE(Panel(view), nullptr);
  EXPECT_EQ(view.GetSelectedObject(), Panel(view));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Label: Apple Pie"));
  EXPECT_EQ(view.GetNameText(), QStringLiteral("Apple Pie"));
  EXPECT_EQ(view.GetTypeText(), QStringLiteral("Type: This is the type"));
  EXPECT_EQ(view.GetPaneText(labelviewcmd::kPaneZoom), QStringLiteral("Zoom:  100%"));
  // The pane shows four decimals, so a width of 2.5 reads 2.5000.
  EXPECT_EQ(view.GetPaneText(labelviewcmd::kPaneWidth),
            QStringLiteral("Width:  %1").arg(Panel(view)->GetWidth(), 0, 'f', 4));
  // Opening a window and running its first update must not count as an edit.
  EXPECT_FALSE(document.IsModified());
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(LabelViewWidgetTest, PanelDragsKeepTheRatioAtCornersUnlessCtrlIsDownAndSidesSetTheSpacingWidth) {
  CountingRecipeDoc& document = RecipeDocument();
  CLabelProxyView& view = Open<CLabelProxyView>(document);
  CLabelViewObject* panel = Panel(view);
  ASSERT_NE(panel, nullptr);
  const double ratio = Ratio(panel);
  const double width = panel->GetWidth();

  // At 96 pixels to the inch, 48 pixels widen the panel by about half an inch, hence the check for
  // more than 0.4. Five pixels down are far fewer than the ratio calls for, so an unchanged ratio
  // shows that the height followed the width.
  Drag(view, 2, QPoint(48, 5));  // bottom-right corner
  panel = Panel(view);
  EXPECT_GT(panel->GetWidth(), width + 0.4);
  EXPECT_NEAR(Ratio(panel), ratio, 0.02);
  EXPECT_TRUE(document.IsModified());
  EXPECT_FALSE(view.GetLabelData()->GetLabelOption()->GetProgramCalculatesLabelSize());

  // Taken afresh, because the first drag keeps the ratio only to within rounding.
  const double before = Ratio(panel);
  // One inch wider at the same height h raises the ratio by 1/h. For a panel 5 inches high that is
  // 0.2, well above the 0.05 asked for.
  Drag(view, 2, QPoint(96, 0), Qt::ControlModifier);
  panel = Panel(view);
  EXPECT_GT(Ratio(panel), before + 0.05);

  // Cleared so that the check at the end proves the side drag marks the document by itself.
  document.SetModifiedFlag(false);
  const double wide = panel->GetWidth();
  Drag(view, 5, QPoint(-48, 0));  // the right side handle
  panel = Panel(view);
  // 48 pixels are half an inch, and the tolerance of 0.02 inch allows for nearly two pixels of
  // rounding.
  EXPECT_NEAR(panel->GetWidth(), wide - 0.5, 0.02);
  // The label option has to hold the panel's new width itself, so the tolerance here is next to
  // nothing.
  EXPECT_NEAR(view.GetLabelData()->GetLabelOption()->GetSpacingWidth(), panel->GetWidth(), 1e-9);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(LabelViewWidgetTest, ArrowKeysMoveTheSelectionAndMarkTheDocumentModified) {
  CountingRecipeDoc& document = RecipeDocument();
  CLabelProxyView& view = Open<CLabelProxyView>(document);
  CLabelViewObject* panel = Panel(view);
  ASSERT_NE(panel, nullptr);
  const double left = panel->GetLeft(), width = panel->GetWidth();
  view.GetPageArea()->setFocus();
  const QString pane = view.GetPaneText(labelviewcmd::kPaneLeft);
  QTest::keyClick(view.GetPageArea(), Qt::Key_Right);
  EXPECT_NE(view.GetPaneText(labelviewcmd::kPaneLeft), pane);
  // One key press moves the object by 1/32 inch, which is 3 pixels at 96 to the inch.
  EXPECT_NEAR(panel->GetLeft(), left + 0.03125, 1e-9);
  EXPECT_TRUE(document.IsModified());
  // With Shift the same key changes the width instead of the position, by the same step.
  QTest::keyClick(view.GetPageArea(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(panel->GetWidth(), width + 0.03125, 1e-9);
}

TEST_F(LabelViewWidgetTest, CommandStatesFollowTheChainOfTheActiveWindow) {
  CLabelProxyView& view = Open<CLabelProxyView>(RecipeDocument());
  platform::CommandRouter& router = windowbase::ProgramCommands();
  // States right after opening, with the panel selected and the zoom at 100%.
  EXPECT_TRUE(router.Query(labelviewcmd::kCopy).enabled);
  EXPECT_TRUE(router.Query(labelviewcmd::kDefaultLayout).enabled);
  EXPECT_FALSE(router.Query(labelviewcmd::kResetBitmapSize).enabled);
  EXPECT_FALSE(router.Query(labelviewcmd::kBarcode).enabled);
  EXPECT_TRUE(router.Query(labelviewcmd::kZoom100).checked);

  // The zoom commands exclude each other: choosing one takes the check mark from the one before.
  ASSERT_TRUE(router.Execute(labelviewcmd::kZoom200));
  EXPECT_TRUE(router.Query(labelviewcmd::kZoom200).checked);
  EXPECT_FALSE(router.Query(labelviewcmd::kZoom100).checked);
  EXPECT_EQ(view.GetPaneText(labelviewcmd::kPaneZoom), QStringLiteral("Zoom:  200%"));

  // The context menu shows the same states.
  const std::unique_ptr<QMenu> menu = view.BuildContextMenu();
  int checked = 0;
  // A std::function, because the lambda calls itself for submenus and a plain lambda cannot name
  // itself.
  std::function<void(QMenu*)> visit = [&](QMenu* m) {
    for (QAction* action : m->actions()) {
      if (action->menu()) visit(action->menu());
      if (action->isChecked()) {
        ++checked;
        EXPECT_EQ(action->data().toInt(), labelviewcmd::kZoom200);
      }
      if (action->data().toInt() == labelviewcmd::kBarcode) {
        EXPECT_FALSE(action->isEnabled());
      }
    }
  };
  visit(menu.get());
  // Exactly one check mark in the whole menu tree, so the old zoom entry is not left checked
  // beside the new one.
  EXPECT_EQ(checked, 1);

  // A click on the bare page clears the selection, and the commands that need one go grey.
  QTest::mouseClick(Page(view), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(view.GetSelectedObject(), nullptr);
  EXPECT_FALSE(router.Query(labelviewcmd::kCopy).enabled);
  EXPECT_FALSE(router.Query(labelviewcmd::kExportTextToClipboard).enabled);
  EXPECT_EQ(view.GetPaneText(labelviewcmd::kPaneWidth), QString());
}

TEST_F(LabelViewWidgetTest, SaveGoesToARecipeDocumentOnly) {
  CountingRecipeDoc& recipe = RecipeDocument();
  CLabelProxyView& onRecipe = Open<CLabelProxyView>(recipe);
  // Set by hand, so that there is a change to save.
  recipe.SetModifiedFlag(true);
  onRecipe.Commands().OnCommand(windowbase::kCommandFileSave);
  EXPECT_EQ(recipe.saves, 1);
  // The next call replaces documentHolder and destroys the recipe document, so its window has to
  // be gone first. The references recipe and onRecipe must not be used after that.
  delete frame.data();

  CountingLabelDoc& other = LabelDocument();
  other.SetModifiedFlag(true);
  CLabelProxyView& onLabel = Open<CLabelProxyView>(other);
  onLabel.Commands().OnCommand(windowbase::kCommandFileSave);
  // The document is modified, yet the save command, though sent straight to the view's chain, does
  // not reach Save().
  EXPECT_EQ(other.saves, 0);
  EXPECT_FALSE(windowbase::ProgramCommands().Query(windowbase::kCommandFileSave).enabled);
  // A proxy window over a document without a recipe label shows an empty page, quietly.
  EXPECT_EQ(onLabel.GetLabelData(), nullptr);
  EXPECT_EQ(onLabel.GetSelectedObject(), nullptr);
  EXPECT_EQ(onLabel.GetPageHandler()->GetObjectCount(), 0);
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(LabelViewWidgetTest, ExportsSuggestTheCaptionsNameAndACancelWritesNothing) {
  CLabelProxyView& view = Open<CLabelProxyView>(RecipeDocument());
  const QString sentinel = QStringLiteral("untouched");
  // A known text tells a clipboard left alone from one overwritten, even with an empty string.
  QGuiApplication::clipboard()->setText(sentinel);

  view.ExportTextToFile();  // nothing queued: the choice is cancelled
  ASSERT_EQ(choices.Shown().size(), 1u);
  // The leading space is expected: the part of the caption after the colon begins with one too.
  EXPECT_EQ(choices.Shown()[0].fileName, QStringLiteral(" Apple Pie Label"));
  EXPECT_EQ(choices.Shown()[0].defaultExtension, QStringLiteral("txt"));
  EXPECT_TRUE(QDir(files.path()).isEmpty());
  EXPECT_TRUE(prompts.Shown().empty());

  const QString text = view.GetSelectedObjectText();
  ASSERT_FALSE(text.isEmpty());
  view.ExportTextToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

  const QString textPath = QDir(files.path()).filePath(QStringLiteral("panel.txt"));
  // The answer is queued before the export, which takes it in place of showing a dialog.
  choices.QueueAnswer(textPath);
  view.ExportTextToFile();
  QFile written(textPath);
  // Opened without text mode, so line ends are compared byte for byte.
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The file is expected to end its lines with CR LF throughout. Reducing them to LF first keeps
  // an existing CR LF from turning into CR CR LF.
  EXPECT_EQ(QString::fromUtf8(written.readAll()), QString(text)
                                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                      .replace(QStringLiteral("\n"), QStringLiteral("\r\n")));

  const QString imagePath = QDir(files.path()).filePath(QStringLiteral("panel.png"));
  choices.QueueAnswer(imagePath);
  view.ExportImageToFile();
  // QImage is null when the file is absent or cannot be decoded, so this checks for a real
  // picture.
  EXPECT_FALSE(QImage(imagePath).isNull());

  // An object without text leaves the clipboard alone.
  QGuiApplication::clipboard()->setText(sentinel);
  view.SelectObjectAt(QPoint(1, 1));
  ASSERT_EQ(view.GetSelectedObject(), nullptr);
  view.ExportTextToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), sentinel);
}

TEST_F(LabelViewWidgetTest, ResetBitmapSizeGivesThePictureItsOwnSize) {
  const QString path = QDir(files.path()).filePath(QStringLiteral("logo.png"));
  // Twice as wide as high, unlike the square given to the object below, so a reset that did
  // nothing could not pass.
  QImage logo(192, 96, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  ASSERT_TRUE(logo.save(path));
  // The path is set before the window opens, so the picture object is there once the first update
  // has run.
  Prefs().BitmaPath1 = path;
  CountingRecipeDoc& document = RecipeDocument();
  CLabelProxyView& view = Open<CLabelProxyView>(document);
  CLabelViewObject* picture = view.GetPageHandler()->FindObject(LabelObjectBitmap1);
  ASSERT_NE(picture, nullptr);
  picture->SetRect(0.5, 6, 3, 3);
  // Measured at the page's own resolution, so the rectangle comes out in the pixels of the window.
  platform::RecordingCanvas dc(Page(view)->logicalDpiX());
  // Taking off the scroll position turns page pixels into window pixels: y 600 on a page scrolled
  // by 100 is at 500 in the window.
  const QRect rect = view.Controller().ObjectPixelRect(dc, picture).translated(-view.Controller().GetScrollPosition());
  view.SelectObjectAt(rect.center());
  ASSERT_EQ(view.GetSelectedObject(), picture);
  // The states are the reverse of those with the panel selected, where the default layout is
  // offered and the bitmap reset is not.
  EXPECT_TRUE(view.QueryCommand(labelviewcmd::kResetBitmapSize).enabled);
  EXPECT_FALSE(view.QueryCommand(labelviewcmd::kDefaultLayout).enabled);
  view.RunCommand(labelviewcmd::kResetBitmapSize);
  const double dpi = Page(view)->logicalDpiX();
  // One picture pixel becomes one screen pixel: 192 by 96 pixels are 2 by 1 inches at 96 to the
  // inch.
  EXPECT_NEAR(picture->GetWidth(), 192 / dpi, 1e-6);
  EXPECT_NEAR(picture->GetHeight(), 96 / dpi, 1e-6);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(LabelViewWidgetTest, TheItemExportAsksForADataFileAndHelpOpensTopic308) {
  CLabelProxyView& view = Open<CLabelProxyView>(RecipeDocument());
  view.RunCommand(labelviewcmd::kExportItem);  // cancelled: no connection, no message
  ASSERT_EQ(choices.Shown().size(), 1u);
  // Here the suggestion is the bare recipe name, without the leading space and the word Label of
  // the text export.
  EXPECT_EQ(choices.Shown()[0].fileName, QStringLiteral("Apple Pie"));
  EXPECT_EQ(choices.Shown()[0].defaultExtension, QStringLiteral("tqx"));
  EXPECT_TRUE(prompts.Shown().empty());

  // An empty file named after the topic number will do, as the test compares its address and not
  // its content.
  QFile page(QDir(files.path()).filePath(QStringLiteral("308.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  qputenv("VARDOLIN_HELP_DIR", files.path().toLocal8Bit());
  QUrl opened;
  // Catches the address instead of opening a browser. The lambda refers to the local variable
  // opened, so it is taken out again before the test ends.
  windowbase::SetHelpOpener([&](const QUrl& url) { opened = url; });
  view.RunCommand(labelviewcmd::kHelp);
  windowbase::SetHelpOpener({});
  qunsetenv("VARDOLIN_HELP_DIR");
  EXPECT_EQ(opened, QUrl::fromLocalFile(page.fileName()));
}

TEST_F(LabelViewWidgetTest, TheLabelMenuIsEnabledWhileAWindowIsOpen) {
  QMainWindow main;
  QMenu* labelMenu = main.menuBar()->addMenu(QStringLiteral("&Label"));
  QAction* items[] = {labelMenu->addAction(QStringLiteral("New")), labelMenu->addAction(QStringLiteral("Print")),
                      labelMenu->addAction(QStringLiteral("Export"))};
  // Disabled to begin with, so an entry found enabled later was enabled by the window.
  for (QAction* item : items) item->setEnabled(false);
  main.show();
  Open<CLabelProxyView>(RecipeDocument());
  // The entry New stays as it was, although its neighbours are enabled.
  EXPECT_FALSE(items[0]->isEnabled());
  EXPECT_TRUE(items[1]->isEnabled());
  EXPECT_TRUE(items[2]->isEnabled());
  delete frame.data();
  EXPECT_FALSE(items[1]->isEnabled());
  EXPECT_FALSE(items[2]->isEnabled());
}

TEST_F(LabelViewWidgetTest, BothWindowsPrintOnePageToPdfAndTheReportBuildsNoSections) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  {
    CLabelProxyView& view = Open<CLabelProxyView>(RecipeDocument());
    const QString path = QDir(files.path()).filePath(QStringLiteral("proxy.pdf"));
    choices.QueueAnswer(path);
    ASSERT_TRUE(view.PrintToPdf());
    EXPECT_EQ(PdfPageCount(path), 1);
    EXPECT_TRUE(PdfPageText(path).contains(QStringLiteral("Apple Pie")));
    // Closed here because LabelDocument() below replaces the document this window shows.
    delete frame.data();
  }
  CLabelReportView& view = Open<CLabelReportView>(LabelDocument());
  // Whatever range was asked for before, a label is one page.
  view.SetPrintRange(2, 5);
  const QString path = QDir(files.path()).filePath(QStringLiteral("label.pdf"));
  choices.QueueAnswer(path);
  ASSERT_TRUE(view.PrintToPdf());
  EXPECT_EQ(PdfPageCount(path), 1);
  EXPECT_EQ(view.GetPageHandler()->GetReportSectionList().GetSectionCount(), 0);
  // The document's reports and the view share one handler object, not two copies.
  EXPECT_EQ(view.GetDocumentReportHandler(), &view.GetReportHandler());
  EXPECT_EQ(view.GetReportHandler().CreateSection(46), nullptr);
  EXPECT_EQ(view.GetReportHandler().GetDocument(), documentHolder.get());
}

TEST_F(LabelViewWidgetTest, ThePreviewShowsOnePage) {
  CLabelProxyView& view = Open<CLabelProxyView>(RecipeDocument());
  // A range chosen in the print dialog before still gives one page.
  view.SetPrintRange(2, 5);
  // Control comes back while the preview is still open, which lets the test look inside it.
  ASSERT_TRUE(view.PreparePrinting());
  QPrintPreviewDialog* preview = view.GetPreviewDialog();
  ASSERT_NE(preview, nullptr);
  auto* pages = preview->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(pages, nullptr);
  // Draws the pages again, so that the count below is that of a finished preview.
  pages->updatePreview();
  QApplication::processEvents();
  EXPECT_EQ(pages->pageCount(), 1);
  preview->close();
  // The view learns of the closing through events, so its state is read after they have run.
  QApplication::processEvents();
  EXPECT_FALSE(view.IsInPrintPreview());
}

TEST_F(LabelViewWidgetTest, PrintAndPrintAsVectorGoThroughTheDialog) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  CLabelProxyView& view = Open<CLabelProxyView>(RecipeDocument());
  int shown = 0;
  // The user ticks Print to file and presses OK.
  reportframework::ScopedPrintDialogAnswer answer([&shown](reportframework::CPrintReportDialogModel& model) {
    ++shown;
    EXPECT_FALSE(model.HasSections());
    // The upper end of the page range is 1, in keeping with a label being a single page.
    EXPECT_EQ(model.GetToText(), QStringLiteral("1"));
    // Printing to a file leads to a file choice, which takes the path queued in the loop below.
    model.SetPrintToFile(true);
    model.OnOK();
  });
  // The panel is a picture in a plain print and text drawn as such when printed as vector.
  const struct {
    int command;
    bool panelAsText;
  } cases[] = {{labelviewcmd::kPrint, false}, {labelviewcmd::kPrintAsVector, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The command number in the name keeps the second print from overwriting the first.
    const QString path = QDir(files.path()).filePath(QStringLiteral("label%1.pdf").arg(c.command));
    choices.QueueAnswer(path);
    ASSERT_TRUE(view.Commands().OnCommand(c.command));
    EXPECT_EQ(PdfPageCount(path), 1);
    const QString text = PdfPageText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Apple Pie")));
    // Words inside a picture cannot be extracted from a PDF, so the panel's heading is found only
    // after the vector print. The recipe name is text in both.
    EXPECT_EQ(text.contains(QStringLiteral("Nutrition Facts")), c.panelAsText);
  }
  EXPECT_EQ(shown, 2);
  // The vector print must switch direct drawing off again, or a later plain print would draw the
  // panel as text too.
  EXPECT_EQ(view.GetPageHandler()->GetFactsPanelObject()->GetPanel().GetDrawDirectly(), false);
}

TEST_F(LabelViewWidgetTest, APreviewEndsBeforeTheDocumentUpdatesAndLeavesTheNextCloseAlone) {
  CountingRecipeDoc& document = RecipeDocument();
  CLabelProxyView& view = Open<CLabelProxyView>(document);
  ASSERT_TRUE(view.PreparePrinting());
  QApplication::processEvents();
  ASSERT_NE(view.GetPreviewDialog(), nullptr);
  // An update while the preview is open has to end it first; the events that follow let the dialog
  // go.
  document.UpdateViews(nullptr, 0);
  QApplication::processEvents();
  EXPECT_FALSE(view.IsInPrintPreview());
  EXPECT_EQ(view.GetPreviewDialog(), nullptr);

  // A preview the user closes leaves the label window's next close to the user.
  ASSERT_TRUE(view.PreparePrinting());
  QApplication::processEvents();
  view.GetPreviewDialog()->close();
  QApplication::processEvents();
  // Closing a preview must not leave anything behind that refuses the closing of the label window.
  EXPECT_TRUE(document.CanCloseFrame(&view));
}

// The picture of docs/screenshots: saved into VARDOLIN_SCREENSHOT_DIR when set (scripts/screenshots,
// under Xvfb), else into the test's own folder.
using Screenshots = LabelViewWidgetTest;

TEST_F(Screenshots, RecipeLabelPageWithThePanelSelected) {
  QString folder = qEnvironmentVariable("VARDOLIN_SCREENSHOT_DIR");
  // An unset variable reads as empty, so an ordinary test run writes into its temporary folder.
  if (folder.isEmpty()) folder = files.path();
  Open<CLabelProxyView>(RecipeDocument());
  frame->showMaximized();
  // Keeps the event loop running for a moment, so the maximized window is laid out and painted
  // before it is grabbed.
  QTest::qWait(50);
  const QImage picture = area.grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("label-page.png"))));
}
