// The selection dialogs as windows (offscreen): Open Recipe searches as it opens and hands back
// the row chosen; the delete dialog's buttons; the item selection slot; its picture.
#include <gtest/gtest.h>

#include <QPushButton>

#include "dialogs/maintenance/DeleteDocumentDlg.h"
#include "dialogs/maintenance/FindControl.h"
#include "dialogs/maintenance/ItemSelectionDialogs.h"
#include "dialogs/maintenance/MoreSearchDialog.h"
#include "dialogs/maintenance/OpenDocumentDlg.h"
#include "dialogs/maintenance/SelectRecipeOrIngredientDialog.h"
#include "platform/Prompt.h"
#include "reference/ReferenceRecords.h"
#include "settings/InitSearchCriteria.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/ScreenshotFixture.h"

namespace {

// Three recipes, the second with two yields; every search is counted.
void UseFakeRows(CSelectBaseFoodDialog& dialog, int& searches) {
  // The counter is captured by reference, so the caller's variable must last as long as the dialog
  // can still search. Returning true with more set to false stands for a search that succeeded and
  // found everything.
  dialog.Presenter().SetSearchFunction([&searches](const QString&, const SearchCriteria&,
                                                   const CNutrientSearchCriteria*, CProxyBaseFoodList& results,
                                                   bool& more, QString&) {
    ++searches;
    const char* names[] = {"Apple Pie", "Beef Stew", "Corn Bread"};
    for (int i = 0; i < 3; ++i) {
      CProxyBaseFood row;
      row.SetObjectKey(ObjectKey(2000101 + i, 1, 2));
      row.SetName(QString::fromUtf8(names[i]));
      row.SetUserCode(QStringLiteral("R-%1").arg(i + 1));
      // Only Beef Stew has yields. In the grid they take rows of their own, which makes five rows
      // out of three items.
      if (i == 1) {
        row.AddYield(CYieldInfo(2, QStringLiteral("Bowl")));
        row.AddYield(CYieldInfo(3, QStringLiteral("Pot")));
      }
      results.AddUnique(row);
    }
    more = false;
    return true;
  });
  // The -1 is an access level that would refuse opening if security were on. The false before it
  // turns security off, so the level is not looked at.
  dialog.Presenter().SetAccessFunction([](int) { return itemselection::ItemAccess{true, false, -1}; });
}

TEST(SelectDialogs, OpenRecipeSearchesAtOnceAndReturnsTheChosenRow) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  COpenDocumentDlg dialog(QStringLiteral("Open Recipe"), SearchMaskRecipe, QString());
  int searches = 0;
  UseFakeRows(dialog, searches);
  // Set before exec, which does not return until the dialog closes. The handler has to open a row
  // for that to happen.
  WhenShown<CSelectBaseFoodDialog>([](CSelectBaseFoodDialog& shown) {
    auto* grid = shown.GetTreeControl();
    EXPECT_EQ(grid->GetRowCount(), 5) << "three items and two yields";
    // Apple Pie has no yields and takes only row 0, so row 1 is Beef Stew itself, key 2000102.
    grid->SelectRow(1);
    shown.OnOpen();
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  // The test never asks for a search, so this one was started by the dialog as it opened, and
  // opening a row did not start another.
  EXPECT_EQ(searches, 1);
  ASSERT_EQ(dialog.GetSelectedItemCount(), 1);
  EXPECT_EQ(dialog.GetSelectedItem(0)->GetName(), QStringLiteral("Beef Stew"));
  EXPECT_EQ(dialog.GetSelectedObjectKey().GetKey(), 2000102);
  EXPECT_TRUE(prompts.Shown().empty());
}

// Started with More (a foodlist's F3): More opens in place of the first search; cancelling it
// cancels the selection, and its search fills the grid.
TEST(SelectDialogs, StartingWithMoreOpensItInPlaceOfTheFirstSearch) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  SearchCriteria criteria;
  InitSearchCriteria(criteria, 9, SearchMaskRecipe | SearchMaskIngredient);
  // The first pass cancels More, the second accepts it. A fresh dialog and fresh counters keep the
  // passes apart.
  for (const bool take : {false, true}) {
    SCOPED_TRACE(take);
    CSelectRecipeOrIngredientDialog dialog(QStringLiteral("Select Recipe or Ingredient"), QStringLiteral("pie"),
                                           criteria, nullptr, true);
    int searches = 0;
    UseFakeRows(dialog, searches);
    int mores = 0;
    WhenShown<CSelectBaseFoodDialog>([&](CSelectBaseFoodDialog&) {
      WhenShown<CMoreSearchDialog>([&](CMoreSearchDialog& more) {
        ++mores;
        EXPECT_EQ(searches, 0);
        // Leaving here registers no further handler: the selection must end by itself once More is
        // cancelled, or exec would not return.
        if (!take) return more.reject();
        static_cast<QDialog&>(more).accept();
        // Set after More is accepted, so the rows checked are those its search brought in.
        WhenShown<CSelectBaseFoodDialog>([](CSelectBaseFoodDialog& shown) {
          EXPECT_EQ(shown.GetTreeControl()->GetRowCount(), 5);
          shown.GetTreeControl()->SelectRow(0);
          shown.OnOpen();
        });
      });
    });
    const int result = dialog.exec();
    EXPECT_EQ(mores, 1);
    EXPECT_EQ(result, take ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(searches, take ? 1 : 0);
  }
}

TEST(SelectDialogs, TheDeleteDialogNamesItsButtonsAndIngredientListsWait) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  // With no preview dialog installed, the Preview button has to stay disabled. That is checked
  // after a search has found rows, so an empty list cannot be the reason.
  windowbase::GetItemDialogs().PreviewItem = nullptr;
  CDeleteDocumentDlg dialog(QStringLiteral("Delete ingredient documents."), SearchMaskIngredient, QString());
  int searches = 0;
  UseFakeRows(dialog, searches);
  dialog.show();
  QApplication::processEvents();
  // The dialog has been shown and its events handled, yet nothing was searched: ingredient lists
  // wait for the user, unlike the Open Recipe dialog above.
  EXPECT_EQ(searches, 0);
  QStringList texts;
  // Hidden buttons are children of the dialog too, so only the visible ones count as offered.
  for (auto* b : dialog.findChildren<QPushButton*>())
    if (b->isVisible()) texts << b->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Delete")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Close")));
  EXPECT_FALSE(texts.contains(QStringLiteral("&New...")));
  dialog.OnSearch();
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(dialog.GetTreeControl()->selectionMode(), QAbstractItemView::ExtendedSelection);
  for (auto* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() != QStringLiteral("P&review")) continue;
    EXPECT_FALSE(b->isEnabled()) << "no preview dialog installed";
  }
  dialog.close();
}

TEST(SelectDialogs, TheSlotsAreFilledAtStartUp) {
  // The slots are emptied first, so finding them filled proves that the install call did it. They
  // are emptied again at the end so that other tests do not meet them.
  windowbase::GetItemDialogs() = windowbase::ItemDialogs();
  maintenance::InstallItemSelectionDialogs();
  EXPECT_TRUE(windowbase::GetItemDialogs().SelectItem);
  EXPECT_TRUE(windowbase::GetItemDialogs().HandleSubstitution);
  windowbase::GetItemDialogs() = windowbase::ItemDialogs();
}

using Screenshots = ScreenshotFixture;

TEST_F(Screenshots, OpenRecipeDialog) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  COpenDocumentDlg dialog(QStringLiteral("Open Recipe"), SearchMaskRecipe, QString());
  int searches = 0;
  UseFakeRows(dialog, searches);
  // The dialog is shown without exec, so the test keeps control. Handling the events gives the
  // opening search its chance to run before a row is selected for the picture.
  dialog.show();
  QApplication::processEvents();
  dialog.GetTreeControl()->SelectRow(0);
  Save(dialog, QStringLiteral("select-open-recipe.png"));
}

}  // namespace
