/*
 * Checks which pages a report section prints on and what it answers to code that prints page by
 * page. A scripted section leaves the grid out of the first tests, so that the page bookkeeping of
 * PrintPart can be tried case by case. The later tests put a real report grid into a section: the
 * grid is adopted, Refresh fills it, and then it is printed or examined. The first and last page
 * carry the state from one call to the next, and 0 in both means not started.
 */
#include <gtest/gtest.h>

#include "ReportCoreFakes.h"
#include "report/framework/ReportSection.h"
#include "support/PrintQString.h"

using namespace reportcoretest;

namespace {

// A section whose PrintOnPage reports done as scripted and counts its calls.
class ScriptedSection : public CReportSection {
 public:
  ScriptedSection(int id, int flags) : CReportSection(id, QStringLiteral("Scripted"), flags) {}
  // Takes one line off the rectangle and answers 42, a number found nowhere else here, so a test
  // can tell that PrintPart passed this answer on in its result argument.
  int PrintOnPage(ReportPrintInfo&, int, QRect& rect, bool& done) override {
    ++printed;
    rect.setTop(rect.top() + 1);
    done = doneOnPrint;
    return 42;
  }
  int printed = 0;
  bool doneOnPrint = true;
};

struct PrintPartCase {
  const char* name;
  // 0 means that the page is not set: first 0 is a section that has not started, last 0 one that
  // has not ended.
  unsigned firstPage, lastPage;
  int canStart;
  unsigned page;
  bool preview, recount, find, doneOnPrint;
  int code;              // expected answer
  int printed;           // PrintOnPage calls
  unsigned first, last;  // pages after the call
};

}  // namespace

TEST(ReportSectionTest, PrintPartFollowsThePageStateOfTheSection) {
  // Take the second row: both pages are 0 and the section may start on page 1, so it prints once,
  // its first page becomes 1 and, since PrintOnPage was not done, its last stays 0 and the answer
  // is 1. Had it been done, as in the first row, the last page would be 1 too and the answer 2.
  const PrintPartCase cases[] = {
      {"starts and ends on its page", 0, 0, 1, 1, false, false, false, true, 2, 1, 1, 1},
      {"starts and runs on", 0, 0, 1, 1, false, false, false, false, 1, 1, 1, 0},
      {"may not start here", 0, 0, 0, 4, false, false, false, true, 1, 0, 0, 0},
      {"find before starting", 0, 0, 1, 2, false, false, true, true, 3, 0, 0, 0},
      {"find on a started page", 2, 0, 1, 3, false, false, true, true, 3, 0, 2, 0},
      {"page before the start", 3, 0, 1, 2, false, false, false, true, 2, 0, 3, 0},
      {"ended without starting", 0, 5, 1, 5, false, false, false, true, 0, 0, 0, 5},
      {"find in the printed range", 2, 4, 1, 3, false, false, true, true, 3, 0, 2, 4},
      {"find outside the printed range", 2, 4, 1, 5, false, false, true, true, 2, 0, 2, 4},
      {"preview prints its range again", 2, 4, 1, 4, true, false, false, false, 2, 1, 2, 4},
      {"recount outside the range prints nothing", 2, 4, 1, 1, false, true, false, true, 2, 0, 2, 4},
      {"print inside the range, not done", 2, 4, 1, 3, false, false, false, false, 1, 1, 2, 4},
      {"print on its last page", 2, 4, 1, 4, false, false, false, true, 2, 1, 2, 4},
      {"print before the range", 2, 4, 1, 1, false, false, false, true, 1, 0, 2, 4},
      {"print after the range", 2, 4, 1, 5, false, false, false, true, 2, 0, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each case, because the call count and both pages stay in the section.
    ScriptedSection section(31, 0);
    section.SetFirstPage(c.firstPage);
    section.SetLastPage(c.lastPage);
    section.SetCanStart(c.canStart);
    section.doneOnPrint = c.doneOnPrint;
    ReportPrintInfo info;
    info.currentPage = c.page;
    info.preview = c.preview;
    QRect rect = PageRect(10);
    int result = -1;
    int found = 0;
    // Passing a pointer for the found id is what asks for a find; with a null pointer the call
    // prints, previews or recounts.
    EXPECT_EQ(section.PrintPart(info, rect, c.recount, 0, result, c.find ? &found : nullptr), c.code);
    EXPECT_EQ(section.printed, c.printed);
    EXPECT_EQ(section.GetFirstPage(), c.first);
    EXPECT_EQ(section.GetLastPage(), c.last);
    // Only answer 3 hands out the section's id; the find outside the printed range answers 2 and
    // leaves the 0.
    EXPECT_EQ(found, c.code == 3 ? 31 : 0);
    EXPECT_EQ(result, c.printed ? 42 : -1);
  }
}

TEST(ReportSectionTest, MyPlateSectionsAlwaysOpenAPage) {
  for (const int id : {21, 56, 30}) {
    // Flag 1 alone is passed in, so the page-opening flag seen on 21 and 56 can only have been
    // added by the constructor; 30 keeps what it was given.
    ScriptedSection section(id, 1);
    const bool myPlate = id != 30;
    EXPECT_EQ((section.GetFlags() & CReportSection::kStartsPage) != 0, myPlate) << id;
    EXPECT_EQ(section.GetCanStart(), myPlate ? 0 : 1) << id;
    EXPECT_EQ(section.GetFlags() & CReportSection::kGridSection, 1) << id;
  }
}

TEST(ReportSectionTest, PrepareReturnsASectionToNotStarted) {
  ScriptedSection section(31, 0);
  section.SetFirstPage(2);
  section.SetLastPage(3);
  // Cleared first, so that the 1 expected below can only come from Prepare.
  section.ClearStartFlag();
  section.Prepare(nullptr, 100);
  EXPECT_EQ(section.GetFirstPage(), 0u);
  EXPECT_EQ(section.GetLastPage(), 0u);
  EXPECT_EQ(section.GetStartFlag(), 1);
  ReportPrintInfo info;
  QRect rect = PageRect(10);
  int result = -1, found = 0;
  // A find on a section with no pages answers 3 without printing, the same as in the table's case
  // of a find before starting.
  EXPECT_EQ(section.PrintPart(info, rect, false, 0, result, &found), 3);
  EXPECT_EQ(section.printed, 0);
}

TEST(ReportSectionTest, AGridSectionRunsOverPagesWithContinuedTitles) {
  PrintLog log;
  FakeDocumentReportHandler handler(&log);
  FakeGridSection section(&handler, 33, 6, &log);
  section.AdoptReportControl(std::make_unique<reportframework::ReportGrid>());
  section.Refresh(IReportHandler::kRebuildColumns);
  section.Prepare(nullptr, 100);
  ReportPrintInfo info;
  int result = -1;

  // Page 1: four lines left below earlier content, too few for title, header and three rows.
  QRect rect(0, 6, 100, 4);
  EXPECT_EQ(section.PrintPart(info, rect, false, 0, result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(section.GetFirstPage(), 0u);
  // Page 2: title, header and four rows; page 3: the title continued and the last two.
  for (unsigned page : {2u, 3u}) {
    info.currentPage = page;
    rect = PageRect(6);
    section.PrintPart(info, rect, false, 0, result);
  }
  EXPECT_EQ(log.Joined(), QStringLiteral("p2 Section 33|p2 33:0-3|p3 Section 33 cont.|p3 33:4-5"));
  EXPECT_EQ(section.GetFirstPage(), 2u);
  EXPECT_EQ(section.GetLastPage(), 3u);
  // One past the last row printed, which is row 5.
  EXPECT_EQ(result, 6);
}

TEST(ReportSectionTest, AGridSectionWithoutRowsHasNoDataAndNoStartPage) {
  FakeDocumentReportHandler handler;
  FakeGridSection section(&handler, 33, 0, nullptr);
  EXPECT_FALSE(section.HasData());  // no grid yet
  section.AdoptReportControl(std::make_unique<reportframework::ReportGrid>());
  section.Refresh(IReportHandler::kRebuildColumns);
  // The column is built although there are no rows, so it is the rows that decide HasData.
  EXPECT_EQ(section.GetReportControl()->GetModel().GetColumnCount(), 1);
  EXPECT_FALSE(section.HasData());
  // Printed anyway, the printer finds no start page and the section goes back to not started.
  ReportPrintInfo info;
  QRect rect = PageRect(10);
  int result = -1;
  section.PrintPart(info, rect, false, 0, result);
  EXPECT_EQ(section.GetFirstPage(), 0u);
}

TEST(ReportSectionTest, RefreshSortsAgainByTheRememberedColumnAndAsksForARecount) {
  FakeDocumentReportHandler handler;
  FakeGridSection section(&handler, 33, 3, nullptr);
  section.AdoptReportControl(std::make_unique<reportframework::ReportGrid>());
  auto& model = section.GetReportControl()->GetModel();
  model.SetSortItemIndex(0);
  model.SetSortIncreasing(false);
  // Switched off here, so that finding it on afterwards proves that Refresh asked for it.
  handler.GetPrintRange().SetPrintRangeRecount(false);
  section.Refresh(IReportHandler::kRebuildColumns);
  ASSERT_EQ(model.GetRows().size(), 3u);
  EXPECT_EQ(model.GetRows().front()->GetItem(0)->GetCaption(), QStringLiteral("row 2"));
  EXPECT_TRUE(handler.GetPrintRange().GetPrintRangeRecount());
}
