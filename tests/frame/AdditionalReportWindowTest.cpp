// The additional reports as a new user reaches them in the started window program with the item
// documents turned on, on both backends: the built-in reports in the additional group of their
// kinds, and one chosen from the Reports menu of an open example recipe opening its window over
// the recipe, with the icon of the recipe's windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "frame/FrameIcons.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "report/framework/ReportsGroups.h"
#include "report/output/AdditionalReportView.h"
#include "windowbase/ChildFrame.h"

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
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  frame::CTARQAppWindows* items = program.ItemWindows();
  ASSERT_NE(items, nullptr);
  CTARQMainFrame& frame = items->Frame();
  StoreExampleItems(app);
  if (HasFatalFailure()) return;

  // The person reports offer the six kinds that serve a person.
  QStringList personReports;
  reportframework::CReportsConfigurableGroup& persons = frame.GetPersonReportGroup()->GetQornGroup();
  for (int i = 0; i < persons.GetShownCount(); ++i) personReports << persons.GetShownAt(i)->GetCaption();
  EXPECT_EQ(personReports,
            (QStringList{"Analysis", "Bar Graph", "MyPlate", "Protein Quality", "Single Nutrient", "Spreadsheet"}));

  // File > Open > Recipe/Formula: the example recipe; its Reports menu lists all eight.
  ChooseInNextDialog(QStringLiteral("Banana bread"));
  frame.Execute(framecmd::OpenRecipe);
  CBaseFoodDocument* bread = items->ActiveDocument();
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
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
  EXPECT_EQ(prompts.All(), QString());

  // Close All takes the report's window with its recipe.
  frame.Execute(framecmd::FileCloseAll);
  EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(additional_report_window);

}  // namespace
