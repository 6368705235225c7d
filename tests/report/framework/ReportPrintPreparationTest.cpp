/*
 * Checks the steps that come before a report prints: setting up the job, counting its pages and
 * filling the dialog's list of sections. Fakes stand in for the view, the PDF printer, the text
 * fields and the list box, and record what they are told so that a test can compare it as text.
 * The counting tests hand the ReportPrintInfo set up by PrepareReportPrinting on to
 * CountReportPages, which drives the view through it page by page. The list box tests work on the
 * shared preferences, which their fixture replaces and puts back.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportPdfPrinter.h"
#include "report/framework/IReportSectionListBox.h"
#include "report/framework/IReportTextField.h"
#include "report/framework/ReportPrintPreparation.h"
#include "report/framework/ReportPrintRange.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/PrintQString.h"

using reportframework::ReportPrintInfo;

namespace {

class FakeField : public reportframework::IReportTextField {
 public:
  explicit FakeField(const QString& text = QString()) : text(text) {}
  QString GetText() const override { return text; }
  void SetText(const QString& t) override { text = t; }
  QString text;
};

class FakePdf : public reportframework::IReportPdfPrinter {
 public:
  bool IsPrintToPDF() const override { return on; }
  void SetPrintToPDF(bool o) override { on = o; }
  // The title is recorded before the answer is given, so a set-up that fails leaves its title in
  // the list too.
  bool BeginPrintToPDF(ReportPrintInfo&, const QString& title) override {
    titles << title;
    return setUpWorks;
  }
  bool on = false;
  bool setUpWorks = true;
  QStringList titles;
};

// A view whose document has a number of pages: it learns the maximum page on the last one and
// stops printing after it.
class FakeView : public IPrintReportView {
 public:
  QObject* GetView() override { return nullptr; }
  int GetObjectType() override { return 2; }
  int GetSectionId() override { return 0; }
  reportframework::IReportPdfPrinter* GetPDFPrinter() override { return &pdf; }
  bool HasSectionList() override { return true; }
  void SetPrintRange(int, int) override {}
  void FillSectionList(reportframework::IReportSectionListBox&) override {}
  void UpdatePageCount(ReportPrintInfo&, reportframework::IReportTextField&, reportframework::IReportTextField&,
                       reportframework::IReportTextField*) override {}
  // Ends a run that goes past the last page: with pages = 3, page 4 clears continuePrinting, while
  // pages 1 to 3 leave it as it was.
  void OnPrepareDC(ReportPrintInfo& info) override {
    if (info.currentPage > static_cast<unsigned>(pages)) info.continuePrinting = false;
  }
  bool OnPreparePrinting(ReportPrintInfo&) override { return true; }
  void OnBeginPrinting(ReportPrintInfo&) override { steps << QStringLiteral("begin"); }
  void OnPrint(ReportPrintInfo& info) override {
    steps << QStringLiteral("print %1 %2x%3")
                 .arg(info.currentPage)
                 .arg(info.drawRect.width())
                 .arg(info.drawRect.height());
    // Overwritten on each page, so after a run it holds the PDF switch as it stood on the last
    // page printed.
    pdfDuringCount = pdf.on;
    // The total becomes known here and no earlier: with pages = 3 the calls for pages 1 and 2
    // leave maxPage alone, so a count has to run up to page 3 to learn it.
    if (info.currentPage == static_cast<unsigned>(pages)) info.maxPage = static_cast<uint16_t>(pages);
  }
  void OnEndPrinting(ReportPrintInfo&) override { steps << QStringLiteral("end"); }
  IDocumentReportHandler* GetDocumentReportHandler() override { return nullptr; }

  FakePdf pdf;
  int pages = 3;
  QStringList steps;
  bool pdfDuringCount = false;
};

class FakeListBox : public reportframework::IReportSectionListBox {
 public:
  // Adds one entry to each of three parallel lists and answers their common index. The
  // placeholders make an item whose id and mark were never set stand out in Describe as "-1-".
  int AddItem(const QString& text) override {
    items << text;
    data << -1;
    checks << QStringLiteral("-");
    return static_cast<int>(items.size()) - 1;
  }
  // The index must be one that AddItem has answered, because the list is not extended here. The
  // same holds for SetCheck.
  void SetItemData(int index, int d) override { data[index] = d; }
  void SetCheck(int index, bool checked) override {
    checks[index] = checked ? QStringLiteral("x") : QStringLiteral("o");
  }
  // "42x 33o": id and mark of each item.
  QString Describe() const {
    QStringList out;
    for (int i = 0; i < items.size(); ++i) out << QString::number(data[i]) + checks[i];
    return out.join(QLatin1Char(' '));
  }
  QStringList items;
  QList<int> data;
  QStringList checks;
};

}  // namespace

// With PDF off and no device set, the count runs no print cycle: the view logs no step. Both
// fields are overwritten all the same, so the typed range 2 to 9 becomes 1 to 1.
TEST(ReportPrintPreparationTest, ACountWithoutAPrinterWritesOnePage) {
  CReportPrintRange range;
  FakeView view;
  ReportPrintInfo info;
  ASSERT_EQ(PrepareReportPrinting(range, info, &view, false, QStringLiteral("Apple Pie")), 1);
  FakeField from(QStringLiteral("2")), to(QStringLiteral("9")), progress;
  CountReportPages(range, &view, info, from, to, &progress);
  EXPECT_EQ(to.text, QStringLiteral("1"));
  EXPECT_EQ(from.text, QStringLiteral("1"));
  EXPECT_EQ(info.toPage, 1);
  EXPECT_TRUE(view.steps.isEmpty());
  EXPECT_FALSE(range.GetPrintRangeRecount());
}

TEST(ReportPrintPreparationTest, ACountRunsThePrintCycleUntilTheLastPage) {
  CReportPrintRange range;
  FakeView view;
  view.pdf.on = true;
  ReportPrintInfo info;
  ASSERT_EQ(PrepareReportPrinting(range, info, &view, false, QStringLiteral("Apple Pie")), 1);
  EXPECT_EQ(view.pdf.titles, QStringList{QStringLiteral("Apple Pie")});
  QImage page(850, 1100, QImage::Format_RGB32);
  // The device gives the count its drawing area: the 850 by 1100 pixels of this image come back as
  // the size logged for each page.
  info.device = &page;
  FakeField from(QStringLiteral("1")), to, progress(QStringLiteral("Calculating pages."));
  CountReportPages(range, &view, info, from, to, &progress);
  EXPECT_EQ(view.steps.join(QLatin1Char('|')),
            QStringLiteral("begin|print 1 850x1100|print 2 850x1100|print 3 850x1100|end"));
  // The count must not write a PDF, so the switch is off while pages print, although the job asked
  // for one.
  EXPECT_FALSE(view.pdfDuringCount);
  EXPECT_TRUE(view.pdf.on);  // the PDF request comes back
  EXPECT_EQ(to.text, QStringLiteral("3"));
  EXPECT_EQ(info.toPage, 3);
  // The field starts with one dot and ends with four: one more for each of the three pages
  // counted.
  EXPECT_EQ(progress.text, QStringLiteral("Calculating pages...."));
  EXPECT_TRUE(info.continuePrinting);
}

TEST(ReportPrintPreparationTest, AFailedPdfSetUpStopsTheJob) {
  CReportPrintRange range;
  FakeView view;
  view.pdf.on = true;
  view.pdf.setUpWorks = false;
  ReportPrintInfo info;
  EXPECT_EQ(PrepareReportPrinting(range, info, &view, false, QStringLiteral("x")), 0);
  EXPECT_FALSE(info.hasDialog);
  // A job that prints something other than the sections hides the dialog's list.
  view.pdf.on = false;
  range.SetPrintRangeShowSections(false);
  // setUpWorks is still false here, yet the job goes ahead: with the PDF switch off, a failing PDF
  // set-up has no say in the answer.
  EXPECT_EQ(PrepareReportPrinting(range, info, &view, false, QStringLiteral("x")), 1);
  EXPECT_TRUE(info.hasDialog);
  EXPECT_FALSE(info.dialogShowsSections);
  EXPECT_EQ(info.maxPage, ReportPrintInfo::kUnknownPage);
}

// A range counts if it starts at page 1 or later and does not run backwards: 2..4 is taken over,
// while 3..2, -1..-1 and 0..3 fall back to page 1 up to an unknown end. No view is needed for a
// preview.
TEST(ReportPrintPreparationTest, APreviewUsesAChosenRangeOnce) {
  const struct {
    int first, last;
    uint16_t min, max;
  } cases[] = {{2, 4, 2, 4},
               {3, 2, 1, ReportPrintInfo::kUnknownPage},
               {-1, -1, 1, ReportPrintInfo::kUnknownPage},
               {0, 3, 1, ReportPrintInfo::kUnknownPage}};
  for (const auto& c : cases) {
    CReportPrintRange range;
    range.SetPrintRangePages(c.first, c.last);
    ReportPrintInfo info;
    EXPECT_EQ(PrepareReportPrinting(range, info, nullptr, true, QString()), 1);
    EXPECT_EQ(info.minPage, c.min) << c.first << ".." << c.last;
    EXPECT_EQ(info.maxPage, c.max) << c.first << ".." << c.last;
    // The next preview shows every page.
    ReportPrintInfo next;
    // The same range object is used again without setting pages, so a range of 2..4 left over from
    // the first preview would show up here as a maximum of 4.
    PrepareReportPrinting(range, next, nullptr, true, QString());
    EXPECT_EQ(next.maxPage, ReportPrintInfo::kUnknownPage);
  }
}

// Gives object type 2 a known list of sections: 31, 33, 38 and 42 chosen, 45 not. The preferences
// are shared by the whole process, so the constructor saves what the tests touch before it stores
// its own list, and the destructor writes the saved values back.
class SectionListBoxTest : public ::testing::Test {
 protected:
  SectionListBoxTest() {
    prefs.GetReportInfoList(true, m_saved);
    m_recipeItems = prefs.IncludeIngredientStmtRecipeItems;
    m_statement = prefs.IncludeIngredientStmtIngredientStmt;
    m_showCost = prefs.ShowCost;
    CReportSectionChoiceList list(2);
    for (const int id : {31, 33, 38, 42, 45})
      list.AddReportSectionChoice(CReportSectionChoice(id, id != 45, QStringLiteral("Section %1").arg(id)));
    prefs.SetReportInfoList(2, true, list);
  }
  ~SectionListBoxTest() override {
    prefs.SetReportInfoList(2, true, m_saved);
    prefs.IncludeIngredientStmtRecipeItems = m_recipeItems;
    prefs.IncludeIngredientStmtIngredientStmt = m_statement;
    prefs.ShowCost = m_showCost;
  }
  CPreferences& prefs = util::Preferences();
  CReportPrintRange range;

 private:
  CReportSectionChoiceList m_saved{2};
  int m_recipeItems, m_statement, m_showCost;
};

// Marks follow the stored choice, so 45 is listed but unchecked. 33 and 38 are missing although
// the fixture chose them.
TEST_F(SectionListBoxTest, WithoutLimitingIdsTheListShowsTheUsersChoice) {
  FakeListBox box;
  FillReportSectionListBox(range, box, 2, nullptr);
  // 33 and 38 are never listed.
  EXPECT_EQ(box.Describe(), QStringLiteral("31x 42x 45o"));
  EXPECT_EQ(box.items.first(), QStringLiteral("Section 31"));
}

// With limiting ids the marks come from the preferences instead of the stored choice: 33 is chosen
// in the fixture but shows unchecked because its preference is 0, and 42 is checked because its
// preference is 1.
TEST_F(SectionListBoxTest, LimitingIdsListOnlyThemCheckedByTheirPreference) {
  prefs.IncludeIngredientStmtRecipeItems = 0;
  prefs.IncludeIngredientStmtIngredientStmt = 1;
  FakeListBox box;
  const CLongVector limit(QStringLiteral("33,42"));
  FillReportSectionListBox(range, box, 2, &limit);
  EXPECT_EQ(box.Describe(), QStringLiteral("33o 42x"));
  // Filling the list also changes the stored choice: of the four sections the fixture had chosen,
  // 42 alone is left, matching the marks in the box.
  EXPECT_EQ(prefs.GetSelectedReportSections(2).ToString(), QStringLiteral("42"));
  EXPECT_EQ(IsReportSectionIncludedByPreference(31), 1);
}
