// The additional reports as a new user reaches them in the started window program with the item
// documents turned on, on both backends: the built-in reports in the additional group of their
// kinds, and one chosen from the Reports menu of an open example recipe opening its window over
// the recipe, with the icon of the recipe's windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "frame/FrameIcons.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "report/analysis/SingleNutrientReportView.h"
#include "report/framework/ReportsGroups.h"
#include "report/output/AdditionalReportView.h"
#include "support/EventWait.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/ReportViewLookup.h"

namespace {

// The Reports menu's additional reports, as the menu shows them when it opens.
QList<QAction*> AdditionalReportActions(CTARQMainFrame& frame) {
  QMenu* reports = frame.ReportsMenu();
  Q_EMIT reports->aboutToShow();
  QList<QAction*> actions;
  for (QAction* action : reports->actions()) {
    const int command = action->data().toInt();
    if (command >= kCommandFirstAdditionalReport && command <= kCommandLastAdditionalReport) actions << action;
  }
  return actions;
}

QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  for (const QAction* action : actions) captions << action->text();
  return captions;
}

// The additional report view of the frame's windows, if one is open.
reportoutput::CAdditionalReportView* OpenAdditionalReport(CTARQMainFrame& frame) {
  for (QMdiSubWindow* window : frame.MdiArea()->subWindowList())
    if (auto* child = qobject_cast<CChildFrame*>(window))
      if (auto* report = dynamic_cast<reportoutput::CAdditionalReportView*>(child->GetActiveView())) return report;
  return nullptr;
}

class additional_report_window : public ItemProgramDbTest {};

TEST_P(additional_report_window, AReportChosenFromAnOpenRecipesReportsMenuOpensItsWindow) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();

  // The person reports offer the six kinds that serve a person.
  QStringList personReports;
  reportframework::CReportsConfigurableGroup& persons = frame.GetPersonReportGroup()->GetQornGroup();
  for (int i = 0; i < persons.GetShownCount(); ++i) personReports << persons.GetShownAt(i)->GetCaption();
  EXPECT_EQ(personReports,
            (QStringList{"Analysis", "Bar Graph", "MyPlate", "Protein Quality", "Single Nutrient", "Spreadsheet"}));

  // File > Open > Recipe/Formula: the example recipe; its Reports menu lists all eight.
  CBaseFoodDocument* bread = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenItem(*items, framecmd::OpenRecipe, QStringLiteral("Banana bread"), bread));
  const QList<QAction*> reports = AdditionalReportActions(frame);
  ASSERT_EQ(Captions(reports), (QStringList{"Analysis", "Bar Graph", "Dairy Density", "MyPlate", "Protein Quality",
                                            "Recipe Card", "Single Nutrient", "Spreadsheet"}));
  const int windows = frame.MdiArea()->subWindowList().size();

  // The bar graph of a recipe compares it with a profile: without one the user is asked to
  // choose one, and declining opens nothing.
  prompts.service.ClearShown();
  reports[1]->trigger();
  EXPECT_EQ(prompts.All(), QStringLiteral("You must select a profile to view the Bar Graph report. Would you like "
                                          "to select a profile?"));
  EXPECT_EQ(frame.MdiArea()->subWindowList().size(), windows);
  EXPECT_EQ(OpenAdditionalReport(frame), nullptr);
  prompts.service.ClearShown();

  // Reports > Analysis: its window in front, over the recipe, with the recipe's rows.
  AdditionalReportActions(frame)[0]->trigger();
  reportoutput::CAdditionalReportView* view = OpenAdditionalReport(frame);
  ASSERT_NE(view, nullptr) << prompts.All().toStdString();
  EXPECT_EQ(frame.MdiArea()->subWindowList().size(), windows + 1);
  EXPECT_EQ(frame.MdiArea()->activeSubWindow(), view->GetFrameWnd());
  EXPECT_EQ(view->GetViewDocument(), bread);
  EXPECT_EQ(view->GetFrameWnd()->windowTitle(), QStringLiteral("Analysis: Banana bread"));
  // It carries the icon of a recipe's windows, as the recipe's own window does.
  const QImage icon = view->GetFrameWnd()->windowIcon().pixmap(16, 16).toImage();
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(icon, frame::DocumentKindIcon(2).pixmap(16, 16).toImage());
  for (QMdiSubWindow* window : frame.MdiArea()->subWindowList()) {
    if (window->windowTitle() == QLatin1String("Recipe: Banana bread")) {
      EXPECT_EQ(window->windowIcon().pixmap(16, 16).toImage(), icon);
    }
  }
  ASSERT_FALSE(view->Controller().GetLayout().pages.isEmpty());
  EXPECT_TRUE(view->Controller().GetLayout().pages[0].Text().contains(QLatin1String("Calories")));
  // Calcium's row: the amount, per 100 g, then the label's amount as the other rows' numbers
  // (its label rounds only the %DV) and the %DV.
  EXPECT_TRUE(
      view->Controller().GetLayout().pages[0].Text().contains(QLatin1String("Calcium (mg)\n26.84\n44.73\n26.84\n2\n")))
      << view->Controller().GetLayout().pages[0].Text().toStdString();
  EXPECT_EQ(prompts.All(), QString());
  // The window opens as wide as its page with the scroll bar beside it, as far as the main
  // window has room: no column cut at its right where the room is there.
  QWidget* window = view->GetFrameWnd();
  EXPECT_GT(window->sizeHint().width(), view->Pages()->width());
  const int room = std::min(window->sizeHint().width(), frame.MdiArea()->viewport()->width());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->width() >= room; }, testsupport::kEventWaitMs))
      << window->width() << " for " << room;

  // Close All takes the report's window with its recipe.
  frame.Execute(framecmd::FileCloseAll);
  EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
  program.Finish();
}

// The reports whose data the example recipe lacks in part (it has no water and no amino
// acids) open over it with its values and the no-data text in place of what it lacks, and no
// message; the single nutrient report shows the nutrient chosen in the recipe's single nutrient
// window, else the first to view.
TEST_P(additional_report_window, ReportsOfValuesTheRecipeLacksShowTheNoDataTextAndNoMessage) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  CBaseFoodDocument* bread = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenItem(*items, framecmd::OpenRecipe, QStringLiteral("Banana bread"), bread));
  prompts.service.ClearShown();

  // The report of the caption, opened from the Reports menu: its first page's text.
  const auto open = [&](const QString& caption) -> QString {
    for (QAction* action : AdditionalReportActions(frame))
      if (action->text() == caption) action->trigger();
    reportoutput::CAdditionalReportView* view = OpenAdditionalReport(frame);
    if (!view || view->GetFrameWnd()->windowTitle() != caption + QStringLiteral(": Banana bread")) return QString();
    const QString text = view->Controller().GetLayout().pages.value(0).Text();
    frame.Execute(framecmd::FileCloseAll);
    ChooseInNextDialog(QStringLiteral("Banana bread"));
    frame.Execute(framecmd::OpenRecipe);
    return text;
  };
  const struct {
    const char* report;
    QStringList shown;
  } cases[] = {
      // Fat and the serving's weight, no water.
      {"Dairy Density", {"Fat (g)", "Moisture (g)", "6.47", "--", "60.00"}},
      // The first nutrient to view of a new user, Weight: the foods' amounts in one serving, which
      // weighs the 60 g of Recipe Info (the 354 g of bananas of 976.30 g), and their shares as the
      // window shows them, of the values (354 / 976.30 is 36.26 %; the rounded 21.76 g of 60 g
      // would make it 36.27 %).
      {"Single Nutrient",
       {"Weight (g)", "Weight: 976.30 g", "Banana bread - Bananas, raw", "21.76", "36.26%", "Per Serving: 60.00",
        "Per 100 g: 100.00"}},
      // The amino acids by name, without data.
      {"Protein Quality", {"Histidine", "Methionine + Cystine", "--"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const QString text = open(QString::fromLatin1(c.report));
    ASSERT_FALSE(text.isEmpty());
    for (const QString& shown : c.shown)
      EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in\n" << text.toStdString();
    EXPECT_EQ(prompts.All(), QString());
    prompts.service.ClearShown();
  }

  // Calories (nutrient 0) chosen in the recipe's single nutrient window.
  frame.Execute(10059);
  auto* nutrients = dynamic_cast<CSingleNutrientReportView*>(
      windowbase::FindReportView(*items->ActiveDocument(), QStringLiteral("CRecipeSingleNutrientReportView")));
  ASSERT_NE(nutrients, nullptr);
  ASSERT_NE(nutrients->GetOptionForm(), nullptr);
  QListWidget* list = nutrients->GetOptionForm()->List();
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->data(Qt::UserRole).toInt() == 0) list->setCurrentRow(row);
  ASSERT_EQ(nutrients->GetOptionForm()->GetSelectedNutrientKey(), 0);
  for (QAction* action : AdditionalReportActions(frame))
    if (action->text() == QStringLiteral("Single Nutrient")) action->trigger();
  reportoutput::CAdditionalReportView* chosen = OpenAdditionalReport(frame);
  ASSERT_NE(chosen, nullptr);
  const QString text = chosen->Controller().GetLayout().pages.value(0).Text();
  for (const char* shown : {"Calories (kcal)", "Per Serving: 170.35"})
    EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << " in\n" << text.toStdString();
  EXPECT_EQ(prompts.All(), QString());
  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(additional_report_window);

}  // namespace
