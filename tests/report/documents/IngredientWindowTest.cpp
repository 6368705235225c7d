// The ingredient window offscreen: the editor form filling the frame above the report view, its
// buttons, the report's print, preview, PDF and export through the window, the document's
// updates reaching the form.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "IngredientReportFixture.h"
#include "platform/FileChoice.h"
#include "report/documents/IngredientReportChildFrame.h"
#include "report/documents/IngredientReportFormView.h"
#include "report/documents/IngredientReportView.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/ReportControl.h"
#include "support/EventWait.h"
#include "support/PrintQString.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

using namespace ingredientreporttest;
using reportdocuments::CIngredientReportChildFrame;
using reportdocuments::CIngredientReportFormView;
using reportdocuments::CIngredientReportView;

namespace {

// Returns just the standard output. A program that can't start, or prints nothing within the wait,
// gives an empty string, so the caller's text checks fail instead of hanging.
QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(testsupport::kEventWaitMs);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that can't be opened reads as empty, the same as an empty file.
QString ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A page that may always be left.
class PlainPage : public CTARQPropertyPage {
 public:
  using CTARQPropertyPage::CTARQPropertyPage;
  bool ValidateData(PageValidationInfo&) override { return true; }
};

// A sheet of two pages, "Information" and "Audits", in place of the item editor's; the page it
// remembers goes to remembered.
class TwoPageSheet : public CTARQPropertySheet {
 public:
  // The sheet keeps a reference to the int, which must therefore outlive it.
  TwoPageSheet(QWidget* host, int& remembered)
      : CTARQPropertySheet(QStringLiteral("Ingredient Information"), SheetMode::Tree, host), m_remembered(remembered) {}
  void RememberActivePage() override { m_remembered = GetActiveIndex(); }

 private:
  int& m_remembered;
};

// Stands in for the item editor's sheet: it counts the sheets made and hands the form's "modified"
// callback to the test, which calls it where a user would edit a field.
CTARQPropertySheet* MakeSheet(CBaseFoodInterface&, QWidget* host, std::function<void()> modified, int& made,
                              std::function<void()>& changed, int& remembered) {
  ++made;
  changed = std::move(modified);
  auto* sheet = new TwoPageSheet(host, remembered);
  // With plain widget flags the sheet sits inside its host instead of opening as a window of its
  // own.
  sheet->setWindowFlags(Qt::Widget);
  // The order of adding sets the indexes the tests rely on: 0 for "Information", 1 for "Audits".
  sheet->AddPage(new PlainPage(1000, 0, false, QStringLiteral("Information")));
  sheet->AddPage(new PlainPage(CIngredientReportFormView::kAuditsPage, 0, false, QStringLiteral("Audits")));
  return sheet;
}

// Counts the close requests of a window and refuses them.
struct CloseCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    ++count;
    // Ignoring the event makes close() fail, and returning true keeps the event from the window
    // itself, so the window stays open and can be asked again.
    event->ignore();
    return true;
  }
  int count = 0;
};

class IngredientWindowTest : public IngredientReportFixture {
 protected:
  IngredientWindowTest() {
    // The hook is shared by the whole program and the new one captures this fixture, so the old
    // one is kept here and put back by the destructor.
    m_savedSheet = windowbase::GetItemDialogs().EmbeddedIngredientSheet;
    windowbase::GetItemDialogs().EmbeddedIngredientSheet = [this](CBaseFoodInterface& item, QWidget* host,
                                                                  std::function<void()> modified) {
      return MakeSheet(item, host, std::move(modified), sheetsMade, sheetChanged, rememberedPage);
    };
    // Empty header and footer texts keep the preferences' own wording out of the output the tests
    // search.
    prefs.HeaderText.clear();
    prefs.FooterText.clear();
    area.resize(900, 700);
    area.show();
  }
  ~IngredientWindowTest() override {
    // The frame goes first, while the document, the area and the int the sheet refers to still
    // exist. If the frame is already gone the pointer is null and the delete does nothing.
    delete frame.data();
    // Objects waiting on deleteLater are destroyed now and not after the fixture's members are
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    windowbase::GetItemDialogs().EmbeddedIngredientSheet = m_savedSheet;
  }

  // The ingredient's window in the area.
  CIngredientReportView& Open() {
    auto* view = new CIngredientReportView;
    // The view has its document before the frame receives the view, so the form and the window
    // title can be made from the ingredient.
    view->SetViewDocument(&document);
    frame = new CIngredientReportChildFrame;
    area.addSubWindow(frame);
    frame->SetReportView(view);
    frame->resize(700, 560);
    frame->show();
    // Lets the pending show and layout events run, so that the heights a test reads are the final
    // ones.
    QApplication::processEvents();
    return *view;
  }
  QString Path(const QString& name) const { return QDir(files.path()).filePath(name); }

  CIngredientDoc document{Salt().With([](CIngredient& salt) { salt.SetMemo(QStringLiteral("Fine grain")); }).Build()};
  QMdiArea area;
  QPointer<CIngredientReportChildFrame> frame;
  QTemporaryDir files;
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope{&choices};
  int sheetsMade = 0;
  std::function<void()> sheetChanged;
  // -1 means no page has been remembered, which keeps that apart from page 0.
  int rememberedPage = -1;

 private:
  decltype(windowbase::ItemDialogs::EmbeddedIngredientSheet) m_savedSheet;
};

}  // namespace

TEST_F(IngredientWindowTest, TheFormFillsTheWindowAboveAnEmptyReportView) {
  CIngredientReportView& view = Open();
  ASSERT_NE(frame->GetFormView(), nullptr);
  CIngredientReportFormView& form = *frame->GetFormView();
  EXPECT_EQ(frame->GetReportView(), &view);
  EXPECT_EQ(view.GetFormView(), &form);
  EXPECT_EQ(form.GetReportView(), &view);
  EXPECT_EQ(form.GetFoodDocument(), &document);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ingredient: Salt"));
  EXPECT_EQ(sheetsMade, 1);
  ASSERT_NE(form.GetSheet(), nullptr);

  // The pane cannot be closed, floated or moved, and the report view's grid takes no room.
  EXPECT_EQ(frame->GetFormPane()->features(), QDockWidget::DockWidgetFeatures{});
  EXPECT_EQ(view.GetReportControl()->height(), 0);
  // The frame is 560 high, so a form of more than 400 takes up most of it.
  EXPECT_GT(form.height(), 400);

  // Save, Save As, Print, Export, Close; Save waits for a change.
  QStringList order;
  QHBoxLayout* row = form.ButtonRow();
  // The row may also hold spacers, whose widget is null; the cast then gives null and they are
  // skipped.
  for (int i = 0; i < row->count(); ++i)
    if (auto* button = qobject_cast<QPushButton*>(row->itemAt(i)->widget())) order << button->text();
  EXPECT_EQ(order, (QStringList{"&Save", "Save &As...", "&Print", "E&xport", "&Close"}));
  EXPECT_FALSE(form.SaveButton()->isEnabled());
  // Calling an empty std::function throws, so the test stops here if the form passed no callback.
  ASSERT_TRUE(sheetChanged);
  // Plays the part of an edit in the sheet: the document becomes modified and Save is enabled.
  sheetChanged();
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(form.SaveButton()->isEnabled());

  form.ShowAuditsPage();
  EXPECT_EQ(form.GetSheet()->GetActiveIndex(), 1);
  // The document is left unmodified before the window is torn down.
  document.SetModifiedFlag(false);
}

TEST_F(IngredientWindowTest, APreviewWithoutAChosenSectionIsRefusedWithTheMessage) {
  Choose({});
  CIngredientReportView& view = Open();
  view.Commands().OnCommand(windowbase::kCommandFilePrintPreview);
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(CIngredientReportView::kNoSectionsText)});
  EXPECT_FALSE(view.IsInPrintPreview());
  EXPECT_EQ(view.GetPreviewDialog(), nullptr);

  // The same view is used again, so the choice has to be read when the command runs, not when the
  // window opens.
  Choose({71});
  view.Commands().OnCommand(windowbase::kCommandFilePrintPreview);
  EXPECT_TRUE(view.IsInPrintPreview());
  EXPECT_TRUE(Shown().isEmpty());
  // The command returns with the preview still open, so the test has to close it.
  view.GetPreviewDialog()->close();
}

TEST_F(IngredientWindowTest, PrintGoesThroughTheDialogToAPdfFile) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  Choose({71, 76, 73});
  Open();
  QStringList rows;
  // The answer runs during the click below, in place of a user: it notes the listed sections, then
  // picks printing to a file and accepts.
  reportframework::ScopedPrintDialogAnswer answer([&rows](reportframework::CPrintReportDialogModel& model) {
    for (int row = 0; row < model.Sections().rowCount(); ++row)
      rows << model.Sections().data(model.Sections().index(row)).toString();
    model.SetPrintToFile(true);
    model.OnOK();
  });
  const QString path = Path(QStringLiteral("salt.pdf"));
  // The path is queued before the click, because the file choice is asked for while the click is
  // handled.
  choices.QueueAnswer(path);
  frame->GetFormView()->PrintButton()->click();
  EXPECT_EQ(rows, (QStringList{"Section 71", "Section 76", "Section 73"}));
  // The last argument, "-", sends the extracted text to standard output, where RunTool reads it.
  const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Common Name:"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Fine grain")));
  EXPECT_TRUE(text.contains(QStringLiteral("Yields And Measures")));
  // 76 was chosen before 73, so the notes must come first in the PDF too. The title has no "Costs"
  // because 74 was not chosen.
  EXPECT_LT(text.indexOf(QStringLiteral("Fine grain")), text.indexOf(QStringLiteral("Yields And Measures")));
}

TEST_F(IngredientWindowTest, ExportWritesTheChosenSectionsOfTheReportView) {
  Choose({76, 71});
  Open();
  // The name is given without an extension; the export is read back from "salt.txt".
  choices.QueueAnswer(platform::FileChoiceReply{Path(QStringLiteral("salt")), {{true, false}, {true, true}}});
  frame->GetFormView()->ExportButton()->click();
  const QString text = ReadFile(Path(QStringLiteral("salt.txt")));
  // The export opens with the window's title line, then gives the sections in the chosen order, 76
  // before 71.
  EXPECT_TRUE(text.startsWith(QStringLiteral("Ingredient: Salt\r\nNotes\r\nFine grain"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Ingredient Info\r\nSalt\r\n")));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Export completed successfully")});
}

TEST_F(IngredientWindowTest, TheDocumentsUpdatesReachTheFormAndCloseRemembersThePageAndClosesTheWindow) {
  CIngredientReportView& view = Open();
  CIngredientReportFormView* form = frame->GetFormView();
  // The flag alone is not relied on to reach the form; UpdateViews is what makes it set the Save
  // button again, in both directions.
  document.SetModifiedFlag(true);
  document.UpdateViews(nullptr, 0);
  EXPECT_TRUE(form->SaveButton()->isEnabled());
  document.SetModifiedFlag(false);
  document.UpdateViews(nullptr, 0);
  EXPECT_FALSE(form->SaveButton()->isEnabled());

  // A second first update keeps the document the report has.
  CIngredientDoc other(Salt().Build());
  view.GetHandler().Initialize(&other);
  EXPECT_EQ(view.GetHandler().GetDocument(), &document);

  // The frame's own close leaves the remembered page alone; Close remembers the page shown,
  // then asks the window to close (which, for the document's only window, asks the document).
  CloseCounter closes;
  frame->installEventFilter(&closes);
  // Page 1 is made active first, so a page remembered by mistake would show as 1 and not pass for
  // the starting -1.
  ASSERT_TRUE(form->GetSheet()->SetActivePage(1));
  frame->close();
  EXPECT_EQ(closes.count, 1);
  EXPECT_EQ(rememberedPage, -1);
  // The first close was refused, so the form is still there to be clicked. The count going from 1
  // to 2 shows that the button asks the window once.
  form->CloseButton()->click();
  EXPECT_EQ(closes.count, 2);
  EXPECT_EQ(rememberedPage, 1);
}
