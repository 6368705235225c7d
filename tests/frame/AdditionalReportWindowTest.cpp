// The additional reports as a user reaches them in the started window program, on both
// backends: the built-in reports in the additional group of their kinds, and one chosen from the
// reports of an open recipe opening its window over the recipe.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "FrameAppDbTest.h"
#include "app/RecipeDoc.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "report/framework/ReportsGroups.h"
#include "report/output/AdditionalReportView.h"
#include "support/ItemBuilders.h"
#include "windowbase/ChildFrame.h"

namespace {

// The captions of a group's additional reports, and the command of the one named.
QStringList AdditionalReports(reportframework::CReportsGroups& groups, const QString& name, int& commandId) {
  reportframework::CReportsConfigurableGroup& group = groups.GetQornGroup();
  QStringList captions;
  for (int i = 0; i < group.GetShownCount(); ++i) {
    captions << group.GetShownAt(i)->GetCaption();
    if (group.GetShownAt(i)->GetCaption() == name) commandId = group.GetShownAt(i)->GetCommandId();
  }
  return captions;
}

class additional_report_window : public FrameAppDbTest {
 protected:
  void SetUp() override {
    FrameAppDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    app.SetProgramIniPath(folders.ProgramIni());
  }

  CVardolinApp app;
};

TEST_P(additional_report_window, AReportChosenForAnOpenRecipeOpensItsWindow) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start());
  {
    CTARQMainFrame frame(&app);
    program.InstallFrameHooks(frame);
    frame.show();
    IngredientBuilder bread;
    bread.Name(QStringLiteral("Bread")).Basis(100).Nutrient(0, 265).Nutrient(1, 9);
    CRecipeDoc toast(RecipeBuilder(2000123).Name("Toast").Servings(1).Item(bread.Build(), 60, 8).Build());
    frame.SetActiveDocument(&toast, 1);

    int personAnalysis = 0, analysis = 0;
    EXPECT_EQ(AdditionalReports(*frame.GetPersonReportGroup(), QStringLiteral("Analysis"), personAnalysis),
              (QStringList{"Analysis", "Bar Graph", "MyPlate", "Protein Quality", "Single Nutrient", "Spreadsheet"}));
    EXPECT_EQ(AdditionalReports(*frame.GetRecipeReportGroup(), QStringLiteral("Analysis"), analysis),
              (QStringList{"Analysis", "Bar Graph", "Dairy Density", "MyPlate", "Protein Quality", "Recipe Card",
                           "Single Nutrient", "Spreadsheet"}));
    ASSERT_GT(analysis, 0);

    // The bar graph of a recipe compares it with a profile: without one the user is asked to
    // choose one, and declining opens nothing.
    int barGraph = 0;
    AdditionalReports(*frame.GetRecipeReportGroup(), QStringLiteral("Bar Graph"), barGraph);
    toast.OnReportCommand(barGraph);
    EXPECT_EQ(prompts.All(), QStringLiteral("You must select a profile to view the Bar Graph report. Would you like "
                                            "to select a profile?"));
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    prompts.service.ClearShown();

    toast.OnReportCommand(analysis);
    reportoutput::CAdditionalReportView* view = nullptr;
    for (QMdiSubWindow* window : frame.MdiArea()->subWindowList())
      if (auto* child = qobject_cast<CChildFrame*>(window))
        if (auto* report = dynamic_cast<reportoutput::CAdditionalReportView*>(child->GetActiveView())) view = report;
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetViewDocument(), &toast);
    EXPECT_EQ(view->GetFrameWnd()->windowTitle(), QStringLiteral("Analysis: Toast"));
    ASSERT_FALSE(view->Controller().GetLayout().pages.isEmpty());
    EXPECT_TRUE(view->Controller().GetLayout().pages[0].Text().contains(QLatin1String("Calories")));
    EXPECT_EQ(prompts.All(), QString());
    toast.OnCloseDocument();
  }
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(additional_report_window);

}  // namespace
