// The recipe window's report: the sections the user chose, printed in order through the window's
// own view (53 printed as 54 and 55, its text kept as 53's), and the refusals without a chosen
// section; Display Columns and the refused preview ask the application's report preferences.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "RecipeReportFixture.h"
#include "app/ItemDocumentFrame.h"
#include "person/PersonTypes.h"
#include "platform/FileChoice.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/ReportSectionList.h"
#include "support/PdfTools.h"
#include "support/PrintQString.h"
#include "windowbase/CommandIds.h"

using namespace recipereporttest;
using reportdocuments::CRecipeReportChildFrame;
using reportdocuments::CRecipeReportView;

namespace {

// Gives each test an open recipe window on its own ApplePie document. Prompts, file choices and
// the preferences dialog are answered by the fixture, so nothing waits for a user.
class recipe_window_report : public ::testing::Test, public RecipeReportEnvironment {
 protected:
  void SetUp() override {
    Install();
    // The printer maker is set through a free function and outlives the fixture object, which is
    // why TearDown puts an empty one back.
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
    // Categories, header, footer and bitmap are cleared so that the printed and exported text
    // holds just what the sections add.
    Prefs().ShowNutrientCategories = 0;
    Prefs().HeaderText.clear();
    Prefs().FooterText.clear();
    Prefs().BitmapFilepath.clear();
    RegisterPersonObjectTypes();
    document = std::make_unique<CRecipeDoc>(ApplePie());
    // Instead of opening a dialog this records the requested page and returns 1, so a test can
    // compare the pages asked for.
    app.SetReportPreferencesDialog([this](int page) {
      pages.push_back(page);
      return 1;
    });
    // The fixture keeps a plain pointer and never deletes the view. The document is attached and
    // the view handed to the frame before InitialUpdate fills it.
    view = new CRecipeReportView;
    view->SetViewDocument(document.get());
    frame = std::make_unique<CRecipeReportChildFrame>();
    frame->SetReportView(view);
    view->InitialUpdate();
  }
  // The frame goes first because its view still points to the document.
  void TearDown() override {
    frame.reset();
    document.reset();
    reportframework::SetReportGridPrinterMaker({});
    Uninstall();
  }
  // The ids a print of the window builds, in order.
  CLongVector PrintedIds() {
    // Builds the section list against a page 1000 high without printing, so the order can be
    // checked without a PDF.
    reportframework::ReportPrintInfo info;
    QRect rect(0, 0, RecipeReportHandler::kPageWidth, 1000);
    return view->GetHandler().GetReportSectionList().BuildSectionsForView(info, *view, rect);
  }
  static std::vector<int> Ids(const CLongVector& ids) {
    std::vector<int> list;
    for (int i = 0; i < ids.GetCount(); ++i) list.push_back(ids.GetAt(i));
    return list;
  }
  // The answer is queued before printing, as the print takes its path from the file choice
  // service. The file lies in the temporary folder that goes with the fixture.
  QString PrintToPdf() {
    const QString path = QDir(folder.path()).filePath(QStringLiteral("recipe.pdf"));
    choices.QueueAnswer(path);
    EXPECT_TRUE(view->PrintToPdf());
    return path;
  }

  std::unique_ptr<CRecipeDoc> document;
  CRecipeReportView* view = nullptr;
  std::unique_ptr<CRecipeReportChildFrame> frame;
  std::vector<int> pages;
  QTemporaryDir folder;
  platform::HeadlessFileChoiceService choices;
  // Declared after choices, so it is destroyed first and the installed pointer does not outlast
  // its target.
  platform::ScopedFileChoiceService choicesInstalled{&choices};
};

}  // namespace

TEST_F(recipe_window_report, TheDefaultChoicePrintsInfoRecipeNutrientsAndNotesInOrder) {
  Choose({31, 32, 34, 39});
  // Checked ahead of the skip, so the order is tested even where pdftotext is missing.
  EXPECT_EQ(Ids(PrintedIds()), (std::vector<int>{31, 32, 34, 39}));
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  const QString text = testsupport::PdfPageText(PrintToPdf());
  // The search resumes behind the last match, which makes the order count. After "Apple Pie" and
  // "Recipe" are found, "Apple" must turn up again further down and cannot match the title.
  qsizetype at = 0;
  for (const QString& part : {QStringLiteral("Apple Pie"), QStringLiteral("Recipe"), QStringLiteral("Apple"),
                              QStringLiteral("Nutrients"), QStringLiteral("Notes"), QStringLiteral("Serve warm.")}) {
    const qsizetype found = text.indexOf(part, at);
    EXPECT_GE(found, 0) << part.toStdString() << " in\n" << text.toStdString();
    // A part that is missing leaves the position alone, so the later parts are still searched from
    // the last match.
    if (found >= 0) at = found + part.size();
  }
}

TEST_F(recipe_window_report, CaloriesAndFatsPrintsAsItsTwoSourcesWhileTheTextKeepsItsBlock) {
  Choose({53});
  // Section 53 is already replaced by 54 and 55 in the chosen ids, not first while printing.
  EXPECT_EQ(Ids(view->GetChosenSectionIds()), (std::vector<int>{54, 55}));
  EXPECT_EQ(Ids(PrintedIds()), (std::vector<int>{54, 55}));
  const QString text = view->GetExportText(QLatin1Char('\t'));
  // One block, 53's: its title, then both sources side by side.
  EXPECT_TRUE(text.startsWith(QStringLiteral("Calories and Fats Bar Graph:\r\nSource of Total Calories\t")))
      << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Source of Total Calories")), 1);
}

TEST_F(recipe_window_report, WithoutAChosenSectionPreviewAndExportAreRefused) {
  Choose({});
  view->Commands().OnCommand(windowbase::kCommandFilePrintPreview);
  EXPECT_FALSE(view->IsInPrintPreview());
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(CRecipeReportView::kNoSectionsText)});
  // The refused preview asks the report preferences' sections page.
  EXPECT_EQ(pages, std::vector<int>{CRecipeReportView::kSectionsPage});

  const QString sentence =
      QStringLiteral("No Report Sections are selected to export. See View > Preferences > Reports.");
  // The refusal comes back as the export text and is shown as a prompt too. Shown then lists this
  // sentence alone, without the earlier refusal of the preview.
  EXPECT_EQ(view->GetExportText(QLatin1Char('\t')), sentence);
  EXPECT_EQ(Shown(), QStringList{sentence});
}

TEST_F(recipe_window_report, DisplayColumnsAsksTheColumnsPageAndUpdatesTheOpenDocuments) {
  // The main window's open item documents: the recipe's.
  struct OpenDocuments : IItemDocumentFrame {
    void SetActiveDocument(CBaseFoodDocument*, int) override {}
    CBaseFoodDocument* GetActiveItemDocument() override { return nullptr; }
    // The one answer that matters here; the other overrides do nothing or return an empty result.
    std::vector<CBaseFoodDocument*> GetOpenItemDocuments() override { return {open}; }
    void RefreshOpenDocuments(CBaseFoodDocument*) override {}
    void AddToRecentFileList(const QString&) override {}
    bool FindAdditionalReport(int, int, QString&) override { return false; }
    void RunAdditionalReport(CBaseFoodDocument&, const QString&, const QString&) override {}
    CBaseFoodDocument* open = nullptr;
  } documents;
  documents.open = document.get();
  // A second view on the document that records the hint of every update it receives.
  struct Counter : IDocumentView {
    void OnDocumentUpdate(IDocumentView*, int hint) override { hints.push_back(hint); }
    void CloseDocumentFrame() override {}
    std::vector<int> hints;
  } counter;
  // The frame and the counter are locals, so both are taken out again below, before they go out of
  // scope.
  SetItemDocumentFrame(&documents);
  document->AddView(&counter);
  frame->Commands().OnCommand(CRecipeReportChildFrame::kCommandDisplayColumns);
  document->RemoveView(&counter);
  SetItemDocumentFrame(nullptr);
  EXPECT_EQ(pages, std::vector<int>{1});
  // Exactly one update arrives, and its hint asks for the columns to be rebuilt.
  EXPECT_EQ(counter.hints, std::vector<int>{IReportHandler::kRebuildColumns});
}
