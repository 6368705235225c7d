// The item editor as the application asks for it (offscreen): the profile request of a report
// window opens the Compare To page with the comparison on, once; a confirmed recipe without a
// serving size closes its MyPlate window; statement and allergen changes in the ingredient
// sheet inside a document view mark the document modified and enable Save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "app/RecipeDoc.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/AllergensGroupsPage.h"
#include "dialogs/editing/IngredientIngrStmtPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/ItemSheets.h"
#include "dialogs/editing/RecipeCompareToProfilePage.h"
#include "dialogs/editing/RecipePages.h"
#include "food/IngredientStatementInfo.h"
#include "food/Recipe.h"
#include "person/PersonTypes.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "support/ItemBuilders.h"
#include "support/WindowStateOverride.h"
#include "windowbase/DocPropertySheetView.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/TARQView.h"
#include "SheetPageLookup.h"

using namespace editing;

// Named inside the anonymous namespace: the folder's test files build as one unit.
namespace {
namespace itemeditorrequeststest {

// The program with ingredient statements switched on and without item labels (the recipe
// sheet then has no Label Serving page to build).
class StatementsApp : public CVardolinApp {
 public:
  bool IsIngredientStatementEnabled() const override { return true; }
  bool UsesItemLabels() const override { return false; }
};

// A recipe's MyPlate report window.
class PlateView : public QLabel, public CTARQView {
 public:
  PlateView() : CTARQView(QStringLiteral("MyPlate - %1"), 0) {}
  QString GetExportText(QChar) override { return text(); }
  void RefreshView(int) override {}
  QString GetPlacementSection() const override { return QStringLiteral("CRecipeMyPyramidReportView"); }
};

// Gives the ingredient window of the last test a name and accepts a save without writing anything.
struct HostDocument : CTARQDocument {
  QString GetItemName() const override { return QStringLiteral("Syrup"); }
  bool OnSaveDocument(const QString&) override { return true; }
};

class HostView : public CDocPropertySheetView {
 public:
  HostView() : CDocPropertySheetView(1338, QStringLiteral("Ingredient - %1")) {}
};

// Runs the modal item sheets without a user. A test calls EndNextRun before EditDocumentItem, so
// that the sheet closes itself, and questions go to the headless prompt service, where an answer
// can be queued beforehand.
class ItemEditorRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPersonObjectTypes();  // the standard profiles of the Compare To page
    InstallItemSheets();
    InstallRecipePages();
    ClearMeasureInfoList();
    StoreMeasureInfo(CMeasureInfo(8, 1, 1.0, QStringLiteral("gram"), QStringLiteral("g")));
    StoreMeasureInfo(CMeasureInfo(31, 3, 1.0, QStringLiteral("serving"), QStringLiteral("serving")));
    StoreMeasureInfo(CMeasureInfo(99, 3, 1.0, QStringLiteral("Whole Item"), QStringLiteral("item")));
  }
  void TearDown() override {
    // The editor is one shared instance, so a hook left in it would go on closing sheets in later
    // tests.
    CItemSheetEditor::Instance().BeforeRun = nullptr;
    ClearMeasureInfoList();
  }

  // The next sheet run ends at once (OK or Cancel) after calling look with it.
  static void EndNextRun(bool accept, std::function<void(CBaseFoodPropertySheet&)> look = {}) {
    // Captured by value, because the hook runs after EndNextRun has returned.
    CItemSheetEditor::Instance().BeforeRun = [accept, look](CBaseFoodPropertySheet& sheet) {
      // A timer of 0 fires only when events are next processed, once the sheet runs. With the
      // sheet as its context, it is dropped if the sheet is destroyed first.
      QTimer::singleShot(0, &sheet, [&sheet, accept, look] {
        // Comes before the sheet ends, so look sees the pages as they opened, and a change it
        // makes is part of what OK stores.
        if (look) look(sheet);
        if (accept)
          sheet.accept();
        else
          sheet.reject();
      });
    };
  }

  StatementsApp app;
  // Placements, the profile request and the pies' legend, as the window program answers them.
  AppWindowStateScope windowState{app};
  // Declared before the scope that holds its address, so it is also destroyed after it.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};

using editingtest::PageOf;

TEST_F(ItemEditorRequests, TheProfileRequestOpensTheComparePageWithTheBoxSetOnce) {
  CItemSheetEditor& editor = CItemSheetEditor::Instance();
  CRecipeDoc soup(RecipeBuilder().Name("Soup").Servings(4).Build());
  struct Seen {
    bool compare = false, checked = false;
  } seen;
  // Builds the hook for one run: it records whether the active page is the Compare To page and
  // whether its box is checked, then picks a profile row. A row of -1 leaves the list alone.
  auto look = [&seen](int row) {
    return [&seen, row](CBaseFoodPropertySheet& sheet) {
      auto* page = qobject_cast<CRecipeCompareToProfilePage*>(sheet.GetActivePage());
      seen = {page != nullptr, page && page->CompareBox()->isChecked()};
      if (page && row >= 0) page->ProfileList()->setCurrentIndex(row);
    };
  };
  const int comparePage = CRecipeCompareToProfilePage::kTreeTemplate, notesPage = 206;
  // The steps share one app and one recipe, so their order matters: the second leaves its request
  // pending, and the fourth finds the box clear because the cancelled third step stored nothing.
  const struct Step {
    const char* name;
    bool request;
    int page;
    bool accept, onCompare, checked, pendingAfter;
  } steps[] = {
      {"no request", false, comparePage, false, true, false, false},
      {"the request waits for the Compare To page", true, notesPage, false, false, false, true},
      {"the request sets the box", true, comparePage, false, true, true, false},
      {"a cancelled request is spent", false, comparePage, false, true, false, false},
      {"the request and OK", true, comparePage, true, true, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Only ever sets the request. When it is gone after a step, the editor has taken it.
    if (s.request) app.SetProfilePromptPending(true);
    seen = {};
    // Only the accepted step, the last one, picks row 1; the checks after the loop look for it in
    // the recipe.
    EndNextRun(s.accept, look(s.accept ? 1 : -1));
    EXPECT_EQ(editor.EditDocumentItem(soup, s.page, nullptr), s.accept);
    EXPECT_EQ(seen.compare, s.onCompare);
    EXPECT_EQ(seen.checked, s.checked);
    EXPECT_EQ(app.IsProfilePromptPending(), s.pendingAfter);
  }
  int kind = 0;
  auto* recipe = dynamic_cast<CRecipe*>(soup.GetBaseFood());
  ASSERT_NE(recipe, nullptr);
  EXPECT_TRUE(recipe->GetCompareKind(kind));
  // The profile in row 1 comes back as kind 1, so both the comparison and the choice were stored
  // by OK.
  EXPECT_EQ(kind, 1);
  EXPECT_TRUE(soup.IsModified());
}

TEST_F(ItemEditorRequests, ConfirmingARecipeWithoutAServingSizeClosesItsMyPlateWindow) {
  // Only the middle case meets both conditions, an accepted sheet and no serving size; each of the
  // others fails one of them.
  const struct Case {
    const char* name;
    bool servings, accept, closed;
  } cases[] = {
      {"cancelled", false, false, false},
      {"no serving size", false, true, true},
      {"a serving size", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecipeBuilder builder;
    builder.Name("Soup");
    if (c.servings) builder.Servings(4);
    CRecipeDoc soup(builder.Build());
    QWidget plateFrame;
    PlateView plate;
    plate.SetFrameWnd(&plateFrame);
    plate.SetViewDocument(&soup);
    plateFrame.show();
    EndNextRun(c.accept);
    EXPECT_EQ(CItemSheetEditor::Instance().EditDocumentItem(soup, 206, nullptr), c.accept);
    EXPECT_EQ(!plateFrame.isVisible(), c.closed);
    // Detaches the view while the document still exists.
    plate.SetViewDocument(nullptr);
  }
}

TEST_F(ItemEditorRequests, StatementAndAllergenChangesInTheEmbeddedSheetMarkTheDocumentModified) {
  auto syrup = IngredientBuilder(2005001).Name("Syrup").Basis(100).Build();
  CIngredientStatementInfo held;
  // The item starts with statement key 100, so that clearing it has something to change: the key
  // must become -1.
  held.SetIngStmtKey(100);
  held.SetStatement(1, true, QStringLiteral("Syrup"), QStringLiteral("Maple syrup"));
  syrup->SetIngredientStatementInfo(held);
  HostDocument document;
  auto* view = new HostView;
  view->SetViewDocument(&document);
  const auto& make = windowbase::GetItemDialogs().EmbeddedIngredientSheet;
  ASSERT_TRUE(make);
  // Called by the sheet on a change. The flag is set first because the buttons are then updated
  // from it.
  CTARQPropertySheet* sheet = make(*syrup, view->SheetArea(), [&document, view] {
    document.SetModifiedFlag(true);
    view->EnableButtons(true);
  });
  auto* area = new QVBoxLayout(view->SheetArea());
  area->addWidget(sheet);
  view->resize(700, 600);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  auto* statement = PageOf<CIngredientIngrStmtPage>(*sheet);
  auto* allergens = PageOf<CAllergensGroupsPage>(*sheet);
  ASSERT_NE(statement, nullptr);
  ASSERT_NE(allergens, nullptr);

  // Each step names the page it acts on, which is brought to the front before the action runs.
  const struct Step {
    const char* name;
    CTARQPropertyPage* page;
    std::function<void()> act;
  } steps[] = {
      {"statement cleared", statement,
       [&] {
         // Queued before the click, since the question is asked while the click is being handled.
         prompts.QueueAnswer(platform::PromptAnswer::Yes);
         statement->ClearButton()->click();
         EXPECT_EQ(syrup->GetIngredientStatementInfo().GetIngStmtKey(), -1);
       }},
      {"allergens cleared", allergens, [&] { allergens->ClearAllButton()->click(); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    document.SetModifiedFlag(false);
    // Passing true does not by itself enable Save: with the flag just cleared the button stays
    // disabled, so Save being enabled later proves that this step's change arrived.
    view->EnableButtons(true);
    EXPECT_FALSE(view->SaveButton()->isEnabled());
    ASSERT_TRUE(sheet->SetActivePage(s.page->GetIndex()));
    s.act();
    // Checks the chain link by link: the page notes the change, the callback marks the document,
    // and Save follows.
    EXPECT_TRUE(s.page->IsModified());
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(view->SaveButton()->isEnabled());
  }
  document.SetModifiedFlag(false);
  // The view goes before the document and the item, which its sheet and the callback refer to.
  delete view;
}

}  // namespace itemeditorrequeststest
}  // namespace
