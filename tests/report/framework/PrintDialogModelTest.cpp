// The print dialog without its widgets, over a recipe report whose chosen sections each take a
// page: the sections and ticks it shows, what it stores, the pages it counts and how it ends.
#include <gtest/gtest.h>

#include "ReportViewFixture.h"
#include "platform/Prompt.h"
#include "report/framework/PrintReportDialogModel.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/PrintQString.h"

using reportframework::CPrintReportDialogModel;
using Range = reportframework::CPrintReportDialogModel::Range;
using reportviewtest::FixtureReportView;

namespace {

CPreferences& DialogPrefs() { return util::Preferences(); }

// The recipe's working choice: the ids in order, the ticked ones selected.
void StoreChoice(const std::vector<std::pair<int, bool>>& rows) {
  // The 2 given here is the same one passed to SetReportInfoList and, in SelectedIds, to
  // GetSelectedReportSections; all three must agree, or the tests would read back a choice other
  // than the one they stored.
  CReportSectionChoiceList list(2);
  for (const auto& [id, selected] : rows)
    list.AddReportSectionChoice(CReportSectionChoice(id, selected, QStringLiteral("Section %1").arg(id)));
  // This has to run before a model's OnInitDialog, since the dialog takes its rows and ticks from
  // the stored list when it opens.
  DialogPrefs().SetReportInfoList(2, true, list);
}

// "31x 35o": the rows of the dialog's check list.
QString DescribeRows(CPrintReportDialogModel& model) {
  // Rows are read in the order the dialog shows them, so a comparison with this string checks
  // order and ticks at once.
  QStringList rows;
  auto& sections = model.Sections();
  for (int row = 0; row < sections.rowCount(); ++row)
    rows << QString::number(sections.GetSectionId(row)) + (sections.IsChecked(row) ? u'x' : u'o');
  return rows.join(QLatin1Char(' '));
}

// Reads the preferences and not the model, so a match proves that a tick was stored as well as
// shown.
QString SelectedIds() { return DialogPrefs().GetSelectedReportSections(2).ToString(); }

// Finds the row by section id, because its position depends on the stored order. SetChecked alone
// does not stand for a user's click: OnSectionCheckChanged is called afterwards, as the widget
// would, to store the choice and count the pages again. An id that is not listed changes no tick
// but still sends the notice.
void Tick(CPrintReportDialogModel& model, int id, bool checked) {
  auto& sections = model.Sections();
  for (int row = 0; row < sections.rowCount(); ++row)
    if (sections.GetSectionId(row) == id) sections.SetChecked(row, checked);
  model.OnSectionCheckChanged();
}

// Member order matters: promptScope takes the address of prompts, so prompts is declared first and
// destroyed after it. The constructor body runs once the members exist, which lets it hand the
// document to the view's handler.
class PrintDialogModelFixture : public ::testing::Test {
 protected:
  PrintDialogModelFixture() {
    // The maker is set for the whole program and not for one view, so the destructor puts an empty
    // one back to keep this choice out of tests that run later.
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
    view.Handler().Initialize(&document);
  }
  ~PrintDialogModelFixture() override { reportframework::SetReportGridPrinterMaker({}); }

  // Returns the prompts shown since the last call and clears the log, so a later empty result
  // means that nothing new was asked.
  QStringList PromptTexts() {
    QStringList texts;
    for (const auto& prompt : prompts.Shown()) texts << prompt.text;
    prompts.ClearShown();
    return texts;
  }

  reportviewtest::AppFolders folders;
  CTARQDocument document;
  FixtureReportView view;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService promptScope{&prompts};
};

using print_dialog_model = PrintDialogModelFixture;

}  // namespace

TEST_F(print_dialog_model, OpensOnTheUsersSectionsAndCountsTheirPages) {
  // The ids are deliberately out of numeric order: the rows must keep 39, 31, 35, 36. Three of the
  // four are ticked, which gives the page range 1 to 3.
  StoreChoice({{39, true}, {31, false}, {35, true}, {36, true}});
  CPrintReportDialogModel model(&view, false);
  model.OnInitDialog();
  EXPECT_TRUE(model.HasSections());
  EXPECT_EQ(DescribeRows(model), QStringLiteral("39x 31o 35x 36x"));
  // Each chosen section opens a page of its own.
  EXPECT_EQ(model.GetRange(), Range::Pages);
  EXPECT_EQ(model.GetFromText(), QStringLiteral("1"));
  EXPECT_EQ(model.GetToText(), QStringLiteral("3"));
  EXPECT_TRUE(model.IsOKEnabled());
  EXPECT_TRUE(model.IsPreviewEnabled());
}

TEST_F(print_dialog_model, TickChangesAreStoredAndCountedAndCancelPutsTheChoiceBack) {
  StoreChoice({{31, true}, {35, false}, {39, true}});
  CPrintReportDialogModel model(&view, false);
  model.OnInitDialog();
  ASSERT_EQ(model.GetToText(), QStringLiteral("2"));

  // Each step: a change, then the stored choice and the counted range.
  const struct {
    std::function<void()> change;
    const char* selected;
    const char* from;
    const char* to;
  } steps[] = {
      {[&] { Tick(model, 35, true); }, "31,35,39", "1", "3"},
      {[&] { model.SetRange(Range::All); }, "31,35,39", "1", ""},
      {[&] { Tick(model, 31, false); }, "35,39", "1", ""},
      {[&] { model.SetRange(Range::Pages); }, "35,39", "1", "2"},
      {[&] { model.OnSelectAllClicked(true); }, "31,35,39", "1", "3"},
  };
  // The steps build on each other, so their order counts. Unticking 31 under Range::All stores
  // 35,39 at once but leaves the To text empty; the 2 for those two sections appears when the next
  // step goes back to Range::Pages.
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].change();
    EXPECT_EQ(SelectedIds(), QString::fromLatin1(steps[i].selected));
    EXPECT_EQ(model.GetFromText(), QString::fromLatin1(steps[i].from));
    EXPECT_EQ(model.GetToText(), QString::fromLatin1(steps[i].to));
  }
  // The last step left 31,35,39 stored. Cancelling brings back 31,39, the choice found when the
  // dialog opened, and not the one before the latest change.
  model.OnCancel();
  EXPECT_EQ(model.GetResult(), CPrintReportDialogModel::kCancel);
  EXPECT_EQ(SelectedIds(), QStringLiteral("31,39"));
}

TEST_F(print_dialog_model, WithoutATickedSectionOkAndPreviewAreOffAndRefused) {
  StoreChoice({{31, true}, {35, true}});
  // Passing true makes this a PDF job, so OnOK can succeed further down although no printer was
  // set, and asks nothing about one.
  CPrintReportDialogModel model(&view, true);
  model.OnInitDialog();
  model.OnSelectAllClicked(false);
  EXPECT_FALSE(model.IsOKEnabled());
  EXPECT_FALSE(model.IsPreviewEnabled());
  const QString warning = QStringLiteral("There are no selected report sections to print.");
  EXPECT_FALSE(model.OnOK());
  EXPECT_FALSE(model.OnPrintPreview());
  // Each refusal shows the warning once. Reading the texts here also empties the log, so the check
  // after the successful OnOK sees its own prompts alone.
  EXPECT_EQ(PromptTexts(), (QStringList{warning, warning}));
  EXPECT_EQ(model.GetResult(), CPrintReportDialogModel::kCancel);

  Tick(model, 35, true);
  EXPECT_TRUE(model.OnOK());
  EXPECT_EQ(model.GetResult(), CPrintReportDialogModel::kPrint);
  EXPECT_TRUE(PromptTexts().isEmpty());
}

TEST_F(print_dialog_model, PreviewWithPagesStoresTheRangeAndPrintsNothing) {
  StoreChoice({{31, true}, {35, true}, {36, true}, {39, true}});
  CPrintReportDialogModel model(&view, false);
  model.OnInitDialog();
  ASSERT_EQ(model.GetToText(), QStringLiteral("4"));
  // Narrows the counted range 1 to 4 down to 2 to 3, so the stored range can only have come from
  // the texts and not from the count.
  model.SetFromText(QStringLiteral("2"));
  model.SetToText(QStringLiteral("3"));
  ASSERT_TRUE(model.OnPrintPreview());
  EXPECT_EQ(model.GetResult(), CPrintReportDialogModel::kPreview);
  const CReportPrintRange& range = view.Handler().GetPrintRange();
  EXPECT_EQ(range.GetFirstPage(), 2);
  EXPECT_EQ(range.GetLastPage(), 3);
  // A null writer shows that neither the page count nor the preview started a PDF.
  EXPECT_FALSE(view.GetPdfPrinter().GetWriter());
}

TEST_F(print_dialog_model, ARecipeWithoutAProfileKeepsBarGraphOrMyPlateOnlyWhenOneIsChosen) {
  const QString question = QStringLiteral("You must select a profile to view the Bar Graph and/or the MyPlate report.");
  const struct {
    bool hasProfile;
    bool chooses;
    const char* rows;
    int questions;
  } cases[] = {
      {false, false, "31x 51o 56x", 1},  // the first refused section is unticked; the check stops
      {false, true, "31x 51x 56x", 2},   // asked for each, a profile chosen each time
      {true, false, "31x 51x 56x", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    StoreChoice({{31, true}, {51, true}, {56, true}});
    CPrintReportDialogModel model(&view, false);
    QStringList asked;
    // The check must be set before OnInitDialog, which is where the questions are asked. The first
    // function goes on returning c.hasProfile even after a profile was chosen, which is why the
    // second case asks twice: once for 51 and once for 56. In the first case 51 is refused and
    // unticked, and 56 keeps its tick because the check stops there.
    model.SetProfileCheck({[&] { return c.hasProfile; },
                           [&](const QString& text) {
                             asked << text;
                             return c.chooses;
                           }});
    model.OnInitDialog();
    EXPECT_EQ(DescribeRows(model), QString::fromLatin1(c.rows));
    EXPECT_EQ(asked.size(), c.questions);
    // With a profile nothing is asked, and calling front() on an empty list would be undefined
    // behaviour.
    if (!asked.isEmpty()) {
      EXPECT_EQ(asked.front(), question);
    }
    // What was unticked is not printed either.
    EXPECT_EQ(DialogPrefs().GetSelectedReportSections(2).Contains(51), QString::fromLatin1(c.rows).contains("51x"));
  }
}

TEST_F(print_dialog_model, PrintingToPdfLocksThePrinter) {
  StoreChoice({{31, true}});
  for (const bool toPdf : {false, true}) {
    SCOPED_TRACE(toPdf);
    CPrintReportDialogModel model(&view, toPdf);
    model.SetPrinters({QStringLiteral("Laser"), QStringLiteral("Inkjet")}, QStringLiteral("Inkjet"));
    model.OnInitDialog();
    EXPECT_EQ(model.GetPrinterName(), QStringLiteral("Inkjet"));
    EXPECT_EQ(model.IsPrinterLocked(), toPdf);
    // Row 0 is Laser. An ordinary job switches to it; a PDF job ignores the call and stays on
    // Inkjet, the default given to SetPrinters.
    model.SelectPrinter(0);
    EXPECT_EQ(model.GetPrinterName(), toPdf ? QStringLiteral("Inkjet") : QStringLiteral("Laser"));
    EXPECT_EQ(model.IsPdfJob(), toPdf);
  }
}

TEST_F(print_dialog_model, WithoutAPrinterOkOffersAPdfFile) {
  StoreChoice({{31, true}});
  for (const auto answer : {platform::PromptAnswer::No, platform::PromptAnswer::Yes}) {
    CPrintReportDialogModel model(&view, false);
    model.SetPrinters({}, QString());
    model.OnInitDialog();
    EXPECT_FALSE(model.HasPrinter());
    // The answer must be queued before OnOK, which asks its question and uses the reply within the
    // same call.
    prompts.QueueAnswer(answer);
    const bool yes = answer == platform::PromptAnswer::Yes;
    // Yes turns the job into a PDF job and lets OnOK succeed; No makes OnOK return false and
    // leaves the job as it was.
    EXPECT_EQ(model.OnOK(), yes);
    EXPECT_EQ(PromptTexts(), QStringList{QString::fromLatin1(CPrintReportDialogModel::kNoPrinterText)});
    EXPECT_EQ(model.IsPdfJob(), yes);
  }
}

namespace {
// A report view whose page count lets the user press OK (or Print Preview) while it runs.
class PressingView : public FixtureReportView {
 public:
  // Runs the press before handing over to the base class, so the button is pressed while the model
  // is still counting and no page count has been written yet.
  void UpdatePageCount(reportframework::ReportPrintInfo& info, reportframework::IReportTextField& from,
                       reportframework::IReportTextField& to, reportframework::IReportTextField* counter) override {
    if (press && model) {
      press(*model);
      // Cleared after use, so one assignment gives one press and a later count runs undisturbed.
      press = nullptr;
    }
    FixtureReportView::UpdatePageCount(info, from, to, counter);
  }
  CPrintReportDialogModel* model = nullptr;
  std::function<bool(CPrintReportDialogModel&)> press;
};
}  // namespace

TEST_F(print_dialog_model, OkOrPreviewPressedWhileCountingWaitsForTheCount) {
  StoreChoice({{31, true}, {35, true}});
  const struct {
    std::function<bool(CPrintReportDialogModel&)> press;
    CPrintReportDialogModel::Result result;
  } cases[] = {{&CPrintReportDialogModel::OnOK, CPrintReportDialogModel::kPrint},
               {&CPrintReportDialogModel::OnPrintPreview, CPrintReportDialogModel::kPreview}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    PressingView pressing;
    pressing.Handler().Initialize(&document);
    CPrintReportDialogModel model(&pressing, true);
    // The model is set before OnInitDialog, but press is still empty, so the opening count goes
    // through normally. The view is declared before the model that points to it and so outlives
    // it.
    pressing.model = &model;
    model.OnInitDialog();
    std::vector<int> ended;
    QObject::connect(&model, &CPrintReportDialogModel::finished, [&](int result) { ended.push_back(result); });
    // Starts as true so that the false expected below can only come from the press itself.
    bool pressedAnswer = true;
    pressing.press = [&](CPrintReportDialogModel& m) {
      EXPECT_TRUE(m.IsCounting());
      pressedAnswer = c.press(m);
      return pressedAnswer;
    };
    // Unticking 35 starts a new count, and the press happens inside it. By the time Tick returns,
    // the count has finished and the postponed press has ended the dialog exactly once, with one
    // page for the one section left.
    Tick(model, 35, false);
    EXPECT_FALSE(pressedAnswer);  // not ended while counting
    EXPECT_EQ(ended, std::vector<int>{c.result});
    EXPECT_EQ(model.GetToText(), QStringLiteral("1"));  // the count it waited for
    EXPECT_EQ(model.GetResult(), c.result);
  }
}
