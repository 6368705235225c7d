// The framework application's windows without a database: a menu command found at any depth,
// the web pages the settings name (a command without one is not offered), the item document
// windows the registry makes, and Scale Recipe.
#include "frame/TARQAppWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>

#include "app/AppTestSupport.h"
#include "app/RecipeDoc.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "food/Recipe.h"
#include "food/TestMeasures.h"
#include "frame/TARQMainFrame.h"
#include "report/framework/ReportsConfigurableGroup.h"
#include "support/ItemBuilders.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ReportViewMakers.h"
#include "windowbase/TARQView.h"

namespace {

TEST(TARQAppWindows, FindMenuItemFindsACommandAtAnyDepthAndSaysWhenNoneCarriesIt) {
  QMenu top;
  QMenu* file = top.addMenu(QStringLiteral("File"));
  file->addAction(QStringLiteral("Close"))->setData(57602);
  QMenu* open = file->addMenu(QStringLiteral("Open"));
  open->addAction(QStringLiteral("Person"))->setData(32777);
  open->addSeparator();
  open->addAction(QStringLiteral("Recipe"))->setData(32778);
  top.addAction(QStringLiteral("Exit"))->setData(57665);
  const struct Case {
    int command;
    QMenu* menu;
    int position;
  } cases[] = {
      {57665, &top, 1},
      {57602, file, 0},
      {32778, open, 2},  // in a submenu of a submenu, the separator counted
      {12345, nullptr, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    int position = -7;
    EXPECT_EQ(CTARQMainFrame::FindMenuItem(&top, c.command, position), c.menu);
    EXPECT_EQ(position, c.position);
  }
}

// A window of an item document: its caption and the item's name.
class NameView : public QLabel, public CTARQView {
 public:
  NameView() : CTARQView(QStringLiteral("Recipe - %1"), 1) {}
  QString GetExportText(QChar) override { return text(); }
  void RefreshView(int) override {
    ++refreshes;
    if (CTARQDocument* document = GetViewDocument()) setText(document->GetItemName());
  }
  int refreshes = 0;
};

class TARQAppWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testMeasures::Fill();
    auto preferences = std::make_unique<CVDPreferences>();
    prefs = preferences.get();
    app.SetPreferences(std::move(preferences));
    app.GetDocManager().RegisterDocTemplates(2);
    windowbase::GetReportViewMakers().Set(QLatin1String(docview::kRecipeReportView), [] { return new NameView; });
  }
  void TearDown() override {
    windowbase::GetReportViewMakers().Set(QLatin1String(docview::kRecipeReportView), nullptr);
    ClearMeasureInfoList();
  }

  QuietPrompts prompts;
  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
  platform::CommandTarget product;
};

TEST_F(TARQAppWindowsTest, AWebPageTheSettingsDoNotNameIsNotOffered) {
  const struct Case {
    QString makerPage;
    QString updatesPage;
  } cases[] = {
      {QString(), QString()},
      {QStringLiteral("https://example.org/"), QString()},
      {QString(), QStringLiteral("https://example.org/updates")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.makerPage.toStdString() + " " + c.updatesPage.toStdString());
    prefs->MakerWebPage = c.makerPage;
    prefs->ProductUpdatesAddress = c.updatesPage;
    frame::CTARQAppWindows windows(app, product);
    EXPECT_EQ(windows.Frame().Action(framecmd::MakerWebPage)->isVisible(), !c.makerPage.isEmpty());
    EXPECT_EQ(windows.Frame().Action(framecmd::ProductUpdates)->isVisible(), !c.updatesPage.isEmpty());
  }
}

// The window of a view class comes from the registry once; asked again, the open one comes
// forward. Scale Recipe changes a recipe that weighs something, and nothing else.
TEST_F(TARQAppWindowsTest, ScaleRecipeScalesARecipeThatWeighsSomethingAndLeavesAnEmptyOneAlone) {
  frame::CTARQAppWindows windows(app, product);
  windows.Frame().show();
  const struct Case {
    const char* name;
    double grams;  // of its one item; 0: no item
    bool scaled;
  } cases[] = {{"empty", 0, false}, {"soup", 250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecipeBuilder builder;
    builder.Name(QString::fromLatin1(c.name)).Servings(2);
    if (c.grams > 0)
      builder.Item(IngredientBuilder().Name(QStringLiteral("Water")).Basis(100).Build(), c.grams, testMeasures::Gram);
    CRecipeDoc document(builder.Build());
    CChildFrame* window = windows.ShowView(document, QLatin1String(docview::kRecipeReportView));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windows.ShowView(document, QLatin1String(docview::kRecipeReportView)), window);
    EXPECT_EQ(windows.ActiveDocument(), &document);
    auto* view = dynamic_cast<NameView*>(window->GetActiveView());
    const int refreshes = view->refreshes;
    double asked = -1;
    windows.AskScaleTarget = [&asked](const CBaseFoodInterface&) {
      asked = 500;
      return std::optional<double>(500);
    };
    EXPECT_EQ(windows.ScaleActiveRecipe(), c.scaled);
    EXPECT_EQ(asked, 500);
    EXPECT_EQ(document.IsModified(), c.scaled);
    EXPECT_EQ(view->refreshes - refreshes, c.scaled ? 1 : 0);
    if (c.scaled) {
      EXPECT_NEAR(document.GetRecipe()->GetItem(0)->GetAmountQuantity().GetValue(), 500, 1e-9);
    }
    // Cancelled, nothing changes either.
    document.SetModifiedFlag(false);
    windows.AskScaleTarget = [](const CBaseFoodInterface&) { return std::optional<double>(); };
    EXPECT_FALSE(windows.ScaleActiveRecipe());
    EXPECT_FALSE(document.IsModified());
    delete window;
  }
}

// More (45047, 45049) pops the hidden reports of its list up at the pointer; the report menu's
// placeholder then expands that list.
TEST_F(TARQAppWindowsTest, MoreShowsTheHiddenReportsOfItsList) {
  frame::CTARQAppWindows windows(app, product);
  windows.Frame().show();
  CRecipeDoc document(RecipeBuilder().Name(QStringLiteral("Soup")).Servings(2).Build());
  CChildFrame* window = windows.ShowView(document, QLatin1String(docview::kRecipeReportView));
  ASSERT_NE(window, nullptr);
  windows.Frame().SetActiveDocument(&document, 1);
  // The built-in reports (the additional ones need their files): one of them hidden.
  reportframework::CReportsConfigurableGroup* reports = windows.Frame().GetReportList(frame::kReportListOriginal);
  ASSERT_NE(reports, nullptr);
  ASSERT_GT(reports->GetShownCount(), 0);
  reportframework::CMenuData* hidden = reports->GetShownAt(0);
  reports->RemoveShownAt(0);
  reports->InsertMoreAt(hidden, 0);
  windows.Frame().SetMoreList(frame::kReportListQorn);
  ASSERT_TRUE(windows.Frame().Execute(frame::kCommandMoreReports));
  EXPECT_EQ(windows.Frame().GetMoreList(), frame::kReportListOriginal);
  QStringList shown;
  for (QMenu* menu : windows.Frame().findChildren<QMenu*>())
    if (menu->isVisible())
      for (QAction* action : menu->actions()) shown << action->text();
  EXPECT_EQ(shown, QStringList{hidden->GetCaption()});
  delete window;
}

}  // namespace
