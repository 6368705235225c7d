// The read-only pages of a settings document, on the offscreen platform.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "ShellTestSupport.h"
#include "platform/Prompt.h"
#include "shell/BaseFoodTreeReportControl.h"
#include "shell/DisplayFilePage.h"
#include "shell/DocExportDocsPage.h"
#include "shell/FieldsDataPage.h"
#include "shell/ImportExportOptionsPage.h"
#include "shell/PagerBar.h"
#include "shell/RangeEdit.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "shell/SelectedDocsDialog.h"
#include "support/PrintQString.h"

namespace {

using shelltest::Rows;
using shelltest::SetUpExport;
using shelltest::WriteFile;

// A copy of what the pager bar shows at one moment. It does not follow the bar, so the tests call
// Read again after each move or refresh.
struct PagerView {
  QString range, count;
  bool first, previous, next, last;
};

PagerView Read(PagerBar* bar) {
  return {bar->RangeEdit()->text(),           bar->CountLabel()->text(),      bar->FirstButton()->isEnabled(),
          bar->PreviousButton()->isEnabled(), bar->NextButton()->isEnabled(), bar->LastButton()->isEnabled()};
}

// Takes an empty selection and then 400 rows through the page. At 200 rows a page that makes two
// pages, so each end of the list has one pair of buttons disabled.
TEST(ExportDocsPageTest, PagingShowsTheRangeAndEnablesOnlyPossibleMoves) {
  CVardolinDoc doc;
  CDocExportDocsPage page(doc);
  page.OnInitDialog();
  PagerView view = Read(page.Paging());
  EXPECT_EQ(view.range, QStringLiteral("0 to 0"));
  EXPECT_EQ(view.count, QStringLiteral("of 0 records"));
  EXPECT_FALSE(view.first || view.previous || view.next || view.last);
  EXPECT_EQ(page.GetTreeControl()->GetRowCount(), 0);

  // The selection is changed in the document behind the page, and RefreshFromData is what brings
  // the new rows into the grid and the pager bar.
  doc.GetSelectedItems() = Rows(400);
  page.RefreshFromData();
  view = Read(page.Paging());
  EXPECT_EQ(view.range, QStringLiteral("1 to 200"));
  EXPECT_EQ(view.count, QStringLiteral("of 400 records"));
  EXPECT_FALSE(view.first || view.previous);
  EXPECT_TRUE(view.next && view.last);
  // The grid holds the rows of the current page, not the whole selection: 200 of the 400.
  EXPECT_EQ(page.GetTreeControl()->GetRowCount(), 200);

  QTest::mouseClick(page.Paging()->LastButton(), Qt::LeftButton);
  view = Read(page.Paging());
  EXPECT_EQ(view.range, QStringLiteral("201 to 400"));
  EXPECT_TRUE(view.first && view.previous);
  EXPECT_FALSE(view.next || view.last);
  QTest::mouseClick(page.Paging()->PreviousButton(), Qt::LeftButton);
  EXPECT_EQ(page.Paging()->RangeEdit()->text(), QStringLiteral("1 to 200"));
}

TEST(ExportDocsPageTest, EnterInTheRecordEditJumpsToTheRecordAndSelectsIt) {
  CVardolinDoc doc;
  doc.GetSelectedItems() = Rows(400);
  CDocExportDocsPage page(doc);
  page.OnInitDialog();
  CRangeEdit* edit = page.Paging()->RangeEdit();
  // The edit still holds the range text, "1 to 200", and typed keys would be added to it, so it is
  // emptied first.
  edit->clear();
  QTest::keyClicks(edit, QStringLiteral("2x50"));  // only digits are typed
  EXPECT_EQ(edit->text(), QStringLiteral("250"));
  QTest::keyClick(edit, Qt::Key_Return);
  // Record 250 has the zero-based index 249: 249 / 200 gives page 1, and 249 % 200 gives row 49 on
  // that page.
  EXPECT_EQ(page.Pager().GetPageIndex(), 1);
  EXPECT_EQ(page.GetTreeControl()->GetSelectedRowIndex(0), 49);
  // An ASSERT, because the next line goes through this pointer and a null one would crash the test
  // program instead of failing the test.
  ASSERT_NE(page.GetTreeControl()->GetSelectedRowData(0), nullptr);
  EXPECT_EQ(page.GetTreeControl()->GetSelectedRowData(0)->GetName(), QStringLiteral("Item 250"));

  // A number beyond the 400 records leads to the last page, which is already open. What the check
  // proves is that the typed "999" gives way to the range text again.
  edit->setText(QStringLiteral("999"));
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(page.Paging()->RangeEdit()->text(), QStringLiteral("201 to 400"));
}

// Return in a dialog normally presses its default button, which could close it. The test makes
// sure that in the record edit the key turns the page and the dialog stays visible.
TEST(SelectedDocsDialogTest, EnterPagesWithoutClosingAndKeysShowOnce) {
  CProxyBaseFoodList rows = Rows(450);
  CSelectedDocsDialog dialog(rows);
  dialog.show();
  EXPECT_EQ(dialog.Paging()->RangeEdit()->text(), QStringLiteral("1 to 200"));
  // 201 is the first record of the second page: index 200 gives page 1 and row 0, the row expected
  // to be selected below.
  dialog.Paging()->RangeEdit()->setText(QStringLiteral("201"));
  QTest::keyClick(dialog.Paging()->RangeEdit(), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Paging()->RangeEdit()->text(), QStringLiteral("201 to 400"));
  EXPECT_EQ(dialog.GetReportControl()->GetSelectedRowIndex(0), 0);
  QTest::mouseClick(dialog.Paging()->LastButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.Paging()->RangeEdit()->text(), QStringLiteral("401 to 450"));
  // The last page holds the remainder, 450 - 400 = 50 rows.
  EXPECT_EQ(dialog.GetReportControl()->GetRowCount(), 50);
  EXPECT_FALSE(dialog.Paging()->NextButton()->isEnabled());
  dialog.reject();
}

// Changes the file between two activations of the same page. The second count and the third row
// can only come from reading the file again in OnSetActive.
TEST(FieldsDataPageTest, GridShowsTheFileEachTimeThePageIsShown) {
  QTemporaryDir dir;
  // Each line has three quoted fields, matching the three fields SetUpExport selects. That helper
  // also turns the heading row off, so the first line counts as an item and the count is 2.
  const QString file = WriteFile(dir, "export.csv", "\"Oats\",\"U1\",\"\"\r\n\"Honey\",\"U2\",\"\"\r\n");
  CVardolinDoc doc;
  SetUpExport(doc, file, dir.filePath("log.txt"));
  CFieldsDataPage page(doc, QStringLiteral("Export File"));
  page.OnInitDialog();
  page.OnSetActive();
  EXPECT_EQ(page.CountLabel()->text(), QStringLiteral("Item Count: 2"));
  EXPECT_EQ(page.Grid()->model()->columnCount(), 3);
  // Lower bounds only: the columns may come out wider without failing the test.
  EXPECT_GE(page.Grid()->columnWidth(0), 150);
  EXPECT_GE(page.Grid()->columnWidth(1), 75);

  // WriteFile truncates the old file, and its QFile closes on return, so the whole new content is
  // on disk before the page is activated.
  WriteFile(dir, "export.csv", "\"Oats\",\"U1\",\"\"\r\n\"Honey\",\"U2\",\"\"\r\n\"Rye\",\"U3\",\"\"\r\n");
  page.OnSetActive();
  EXPECT_EQ(page.CountLabel()->text(), QStringLiteral("Item Count: 3"));
  // The cell keeps the quotes of the file, since the grid shows the fields as they are written and
  // not their unquoted values.
  EXPECT_EQ(page.Grid()->model()->index(2, 0).data().toString(), QStringLiteral("\"Rye\""));
}

// The log does not exist at first. Opening the page has to create it and show it empty, and
// activating the page later has to show what was written in between.
TEST(DisplayFilePageTest, ShowsTheLogAsItIsNowAndCreatesAMissingOne) {
  QTemporaryDir dir;
  CVardolinDoc doc;
  SetUpExport(doc, dir.filePath("export.csv"), dir.filePath("run.log"));
  CDisplayFilePage page(doc, QStringLiteral("Error Log File"));
  page.OnInitDialog();
  EXPECT_TRUE(QFile::exists(dir.filePath("run.log")));
  EXPECT_TRUE(page.TextControl()->toPlainText().isEmpty());

  doc.GetErrorLog().WriteLine(QStringLiteral("Item \"Oats\" could not be written."), 1);
  page.OnSetActive();
  // The line break at the end is not part of the text passed in; WriteLine adds it.
  EXPECT_EQ(page.TextControl()->toPlainText(), QStringLiteral("Item \"Oats\" could not be written.\n"));
}

TEST(DisplayFilePageTest, ALogThatCannotBeOpenedIsReportedAndTheTextKept) {
  QTemporaryDir dir;
  CVardolinDoc doc;
  SetUpExport(doc, dir.filePath("export.csv"), dir.filePath("run.log"));
  CDisplayFilePage page(doc, QStringLiteral("Error Log File"));
  page.OnInitDialog();
  // A marker put straight into the control. If a failed read emptied or replaced the text, the
  // marker would be gone.
  page.TextControl()->setPlainText(QStringLiteral("earlier"));
  // The folder in this path does not exist, so the file can be neither opened nor created there.
  doc.SetErrorLogFile(dir.filePath("missing-folder/run.log"));
  // Collects the messages in place of showing them. It is declared before the scoped installer and
  // is therefore destroyed after it, so the installed service stays alive as long as it is in use.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);
  page.RefreshFromData();
  // An ASSERT, because the next line reads the first entry of the list.
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Fatal Error - Failed to open file."));
  EXPECT_EQ(page.TextControl()->toPlainText(), QStringLiteral("earlier"));
  // Showing the page again tells nothing new; a run's refresh tells it again.
  page.OnSetActive();
  // The count is a running total: it stays at 1 after OnSetActive and rises to 2 only with the
  // explicit refresh.
  EXPECT_EQ(prompts.Shown().size(), 1u);
  page.RefreshFromData();
  EXPECT_EQ(prompts.Shown().size(), 2u);
}

// The first showing of a page whose log cannot be read (created, then activated) tells it once.
TEST(DisplayFilePageTest, TheFirstShowingTellsAnUnreadableLogOnce) {
  QTemporaryDir dir;
  CVardolinDoc doc;
  SetUpExport(doc, dir.filePath("export.csv"), dir.filePath("missing-folder/run.log"));
  // Installed before the page is built, because here the log is already unreadable in OnInitDialog
  // and the first message may come from there.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);
  CDisplayFilePage page(doc, QStringLiteral("Error Log File"));
  page.OnInitDialog();
  page.OnSetActive();
  EXPECT_EQ(prompts.Shown().size(), 1u);
}

// Drives one page through an ingredient export, a recipe export and an import. The texts are
// compared exactly, so the leading spaces in some of them are part of what is expected.
TEST(ImportExportOptionsPageTest, SummaryOfAnIngredientExportHasNoOperationLine) {
  CVardolinDoc doc;
  SetUpExport(doc, QStringLiteral("out.csv"), QStringLiteral("log.txt"));
  CImportExportOptionsPage page(doc);
  page.OnInitDialog();
  // Taken once and read after each later refresh, so the test relies on the page updating this
  // same summary object and not handing out a new one.
  const OptionsSummary& s = page.Summary();
  EXPECT_EQ(s.pageTitle, QStringLiteral("Export Options"));
  EXPECT_EQ(page.GetCaption(), QStringLiteral("Export Options"));
  EXPECT_EQ(s.documentType, QStringLiteral("Ingredient"));
  EXPECT_FALSE(s.showOperation);
  EXPECT_EQ(s.fileText, QStringLiteral(" out.csv"));
  EXPECT_EQ(s.separatorText, QStringLiteral(" ,  (Comma)"));
  EXPECT_EQ(s.qualifierText, QStringLiteral(" \" (Double Quote)"));

  doc.SetOperation(ExportRecipeLabelRoundedAnalysis);
  // SetUpExport chose delimiter 6 and separator 1, shown above as the double quote and the comma.
  // Delimiter 4 and separator 0 select the pound sign and the tab.
  doc.SetTextDelimiter(4);
  doc.SetFieldSeparator(0);
  page.RefreshFromData();
  EXPECT_EQ(s.documentType, QStringLiteral(" Recipe"));
  EXPECT_EQ(s.operation, QStringLiteral(" Label Rounded Analysis"));
  EXPECT_EQ(s.qualifierText, QStringLiteral("# (Pound Sign)"));
  EXPECT_EQ(s.separatorText, QStringLiteral("\t(Tab)"));

  // Values outside the tables keep what was shown.
  doc.SetOperation(9);
  doc.SetTextDelimiter(12);
  page.RefreshFromData();
  EXPECT_EQ(s.operation, QStringLiteral(" Label Rounded Analysis"));
  EXPECT_EQ(s.qualifierText, QStringLiteral("# (Pound Sign)"));

  // The same document becomes an import. The next refresh has to replace the title, the heading
  // label and the operation text left from the export, and hide the write mode.
  doc.SetDocumentOperation(DocumentImport);
  doc.SetOperation(RecipeCreate);
  page.RefreshFromData();
  EXPECT_EQ(s.pageTitle, QStringLiteral("Import Options"));
  EXPECT_EQ(s.headingLabel, QStringLiteral("Ignore First Row of File"));
  EXPECT_EQ(s.operation, QStringLiteral(" Create"));
  EXPECT_FALSE(s.showWriteMode);
}

// The grid of the selection dialogs: a double click on a row opens it, the column menu switches
// the optional columns and clears the sort, a header click sorts.
TEST(SelectBaseFoodTreeReportControlTest, DoubleClickColumnMenuAndSort) {
  CSelectBaseFoodTreeReportControl grid;
  grid.resize(500, 300);
  // With the flags in the order GetColumnFlags uses below (tarq, usda, product, supplier, user),
  // just the user code column is switched on, which the checked first menu entry confirms.
  grid.SetColumnFlags(false, false, false, false, true);
  grid.BuildColumns();
  ASSERT_EQ(grid.Fill(Rows(3), false), 3);
  // The clicks below are aimed by row and header positions, so the grid is sized, filled and shown
  // before these are asked for.
  grid.show();
  QSignalSpy opened(&grid, &CSelectBaseFoodTreeReportControl::rowDoubleClicked);
  QSignalSpy toggled(&grid, &CSelectBaseFoodTreeReportControl::columnToggled);
  QSignalSpy cleared(&grid, &CSelectBaseFoodTreeReportControl::sortCleared);

  const QRect second = grid.visualRect(grid.Model()->index(1, 0));
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
  EXPECT_EQ(opened.count(), 1);
  // Three rows do not reach the bottom of a grid 300 pixels high, so a point 5 pixels above the
  // lower edge hits no row and must not emit the signal.
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, grid.viewport()->height() - 5));
  EXPECT_EQ(opened.count(), 1);  // below the last row

  // A header click sorts, a second one turns the order round.
  const int nameHeader = grid.header()->sectionViewportPosition(0) + 5;
  QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(nameHeader, 5));
  EXPECT_TRUE(grid.header()->isSortIndicatorShown());
  EXPECT_EQ(grid.header()->sortIndicatorOrder(), Qt::AscendingOrder);
  Q_EMIT grid.header()->sectionClicked(0);  // a second click, not taken for a double click
  EXPECT_EQ(grid.header()->sortIndicatorOrder(), Qt::DescendingOrder);
  // Proves that the rows moved and not just the arrow: in descending order the last of the three
  // names comes first.
  EXPECT_EQ(grid.Model()->index(0, 0).data().toString(), QStringLiteral("Item 3"));

  // The caller owns the menu. Declared after the grid, it is also deleted before it.
  std::unique_ptr<QMenu> menu(grid.CreateColumnMenu());
  QStringList texts;
  // Separators are written as "-", so a single comparison checks the texts and their order. The
  // positions used below, such as 3 for Product, depend on that order.
  for (QAction* action : menu->actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(texts, (QStringList{"&User Code", "&TARQ Code", "&USDA Code", "&Product", "&Supplier", "-", "Clear Sort"}));
  EXPECT_TRUE(menu->actions().at(0)->isChecked());
  menu->actions().at(3)->trigger();  // Product
  EXPECT_EQ(toggled.count(), 1);
  bool tarq, usda, product, supplier, user;
  // Fills all five variables through references, which is why they are declared without values.
  grid.GetColumnFlags(tarq, usda, product, supplier, user);
  EXPECT_TRUE(product);
  menu->actions().last()->trigger();  // Clear Sort
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_FALSE(grid.header()->isSortIndicatorShown());
  EXPECT_EQ(grid.Model()->columnCount(), 3);  // rebuilt: Item Name, User Code, Product
}

}  // namespace
