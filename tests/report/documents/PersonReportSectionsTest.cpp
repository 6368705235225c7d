// The person report's sections without a database: the exercise rows and their Average row,
// the diet grid's check boxes, the clinical columns and rows and the dragging of clinical rows,
// the client, medical and weight lines, which sections have content, and sections 2 to 7
// printed to PDF.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>
#include <set>
#include <vector>

#include "LoggedPieSection.h"
#include "PersonReportFixture.h"
#include "RecordingGridPrinter.h"
#include "ReportPdfPrinter.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "report/documents/ClinicalRowsDragDrop.h"
#include "report/documents/ExerciseListReport.h"
#include "report/framework/IReportGridPrinter.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportItemModel.h"
#include "report/framework/ReportRecord.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "support/PdfTools.h"
#include "support/TestPaths.h"
#include "xml/ItemClipboard.h"

using namespace personreporttest;
using reportframework::ReportRecord;

namespace {

class person_report_sections : public ::testing::Test, public PersonReportEnvironment {
 protected:
  void SetUp() override {
    Install();
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
    Prefs().ShowNutrientCategories = 0;
  }
  void TearDown() override {
    handler.Initialize(nullptr);
    reportframework::SetReportGridPrinterMaker({});
    Uninstall();
  }
  // The foodlist columns: the item name alone.
  void ShowItemNamesOnly() {
    CPrimaryDisplayColsInfo& columns = Prefs().PrimaryDisplayColsInfo;
    for (int i = 0; i < columns.GetDefinitionCount(); ++i) columns.SetShown(i, i == 0);
    Prefs().NutrientsDisplayColsInfo.ClearOrder();
  }
  // Opens the report of the person.
  CPerson& Open(testsupport::PersonBuilder builder) {
    document = std::make_unique<CPersonDoc>(builder.Build());
    handler.Initialize(document.get());
    return *document->GetPerson();
  }

  std::unique_ptr<CPersonDoc> document;
  PersonReportHandler handler;
};

// The display orders of the log's days and their activities, depth first.
std::vector<int> DisplayOrders(const CExerciseList& log) {
  std::vector<int> orders;
  for (int i = 0; i < log.GetItemCount(); ++i) {
    const CExerciseListItem* day = log.GetItem(i);
    orders.push_back(day->GetDisplayOrder());
    if (const CExerciseList* activities = day->GetExerciseList())
      for (int j = 0; j < activities->GetItemCount(); ++j) orders.push_back(activities->GetItem(j)->GetDisplayOrder());
  }
  return orders;
}

// Every record of the grid, children after their parents one '>' deeper, as the text given.
void AddTree(const ReportRecord& record, int depth, const std::function<QString(const ReportRecord&)>& text,
             QStringList& rows) {
  rows << QString(depth, QLatin1Char('>')) + text(record);
  for (int i = 0; i < record.GetChildCount(); ++i) AddTree(*record.GetChild(i), depth + 1, text, rows);
}
QStringList Tree(const reportframework::ReportModel& model, const std::function<QString(const ReportRecord&)>& text) {
  QStringList rows;
  for (int i = 0; i < model.GetRecordCount(); ++i) AddTree(*model.GetRecord(i), 0, text, rows);
  return rows;
}

}  // namespace

TEST_F(person_report_sections, ExerciseRowsAreNumberedDepthFirstFromZeroAtEachBuild) {
  const struct {
    const char* name;
    std::vector<int> activitiesPerDay;
    std::vector<int> orders;
    std::vector<int> childRows;
  } cases[] = {
      {"two days of two and three activities", {2, 3}, {0, 1, 2, 3, 4, 5, 6}, {2, 3}},
      {"an empty log", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PersonBuilder builder = Ann();
    int key = 100;
    for (size_t d = 0; d < c.activitiesPerDay.size(); ++d) {
      const int day = kExerciseDay1 + static_cast<int>(d);
      builder.ExerciseDay(day, QStringLiteral("Exercise %1").arg(d + 1), Utc(2011, 6, 1 + static_cast<int>(d)));
      for (int a = 0; a < c.activitiesPerDay[d]; ++a) {
        ++key;
        builder.With(Activity(day, key, QStringLiteral("Activity %1").arg(key), 3.5, 20));
      }
    }
    CPerson& person = Open(std::move(builder));
    // Twice: the second build numbers from 0 again.
    for (int build = 0; build < 2; ++build) {
      handler.Build({6});
      EXPECT_EQ(DisplayOrders(*person.GetExerciseLog()), c.orders);
      reportframework::ReportModel& grid = handler.Grid(6).GetModel();
      // The days, then the Average row when there is a day.
      const int days = static_cast<int>(c.activitiesPerDay.size());
      ASSERT_EQ(grid.GetRecordCount(), days == 0 ? 0 : days + 1);
      for (int d = 0; d < days; ++d) {
        const ReportRecord& record = *grid.GetRecord(d);
        EXPECT_EQ(record.GetChildCount(), c.childRows[d]);
        // A cell per column, in every row.
        EXPECT_EQ(record.GetItemCount(), 6);
        for (int r = 0; r < record.GetChildCount(); ++r) EXPECT_EQ(record.GetChild(r)->GetItemCount(), 6);
      }
    }
  }
  EXPECT_EQ(Captions(handler.Grid(6)),
            (QStringList{"Item Name", "METs", "Duration", "REE Calories", "Activity Calories", "Total Calories"}));
}

TEST_F(person_report_sections, TheExerciseRowBuilderAlwaysAnswersTrue) {
  CPerson& person = Open(Ann());
  handler.Build({6});
  auto& section = dynamic_cast<CPersonExercisesReportSection&>(*handler.Section(6));
  EXPECT_TRUE(CExerciseListReport::AddExerciseListRows(section.GetHandler(), handler.Grid(6).GetModel(), nullptr,
                                                       *person.GetExerciseLog()));
}

TEST_F(person_report_sections, TheAverageRowDividesByTheLogsDays) {
  const struct {
    const char* name;
    std::vector<std::pair<double, int>> days;  // one activity a day: METs, minutes
    const char* duration;
  } cases[] = {
      // 75 minutes over two days: whole-number division.
      {"30 and 45 minutes", {{4, 30}, {4, 45}}, "0:37"},
      {"9 minutes", {{3, 9}}, "0:09"},
      {"two hours and a half", {{3, 150}}, "2:30"},
      // No METs: no duration either.
      {"every METs 0", {{0, 30}, {0, 45}}, "--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PersonBuilder builder = Ann();
    for (size_t d = 0; d < c.days.size(); ++d) {
      const int day = kExerciseDay1 + static_cast<int>(d);
      builder.ExerciseDay(day, QStringLiteral("Exercise %1").arg(d + 1), Utc(2011, 6, 1 + static_cast<int>(d)))
          .With(Activity(day, 300 + static_cast<int>(d), QStringLiteral("Walking"), c.days[d].first, c.days[d].second));
    }
    Open(std::move(builder));
    handler.Build({6});
    reportframework::ReportModel& grid = handler.Grid(6).GetModel();
    const ReportRecord& average = *grid.GetRecord(grid.GetRecordCount() - 1);
    EXPECT_EQ(average.GetItem(0)->GetCaption(), QStringLiteral("Average"));
    EXPECT_EQ(average.GetItem(2)->GetCaption(), QString::fromUtf8(c.duration));
    EXPECT_FALSE(average.IsEditable());
  }
}

TEST_F(person_report_sections, OnlyDietDaysHaveACheckBoxShowingWhetherTheyCount) {
  ShowItemNamesOnly();
  Open(Ann());
  handler.Build({5});
  reportframework::IReportGrid& grid = handler.Grid(5);
  ASSERT_GE(Captions(grid).size(), 2);
  EXPECT_EQ(Captions(grid).first(), QString());
  const QStringList boxes = Tree(grid.GetModel(), [](const ReportRecord& row) {
    const reportframework::ReportRecordItem* box = row.GetItem(0);
    return row.GetItem(1)->GetCaption() +
           (box->HasCheckBox() ? (box->IsChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) : QString());
  });
  EXPECT_EQ(boxes, (QStringList{"Day 1 [x]", ">Breakfast", ">>Oats", ">Lunch", ">>Apple", "Day 2 [ ]", "Day 3 [x]",
                                ">Dinner", ">>Rice"}));
}

TEST_F(person_report_sections, ShowPersonDaysAndMealsDecideTheDietTree) {
  ShowItemNamesOnly();
  Open(Ann());
  const struct {
    int days, meals;
    QStringList names;
  } cases[] = {
      {1, 0, {"Day 1", ">Oats", ">Apple", "Day 2", "Day 3", ">Rice"}},
      {0, 1, {"Breakfast", ">Oats", "Lunch", ">Apple", "Dinner", ">Rice"}},
      {0, 0, {"Oats", "Apple", "Rice"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days * 10 + c.meals);
    Prefs().SetShowPersonDays(c.days);
    Prefs().SetShowPersonMeals(c.meals);
    handler.Build({5});
    EXPECT_EQ(Tree(handler.Grid(5).GetModel(), [](const ReportRecord& row) { return row.GetItem(1)->GetCaption(); }),
              c.names);
  }
}

TEST_F(person_report_sections, ARefreshKeepsTheSelectedDietRow) {
  ShowItemNamesOnly();
  Open(Ann());
  handler.Build({5});
  reportframework::ReportModel& model = handler.Grid(5).GetModel();
  model.SetSelectionEnabled(true);
  model.SelectRecord(model.GetRecord(2), true);
  handler.GetReportSectionList().RefreshSections(1);
  const std::vector<ReportRecord*> selected = model.GetSelectedRecords();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0]->GetItem(1)->GetCaption(), QStringLiteral("Day 3"));
}

namespace {
// Ann with clinical entries of two dates.
testsupport::PersonBuilder AnnWithClinicalEntries() {
  return Ann()
      .Tracking(Utc(2011, 5, 14), 61.5,
                [](CPersonTrackingItem& entry) {
                  entry.SetBPSystolic(120);
                  entry.SetBPDiastolic(80);
                })
      .Tracking(Utc(2011, 6, 2), 60);
}
}  // namespace

TEST_F(person_report_sections, ClinicalColumnsFollowTheUsersChoice) {
  Prefs().StandardOfMeasure = 1;
  Open(AnnWithClinicalEntries());
  CClinicalDisplayColsInfo& choice = Prefs().ClinicalDisplayColsInfo;
  const CClinicalDisplayColsInfo defaults = choice;

  handler.Build({7});
  EXPECT_EQ(Captions(handler.Grid(7)),
            (QStringList{"Modify Date", "Weight (kg)", "BP - Systolic (mmHg)", "BP - Diastolic (mmHg)",
                         "Glucose - Venous (mg/dl)", "Glucose - Capillary (mg/dl)"}));
  EXPECT_EQ(Rows(handler.Grid(7)), (QStringList{"05/14/2011|61.50|120|80||", "06/02/2011|60.00||||"}));

  // Every flag off: no column, yet a row per entry.
  for (int i = 0; i < choice.GetDefinitionCount(); ++i) choice.SetShown(i, false);
  PersonReportHandler fresh;
  fresh.Initialize(document.get());
  fresh.Build({7});
  EXPECT_TRUE(Captions(fresh.Grid(7)).isEmpty());
  EXPECT_EQ(fresh.Grid(7).GetModel().GetRecordCount(), 2);

  // The weight alone: its cell shows the entry's date, which tells the rows apart.
  choice.SetShown(3, true);
  handler.Build({7});
  EXPECT_EQ(Captions(handler.Grid(7)), QStringList{"Weight (kg)"});
  EXPECT_EQ(Rows(handler.Grid(7)), (QStringList{"05/14/2011", "06/02/2011"}));
  ReportRecord* june = CPersonClinicalReportHandler::FindRowByDate(handler.Grid(7).GetModel(), Utc(2011, 6, 2, 18));
  ASSERT_NE(june, nullptr);
  EXPECT_EQ(june->GetIndex(), 1);
  EXPECT_EQ(CPersonClinicalReportHandler::FindRowByDate(handler.Grid(7).GetModel(), Utc(2011, 6, 3)), nullptr);
  choice = defaults;
}

TEST_F(person_report_sections, ClinicalRowsMoveOnlyUnderTheirOwnFormatAndGrid) {
  Open(AnnWithClinicalEntries().Tracking(Utc(2011, 7, 1), 59));
  handler.Build({7});
  reportframework::ReportModel& model = handler.Grid(7).GetModel();
  const auto dates = [&] {
    QStringList first;
    for (int i = 0; i < model.GetRecordCount(); ++i) first << model.GetRecord(i)->GetItem(0)->GetCaption();
    return first;
  };
  ASSERT_EQ(dates(), (QStringList{"05/14/2011", "06/02/2011", "07/01/2011"}));
  model.SetSelectionEnabled(true);
  model.SelectRecord(model.GetRecord(0), true);
  std::unique_ptr<QMimeData> dragged = reportdocuments::MakeClinicalRowsMimeData(model);
  ASSERT_NE(dragged, nullptr);
  EXPECT_TRUE(dragged->hasFormat(QStringLiteral("ReportSampleView")));

  // Food rows, rows of another grid and damaged data are refused.
  const std::unique_ptr<QMimeData> food = clipboard::MakeItemMimeData("1");
  EXPECT_FALSE(reportdocuments::DropClinicalRows(model, food.get(), model.GetRecord(2), false));
  reportframework::ReportModel other;
  EXPECT_FALSE(reportdocuments::IsDropAllowed(other, dragged.get()));
  QMimeData damaged;
  damaged.setData(QStringLiteral("ReportSampleView"), "x\n1");
  EXPECT_FALSE(reportdocuments::DropClinicalRows(model, &damaged, model.GetRecord(2), false));
  // A row dropped on itself stays.
  EXPECT_FALSE(reportdocuments::DropClinicalRows(model, dragged.get(), model.GetRecord(0), true));
  EXPECT_EQ(dates(), (QStringList{"05/14/2011", "06/02/2011", "07/01/2011"}));

  EXPECT_TRUE(reportdocuments::DropClinicalRows(model, dragged.get(), model.GetRecord(2), false));
  EXPECT_EQ(dates(), (QStringList{"06/02/2011", "07/01/2011", "05/14/2011"}));
  EXPECT_TRUE(reportdocuments::DropClinicalRows(model, dragged.get(), model.GetRecord(0), true));
  EXPECT_EQ(dates(), (QStringList{"05/14/2011", "06/02/2011", "07/01/2011"}));
}

namespace {
// The person report with grid windows, as the person window shows its tabs.
class WindowGridsHandler : public PersonReportHandler {
 public:
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override {
    return std::make_unique<CReportControl>(nullptr);
  }
};
}  // namespace

TEST_F(person_report_sections, AClinicalRowDroppedOnTheGridWindowMovesThere) {
  WindowGridsHandler windows;
  Open(AnnWithClinicalEntries().Tracking(Utc(2011, 7, 1), 59));
  windows.Initialize(document.get());
  windows.Build({7});
  auto& grid = dynamic_cast<CReportControl&>(windows.Grid(7));
  grid.resize(600, 300);
  grid.show();
  reportframework::ReportModel& model = grid.GetModel();
  model.SetSelectionEnabled(true);
  model.SelectRecord(model.GetRecord(0), true);
  const std::unique_ptr<QMimeData> dragged = reportdocuments::MakeClinicalRowsMimeData(model);
  ASSERT_NE(dragged, nullptr);
  const auto rowPoint = [&](int row, bool lowerHalf) {
    const QRect rect = grid.visualRect(grid.GetItemModel().index(row, 0));
    return QPointF(rect.center().x(), lowerHalf ? rect.bottom() - 1 : rect.top() + 1);
  };

  // Items of the program are no clinical rows: the grid refuses them as they come in.
  const std::unique_ptr<QMimeData> food = clipboard::MakeItemMimeData("1");
  QDragEnterEvent enter(rowPoint(1, false).toPoint(), Qt::CopyAction | Qt::MoveAction, food.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QCoreApplication::sendEvent(grid.viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());

  // The first row dropped on the lower half of the last goes after it.
  QDragEnterEvent enterRows(rowPoint(2, true).toPoint(), Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton,
                            Qt::NoModifier);
  QCoreApplication::sendEvent(grid.viewport(), &enterRows);
  EXPECT_TRUE(enterRows.isAccepted());
  EXPECT_EQ(enterRows.dropAction(), Qt::MoveAction);
  QDropEvent drop(rowPoint(2, true), Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(grid.viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  QStringList dates;
  for (const reportframework::ReportVisibleRow& row : model.GetVisibleRows())
    dates << row.record->GetItem(0)->GetCaption();
  EXPECT_EQ(dates, (QStringList{"06/02/2011", "07/01/2011", "05/14/2011"}));
  windows.Initialize(nullptr);
}

TEST_F(person_report_sections, ClientLinesAsOneOrTwoColumns) {
  const struct {
    const char* name;
    std::function<void(CPerson&)> data;
    QStringList rows;
  } cases[] = {
      {"a name and a phone: one column",
       [](CPerson& p) { p.SetPhone(QStringLiteral("555-0100")); },
       {"Ann Lee", "Phone: 555-0100"}},
      {"an address only: the second column blank",
       [](CPerson& p) {
         p.SetAddressLine1(QStringLiteral("1 Main St"));
         p.SetCity(QStringLiteral("Salem"));
         p.SetZIPCode(QStringLiteral("97301"));
       },
       {"Ann Lee| ", "1 Main St| ", "Salem          97301| "}},
      {"an address and every contact",
       [](CPerson& p) {
         p.SetAddressLine1(QStringLiteral("1 Main St"));
         p.SetState(QStringLiteral("OR"));
         p.SetCountry(QStringLiteral("USA"));
         p.SetPhone(QStringLiteral("555-0100"));
         p.SetFax(QStringLiteral("555-0101"));
         p.SetEmail(QStringLiteral("ann@example.org"));
       },
       {"Ann Lee| ", "1 Main St|Phone: 555-0100", "OR|Fax:   555-0101", "USA|Email: ann@example.org"}},
      {"a name alone", [](CPerson&) {}, {"Ann Lee"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Ann().With(c.data));
    handler.Build({2});
    EXPECT_EQ(Rows(handler.Grid(2)), c.rows);
    EXPECT_EQ(handler.Grid(2).GetModel().GetColumnCount(), c.rows.first().count(QLatin1Char('|')) + 1);
  }
}

TEST_F(person_report_sections, MedicalCaptionsAreUnderlinedInTheReportFont) {
  Open(Ann().With([](CPerson& p) { p.SetAllergies(QStringLiteral("Peanuts")); }));
  handler.Build({3});
  EXPECT_EQ(Rows(handler.Grid(3)), (QStringList{" ", "Allergies", "Peanuts"}));
  auto& section = dynamic_cast<CPersonMedicalReportSection&>(*handler.Section(3));
  const TextListRows& lines = section.GetHandler().GetFirstList();
  ASSERT_EQ(lines.GetCount(), 3);
  LOGFONT font;
  EXPECT_FALSE(lines.GetAt(0).GetFont(font));
  ASSERT_TRUE(lines.GetAt(1).GetFont(font));
  EXPECT_TRUE(font.lfUnderline);
  EXPECT_EQ(QString::fromUtf16(font.lfFaceName), QString::fromUtf16(Prefs().ReportFont.lfFaceName));
  EXPECT_EQ(font.lfHeight, Prefs().ReportFont.lfHeight);
  EXPECT_FALSE(lines.GetAt(2).GetFont(font));

  // Nothing medical: no column and no row.
  Open(Ann());
  handler.Build({3});
  EXPECT_EQ(handler.Grid(3).GetModel().GetColumnCount(), 0);
  EXPECT_TRUE(Rows(handler.Grid(3)).isEmpty()) << Rows(handler.Grid(3)).join(QLatin1Char('/')).toStdString();
}

TEST_F(person_report_sections, WeightGainLossShowsNotSetAndNoStaleLines) {
  Prefs().StandardOfMeasure = 1;
  CPerson& person = Open(Ann().With([](CPerson& p) {
    p.GetProfile().SetDesiredWeight(testsupport::Kilograms(55));
    p.GetProfile().SetWeightChangePerWeek(testsupport::Kilograms(0.5));
  }));
  handler.Build({9});
  EXPECT_EQ(Rows(handler.Grid(9)), QStringList{"DesiredWeight: 55.00 kg|Gain/Loss per Week: 0.50 kg"});

  // Neither set: "N\A" in both columns, nothing of the first build left.
  person.GetProfile().SetDesiredWeight(CWeightValue());
  person.GetProfile().SetWeightChangePerWeek(CWeightValue());
  handler.Build({9});
  EXPECT_EQ(Rows(handler.Grid(9)), QStringList{"N\\A|N\\A"});
  auto& section = dynamic_cast<CPersonWeightGainLossReportSection&>(*handler.Section(9));
  EXPECT_EQ(section.GetHandler().GetFirstList().GetCount(), 1);
  EXPECT_EQ(section.GetHandler().GetSecondList().GetCount(), 1);
  QString title;
  section.GetTitle(title);
  EXPECT_EQ(title, QStringLiteral("Weight Gain/Loss"));
}

TEST_F(person_report_sections, WhichSectionsHaveContent) {
  Open(Ann());
  const struct {
    const char* name;
    std::vector<int> chosen;
    int auditTrail;
    std::set<int> content;
  } cases[] = {
      {"every section, the audit trail on",
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       1,
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      // Audit chosen, the trail off: hidden.
      {"the audit trail off", {2, 12}, 0, {2, 19, 20}},
      // The sources of calories say they have content whatever the choice.
      {"nothing chosen", {}, 1, {19, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CReportSectionChoiceList list(reportdocuments::kPersonReportKind);
    for (const int id : c.chosen) list.AddReportSectionChoice(CReportSectionChoice(id, true, QString::number(id)));
    Prefs().SetReportInfoList(reportdocuments::kPersonReportKind, true, list);
    Prefs().ShowAuditTrail = c.auditTrail;
    std::set<int> content;
    for (int id = 2; id <= 20; ++id) {
      CReportSection* section = handler.Section(id);
      ASSERT_NE(section, nullptr) << id;
      if (section->IsSelected(0)) content.insert(id);
    }
    EXPECT_EQ(content, c.content);
  }
  // A document update before the first print build refreshes every section made so far.
  handler.GetReportSectionList().RefreshSections(0);
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(person_report_sections, WhatTheGridSectionsTellTheirPrinters) {
  reportframework::SetReportGridPrinterMaker(
      [] { return std::make_unique<documentreporttest::RecordingGridPrinter>(); });
  Open(Ann());
  handler.Build({5, 6, 7, 8, 13, 14, 15, 16, 18, 19, 20});
  const struct {
    int id;
    int leadingColumns;
    bool breakColumns;  // columns that do not fit go on to a page of their own
    bool groups;        // the multi-column lists keep their column groups whole
  } cases[] = {
      // The diet grid repeats its check box and its names, the other tab grids their first column.
      {5, 2, true, false},  {6, 1, true, false},  {7, 1, true, false},   {8, 0, true, true},
      {13, 1, true, false}, {14, 0, true, true},  {15, 0, false, false}, {16, 0, false, false},
      {18, 0, true, false}, {19, 0, true, false}, {20, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CReportControlSection* section = handler.GridSection(c.id);
    ASSERT_NE(section, nullptr);
    auto* printer = dynamic_cast<documentreporttest::RecordingGridPrinter*>(section->GetPrinter());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(section->GetLeadingColumns(), c.leadingColumns);
    EXPECT_EQ(printer->breakColumns, c.breakColumns);
    EXPECT_EQ(printer->groupSize != -1, c.groups);
  }
}

TEST_F(person_report_sections, TitlesGridsAndTheRowsKeptWithTheTitle) {
  Open(Ann());
  const struct {
    int id;
    const char* title;
    bool grid;
    int rowsWithTitle;
  } cases[] = {
      {2, "", true, 3},
      {4, " ", true, 3},
      {5, "Diet", true, 3},
      {9, "Weight Gain/Loss", true, 3},
      {12, "Audit", true, 3},
      {17, "Caloires and Fats Pie Chart", false, 0},
      {18, "Calories and Fats Bar Graph", true, 3},
      {19, "Source of Total Calories", true, 6},
      {20, "Source of Calories from Fat", true, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CReportSection* section = handler.Section(c.id);
    ASSERT_NE(section, nullptr);
    QString title;
    section->GetTitle(title);
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    EXPECT_EQ(section->IsGridSection(), c.grid);
    if (c.grid) {
      EXPECT_EQ(handler.GridSection(c.id)->GetMinRowsOnFirstPage(), c.rowsWithTitle);
    }
  }
}

TEST_F(person_report_sections, TheFactoryMakesEachPersonIdAndRefusesOthers) {
  for (int id = 2; id <= 21; ++id) {
    SCOPED_TRACE(id);
    std::unique_ptr<CReportSection> section = reportdocuments::CreatePersonReportSection(&handler, id);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetId(), id);
    // The pie charts draw themselves from the top of a page; MyPlate's page is its own.
    EXPECT_EQ(section->IsGridSection(), id != 17);
    EXPECT_EQ((section->GetFlags() & CReportSection::kStartsPage) != 0, id == 17 || id == 21);
  }
  EXPECT_TRUE(Shown().isEmpty());
  // Ids of other reports make none, and say so.
  for (const int id : {1, 22, 31, 71}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(reportdocuments::CreatePersonReportSection(&handler, id), nullptr);
    EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(reportdocuments::kSectionFailedText)});
  }
}

TEST_F(person_report_sections, TheAnalysisSectionsShowTheDietLog) {
  Open(Ann().Food(Meal(QStringLiteral("Bread"), 100, testsupport::mealtype::Lunch, kDay3)));
  Choose({8, 13, 14, 15, 16, 17, 18});
  handler.Build({8, 13, 14, 15, 16, 18, 19, 20});
  for (const int id : {8, 13, 14, 15, 16, 18, 19, 20}) {
    SCOPED_TRACE(id);
    EXPECT_GT(handler.Grid(id).GetModel().GetColumnCount(), 0);
  }
  // The nutrient rows of the lists: the user's nutrients to view.
  EXPECT_EQ(Rows(handler.Grid(16)).size(), 3);
  // The texts are the handlers' own; the sources of calories have none (18's holds theirs).
  for (const int id : {8, 13, 14, 15, 16, 17, 18}) EXPECT_FALSE(handler.Text(id).isEmpty()) << id;
  EXPECT_TRUE(handler.Text(19).isEmpty());
  EXPECT_TRUE(handler.Text(20).isEmpty());
  EXPECT_TRUE(handler.Text(17).startsWith(QStringLiteral("Calories and Fats Pie Chart")))
      << handler.Text(17).toStdString();
  EXPECT_TRUE(Shown().isEmpty());
}

namespace {
using PersonPieSection = documentreporttest::LoggedPieSection<CPersonCaloriesAndFatsPieChartReportSection,
                                                              CPersonCaloriesAndFatsPieChartReportHandler>;

class person_report_pdf : public person_report_sections {
 protected:
  void SetUp() override {
    person_report_sections::SetUp();
    if (!documentreporttest::ReportPdfPrinter::CanReadPdf()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    documentreporttest::ReportPdfPrinter::UseFixedPageFrame(Prefs());
    ShowItemNamesOnly();
  }
  void OpenInView(testsupport::PersonBuilder builder) {
    document = std::make_unique<CPersonDoc>(builder.Build());
    view.SetViewDocument(document.get());
    view.Handler().Initialize(document.get());
  }
  QString PrintToPdf() { return pdf.Print(view, QStringLiteral("person.pdf")); }

  documentreporttest::ReportPdfPrinter pdf;
  PersonReportView view;
};
}  // namespace

TEST_F(person_report_pdf, SectionsTwoToSevenPrintInOrderAndLongGridsGoOnWithContTitles) {
  testsupport::PersonBuilder builder = AnnWithClinicalEntries().With([](CPerson& p) {
    p.SetPhone(QStringLiteral("555-0100"));
    p.SetAllergies(QStringLiteral("Peanuts"));
  });
  // Enough clinical entries to fill more than a page.
  for (int i = 0; i < 80; ++i) builder.Tracking(Utc(2012, 1 + i / 28, 1 + i % 28), 60 + i * 0.1);
  builder.ExerciseDay(kExerciseDay1, QStringLiteral("Exercise 1"), Utc(2011, 6, 1))
      .With(Activity(kExerciseDay1, 301, QStringLiteral("Walking"), 3.5, 30));
  OpenInView(std::move(builder));
  Choose({2, 3, 4, 5, 6, 7});

  const QString path = PrintToPdf();
  const QString text = testsupport::PdfPageText(path);
  const QStringList order{"Ann Lee",     "Phone: 555-0100", "Allergies",     "Peanuts", "Diet",
                          "Day 1",       "Exercises",       "Exercise 1",    "Average", "Clinical",
                          "Modify Date", "05/14/2011",      "Clinical cont."};
  qsizetype at = 0;
  for (const QString& part : order) {
    const qsizetype found = text.indexOf(part, at);
    EXPECT_GE(found, 0) << part.toStdString() << " after " << at << " in\n" << text.toStdString();
    if (found >= 0) at = found + part.size();
  }
  EXPECT_GE(testsupport::PdfPageCount(path), 2);
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(person_report_pdf, ThePiesTakeAPageOfTheirOwnWithAHandlerPerJob) {
  OpenInView(Ann().With([](CPerson& p) {
    p.SetPhone(QStringLiteral("555-0100"));
    p.SetMemo(QStringLiteral("Walks daily"));
  }));
  QStringList log;
  view.Handler().sectionMaker = [&log](CDocumentReportHandler* owner, int id) -> std::unique_ptr<CReportSection> {
    if (id != 17) return nullptr;
    return std::make_unique<PersonPieSection>(owner, log);
  };
  Choose({2, 17, 11});
  const QString path = PrintToPdf();
  ASSERT_EQ(testsupport::PdfPageCount(path), 3);
  EXPECT_TRUE(testsupport::PdfPageText(path, 1).contains(QStringLiteral("Ann Lee")));
  EXPECT_TRUE(testsupport::PdfPageText(path, 2).contains(QStringLiteral("Source of Total Calories")));
  EXPECT_TRUE(testsupport::PdfPageText(path, 3).contains(QStringLiteral("Walks daily")));
  EXPECT_EQ(log, (QStringList{"made 1", "deleted 1"}));
  PrintToPdf();
  EXPECT_EQ(log, (QStringList{"made 1", "deleted 1", "made 2", "deleted 2"}));
}

// A pregnant and a lactating woman's report by every route that prints it: the print of the
// sections (their rows), the PDF and the report's text (the command line's and Export Report's):
// each names the stage her energy is estimated for once, under the gender, and gives the same
// energy. A woman neither pregnant nor lactating, or one whose energy was given as her own, has
// no stage named.
TEST_F(person_report_pdf, EveryRouteOfTheReportNamesTheStageOnceWithTheSameEnergy) {
  const QString pregnant =
      QStringLiteral("Energy: estimated for the second trimester of pregnancy (her own requirement + 340 kcal)");
  const QString lactating =
      QStringLiteral("Energy: estimated for the first six months of lactation (her own requirement + 330 kcal)");
  const struct {
    const char* name;
    int gender;
    double ownEnergy;  // -1: estimated
    QString stage;     // empty: none named
  } cases[] = {
      {"pregnant", 2, -1, pregnant},
      {"lactating", 3, -1, lactating},
      {"neither", 1, -1, QString()},
      {"pregnant, her energy given", 2, 2400, QString()},
  };
  Prefs().StandardOfMeasure = 0;
  Choose({4, 8});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PersonBuilder builder = Ann().Profile(testsupport::MakeProfile(25, c.gender, 60, 162.56, 0));
    if (c.ownEnergy >= 0) builder.Recommendation(0, c.ownEnergy);
    // A window of her own, as each person's report has.
    CPersonDoc herDocument(builder.Build());
    PersonReportView herView;
    herView.SetViewDocument(&herDocument);
    PersonReportHandler& report = herView.Handler();
    report.Initialize(&herDocument);

    // The text of the report, as the command line and Export Report write it.
    reportframework::ReportPrintInfo info;
    const QString text = report.ExportText(&info, QRect(0, 0, PersonReportHandler::kPageWidth, 1000), '\t');
    // The printed rows of the sections.
    report.Build({4, 8});
    const QString rows = Rows(report.Grid(4)).join(QLatin1Char('\n'));
    const QString recommendations = Rows(report.Grid(8)).join(QLatin1Char('\n'));
    // The PDF.
    const QString printed = testsupport::PdfPageText(pdf.Print(herView, QStringLiteral("her.pdf"))).simplified();

    const QString textStage = QString(c.stage).replace(QStringLiteral("Energy: "), QStringLiteral("Energy:\t"));
    if (c.stage.isEmpty()) {
      for (const QString& route : {text, rows, printed})
        EXPECT_FALSE(route.contains(QStringLiteral("estimated for"))) << route.toStdString();
      continue;
    }
    EXPECT_EQ(text.count(textStage), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("estimated for")), 1) << text.toStdString();
    EXPECT_EQ(rows.count(c.stage), 1) << rows.toStdString();
    EXPECT_EQ(printed.count(c.stage), 1) << printed.toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("estimated for")), 1) << printed.toStdString();
    // The energy of the recommendations, the same on each route.
    const QString energy = recommendations.section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(energy.isEmpty());
    const QString kcal = energy.section(QLatin1Char('|'), 1, 1);
    ASSERT_FALSE(kcal.isEmpty()) << recommendations.toStdString();
    EXPECT_TRUE(text.contains(kcal)) << kcal.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(printed.contains(kcal)) << kcal.toStdString() << "\n" << printed.toStdString();
    report.Initialize(nullptr);
  }
  EXPECT_TRUE(Shown().isEmpty());
}

// Every place that prints a person's gender is a route of her report, or says why it names no
// stage: the table fails for a new one until it has a row, and for a route that should name the
// stage and no longer calls the one text of it.
TEST(PersonEnergyStageRoutes, EveryPlaceThatPrintsHerGenderHasItsRow) {
  const struct {
    const char* path;
    bool namesStage;  // the route prints the stage's text
  } rows[] = {
      // The report's text: the command line's and Export Report's (Personal block).
      {"src/report/output/ExportPersonReport.cpp", true},
      // The printed and PDF report (the Personal section's rows).
      {"src/report/documents/PersonTextReportHandlers.cpp", true},
      // The person window's header: her vital data, no energy.
      {"src/report/documents/PersonWindowController.cpp", false},
      // The MyPlate heading, a section of the report too: the stage is named once, in Personal.
      {"src/report/analysis/MyPyramidReportHeading.cpp", false},
      // The delimited export's gender field; its energy field is a figure of its own.
      {"src/importexport/ExportPersonAnalysis.cpp", false},
      // The gender's text itself.
      {"src/person/ProfileValues.cpp", false},
  };
  const QString source = testsupport::SourcePath(QStringLiteral("src"));
  const QRegularExpression gender(QStringLiteral("\\bGenderText\\s*\\(|GetGenderInfo\\s*\\([^;]*\\.GetName\\s*\\("));
  const QRegularExpression stage(QStringLiteral("\\bEnergyStageText\\s*\\("));
  std::set<QString> found;
  QDirIterator files(source, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    const QString path = QStringLiteral("src/") + QDir(source).relativeFilePath(file.fileName());
    if (gender.match(text).hasMatch()) found.insert(path);
    for (const auto& row : rows) {
      if (path == QLatin1String(row.path)) {
        EXPECT_EQ(stage.match(text).hasMatch(), row.namesStage) << path.toStdString();
      }
    }
  }
  for (const QString& path : found) {
    const bool hasRow =
        std::any_of(std::begin(rows), std::end(rows), [&](const auto& row) { return path == QLatin1String(row.path); });
    EXPECT_TRUE(hasRow) << "no row for " << path.toStdString();
  }
  for (const auto& row : rows) EXPECT_TRUE(found.count(QLatin1String(row.path))) << "a row for no route: " << row.path;
}
