/*
 * Checks how a list of section ids becomes a printed, exported or refreshed report. Build hands
 * the ids to the section list, which makes its sections through a fake document handler and may
 * add, drop or replace ids on the way; PrintAll then asks for page after page. What was printed
 * ends up in a shared log, messages in a headless prompt service, and the tests compare both as
 * text. Preferences and the analysis grid finder outlive a single test, so whoever changes them
 * has to put them back.
 */
#include <gtest/gtest.h>

#include "ReportCoreFakes.h"
#include "platform/Prompt.h"
#include "report/framework/AnalysisGridFinder.h"
#include "report/framework/RecipeReportSectionList.h"
#include "report/framework/ReportSectionList.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/PrintQString.h"

using namespace reportcoretest;

namespace {

// Member order matters: the handler keeps the address of log, and m_scope that of prompts, so both
// targets are declared first and destroyed last. The cost preference is read before a test body
// can change it and written back by the destructor.
class ReportSectionListTest : public ::testing::Test {
 protected:
  ReportSectionListTest() : m_scope(&prompts) {}
  ~ReportSectionListTest() override { Prefs().SetShowCost(m_showCost); }

  static CPreferences& Prefs() { return util::Preferences(); }
  CReportSectionList& List() { return handler.GetReportSectionList(); }
  // Builds on a page of 12 lines. Calling it again on the same list replaces the chosen ids, but
  // sections already made are used again.
  void Build(const std::vector<int>& ids) {
    CLongVector chosen;
    for (const int id : ids) chosen.Add(id);
    List().BuildSections(nullptr, &handler, PageRect(12), chosen);
  }
  // Prints pages until the end of the document (at most ten); the answers of PrintPage.
  QString PrintAll(int lines = 12) {
    QStringList answers;
    ReportPrintInfo info;
    for (unsigned page = 1; page <= 10; ++page) {
      info.currentPage = page;
      QRect rect = PageRect(lines);
      const int answer = List().PrintPage(info, rect, true, false);
      answers << QString::number(answer);
      if (answer == CReportSectionList::kEndOfDocument) break;
    }
    return answers.join(QLatin1Char(' '));
  }
  QString Chosen() { return List().GetChosenIds().ToString(); }
  QStringList Shown() const {
    QStringList texts;
    for (const auto& r : prompts.Shown()) texts << r.text;
    return texts;
  }

  platform::HeadlessPromptService prompts{nullptr};
  PrintLog log;
  FakeDocumentReportHandler handler{&log};

 private:
  platform::ScopedPromptService m_scope;
  int m_showCost = Prefs().GetShowCost();
};

}  // namespace

// 37 pulls in 38 directly behind it, so 37,40 becomes 37,38,40. The rule does not work backwards,
// as 38 alone stays alone, and a 38 that is already chosen is not doubled.
TEST_F(ReportSectionListTest, PreparationMethodBringsItsInstructionsOnce) {
  struct Case {
    std::vector<int> ids;
    const char* chosen;
  };
  const Case cases[] = {{{37, 40}, "37,38,40"}, {{38}, "38"}, {{40, 38}, "40,38"}, {{37, 38, 40}, "37,38,40"}};
  for (const auto& c : cases) {
    Build(c.ids);
    EXPECT_EQ(Chosen(), QString::fromLatin1(c.chosen));
  }
  // Each section was made once and lives in the list.
  EXPECT_EQ(List().GetSectionCount(), 3);
  // Four builds name 37, 38 and 40 again and again, yet the handler was asked for just three
  // sections.
  EXPECT_EQ(handler.sectionsMade, 3);
}

// 74 has no output of its own: with costs shown it prints as section 73, and 73 with 74 still
// prints that section once. With costs hidden, 74 alone prints nothing, while a 73 chosen by
// itself still prints.
TEST_F(ReportSectionListTest, CostRowsPrintWithTheCostsSectionOnlyWhenCostsAreShown) {
  struct Case {
    bool showCost;
    std::vector<int> ids;
    const char* printed;
  };
  const Case cases[] = {
      {true, {73, 74}, "p1 Section 73|p1 73:0-2"},
      {true, {74}, "p1 Section 73|p1 73:0-2"},
      {false, {74}, ""},
      {false, {73, 74}, "p1 Section 73|p1 73:0-2"},
  };
  for (const auto& c : cases) {
    Prefs().SetShowCost(c.showCost ? 1 : 0);
    log.lines.clear();
    Build(c.ids);
    EXPECT_EQ(PrintAll(), QStringLiteral("-2"));
    EXPECT_EQ(log.Joined(), QString::fromLatin1(c.printed)) << c.showCost << " " << Chosen().toStdString();
  }
}

// The break before 21 is not for lack of room: page 2 has the same height and holds both 21 and 40
// with three rows each. The answer -1 marks a page that ends between sections.
TEST_F(ReportSectionListTest, AMyPlateSectionAfterContentStartsTheNextPage) {
  Build({31, 21, 40});
  EXPECT_EQ(PrintAll(), QStringLiteral("-1 -2"));
  EXPECT_EQ(log.Joined(), QStringLiteral("p1 Section 31|p1 31:0-2|p2 Section 21|p2 21:0-2|p2 Section 40|p2 40:0-2"));
}

// The answer 7 is the row at which the next page resumes: rows 0 to 6 of section 33 are on page 1,
// and page 2 repeats the title with "cont." before row 7. Section 32 has no rows, so it gets no
// title either.
TEST_F(ReportSectionListTest, SectionsWithoutDataAreSkippedAndLongOnesRunOver) {
  handler.rows[32] = 0;
  handler.rows[33] = 8;
  Build({32, 33, 34});
  // Page 1: title, header, six rows and the next section's start does not fit; page 2 ends 33
  // and holds 34.
  EXPECT_EQ(PrintAll(9), QStringLiteral("7 -2"));
  EXPECT_EQ(log.Joined(),
            QStringLiteral("p1 Section 33|p1 33:0-6|p2 Section 33 cont.|p2 33:7-7|p2 Section 34|p2 34:0-2"));
  EXPECT_EQ(List().FindSection(32)->GetStartFlag(), 0);
}

TEST_F(ReportSectionListTest, NoChosenIdsEndTheDocumentAndExportTheMessage) {
  Build({});
  EXPECT_EQ(PrintAll(), QStringLiteral("-2"));
  const QString text = List().ExportText(nullptr, &handler, PageRect(12), CLongVector(), 0);
  EXPECT_EQ(text, CReportSectionList::kNoSectionsToExportText);
  EXPECT_EQ(Shown(), QStringList{CReportSectionList::kNoSectionsToExportText});
  // An export applies the same rule as a build: 37 brings 38 with it. The ids come from the
  // argument, not from the empty list built above.
  EXPECT_EQ(List().ExportText(nullptr, &handler, PageRect(12), CLongVector(QStringLiteral("31,37")), 0),
            QStringLiteral("[31][37][38]"));
}

// Section 56 is dropped before it is made, so FindSection knows nothing of it, and its neighbours
// keep their order.
TEST_F(ReportSectionListTest, RecipeMyPlateWithoutAProfileIsSkippedWithItsMessage) {
  Build({31, 56, 40});
  EXPECT_EQ(Chosen(), QStringLiteral("31,40"));
  EXPECT_EQ(Shown(), QStringList{CReportSectionList::kMyPlateNeedsProfileText});
  EXPECT_EQ(List().FindSection(56), nullptr);
}

// One failing grid costs the report that section and one message; 41, which comes after it, is
// still built.
TEST_F(ReportSectionListTest, AGridThatCannotBeMadeLeavesItsSectionOut) {
  handler.noGrid[40] = true;
  Build({31, 40, 41});
  EXPECT_EQ(Chosen(), QStringLiteral("31,41"));
  EXPECT_EQ(Shown(), QStringList{CReportSectionList::kAllocateFailedText});
}

TEST_F(ReportSectionListTest, SectionGridsOfDietAndTreeSectionsExpandRecordRows) {
  Build({5, 6, 8});
  // Works just for ids that are in the list, since the result of the cast is used without a check.
  auto grid = [&](int id) { return dynamic_cast<CReportControlSection*>(List().FindSection(id))->GetReportControl(); };
  EXPECT_TRUE(grid(5)->GetExpandRecordRows());
  EXPECT_TRUE(grid(6)->GetExpandRecordRows());
  EXPECT_FALSE(grid(8)->GetExpandRecordRows());
  // Each section's grid handler shows the section's grid; the diet section's handler prints
  // while the run lasts.
  auto* diet = static_cast<FakeGridSection*>(List().FindSection(5));
  EXPECT_EQ(diet->sectionHandler.GetReportControl(), grid(5));
  EXPECT_TRUE(diet->OwnsReportControl());
  // The diet section's handler is switched to printing by the build itself, before any page is
  // asked for, and stays so until EndPrint. Section 6 is not switched.
  EXPECT_EQ(diet->sectionHandler.IsPrinting(), 1);
  EXPECT_EQ(static_cast<FakeGridSection*>(List().FindSection(6))->sectionHandler.IsPrinting(), 0);
  List().EndPrint(nullptr);
  EXPECT_EQ(diet->sectionHandler.IsPrinting(), 0);
}

TEST_F(ReportSectionListTest, RefreshModesChooseTheirSectionsAndMultiColumnRebuildsTheRest) {
  Build({5, 6, 7, 14, 32, 40});
  // Reading also clears the records, so each call tells what was refreshed since the call before.
  // Flags are written in hexadecimal: "14:10000000" is section 14 refreshed with 0x10000000.
  auto refreshes = [&]() {
    QStringList out;
    for (int i = 0; i < List().GetSectionCount(); ++i) {
      auto* section = static_cast<FakeGridSection*>(List().GetSectionAt(i));
      for (const int flags : section->refreshes) out << QStringLiteral("%1:%2").arg(section->GetId()).arg(flags, 0, 16);
      section->refreshes.clear();
    }
    return out.join(QLatin1Char(' '));
  };
  // Throws away whatever the build recorded, so that the first case starts from nothing.
  refreshes();
  // Modes 1, 2 and 4 reach their own sections and pass the mode on as the flags. Mode 0 reaches
  // all six: 5, 6 and 7 get 0, the others 0x10000000.
  const struct {
    int mode;
    const char* refreshed;
  } cases[] = {
      {1, "5:1 32:1"},
      {2, "6:2"},
      {4, "7:4"},
      {0, "5:0 6:0 7:0 14:10000000 32:10000000 40:10000000"},
  };
  // An arbitrary id that a refresh has to leave in place when it is done, whichever sections it
  // went through.
  List().SetRefreshingId(99);
  for (const auto& c : cases) {
    List().RefreshSections(c.mode);
    EXPECT_EQ(refreshes(), QString::fromLatin1(c.refreshed)) << c.mode;
    EXPECT_EQ(List().GetRefreshingId(), 99);
  }
}

TEST_F(ReportSectionListTest, AnalysisSectionsCopyTheOpenWindowOnlyWhenAFinderIsInstalled) {
  // The finder is global, so this fails if an earlier test left one installed.
  ASSERT_FALSE(reportframework::HasAnalysisGridFinder());
  Build({13, 47, 31});
  for (const int id : {13, 47}) {
    auto* section = dynamic_cast<FakeCopySection*>(List().FindSection(id));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->sourceCalls, 1);
    ASSERT_TRUE(section->source);
    // Without a finder the section still receives a callable source, but the source answers null,
    // so the section has no data and printing passes over it.
    EXPECT_EQ(section->source(), nullptr);
    EXPECT_FALSE(section->HasData());
  }
  EXPECT_EQ(PrintAll(), QStringLiteral("-2"));
  EXPECT_EQ(log.Joined(), QStringLiteral("p1 Section 31|p1 31:0-2"));

  // With an open window, the section shows its rows in the window's sort.
  reportframework::ReportGrid window;
  window.GetModel().AddRecord();
  window.GetModel().AddRecord();
  window.GetModel().SetSortItemIndex(0);
  window.GetModel().SetSortIncreasing(true);
  reportframework::SetAnalysisGridFinder([&](CTARQDocument*, int id) { return id == 47 ? &window : nullptr; });
  Build({47});
  auto* section = dynamic_cast<FakeCopySection*>(List().FindSection(47));
  EXPECT_EQ(section->source(), &window);
  EXPECT_TRUE(section->HasData());
  EXPECT_EQ(section->GetReportControl()->GetModel().GetSortItemIndex(), 0);
  EXPECT_TRUE(section->GetReportControl()->GetModel().IsSortIncreasing());
  // The finder refers to the local window and must be removed before that goes out of scope.
  reportframework::SetAnalysisGridFinder(nullptr);
}

// The window's grid goes with its window: a section built while the window was open keeps
// nothing of it, and the document's next update refreshes the section without it.
TEST_F(ReportSectionListTest, AnAnalysisSectionLetsGoOfTheWindowThatClosedAfterItsBuild) {
  auto window = std::make_unique<reportframework::ReportGrid>();
  window->GetModel().AddRecord();
  window->GetModel().AddRecord();
  // The lambda looks at the pointer on each call, so it answers null once window has been reset.
  reportframework::SetAnalysisGridFinder([&](CTARQDocument*, int id) { return id == 47 ? window.get() : nullptr; });
  Build({47});
  auto* section = dynamic_cast<FakeCopySection*>(List().FindSection(47));
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->GetReportControl()->GetModel().GetRecordCount(), 2);

  // While the window is open, an update copies its rows as they are now.
  window->GetModel().AddRecord();
  List().RefreshSections(0);
  EXPECT_EQ(section->GetReportControl()->GetModel().GetRecordCount(), 3);

  // The section has to ask its source again on the refresh. A grid pointer kept from the build
  // would now dangle, and keeping the old copy would leave 3 records instead of 0.
  window.reset();
  List().RefreshSections(0);
  EXPECT_EQ(section->GetReportControl()->GetModel().GetRecordCount(), 0);
  EXPECT_FALSE(section->HasData());
  reportframework::SetAnalysisGridFinder(nullptr);
}

// With the third argument false, PrintPage lays the page out without printing, so the log stays
// empty, and writes the id of the section it finds to the last argument.
TEST_F(ReportSectionListTest, FindModeNamesTheSectionOfAPage) {
  handler.rows[33] = 8;
  Build({31, 33});
  ReportPrintInfo info;
  int found = 0;
  QRect rect = PageRect(9);
  EXPECT_EQ(List().PrintPage(info, rect, false, false, &found), 3);
  EXPECT_EQ(found, 31);
  EXPECT_TRUE(log.lines.isEmpty());
}

// Columns 0, 6, 16 and 17 are there in each case; French adds 18 and 19, Spanish 20 and 21. The
// last case follows one with both languages and lacks 18 and 19, which shows that FillItemColumns
// starts afresh instead of appending.
TEST_F(ReportSectionListTest, TheRecipeListChoosesItsItemColumnsByLanguage) {
  const int french = Prefs().ShowFrench, spanish = Prefs().ShowSpanish;
  CRecipeReportSectionList list;
  const struct {
    int french, spanish;
    const char* columns;
  } cases[] = {
      {0, 0, "0,6,16,17"}, {1, 0, "0,6,16,17,18,19"}, {1, 1, "0,6,16,17,18,19,20,21"}, {0, 1, "0,6,16,17,20,21"}};
  for (const auto& c : cases) {
    Prefs().ShowFrench = c.french;
    Prefs().ShowSpanish = c.spanish;
    list.FillItemColumns();
    EXPECT_EQ(list.GetItemColumns().ToString(), QString::fromLatin1(c.columns));
  }
  // The fixture restores the cost preference alone, so the language settings are put back here.
  Prefs().ShowFrench = french;
  Prefs().ShowSpanish = spanish;
}
