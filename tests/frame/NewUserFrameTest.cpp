// The framework main frame as a new user meets it, started as the program starts it with the
// item families on, on both backends: its keys (Ctrl+O opens the example recipe, a changed
// quantity is stored with Ctrl+S, Ctrl+N lists the new kinds, Ctrl+P brings the print dialog, F1
// the window's help page, Ctrl+S in the ingredient window's editor), the toolbar and menus in
// one state, Skins and Style from the View menu and the Preferences gear; and the recent files
// that the item windows and the product's own window share, each listing what it opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "dialogs/editing/DlgUnitMeasureEdit.h"
#include "dialogs/editing/IngredientInfoPage.h"
#include "dialogs/editing/MeasureUnitsList.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "dialogs/maintenance/ModifyDatabaseNamesPage.h"
#include "dialogs/maintenance/ModifyDatabaseNutrientsPage.h"
#include "dialogs/maintenance/ModifyDatabaseTreePage.h"
#include "food/FoodlistItem.h"
#include "food/Recipe.h"
#include "frame/FrameKeys.h"
#include "frame/SkinSelectionPropertyPage.h"
#include "report/documents/IngredientReportChildFrame.h"
#include "report/documents/IngredientReportFormView.h"
#include "report/documents/IngredientReportView.h"
#include "report/documents/PersonReportFormView.h"
#include "report/documents/PersonReportView.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportFormView.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/FoodlistEntryColumnsDialog.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/ReportControl.h"
#include "report/labelview/LabelViewController.h"
#include "shell/MainFrame.h"
#include "shell/VardolinAppWindows.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/Help.h"
#include "windowbase/HelpWindows.h"

namespace {

const QString kNewUserExamples = testsupport::SourcePath(QStringLiteral("examples/"));

// Runs the item of the open pop-up menu that carries the command, as the user picks it.
void PickInPopup(int command, bool& picked) {
  WhenPopup<QMenu>([command, &picked](QMenu& menu) {
    for (QAction* action : menu.actions())
      if (action->data().toInt() == command && action->isEnabled()) {
        picked = true;
        menu.setActiveAction(action);
        QTest::keyClick(&menu, Qt::Key_Return);
        return;
      }
    menu.close();
  });
}

QStringList RecentItems(CTARQMainFrame& frame) {
  frame.BuildRecentFiles();
  QStringList texts;
  for (QAction* action : frame.FileMenu()->actions())
    if (action->property("recentFile").toBool() && !action->isSeparator()) texts << action->text();
  return texts;
}

// The recent files the product's own window lists in its File menu.
QStringList RecentItems(CMainFrame& frame) {
  QStringList texts;
  for (QAction* top : frame.menuBar()->actions()) {
    if (top->text() != QLatin1String("&File") || !top->menu()) continue;
    for (QAction* item : top->menu()->actions())
      if (item->text().startsWith(QLatin1Char('&')) && item->text().at(1).isDigit()) texts << item->text();
  }
  return texts;
}

class NewUserFrameTest : public ItemProgramDbTest {
 protected:
  ScopedEnv helpFolder{"VARDOLIN_HELP_DIR", testsupport::BuildPath(QStringLiteral("src/main/help")).toLocal8Bit()};
};

TEST_P(NewUserFrameTest, TheExampleRecipeIsOpenedChangedAndStoredWithTheKeys) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  ASSERT_NO_FATAL_FAILURE(Activate(frame));

  // Every key of the table stands beside its command in the menus.
  for (const frame::FrameKey& key : frame::FrameKeys()) {
    if (key.commandId == windowbase::kCommandCloseView) continue;  // no menu item: the window's own key
    QAction* action = frame.Action(key.commandId);
    ASSERT_NE(action, nullptr) << key.commandId;
    EXPECT_EQ(action->shortcut(), key.key) << key.commandId;
  }

  // No document yet: what needs one is greyed on the toolbar and in the menus alike.
  const auto enabled = [&frame](int id) { return frame.Action(id)->isEnabled(); };
  for (const int id : {framecmd::FileSave, framecmd::FilePrintDirect, framecmd::FilePrintPreview,
                       framecmd::FileCloseAll, framecmd::FilePrint}) {
    EXPECT_FALSE(enabled(id)) << id;
    if (QWidget* button = frame.StandardBar()->widgetForAction(frame.Action(id))) {
      EXPECT_FALSE(button->isEnabled()) << id;
    }
  }
  Q_EMIT frame.FileMenu()->aboutToShow();
  for (const int id : {framecmd::FileSave, framecmd::FilePrintPreview, framecmd::FileCloseAll})
    EXPECT_FALSE(enabled(id)) << id;

  // Ctrl+O: the Open list of kinds; its Recipe/Formula, then the Open dialog's Banana bread.
  bool picked = false;
  PickInPopup(framecmd::OpenRecipe, picked);
  ChooseWhenModal(QStringLiteral("Banana bread"));
  Press(frame, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(picked);
  ASSERT_TRUE(QTest::qWaitFor([items] { return items->ActiveDocument() != nullptr; }, 30000))
      << prompts.All().toStdString();
  CBaseFoodDocument* bread = items->ActiveDocument();
  EXPECT_EQ(bread->GetItemName(), QStringLiteral("Banana bread"));
  auto* view = dynamic_cast<reportdocuments::CRecipeReportView*>(bread->GetFirstView());
  ASSERT_NE(view, nullptr);
  view->GetRecipeFrame()->showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(enabled(framecmd::FilePrintDirect));
  EXPECT_TRUE(enabled(framecmd::FileCloseAll));

  // The first item of the recipe clicked in the grid and modified: 3, and the measure a click on
  // "Gram" in the list beside the measure field gives.
  CReportControl* grid = view->GetReportControl();
  ASSERT_NE(grid, nullptr);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
  auto* recipe = dynamic_cast<CRecipe*>(bread->GetBaseFood());
  ASSERT_NE(recipe, nullptr);
  int gram = 0;
  bool changed = false;
  WhenModal<CModifyFoodlistItemDialog>([&gram, &changed](CModifyFoodlistItemDialog& dialog) {
    dialog.QuantityEdit()->setFocus();
    dialog.QuantityEdit()->selectAll();
    QTest::keyClicks(dialog.QuantityEdit(), QStringLiteral("3"));
    dialog.MeasureEdit()->setFocus();
    QApplication::processEvents();
    CMeasureUnitsList* list = dialog.MeasureList();
    const CMeasureTypeAhead& measures = dialog.Presenter().Measures();
    int row = -1;
    for (int i = 0; i < measures.GetCount(); ++i)
      if (measures.GetAt(i).GetName() == QLatin1String("Gram")) row = i;
    if (row < 0 || !list->isVisible()) {
      ADD_FAILURE() << "no Gram in the shown list";
      dialog.reject();
      return;
    }
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, 1 + row * list->RowHeight() + list->RowHeight() / 2));
    EXPECT_EQ(dialog.MeasureEdit()->text(), QStringLiteral("Gram"));
    gram = measures.GetSelectedKey();
    dialog.OkButton()->click();
    changed = !dialog.isVisible();
    if (!changed) dialog.reject();
  });
  frame.Action(framecmd::ModifyItem)->trigger();
  ASSERT_TRUE(changed) << prompts.All().toStdString();
  ASSERT_NE(gram, 0);
  EXPECT_TRUE(bread->IsModified());

  // Ctrl+S in the grid stores the recipe: read back from the database.
  grid->setFocus();
  Press(frame, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(bread->IsModified()) << prompts.All().toStdString();
  std::unique_ptr<CRecipe> stored;
  ASSERT_EQ(app.LoadRecipe(Connect(), recipe->GetObjectKey(), false, true, stored, false), 0);
  ASSERT_GT(stored->GetItemCount(), 0);
  EXPECT_EQ(stored->GetItem(0)->GetAmountQuantity().GetValue(), 3.0);
  EXPECT_EQ(stored->GetItem(0)->GetAmountMeasureKey(), gram);

  // Ctrl+N: the New list of kinds.
  bool listed = false;
  WhenPopup<QMenu>([&listed](QMenu& menu) {
    for (QAction* action : menu.actions()) listed = listed || action->data().toInt() == framecmd::NewRecipe;
    menu.close();
  });
  Press(frame, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(listed);

  // Ctrl+P: the print dialog of the recipe's report, cancelled.
  bool printDialog = false;
  {
    reportframework::ScopedPrintDialogAnswer answer([&printDialog](reportframework::CPrintReportDialogModel& model) {
      printDialog = true;
      model.OnCancel();
    });
    grid->setFocus();
    Press(frame, Qt::Key_P, Qt::ControlModifier);
  }
  EXPECT_TRUE(printDialog);

  // F1: the recipe window's page in the help window, which Close closes.
  grid->setFocus();
  Press(frame, Qt::Key_F1);
  CHelpWindow* help = program.Help().Window();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->Topic().toLocalFile().endsWith(QStringLiteral("/recipes.html")))
      << help->Topic().toString().toStdString();
  help->CloseButton()->click();
  EXPECT_FALSE(help->isVisible());

  // View > Skins and Style, and the Preferences gear of the toolbar, each open their dialog.
  QAction* skins = nullptr;
  for (QAction* top : frame.menuBar()->actions())
    if (top->text() == QLatin1String("&View"))
      for (QAction* item : top->menu()->actions())
        if (item->data().toInt() == framecmd::SkinSelection) skins = item;
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->text(), QStringLiteral("S&kins and Style..."));
  bool skinsShown = false;
  WhenModal<CSkinSelectionPropertyPage>([&skinsShown](CSkinSelectionPropertyPage& dialog) {
    skinsShown = true;
    dialog.reject();
  });
  skins->trigger();
  EXPECT_TRUE(skinsShown);
  auto* gear = qobject_cast<QToolButton*>(frame.StandardBar()->widgetForAction(frame.Action(framecmd::Preferences)));
  ASSERT_NE(gear, nullptr);
  frame.UpdateControls();
  ASSERT_TRUE(gear->isEnabled());
  bool columnsShown = false;
  WhenModal<CFoodlistEntryColumnsDialog>([&columnsShown](CFoodlistEntryColumnsDialog& dialog) {
    columnsShown = true;
    dialog.reject();
  });
  QTest::mouseClick(gear, Qt::LeftButton);
  EXPECT_TRUE(columnsShown);

  // The example ingredient in its window: a change typed in its editor, stored with Ctrl+S
  // pressed there; F1 there is the ingredient window's page.
  ChooseInNextDialog(QStringLiteral("Sugar, granulated"));
  frame.Execute(framecmd::OpenIngredient);
  auto* sugarWindow = qobject_cast<reportdocuments::CIngredientReportChildFrame*>(frame.MdiArea()->currentSubWindow());
  ASSERT_NE(sugarWindow, nullptr);
  CBaseFoodDocument* sugar = items->ActiveDocument();
  ASSERT_NE(sugar, nullptr);
  auto* info = sugarWindow->GetFormView()->findChild<CIngredientInfoPage*>();
  ASSERT_NE(info, nullptr);
  info->UserCodeEdit()->setFocus();
  info->UserCodeEdit()->selectAll();
  QTest::keyClicks(info->UserCodeEdit(), QStringLiteral("SUGAR-1"));
  ASSERT_TRUE(sugar->IsModified());
  Press(frame, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(sugar->IsModified()) << prompts.All().toStdString();
  auto codes = daxLayer::ExecuteSQLwithResults(
      Connect(), QStringLiteral("SELECT COUNT(*) FROM BaseFoodUserCode WHERE PrimaryKey = ? AND UserCode = ?"),
      {sugar->GetItemKey(), QStringLiteral("SUGAR-1")});
  EXPECT_EQ(codes->Value(0).toInt(), 1);
  info->UserCodeEdit()->setFocus();
  Press(frame, Qt::Key_F1);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->Topic().toLocalFile().endsWith(QStringLiteral("/ingredients.html")))
      << help->Topic().toString().toStdString();

  // Ctrl+W closes the active window.
  help->close();
  info->UserCodeEdit()->setFocus();
  Press(frame, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(app.GetDocManager().ListOpenDocuments(1).size(), 0u);

  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

// The help pages the program ships: every item window, the report windows and each page of
// Modify Database reach their page by their help id, and every link of every page finds its
// page.
TEST(NewUserHelpPages, EachWindowFindsItsPageAndEveryLinkItsTarget) {
  const QString folder = testsupport::BuildPath(QStringLiteral("src/main/help"));
  ScopedEnv helpFolder("VARDOLIN_HELP_DIR", folder.toLocal8Bit());
  using reportdocuments::CIngredientReportFormView;
  using reportdocuments::CPersonReportFormView;
  using reportdocuments::CRecipeReportFormView;
  const struct {
    int id;
    const char* page;
  } windows[] = {
      {CRecipeReportFormView::kFormId, "recipes.html"},
      {CIngredientReportFormView::kFormId, "ingredients.html"},
      {CPersonReportFormView::kFormId, "persons.html"},
      {labelviewcmd::kHelpTopic, "labels.html"},
      {windowbase::kHelpReportWindows, "reports.html"},
      {CModifyDatabaseNutrientsPage::kPageId, "modify-database.html"},
      {CModifyDatabaseNamesPage::kProductsPageId, "modify-database.html"},
      {CModifyDatabaseNamesPage::kSuppliersPageId, "modify-database.html"},
      {CModifyDatabaseTreePage::kHACCPPageId, "modify-database.html"},
      {CModifyDatabaseTreePage::kGroupsPageId, "modify-database.html"},
      {CModifyDatabaseTreePage::kAllergensPageId, "modify-database.html"},
  };
  for (const auto& window : windows)
    EXPECT_EQ(windowbase::HelpTopicUrl(window.id).fileName(), QLatin1String(window.page)) << window.id;

  const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
  for (const QFileInfo& page : QDir(folder).entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
    QFile file(page.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.fileName().toStdString();
    for (const QRegularExpressionMatch& match : link.globalMatch(html))
      EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(match.captured(1))))
          << page.fileName().toStdString() << " links to " << match.captured(1).toStdString();
  }
}

// The item windows and the product's own window keep one list of recent files: each lists only
// what it opens, and an entry the other window serves stays in the list for it.
TEST_P(NewUserFrameTest, TheTwoWindowsShareTheRecentFilesEachListingWhatItOpens) {
  const QString settings = kNewUserExamples + QStringLiteral("export-ingredients.vdp");
  // The program of the next start, with the item families of the flags.
  const auto nextStart = [this](int flags) {
    platform::WriteProfileString(folders.UserIni(), QStringLiteral("Application"), QStringLiteral("DocumentKindFlags"),
                                 QString::number(flags));
    auto next = std::make_unique<CVardolinApp>();
    next->SetProgramIniPath(folders.ProgramIni());
    return next;
  };
  {
    // With the item windows: a settings document, then the example recipe.
    frame::WindowProgram program(app, &prompts.service);
    frame::CTARQAppWindows* items = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
    ASSERT_NE(program.Windows().OpenDocumentFile(settings), nullptr) << prompts.All().toStdString();
    ChooseInNextDialog(QStringLiteral("Banana bread"));
    items->Frame().Execute(framecmd::OpenRecipe);
    ASSERT_NE(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
    EXPECT_EQ(RecentItems(items->Frame()), (QStringList{"&1 Banana bread", "&2 export-ingredients.vdp"}));
    ASSERT_TRUE(items->ExitProgram());
  }
  {
    // The product's own window lists the settings document alone, and opens it; the recipe
    // stays in the list.
    const std::unique_ptr<CVardolinApp> product = nextStart(0);
    frame::WindowProgram program(*product, &prompts.service);
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    ASSERT_EQ(program.ItemWindows(), nullptr);
    CVardolinAppWindows& windows = program.Windows();
    const QStringList listed = RecentItems(*windows.MainFrame());
    ASSERT_EQ(listed.size(), 1) << listed.join(u" | ").toStdString();
    EXPECT_TRUE(listed.front().startsWith(QStringLiteral("&1 "))) << listed.front().toStdString();
    EXPECT_TRUE(listed.front().endsWith(QStringLiteral("export-ingredients.vdp"))) << listed.front().toStdString();
    windows.MainFrame()->Action(shellcmd::FirstRecentFile)->trigger();
    EXPECT_EQ(windows.DocumentCount(), 1) << prompts.All().toStdString();
    EXPECT_EQ(windows.RecentFiles().Files().size(), 2);
    EXPECT_TRUE(windows.RecentFiles().Files().last().startsWith(QStringLiteral("Banana bread|")));
    ASSERT_TRUE(windows.ExitProgram());
  }
  {
    // The item windows again: the recipe by its name, after the settings document opened last,
    // and chosen there it opens.
    const std::unique_ptr<CVardolinApp> items = nextStart(15);
    frame::WindowProgram program(*items, &prompts.service);
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    ASSERT_NE(program.ItemWindows(), nullptr);
    CTARQMainFrame& frame = program.ItemWindows()->Frame();
    EXPECT_EQ(RecentItems(frame), (QStringList{"&1 export-ingredients.vdp", "&2 Banana bread"}));
    frame.Execute(framecmd::FirstRecentFile + 1);
    CBaseFoodDocument* bread = program.ItemWindows()->ActiveDocument();
    ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
    EXPECT_EQ(bread->GetItemName(), QStringLiteral("Banana bread"));
    frame.Execute(framecmd::FileCloseAll);
  }
}

VARDOLIN_DB_TEST_SUITE(NewUserFrameTest);

}  // namespace
