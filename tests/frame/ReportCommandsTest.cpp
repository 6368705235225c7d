// The report commands as a new user meets them in the started window program with the item
// documents turned on, on a database of the examples, on both backends: every report the
// Reports menu offers for the example recipe and for a stored person opens its window under its
// caption and comes forward when asked again, one prints to PDF and one is exported as text; the profile question
// of the bar graph and MyPlate reports; the one export entry of the Reports menu; the additional
// reports, the label document's export and the single nutrient sections' nutrient.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/RecipeCompareToProfilePage.h"
#include "frame/ReportCommands.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "person/Person.h"
#include "platform/FileChoice.h"
#include "platform/PrintPageMetrics.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/analysis/SingleNutrientReportView.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/PrintReportDialogModel.h"
#include "report/output/AdditionalReportDefinitions.h"
#include "support/PdfTools.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ReportViewLookup.h"
#include "windowbase/TARQView.h"

namespace {

const QString kBread = QStringLiteral("Banana bread");

QString ClassOf(QMdiSubWindow* window) {
  auto* frame = qobject_cast<CChildFrame*>(window);
  auto* view = frame ? dynamic_cast<QObject*>(frame->GetActiveView()) : nullptr;
  return view ? QString::fromLatin1(view->metaObject()->className()) : QString();
}

// The window's caption without the mark of a changed document (" *").
QString CaptionOf(QMdiSubWindow* window) {
  auto* frame = qobject_cast<CChildFrame*>(window);
  return frame && frame->GetActiveView() ? frame->GetActiveView()->GetCaption() : QString();
}

// The Reports menu as it stands (rebuilt as each view activates).
QList<QAction*> MenuActions(CTARQMainFrame& frame) { return frame.ReportsMenu()->actions(); }

QAction* MenuAction(CTARQMainFrame& frame, int command) {
  for (QAction* action : MenuActions(frame))
    if (!action->isSeparator() && action->data().toInt() == command) return action;
  return nullptr;
}

QStringList ExportEntries(CTARQMainFrame& frame) {
  QStringList entries;
  for (QAction* action : MenuActions(frame))
    if (action->text().startsWith(QLatin1String("E&xport"))) entries << action->text();
  return entries;
}

// A report of the Reports menu: its command, the class of its window and how its caption starts.
struct ReportCase {
  int command;
  const char* viewClass;
  const char* caption;
};

template <size_t N>
QList<int> CommandsOf(const ReportCase (&cases)[N]) {
  QList<int> commands;
  for (const ReportCase& c : cases) commands << c.command;
  std::sort(commands.begin(), commands.end());
  return commands;
}

// The report commands the Reports menu offers, by id.
QList<int> OfferedReports(CTARQMainFrame& frame) {
  QList<int> offered;
  for (QAction* action : MenuActions(frame))
    if (frame::FindReportCommand(action->data().toInt())) offered << action->data().toInt();
  std::sort(offered.begin(), offered.end());
  return offered;
}

// The next item sheet (the recipe's, on its Compare To page): the first profile of the list
// chosen and OK, or cancelled.
void AnswerNextSheet(bool chooseProfile, bool& shown) {
  shown = false;
  editing::CItemSheetEditor::Instance().BeforeRun = [chooseProfile, &shown](CBaseFoodPropertySheet& sheet) {
    QTimer::singleShot(0, &sheet, [&sheet, chooseProfile, &shown] {
      shown = true;
      auto* page = sheet.findChild<CRecipeCompareToProfilePage*>();
      if (!chooseProfile || !page) {
        if (chooseProfile) ADD_FAILURE() << "no Compare To page";
        sheet.reject();
        return;
      }
      // The question asked for a profile: the comparison is on already.
      EXPECT_TRUE(page->CompareBox()->isChecked());
      page->ProfileList()->setCurrentIndex(1);
      sheet.accept();
      if (sheet.isVisible()) {
        ADD_FAILURE() << "the sheet stays open";
        sheet.reject();
      }
    });
  };
}

class report_commands : public ItemProgramDbTest {
 protected:
  void TearDown() override {
    editing::CItemSheetEditor::Instance().BeforeRun = nullptr;
    ItemProgramDbTest::TearDown();
  }

  // The program started on the examples with a printer's page, the recipe of the name open.
  CBaseFoodDocument* StartWith(frame::WindowProgram& program, const QString& recipe) {
    if (!program.Start()) {
      ADD_FAILURE() << prompts.All().toStdString();
      return nullptr;
    }
    items = program.ItemWindows();
    if (!items) return nullptr;
    frame = &items->Frame();
    frame->setGeometry(0, 0, 1100, 800);
    StoreExampleItems(app);
    if (HasFatalFailure()) return nullptr;
    app.SetPrinterChoice({[] { return std::optional<platform::PrinterPage>(platform::FallbackPrinterPage()); }, {}});
    return Open(recipe);
  }
  CBaseFoodDocument* Open(const QString& recipe) {
    ChooseInNextDialog(recipe);
    frame->Execute(framecmd::OpenRecipe);
    CBaseFoodDocument* document = items->ActiveDocument();
    EXPECT_TRUE(document && document->GetItemName() == recipe) << prompts.All().toStdString();
    return document;
  }
  // Close All (a changed recipe closed without saving): no window stays; the program ends.
  void CloseAllAndFinish(frame::WindowProgram& program) {
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    frame->Execute(framecmd::FileCloseAll);
    EXPECT_EQ(Windows(), 0) << prompts.All().toStdString();
    program.Finish();
  }
  // The report chosen from the Reports menu: one window more, in front, of its class, under its
  // caption; the menu then offers the export of that window's own report. The window, or null.
  QMdiSubWindow* OpenFromMenu(const ReportCase& c) {
    const int before = Windows();
    QAction* action = MenuAction(*frame, c.command);
    if (!action) {
      ADD_FAILURE() << "not in the Reports menu";
      return nullptr;
    }
    action->trigger();
    if (Windows() != before + 1) {
      ADD_FAILURE() << "no window opened: " << prompts.All().toStdString();
      return nullptr;
    }
    EXPECT_EQ(ClassOf(Active()), QLatin1String(c.viewClass));
    EXPECT_TRUE(CaptionOf(Active()).startsWith(QLatin1String(c.caption))) << CaptionOf(Active()).toStdString();
    EXPECT_EQ(ExportEntries(*frame), QStringList{"E&xport Report"});
    return Active();
  }
  int Windows() const { return static_cast<int>(frame->MdiArea()->subWindowList().size()); }
  QMdiSubWindow* Active() const { return frame->MdiArea()->activeSubWindow(); }

  frame::CTARQAppWindows* items = nullptr;
  CTARQMainFrame* frame = nullptr;
};

// The example recipe: each report of its Reports menu, in turn, opens its window in front under
// its caption (Bar Graph after the profile question, answered on the Compare To page), the
// Reports menu then offering the export of that window's own report; asked again, a report's
// open window comes forward. One prints to PDF, one is exported as text; the recipe card opens
// from its command too.
TEST_P(report_commands, EveryReportOfTheExampleRecipesMenuOpensItsWindowUnderItsCaption) {
  frame::WindowProgram program(app, &prompts.service);
  CBaseFoodDocument* bread = StartWith(program, kBread);
  ASSERT_NE(bread, nullptr);
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;

  // The recipe's own window offers its report sections' export.
  EXPECT_EQ(ExportEntries(*frame), QStringList{"E&xport Report..."});
  const ReportCase cases[] = {
      {10032, "CLabelProxyView", "Label: Banana bread"},
      {10055, "CRecipeSpreadsheetReportView", "Spreadsheet: Banana bread"},
      {10074, "CRecipeSpreadsheetLabelRoundedReportView", "Spreadsheet (Label Rounded): Banana bread"},
      {10061, "CRecipeMultiColumnReportView", "Multi Column: Banana bread"},
      {10059, "CRecipeSingleNutrientReportView", "Single Nutrient: Banana bread"},
      {10057, "CRecipeBarGraphReportView", "Bar Graph - RDA/AI: Banana bread"},
      {10064, "CRecipeCaloriesAndFatsPieChartView", "Calories and Fats: Banana bread"},
      {10066, "CRecipeCaloriesAndFatsBarGraphReportView", "Calories and Fats: Banana bread"},
      {10072, "CRecipeMyPyramidReportView", "MyPlate: Banana bread"},
  };
  EXPECT_EQ(OfferedReports(*frame), CommandsOf(cases));

  std::map<int, QMdiSubWindow*> opened;
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.caption);
    prompts.service.ClearShown();
    bool sheetShown = false;
    if (c.command == 10057) {
      prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
      AnswerNextSheet(true, sheetShown);
    }
    opened[c.command] = OpenFromMenu(c);
    ASSERT_NE(opened[c.command], nullptr);
    EXPECT_EQ(CaptionOf(Active()), QLatin1String(c.caption));
    EXPECT_EQ(sheetShown, c.command == 10057);
    EXPECT_EQ(prompts.Texts().size(), c.command == 10057 ? 1 : 0) << prompts.All().toStdString();
  }
  editing::CItemSheetEditor::Instance().BeforeRun = nullptr;

  // A second Spreadsheet brings the open one forward; so does every other report.
  const int all = Windows();
  for (int command : {10055, 10057, 10032}) {
    frame->Execute(command);
    EXPECT_EQ(Windows(), all);
    EXPECT_EQ(Active(), opened[command]) << command;
  }
  // The recipe card has its command too.
  frame->Execute(10040);
  EXPECT_EQ(ClassOf(Active()), QStringLiteral("reportdocuments::CRecipeCardView"));
  EXPECT_EQ(CaptionOf(Active()), QStringLiteral("Recipe Card: Banana bread"));

  // The spreadsheet to PDF through the print dialog, read back.
  frame->Execute(10055);
  const QString pdf = files.filePath(QStringLiteral("spreadsheet.pdf"));
  {
    reportframework::ScopedPrintDialogAnswer answer(
        [](reportframework::CPrintReportDialogModel& model) { model.OnOK(); });
    choices.QueueAnswer(pdf);
    ASSERT_TRUE(frame->Execute(windowbase::kCommandFilePrintToPdf));
  }
  ASSERT_TRUE(QFile::exists(pdf)) << prompts.All().toStdString();
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    EXPECT_TRUE(testsupport::PdfPageText(pdf).contains(kBread));
  }

  // The multi-column report as text, from the Reports menu's export entry.
  frame->Execute(10061);
  const QString exported = files.filePath(QStringLiteral("multi"));
  choices.QueueAnswer(exported);
  MenuAction(*frame, windowbase::kCommandExportReport)->trigger();
  QFile text(exported + QStringLiteral(".txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << prompts.All().toStdString();
  EXPECT_TRUE(QString::fromUtf8(text.readAll()).startsWith(QStringLiteral("Multi Column: Banana bread\r\n")));

  // The services by view class: an open window's print dialog, its text, its closing.
  int printDialogs = 0;
  {
    reportframework::ScopedPrintDialogAnswer answer([&printDialogs](reportframework::CPrintReportDialogModel& model) {
      ++printDialogs;
      model.OnCancel();
    });
    windowbase::FindReportView(*bread, QStringLiteral("CRecipeMultiColumnReportView"),
                               windowbase::ReportViewAction::Print);
  }
  EXPECT_EQ(printDialogs, 1);
  QString report;
  ASSERT_NE(windowbase::FindReportView(*bread, QStringLiteral("CRecipeSpreadsheetReportView"),
                                       windowbase::ReportViewAction::Text, QString(), &report),
            nullptr);
  EXPECT_TRUE(report.startsWith(QStringLiteral("Spreadsheet: Banana bread\r\n"))) << report.toStdString();
  windowbase::FindReportView(*bread, QStringLiteral("CRecipeSpreadsheetReportView"),
                             windowbase::ReportViewAction::Close);
  EXPECT_EQ(windowbase::FindReportView(*bread, QStringLiteral("CRecipeSpreadsheetReportView")), nullptr);

  CloseAllAndFinish(program);
}

// The profile question of the reports that compare a recipe with a profile: No opens nothing, a
// cancelled sheet opens nothing, a profile chosen on the Compare To page opens the report; the
// recipe compared, the other such report opens without a question.
TEST_P(report_commands, TheBarGraphAndMyPlateOfARecipeWithoutAProfileAskForOne) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NE(StartWith(program, kBread), nullptr);
  const int windows = Windows();
  const struct Case {
    const char* name;
    int command;
    platform::PromptAnswer answer;
    bool choose;
    const char* question;
    bool sheet, opens;
  } cases[] = {
      {"Bar Graph, No", 10057, platform::PromptAnswer::No, false, "Bar Graph", false, false},
      {"Bar Graph, sheet cancelled", 10057, platform::PromptAnswer::Yes, false, "Bar Graph", true, false},
      {"MyPlate, No", 10072, platform::PromptAnswer::No, false, "MyPlate", false, false},
      {"MyPlate, a profile chosen", 10072, platform::PromptAnswer::Yes, true, "MyPlate", true, true},
      {"Bar Graph of the compared recipe", 10057, platform::PromptAnswer::No, false, nullptr, false, true},
  };
  int expected = windows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.service.ClearShown();
    prompts.service.QueueAnswer(c.answer);
    bool sheetShown = false;
    AnswerNextSheet(c.choose, sheetShown);
    frame->Execute(c.command);
    EXPECT_EQ(sheetShown, c.sheet);
    const QString question = c.question ? QStringLiteral(
                                              "You must select a profile to view the %1 report. Would "
                                              "you like to select a profile?")
                                              .arg(QLatin1String(c.question))
                                        : QString();
    EXPECT_EQ(prompts.All(), question);
    if (c.opens) ++expected;
    EXPECT_EQ(Windows(), expected);
    if (c.opens) {
      EXPECT_EQ(ClassOf(Active()), QLatin1String(frame::FindReportCommand(c.command)->viewClass));
    }
  }
  CloseAllAndFinish(program);
}

// The additional reports through the recipe's Reports menu: one window per report, the same
// report asked again brought forward; the MyPlate additional report of a person does nothing on a
// recipe, and says its report is missing when the program lists none.
TEST_P(report_commands, AnAdditionalReportOpensOncePerDocumentAndTheMyPlateReportOnlyForAPerson) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NE(StartWith(program, kBread), nullptr);
  auto additional = [this](const QString& caption) -> QAction* {
    for (QAction* action : MenuActions(*frame))
      if (action->text() == caption && action->data().toInt() >= kCommandFirstAdditionalReport &&
          action->data().toInt() <= kCommandLastAdditionalReport)
        return action;
    return nullptr;
  };
  const int windows = Windows();
  QAction* analysis = additional(QStringLiteral("Analysis"));
  ASSERT_NE(analysis, nullptr);
  analysis->trigger();
  QMdiSubWindow* analysisWindow = Active();
  EXPECT_EQ(analysisWindow->windowTitle(), QStringLiteral("Analysis: Banana bread"));
  additional(QStringLiteral("Protein Quality"))->trigger();
  EXPECT_EQ(Active()->windowTitle(), QStringLiteral("Protein Quality: Banana bread"));
  EXPECT_EQ(Windows(), windows + 2);
  // No "Formatting report..." box stays behind.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(top->isVisible() && top->windowTitle() == QLatin1String("Formatting"));
  }
  additional(QStringLiteral("Analysis"))->trigger();
  EXPECT_EQ(Windows(), windows + 2);
  EXPECT_EQ(Active(), analysisWindow);

  prompts.service.ClearShown();
  frame->Execute(frame::kCommandMyPlateAdditionalReport);
  EXPECT_EQ(Windows(), windows + 2);
  EXPECT_EQ(prompts.All(), QString());
  reportoutput::ListAdditionalReports(false);
  frame->Execute(frame::kCommandMyPlateAdditionalReport);
  reportoutput::ListAdditionalReports(true);
  EXPECT_TRUE(prompts.All().startsWith(QStringLiteral("Failed to open the MyPlate report.  The file ")));
  EXPECT_TRUE(prompts.All().endsWith(QStringLiteral("/AdditionalReports/Person/MyPlate.rpt is missing.")));
  EXPECT_EQ(Windows(), windows + 2);

  CloseAllAndFinish(program);
}

// A label document offers the export of its own report, which does nothing: a label has no
// report text. Report commands of recipes do nothing over it.
TEST_P(report_commands, ALabelsExportAndTheRecipeReportsDoNothingOverALabel) {
  frame::WindowProgram program(app, &prompts.service);
  CBaseFoodDocument* bread = StartWith(program, kBread);
  ASSERT_NE(bread, nullptr);
  {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    std::unique_ptr<CLabel> label;
    ASSERT_EQ(app.LoadLabel(conn, ObjectKey(-1, 1, ObjLabel), true, false, label, true), LoadStatusDone);
    label->SetName(QStringLiteral("Shelf label"));
    auto item = std::make_unique<CLabelItem>(bread->GetItemKey(), 1, ObjRecipe, bread->GetBaseFood()->Clone());
    item->Initialize();
    label->AddLabelItem(std::move(item));
    QString error;
    ASSERT_EQ(label->SaveToDB(conn, error), 0) << error.toStdString();
  }
  ChooseInNextDialog(QStringLiteral("Shelf label"));
  frame->Execute(framecmd::OpenLabel);
  ASSERT_EQ(items->ActiveDocument()->GetDocumentType(), 18);
  EXPECT_EQ(ExportEntries(*frame), QStringList{"E&xport Report"});
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  prompts.service.ClearShown();
  const int windows = Windows();
  for (int command : {windowbase::kCommandExportReport, windowbase::kCommandExportReportSections, 10055, 10032}) {
    SCOPED_TRACE(command);
    frame->Execute(command);
    EXPECT_TRUE(choices.Shown().empty());
    EXPECT_EQ(prompts.All(), QString());
    EXPECT_EQ(Windows(), windows);
  }
  EXPECT_FALSE(windowbase::ProgramCommands().Query(10055).enabled);
  CloseAllAndFinish(program);
}

// The single nutrient sections of the recipe's report show the nutrient chosen in its open
// single nutrient window, else the first nutrient to view.
TEST_P(report_commands, TheSingleNutrientSectionsShowTheNutrientOfTheOpenWindow) {
  frame::WindowProgram program(app, &prompts.service);
  CBaseFoodDocument* bread = StartWith(program, kBread);
  ASSERT_NE(bread, nullptr);
  const int first = reportanalysis::GetSingleNutrientReportKey();
  ASSERT_GT(first, 0);
  frame->Execute(10059);
  auto* view = dynamic_cast<CSingleNutrientReportView*>(
      windowbase::FindReportView(*bread, QStringLiteral("CRecipeSingleNutrientReportView")));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetOptionForm(), nullptr);
  QListWidget* list = view->GetOptionForm()->List();
  int chosen = 0;
  for (int row = list->count() - 1; row >= 0 && chosen == 0; --row) {
    const int key = list->item(row)->data(Qt::UserRole).toInt();
    if (key != first && key < 60001) {
      list->setCurrentRow(row);
      chosen = key;
    }
  }
  ASSERT_GT(chosen, 0);
  EXPECT_EQ(view->GetOptionForm()->GetSelectedNutrientKey(), chosen);
  EXPECT_EQ(reportanalysis::GetSingleNutrientReportKey(), chosen);
  windowbase::FindReportView(*bread, QStringLiteral("CRecipeSingleNutrientReportView"),
                             windowbase::ReportViewAction::Close);
  EXPECT_EQ(reportanalysis::GetSingleNutrientReportKey(), first);
  CloseAllAndFinish(program);
}

// A stored person with a day of the diet log: each report of the person's Reports menu opens its
// window in front under its caption and comes forward when asked again; 10010 opens the person's
// MyPlate additional report.
TEST_P(report_commands, EveryReportOfAPersonsMenuOpensItsWindowAndTheMyPlateAdditionalReport) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NE(StartWith(program, kBread), nullptr);
  {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    std::unique_ptr<CPerson> ann = testsupport::PersonBuilder()
                                       .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                                       .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                                       .IntakeDay(testsupport::Utc(2011, 5, 14), QStringLiteral("Day 1"))
                                       .Build();
    QString error;
    ASSERT_EQ(ann->SaveToDB(conn, error), 0) << error.toStdString();
  }
  ChooseInNextDialog(QStringLiteral("Ann"));
  frame->Execute(framecmd::OpenPerson);
  CBaseFoodDocument* ann = items->ActiveDocument();
  ASSERT_TRUE(ann && ann->GetDocumentType() == 3) << prompts.All().toStdString();
  EXPECT_EQ(ExportEntries(*frame), QStringList{"E&xport Report..."});

  const ReportCase cases[] = {
      {10056, "CPersonSpreadsheetReportView", "Spreadsheet: "},
      {10058, "CPersonBarGraphReportView", "Bar Graph - "},
      {10060, "CPersonSingleNutrientReportView", "Single Nutrient: "},
      {10062, "CPersonMultiColumnReportView", "Multi Column: "},
      {10063, "CRecommendationsReportView", "Recommendations: "},
      {10065, "CPersonCaloriesAndFatsPieChartView", "Calories and Fats: "},
      {10067, "CPersonCaloriesAndFatsBarGraphReportView", "Calories and Fats: "},
      {10071, "CPersonMyPyramidReportView", "MyPlate: "},
  };
  EXPECT_EQ(OfferedReports(*frame), CommandsOf(cases));

  std::map<int, QMdiSubWindow*> opened;
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.viewClass);
    prompts.service.ClearShown();
    opened[c.command] = OpenFromMenu(c);
    ASSERT_NE(opened[c.command], nullptr);
    EXPECT_TRUE(CaptionOf(Active()).contains(QLatin1String("Ann Lee"))) << CaptionOf(Active()).toStdString();
    EXPECT_EQ(prompts.All(), QString());
  }
  const int all = Windows();
  for (int command : {10056, 10071}) {
    frame->Execute(command);
    EXPECT_EQ(Windows(), all);
    EXPECT_EQ(Active(), opened[command]) << command;
  }
  // A recipe's report does nothing over the person.
  frame->Execute(10055);
  EXPECT_EQ(Windows(), all);

  frame->Execute(frame::kCommandMyPlateAdditionalReport);
  ASSERT_EQ(Windows(), all + 1) << prompts.All().toStdString();
  EXPECT_EQ(ClassOf(Active()), QLatin1String(frame::kAdditionalReportViewClass));
  EXPECT_TRUE(CaptionOf(Active()).startsWith(QStringLiteral("MyPlate: Ann Lee"))) << CaptionOf(Active()).toStdString();
  QMdiSubWindow* plate = Active();
  frame->Execute(opened.begin()->first);
  frame->Execute(frame::kCommandMyPlateAdditionalReport);
  EXPECT_EQ(Windows(), all + 1);
  EXPECT_EQ(Active(), plate);
  CloseAllAndFinish(program);
}

VARDOLIN_DB_TEST_SUITE(report_commands);

}  // namespace
