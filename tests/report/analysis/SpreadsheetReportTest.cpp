// The spreadsheet handlers over the fixture items: the cases of the report as a table of texts,
// the colours of the Total row, summary rows under every sort, the expanded rows kept across a
// refresh (also into a report section copying an open window), the document left alone, and the
// column widths the user gave.
#include <functional>

#include "AnalysisFixture.h"
#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "labeloptions/LabelOption.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "report/analysis/SpreadsheetReportControl.h"
#include "report/framework/AnalysisGridFinder.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ITreeViewReportsReportControlSection.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportSectionList.h"

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {

// The header line and the rows of a report text, '|' for the tab and a line break for CR LF.
QString Body(QString text) {
  // A tab or CR LF inside a failing comparison is hard to read; the replacements let the expected
  // texts be written as plain lines.
  text.replace(QLatin1Char('\t'), QLatin1Char('|'));
  // Must come before the chop below, which counts a line break as one character.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Drops the title, which is the first line of the text.
  text = text.section(QLatin1Char('\n'), 1);
  // The exported text ends with two extra line breaks. Without them the last row still keeps its
  // own, as the expected texts do.
  text.chop(2);
  return text;
}

// The first captions of the rows under the parent (the grid's top level for null), as shown.
QStringList RowNames(const ReportModel& grid, const ReportRecord* parent = nullptr) {
  QStringList names;
  // Both branches read the rows as displayed rather than the records as added, so the result
  // follows a sort once the model is populated.
  for (const ReportRecord* row : parent ? parent->GetChildRows() : grid.GetRows())
    names << row->GetItem(0)->GetCaption();
  return names;
}

// The record of the name anywhere in the grid.
ReportRecord* FindRow(const ReportRecord& parent, const QString& name) {
  // Goes depth first and compares the whole caption, testing a child before its own children. The
  // parent passed in is not compared. Null when nothing matches.
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    ReportRecord* child = parent.GetChild(i);
    if (child->GetItem(0)->GetCaption() == name) return child;
    if (ReportRecord* found = FindRow(*child, name)) return found;
  }
  return nullptr;
}
// Starts at the root record that holds the top-level rows, so these are compared as children like
// the others.
ReportRecord* FindRow(const ReportModel& grid, const QString& name) { return FindRow(grid.GetRoot(), name); }

// The names of the expanded rows, top to bottom.
QStringList ExpandedRows(const ReportModel& grid) {
  QStringList names;
  // Rows under a closed parent are not visible and so are missing here, even if they are open
  // themselves. Rows without children do not count as expanded: an open chili gives Chili and
  // Tomato Sauce, not Beef.
  for (const auto& row : grid.GetVisibleRows())
    if (row.record->IsExpanded()) names << row.record->GetItem(0)->GetCaption();
  return names;
}

// A person report's spreadsheet section, as the person report builds it: its grid comes from
// the report's grid factory, its handler copies the open window's grid.
class SpreadsheetSection : public CReportControlSection, public ITreeViewReportsReportControlSection {
 public:
  // The 13 is the section's id; CreateSection, the list of ids to build and the grid finder in the
  // copying test must all use the same number.
  explicit SpreadsheetSection(CDocumentReportHandler* owner)
      : CReportControlSection(owner, 13, QStringLiteral("Spreadsheet"), 1, 1, 1) {}
  void Prepare(CTARQDocument* document, int pageWidth) override {
    CReportControlSection::Prepare(document, pageWidth);
    // The section's handler is separate from the report's and has to be given the document itself;
    // with no document it would build columns but fill no rows.
    handler.AttachDocument(document);
  }
  void BuildColumns() override { handler.BuildColumns(*GetReportControl()); }
  void FillRows() override { handler.FillRows(*GetReportControl()); }
  // Reports itself finished with no height used, since the test builds the section and does not
  // print it.
  int PrintOnPage(reportframework::ReportPrintInfo&, int, QRect&, bool& done) override {
    done = true;
    return 0;
  }
  // This and the next method hand out the same handler through two interfaces, so the section's
  // filling and its expanded rows share one state.
  CReportControlHandler* GetReportControlHandler() override { return &handler; }
  ITreeViewReportsReportControlHandler* GetTreeViewHandler() override { return &handler; }

  CPersonSpreadsheetReportHandler handler;
};

// A minimal report around one section: it creates the section by id, supplies the grid that the
// section fills, and gives access to the document through its adaptor.
class PersonReportHandler : public CDocumentReportHandler {
 public:
  // The base gets no document; Initialize sets it once the adaptor member exists. Called from this
  // constructor, it runs this class's own version.
  explicit PersonReportHandler(CTARQDocument* document) : CDocumentReportHandler(nullptr) { Initialize(document); }
  void Initialize(CTARQDocument* document) override { m_adaptor.SetDocument(document); }
  std::unique_ptr<CReportSection> CreateSection(int id) override {
    // Any other id yields null, so this report knows a single kind of section.
    return id == 13 ? std::make_unique<SpreadsheetSection>(this) : nullptr;
  }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override {
    // A new grid per call, owned by the caller. The section therefore fills its own grid and not
    // the open window's.
    return std::make_unique<ReportGrid>();
  }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &m_adaptor; }
  CTARQDocument* GetDocument() override { return m_adaptor.GetDocument(); }

 private:
  CReportDocumentHandler m_adaptor;
};

// The helpers are public because the cases' lambdas reach them through a reference to this class,
// while each test body belongs to a class derived from it. Protected access would not allow that.
class SpreadsheetReportTest : public AnalysisTest {
 public:
  template <class Handler>
  QString BodyOf(Handler& handler, CTARQDocument& document) {
    ReportGrid grid;
    Refresh(handler, grid, document);
    // GetExportText is given no grid, so it has to run while the grid filled by Refresh is still
    // alive.
    return Body(handler.GetExportText(QLatin1Char('\t')));
  }
  QString RecipeBody(std::unique_ptr<CRecipe> recipe, bool labelRounded) {
    CRecipeDoc document(std::move(recipe));
    CRecipeSpreadsheetReportHandler handler(labelRounded);
    return BodyOf(handler, document);
  }
  static std::unique_ptr<CRecipe> LabelledChili() {
    std::unique_ptr<CRecipe> chili = Chili();
    // The label-rounded report picks its nutrients by the recipe's label. On this one fat appears
    // and water does not, and the first two cases depend on that difference.
    chili->SetLabelOption(CreateLabelOption(LabelCountryUS, 1));
    return chili;
  }
};

}  // namespace

TEST_F(SpreadsheetReportTest, TheReportsCases) {
  View({kFat, kWater});
  const struct {
    const char* name;
    std::function<QString(SpreadsheetReportTest&)> body;
    const char* expected;
  } cases[] = {
      {"label-rounded with the defaults: the label's nutrients, no summary rows",
       [](SpreadsheetReportTest& t) { return t.RecipeBody(LabelledChili(), true); },
       "Item Name|Quantity|Measure|Total Fat (g)\n"
       "Chili|||\n"
       "Beef|75|Gram|15\n"
       "Tomato Sauce|50|Gram|0\n"
       "Tomato|47.5|Gram|0\n"
       "Salt|2.5|Gram|0\n"},
      {"label-rounded with every nutrient: '*' after the captions of those not on the label",
       [](SpreadsheetReportTest& t) {
         // Brings water back as a column, with a star in the header and "--" in its cells. The
         // loop below restores the preference after the case.
         Prefs().ShowLabelNutrientsOnly = 0;
         return t.RecipeBody(LabelledChili(), true);
       },
       "Item Name|Quantity|Measure|Total Fat (g)|Water (g)*\n"
       "Chili||||\n"
       "Beef|75|Gram|15|--\n"
       "Tomato Sauce|50|Gram|0|--\n"
       "Tomato|47.5|Gram|0|--\n"
       "Salt|2.5|Gram|0|--\n"},
      {"a moisture loss of 0 adds no row, a fat target of 0 adds one",
       [](SpreadsheetReportTest& t) {
         std::unique_ptr<CRecipe> recipe = Chili();
         // The chili's 10 % loss is overwritten by 0, so the Total keeps the full 45.00 + 44.65 =
         // 89.65 g of water.
         recipe->SetYieldAdjustment(0, 0, 0.0, -2, true);
         recipe->SetYieldAdjustment(1, 1, 0.0, -2, true);
         // The adjustments were changed after the recipe was built, so its figures have to be
         // worked out again before the report reads them.
         recipe->Recalculate();
         return t.RecipeBody(std::move(recipe), false);
       },
       "Item Name|Quantity|Measure|Total Fat (g)|Water (g)\n"
       "Chili||||\n"
       "Beef|75|Gram|15.00|45.00\n"
       "Tomato Sauce|50|Gram|0.10|44.65\n"
       "Tomato|47.5|Gram|0.10|44.65\n"
       "Salt|2.5|Gram|0|0\n"
       "Cooked Yield|80.00|Percent||\n"
       "Fat Adjustment: Target|0|Percent||\n"
       "Total|||15.10|89.65\n"
       "% Recommendation (DRI Male (31-50 years))|||18.83|2.42\n"},
      {"a recipe without a profile has no % Recommendation row",
       [](SpreadsheetReportTest& t) {
         std::unique_ptr<CRecipe> recipe = Chili();
         // A key that names no profile leaves the report nothing to compare with. The rest is the
         // plain chili: 89.65 g of water less 10 %, about 8.96, leaves 80.69.
         recipe->SetCompareStandardProfile(ObjectKey(-1, 1, ObjStandardProfile));
         return t.RecipeBody(std::move(recipe), false);
       },
       "Item Name|Quantity|Measure|Total Fat (g)|Water (g)\n"
       "Chili||||\n"
       "Beef|75|Gram|15.00|45.00\n"
       "Tomato Sauce|50|Gram|0.10|44.65\n"
       "Tomato|47.5|Gram|0.10|44.65\n"
       "Salt|2.5|Gram|0|0\n"
       "Cooked Yield|80.00|Percent||\n"
       "Moisture Adjustment: Loss|10.00|Percent||- 8.96\n"
       "Total|||15.10|80.69\n"},
      {"a recipe compared with a person: the plain caption",
       [](SpreadsheetReportTest& t) {
         std::unique_ptr<CRecipe> recipe = Chili();
         // The percentages now follow Ann's own targets: 15.10 g of fat at 23.22 % means about 65
         // g. The one-day case agrees, with 30.40 g at 46.77 %.
         recipe->SetComparePerson(Ann());
         // The text ends in a line break, so its last field is empty; taking the last two fields
         // gives the final row with its line break.
         return t.RecipeBody(std::move(recipe), false).section(QLatin1Char('\n'), -2);
       },
       "% Recommendation|||23.22|2.99\n"},
      {"one included day: no Average row, the values in the root row",
       [](SpreadsheetReportTest& t) {
         std::unique_ptr<CPerson> ann = Ann();
         // With Day 2 out, the root row repeats Day 1: 0.40 + 30.00 = 30.40 g of fat and 188.00 +
         // 90.00 = 278.00 g of water.
         ann->GetDietLogItem(1)->SetIncludeInAnalysis(false);
         CPersonDoc document(std::move(ann));
         CPersonSpreadsheetReportHandler handler;
         return t.BodyOf(handler, document);
       },
       "Item Name|Quantity|Measure|Total Fat (g)|Water (g)\n"
       "Ann Lee|||30.40|278.00\n"
       "Day 1|||30.40|278.00\n"
       "Lunch|||0.40|188.00\n"
       "Tomato|200|Gram|0.40|188.00\n"
       "Dinner|||30.00|90.00\n"
       "Beef|150|Gram|30.00|90.00\n"
       "% Recommendation|||46.77|10.30\n"},
      {"no document: the columns and no rows",
       [](SpreadsheetReportTest&) {
         CRecipeSpreadsheetReportHandler handler(false);
         ReportGrid grid;
         // Attaches and populates by hand, because Refresh is given a document object and this
         // case has none.
         handler.AttachReportControl(&grid, nullptr);
         handler.Populate(&grid, IReportHandler::kRebuildColumns);
         return Body(handler.GetExportText(QLatin1Char('\t')));
       },
       "Item Name|Quantity|Measure|Total Fat (g)|Water (g)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case may change the preferences, so they are copied before it and put back after. The
    // check between is an EXPECT, which does not leave the loop on failure and so cannot skip the
    // restoring.
    const std::unique_ptr<CPreferences> saved = Prefs().Clone();
    EXPECT_EQ(c.body(*this), QString::fromUtf8(c.expected));
    Prefs().Copy(*saved);
  }
}

TEST_F(SpreadsheetReportTest, TheTotalRowMarksNoDataWithoutRegardToCaseOnWhite) {
  // Fiber has to exist as a nutrient before it can be viewed; no food of the chili has a value for
  // it.
  testReference::StoreNutrient(kFiber, QStringLiteral("Fiber"));
  View({kFat, kFiber});
  // "Total" itself now reads as the no-data text.
  display.noData = QStringLiteral("TOTAL");
  CRecipeDoc document(Chili());
  CRecipeSpreadsheetReportHandler handler(false);
  ReportGrid grid;
  Refresh(handler, grid, document);
  const ReportRecord* total = FindRow(grid.GetModel(), QStringLiteral("Total"));
  ASSERT_NE(total, nullptr);
  // Name, quantity, measure, fat and fiber; the indexes below rely on this layout.
  ASSERT_EQ(total->GetItemCount(), 5);
  // A COLORREF holds blue in its high byte and red in its low one: red C6, green 0C, blue 21.
  const COLORREF red = 0x210CC6;
  // The row's own name is coloured too: "Total" matches the no-data text "TOTAL" once case is
  // ignored.
  EXPECT_EQ(total->GetItem(0)->GetTextColor(), red);
  EXPECT_EQ(total->GetItem(4)->GetCaption(), QStringLiteral("TOTAL"));  // no fiber anywhere
  EXPECT_EQ(total->GetItem(4)->GetTextColor(), red);
  EXPECT_EQ(total->GetItem(3)->GetCaption(), QStringLiteral("15.10"));
  // A cell with a real figure must not be marked, which shows that the colour goes by the cell's
  // text and not by the row.
  EXPECT_NE(total->GetItem(3)->GetTextColor(), red);
  for (int i = 0; i < total->GetItemCount(); ++i) EXPECT_EQ(total->GetItem(i)->GetBackgroundColor(), 0xFFFFFFu) << i;
}

TEST_F(SpreadsheetReportTest, SummaryRowsStayLastInTheirOrderUnderEverySort) {
  CRecipeDoc recipeDocument(Chili());
  CPersonDoc personDocument(Ann());
  CRecipeSpreadsheetReportHandler recipe(false);
  CPersonSpreadsheetReportHandler person;
  // The table below holds references to these grids' models, so the grids must outlive it.
  ReportGrid recipeGrid, personGrid;
  Refresh(recipe, recipeGrid, recipeDocument);
  Refresh(person, personGrid, personDocument);
  const struct {
    ReportModel& grid;
    QStringList top;
    const char* root;
    const char* lastChild;  // a summary row under the root; null for none
  } grids[] = {
      {recipeGrid.GetModel(),
       {"Chili", "Total", "% Recommendation (DRI Male (31-50 years))"},
       "Chili",
       "Moisture Adjustment: Loss"},
      {personGrid.GetModel(), {"Ann Lee", "Average", "% Recommendation"}, "Ann Lee", nullptr},
  };
  // Sorts both grids by every column in both directions. The top-level order must not change at
  // all, and under the recipe's root the last yield row must stay last.
  for (const auto& g : grids) {
    for (int column = 0; column < g.grid.GetColumnCount(); ++column) {
      for (const bool increasing : {true, false}) {
        SCOPED_TRACE(QStringLiteral("%1, column %2, %3").arg(g.root).arg(column).arg(increasing).toStdString());
        // The sort order names a cell by its item index, which is asked of the column instead of
        // assuming that it equals the column's position.
        g.grid.SetSortOrder({{g.grid.GetColumn(column)->GetItemIndex(), increasing}});
        // The new order reaches the displayed rows through Populate, so the names are read after
        // it.
        g.grid.Populate();
        EXPECT_EQ(RowNames(g.grid), g.top);
        const QStringList children = RowNames(g.grid, g.grid.GetRows().front());
        // Just the last child is compared, because the items above the summary rows move with the
        // sort.
        if (g.lastChild) {
          EXPECT_EQ(children.back(), QString::fromLatin1(g.lastChild));
        }
      }
    }
  }
  // The item rows do follow the sort: the sauce (8.55 kcal) before the beef (187.50) going up.
  ReportModel& model = recipeGrid.GetModel();
  // Item 3 is the first nutrient column, here calories.
  model.SetSortOrder({{3, true}});
  model.Populate();
  EXPECT_EQ(RowNames(model, model.GetRows().front()),
            (QStringList{"Tomato Sauce", "Beef", "Cooked Yield", "Moisture Adjustment: Loss"}));
}

TEST_F(SpreadsheetReportTest, ARefreshKeepsTheRowsTheUserExpanded) {
  CRecipeDoc document(Chili());
  CRecipeSpreadsheetReportHandler handler(false);
  ReportGrid grid;
  ReportModel& model = grid.GetModel();
  // Without a tree grid every level opens.
  Refresh(handler, grid, document);
  EXPECT_EQ(ExpandedRows(model), (QStringList{"Chili", "Tomato Sauce"}));

  // A window's update keeps its rows through the handler's keeper around the refresh.
  FindRow(model, QStringLiteral("Tomato Sauce"))->SetExpanded(false);
  CExpandedRowsKeeper& keeper = handler.GetTreeViewHandler().GetExpandedRowsKeeper();
  // The refill in between replaces the rows, which would open the sauce again. The token returned
  // here tells the restore which saved state to apply.
  const int token = keeper.SaveExpandedReportRows(model);
  handler.FillReport(grid, 0);
  keeper.RestoreExpandedReportRows(model, token);
  EXPECT_EQ(ExpandedRows(model), QStringList{"Chili"});

  // With the grid as its own tree grid the refresh keeps them itself.
  handler.SetSourceReportControl([&grid] { return &grid; });
  FindRow(model, QStringLiteral("Tomato Sauce"))->SetExpanded(true);
  // Checked once with the columns rebuilt and an open row, then below with the columns kept and a
  // closed row, so both kinds of refresh have to carry the state over.
  handler.FillReport(grid, IReportHandler::kRebuildColumns);
  EXPECT_EQ(ExpandedRows(model), (QStringList{"Chili", "Tomato Sauce"}));
  FindRow(model, QStringLiteral("Tomato Sauce"))->SetExpanded(false);
  handler.FillReport(grid, 0);
  EXPECT_EQ(ExpandedRows(model), QStringList{"Chili"});
  // The keeper is a reference to the handler's own, so this reads what the handler's refreshes
  // left in it.
  EXPECT_EQ(keeper.GetToken(), -1);
}

// The report shows one serving, 75 g of beef, while the recipe holds 300 g for four. The scaling
// must be done without touching the document's amounts.
TEST_F(SpreadsheetReportTest, ARefreshLeavesTheDocumentsRecipeAsItWas) {
  CRecipeDoc document(Chili());
  const CRecipe* recipe = document.GetRecipe();
  // The amounts of every line, nested lines too, and the whole weight.
  const auto fingerprint = [recipe] {
    QStringList lines;
    // A std::function, so that the lambda can call itself for the nested lists.
    const std::function<void(const CFoodlist&)> walk = [&](const CFoodlist& list) {
      for (int i = 0; i < list.GetItemCount(); ++i) {
        const CFoodlistItem* item = list.GetItem(i);
        // One line is name, quantity and measure key, such as "Beef 300 8".
        lines << item->GetName(NameKindName) + QLatin1Char(' ') + QString::number(item->GetAmount().GetQuantity()) +
                     QLatin1Char(' ') + QString::number(item->GetAmountMeasureKey());
        // Null for a plain food, so the walk goes down just into items that are lists themselves,
        // like the sauce.
        if (const CFoodlist* inner = item->GetFoodlist()) walk(*inner);
      }
    };
    walk(*recipe);
    // Takes the yields into account, so a change to the adjustments shows up even if the items'
    // amounts are the same.
    lines << QString::number(recipe->GetWholeWeight(CNutrientFormatOption::kApplyBoth));
    return lines;
  };
  const QStringList before = fingerprint();
  CRecipeSpreadsheetReportHandler handler(false);
  ReportGrid grid;
  Refresh(handler, grid, document);
  // A second fill, since a scaling left behind in the recipe would add up: 300 to 75, then to
  // 18.75.
  handler.FillReport(grid, 0);
  EXPECT_EQ(fingerprint(), before);
  // Pins the starting amount, so that two equally wrong fingerprints cannot pass as equal.
  EXPECT_EQ(before.front(), QStringLiteral("Beef 300 8"));
}

TEST_F(SpreadsheetReportTest, ASectionCopyingTheOpenWindowKeepsItsSortAndItsExpandedRows) {
  CPersonDoc document(Ann());
  // The open window, sorted by calories going up, Day 1 collapsed.
  CPersonSpreadsheetReportHandler windowHandler;
  CSpreadsheetReportControl window(&windowHandler);
  windowHandler.AttachReportControl(&window, &document);
  windowHandler.FillReport(window, IReportHandler::kRebuildColumns);
  // Going up, Day 2 comes before Day 1. That reverses the days' own order, so the copy can be told
  // from a freshly filled grid.
  window.SortByColumn(3, true);
  FindRow(window.GetModel(), QStringLiteral("Day 1"))->SetExpanded(false);
  ASSERT_EQ(RowNames(window.GetModel(), window.GetModel().GetRows().front()), (QStringList{"Day 2", "Day 1"}));

  // The finder is global and captures this test's locals by reference. It answers for this
  // document and id 13 alone, and gives null otherwise.
  reportframework::SetAnalysisGridFinder([&](CTARQDocument* of, int id) -> reportframework::IReportGrid* {
    return of == &document && id == 13 ? &window : nullptr;
  });
  PersonReportHandler report(&document);
  CLongVector ids;
  ids.Add(13);
  // Building the sections prepares and fills them, so the finder must be in place before this
  // call.
  report.GetReportSectionList().BuildSections(nullptr, &report, QRect(0, 0, 800, 1000), ids);
  // Cleared before the locals it refers to go away. No ASSERT stands between setting and clearing
  // it, so an early return cannot leave it set.
  reportframework::SetAnalysisGridFinder(nullptr);

  auto* section = dynamic_cast<SpreadsheetSection*>(report.GetReportSectionList().FindSection(13));
  ASSERT_NE(section, nullptr);
  // The section's own grid, filled for the report; the window itself is not looked at again.
  const ReportModel& copy = section->GetReportControl()->GetModel();
  EXPECT_EQ(RowNames(copy), (QStringList{"Ann Lee", "Average", "% Recommendation"}));
  EXPECT_EQ(RowNames(copy, copy.GetRows().front()), (QStringList{"Day 2", "Day 1"}));
  // Day 1 was closed in the window, so neither it nor its meals are listed, while Day 2 and its
  // Lunch stay open.
  EXPECT_EQ(ExpandedRows(copy), (QStringList{"Ann Lee", "Day 2", "Lunch"}));
}

TEST_F(SpreadsheetReportTest, ARebuildKeepsTheWidthsTheUserGave) {
  CRecipeDoc document(Chili());
  CRecipeSpreadsheetReportHandler handler(false);
  ReportGrid grid;
  Refresh(handler, grid, document);
  // Stands for the user dragging a column's edge. The rebuild below makes the columns anew, so the
  // width has to be carried over to the new one.
  grid.GetModel().GetColumn(3)->SetWidth(123);
  handler.FillReport(grid, IReportHandler::kRebuildColumns);
  EXPECT_EQ(grid.GetModel().GetColumn(3)->GetWidth(), 123);
  // The neighbour was not touched and keeps its width of 70, so the given width went to its own
  // column alone.
  EXPECT_EQ(grid.GetModel().GetColumn(4)->GetWidth(), 70);
  EXPECT_EQ(grid.GetModel().GetTreeColumn(), 0);
}
