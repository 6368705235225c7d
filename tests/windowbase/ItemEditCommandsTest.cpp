// The application's edit commands and the recipe reports' profile question, without a frame:
// which document and view state enables each command, the question's answers with the profile
// request held only around the editor, and a report window closed by its view class.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>

#include "app/PersonDoc.h"
#include "app/RecipeDoc.h"
#include "app/VardolinApp.h"
#include "food/Recipe.h"
#include "person/PersonTypes.h"
#include "platform/Prompt.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "support/PrintQString.h"
#include "support/WindowStateOverride.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/ItemEditCommands.h"
#include "windowbase/ProfileQuestion.h"
#include "windowbase/ReportViewLookup.h"
#include "windowbase/TARQView.h"

using namespace windowbase;

// Named inside the anonymous namespace: the folder's test files build as one unit.
namespace {
namespace itemeditcommandstest {

// A report window whose view class is the name given.
class NamedView : public QLabel, public CTARQView {
 public:
  explicit NamedView(const QString& viewClass) : CTARQView(QStringLiteral("Report - %1"), 0), m_class(viewClass) {}
  QString GetExportText(QChar) override { return text(); }
  void RefreshView(int) override {}
  QString GetPlacementSection() const override { return m_class; }

 private:
  QString m_class;
};

// The item editor's slot records each call and answers as the test says.
class ItemEditCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A recipe's comparison profile is a person type: without them it keeps no kind.
    RegisterPersonObjectTypes();
    saved = GetItemDialogs();
    GetItemDialogs().EditItem = [this](CBaseFoodDocument& document, int templateId) {
      calls.push_back({&document, templateId});
      pendingDuringEdit = app.IsProfilePromptPending();
      return onEdit ? onEdit(document) : true;
    };
  }
  void TearDown() override { GetItemDialogs() = saved; }

  CVardolinApp app;
  // Placements, the profile request and the pies' legend, as the window program answers them.
  AppWindowStateScope windowState{app};
  ItemDialogs saved;
  std::vector<std::pair<CBaseFoodDocument*, int>> calls;
  std::function<bool(CBaseFoodDocument&)> onEdit;
  bool pendingDuringEdit = false;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};

TEST_F(ItemEditCommandsTest, EachEditCommandNeedsItsKindOfDocumentAnEditorAndNoPreview) {
  CRecipeDoc recipe(RecipeBuilder().Name("Soup").Build());
  CPersonDoc person(testsupport::PersonBuilder().Names("Ann", "Lee").Build());
  CRecipeDoc empty;
  NamedView view(QStringLiteral("CRecipeSpreadsheetReportView"));
  enum Doc { None, Recipe, Person, Empty };
  const struct Case {
    int command;
    Doc document;
    bool preview, editor, enabled;
  } cases[] = {
      {kCommandEditRecipe, Recipe, false, true, true},   {kCommandEditRecipe, Recipe, true, true, false},
      {kCommandEditRecipe, Recipe, false, false, false}, {kCommandEditRecipe, Person, false, true, false},
      {kCommandEditRecipe, None, false, true, false},    {kCommandEditRecipe, Empty, false, true, false},
      {kCommandEditPerson, Person, false, true, true},   {kCommandEditPerson, Person, true, true, false},
      {kCommandEditPerson, Recipe, false, true, false},  {32771, Recipe, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " document " << c.document << " preview " << c.preview << " editor "
                                    << c.editor);
    CBaseFoodDocument* const documents[] = {nullptr, &recipe, &person, &empty};
    CBaseFoodDocument* document = documents[c.document];
    view.SetInPrintPreview(c.preview);
    const auto editor = GetItemDialogs().EditItem;
    if (!c.editor) GetItemDialogs().EditItem = nullptr;
    calls.clear();
    EXPECT_EQ(IsEditItemEnabled(c.command, &view, document), c.enabled);
    EXPECT_EQ(RunEditItem(c.command, &view, document), c.enabled);
    GetItemDialogs().EditItem = editor;
    ASSERT_EQ(calls.size(), c.enabled ? 1u : 0u);
    if (c.enabled) {
      EXPECT_EQ(calls[0].first, document);
      EXPECT_EQ(calls[0].second, -1) << "the page last left";
    }
  }
  // Without an active view only the document counts.
  EXPECT_TRUE(IsEditItemEnabled(kCommandEditRecipe, nullptr, &recipe));
  EXPECT_FALSE(IsItemCommandBlocked(nullptr));
}

TEST_F(ItemEditCommandsTest, TheProfileQuestionOpensTheComparePageWithTheRequestPendingOnlyMeanwhile) {
  CRecipeDoc soup(RecipeBuilder().Name("Soup").Build());
  const QString message = QStringLiteral("You must select a profile to view the Bar Graph report.");
  auto choose = [](CBaseFoodDocument& document) {
    auto* recipe = dynamic_cast<CRecipe*>(document.GetBaseFood());
    recipe->SetCompareStandardProfile(ObjectKey(3, 1, ObjStandardProfile));
    recipe->SetCompareKind(1);
    return true;
  };
  const struct Case {
    const char* name;
    platform::PromptAnswer answer;
    std::function<bool(CBaseFoodDocument&)> edit;
    bool edited, result;
  } cases[] = {
      {"No", platform::PromptAnswer::No, choose, false, false},
      {"Yes, the editor cancelled", platform::PromptAnswer::Yes, [](CBaseFoodDocument&) { return false; }, true, false},
      {"Yes, OK without a profile", platform::PromptAnswer::Yes, [](CBaseFoodDocument&) { return true; }, true, false},
      {"Yes, a profile chosen", platform::PromptAnswer::Yes, choose, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    prompts.ClearShown();
    pendingDuringEdit = false;
    onEdit = c.edit;
    prompts.QueueAnswer(c.answer);
    EXPECT_EQ(AskSelectProfile(soup, message), c.result);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, message + QStringLiteral(" Would you like to select a profile?"));
    ASSERT_EQ(calls.size(), c.edited ? 1u : 0u);
    if (c.edited) {
      EXPECT_EQ(calls[0].second, kCompareToPageTemplate);
      EXPECT_TRUE(pendingDuringEdit);
    }
    EXPECT_FALSE(app.IsProfilePromptPending());
  }

  // A person document has no comparison to choose: nothing is asked.
  CPersonDoc ann(testsupport::PersonBuilder().Names("Ann", "Lee").Build());
  prompts.ClearShown();
  EXPECT_FALSE(AskSelectProfile(ann, message));
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(ItemEditCommandsTest, AReportWindowClosesByItsViewClass) {
  CRecipeDoc soup(RecipeBuilder().Name("Soup").Build());
  QWidget plateFrame, otherFrame;
  NamedView plate(QStringLiteral("CRecipeMyPyramidReportView")), other(QStringLiteral("CRecipeBarGraphReportView"));
  plate.SetFrameWnd(&plateFrame);
  other.SetFrameWnd(&otherFrame);
  other.SetViewDocument(&soup);
  plate.SetViewDocument(&soup);
  plateFrame.show();
  otherFrame.show();
  EXPECT_EQ(FindViewOfClass(soup, QStringLiteral("CRecipeMyPyramidReportView")), &plate);
  EXPECT_FALSE(CloseReportView(soup, QStringLiteral("CRecipeCardView")));
  EXPECT_TRUE(plateFrame.isVisible());
  EXPECT_TRUE(CloseReportView(soup, QStringLiteral("CRecipeMyPyramidReportView")));
  EXPECT_FALSE(plateFrame.isVisible());
  EXPECT_TRUE(otherFrame.isVisible());
  plate.SetViewDocument(nullptr);
  other.SetViewDocument(nullptr);
}

// Two windows of one report class on a recipe, told apart by their captions, in an area: the
// caption finds the one it names, a minimised one comes forward restored, and its text is read.
TEST_F(ItemEditCommandsTest, AReportWindowIsFoundByItsClassAndCaptionAndBroughtForward) {
  CRecipeDoc soup(RecipeBuilder().Name("Soup").Build());
  QMdiArea area;
  area.resize(600, 400);
  area.show();
  CChildFrame* frames[2] = {new CChildFrame, new CChildFrame};
  NamedView* views[2] = {new NamedView(QStringLiteral("CAdditionalReportView")),
                         new NamedView(QStringLiteral("CAdditionalReportView"))};
  for (int i = 0; i < 2; ++i) {
    views[i]->SetCaptionFormat(i == 0 ? QStringLiteral("Analysis: %1") : QStringLiteral("Spreadsheet: %1"));
    views[i]->setText(QStringLiteral("rows %1").arg(i));
    views[i]->SetViewDocument(&soup);
    frames[i]->SetView(views[i]);
    area.addSubWindow(frames[i]);
    frames[i]->show();
  }
  frames[0]->showMinimized();
  area.setActiveSubWindow(frames[1]);

  const QString viewClass = QStringLiteral("CAdditionalReportView");
  EXPECT_EQ(FindReportView(soup, viewClass), views[0]);
  EXPECT_EQ(FindReportView(soup, viewClass, ReportViewAction::Find, QStringLiteral("Spreadsheet: Soup")), views[1]);
  EXPECT_EQ(FindReportView(soup, viewClass, ReportViewAction::Find, QStringLiteral("Bar Graph: Soup")), nullptr);
  // A class the views derive from finds them too.
  EXPECT_EQ(FindReportView(soup, QStringLiteral("QLabel")), views[0]);

  EXPECT_EQ(FindReportView(soup, viewClass, ReportViewAction::Activate, QStringLiteral("Analysis: Soup")), views[0]);
  EXPECT_EQ(area.activeSubWindow(), frames[0]);
  EXPECT_FALSE(frames[0]->isMinimized());
  QString text;
  FindReportView(soup, viewClass, ReportViewAction::Text, QStringLiteral("Spreadsheet: Soup"), &text);
  EXPECT_EQ(text, QStringLiteral("Spreadsheet: Soup\r\nrows 1"));
  area.closeAllSubWindows();
}

}  // namespace itemeditcommandstest
}  // namespace
