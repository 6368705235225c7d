// The framework main frame as a new user meets it, started as the program starts it with the
// item families on, on both backends: its keys (Ctrl+O opens the example recipe, a changed
// quantity is stored with Ctrl+S, Ctrl+N lists the new kinds, Ctrl+P brings the print dialog, F1
// the window's help page, Ctrl+S in the ingredient window's editor), the toolbar and menus in
// one state, Skins and Style from the View menu and the Preferences gear; and the recent files
// that the item windows and the product's own window share, each listing what it opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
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
#include "report/framework/PageSetupDialog.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportControl.h"
#include "report/labelview/LabelViewController.h"
#include "shell/MainFrame.h"
#include "shell/VardolinAppWindows.h"
#include "support/EventWait.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/FrameKeys.h"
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
  for (const windowbase::FrameKey& key : windowbase::FrameKeys()) {
    if (key.commandId == windowbase::kCommandCloseView) continue;  // no menu item: the window's own key
    QAction* action = frame.Action(key.commandId);
    ASSERT_NE(action, nullptr) << key.commandId;
    EXPECT_EQ(action->shortcut(), key.key) << key.commandId;
  }

  // No document yet: what needs one is greyed on the toolbar and in the menus alike.
  const auto enabled = [&frame](int id) { return frame.Action(id)->isEnabled(); };
  for (const int id :
       {framecmd::FileSave, framecmd::FilePrintDirect, framecmd::FilePrintPreview, framecmd::FileCloseAll,
        framecmd::FilePrint, framecmd::EditCut, framecmd::EditCopy, framecmd::EditPaste}) {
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
  ASSERT_TRUE(QTest::qWaitFor([items] { return items->ActiveDocument() != nullptr; }, testsupport::kEventWaitMs))
      << prompts.All().toStdString();
  CBaseFoodDocument* bread = items->ActiveDocument();
  EXPECT_EQ(bread->GetItemName(), QStringLiteral("Banana bread"));
  auto* view = dynamic_cast<reportdocuments::CRecipeReportView*>(bread->GetFirstView());
  ASSERT_NE(view, nullptr);
  view->GetRecipeFrame()->showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(enabled(framecmd::FilePrintDirect));
  EXPECT_TRUE(enabled(framecmd::FileCloseAll));
  // A text field of the recipe's form with its text selected: Cut and Copy serve it.
  auto* field = view->GetFormView() ? view->GetFormView()->findChild<QLineEdit*>() : nullptr;
  ASSERT_NE(field, nullptr);
  ASSERT_NO_FATAL_FAILURE(Activate(frame));
  field->setFocus();
  field->setText(QStringLiteral("Banana"));
  field->selectAll();
  frame.UpdateControls();
  EXPECT_TRUE(enabled(framecmd::EditCut));
  EXPECT_TRUE(enabled(framecmd::EditCopy));
  field->clear();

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

QStringList& LoggedMessages() {
  static QStringList messages;
  return messages;
}

void LogMessage(QtMsgType, const QMessageLogContext&, const QString& text) { LoggedMessages() << text; }

// Page Setup of a recipe's window on a machine without a printer (Qt's own PDF device stands
// in, on which Qt's page setup dialog refuses to run and says so on standard error): the
// program's page setup, whose paper, orientation and margins become the current printer page.
TEST_P(NewUserFrameTest, PageSetupWithoutAPrinterSetsThePageQuietly) {
  if (!reportframework::AvailablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  CBaseFoodDocument* bread = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenItem(*items, framecmd::OpenRecipe, QStringLiteral("Banana bread"), bread));
  const platform::PrinterPage before = platform::CurrentPrinterPage();

  bool shown = false;
  WhenModal<reportframework::CPageSetupDialog>([&shown](reportframework::CPageSetupDialog& dialog) {
    shown = true;
    const int a4 = dialog.PaperBox()->findText(QStringLiteral("A4"));
    ASSERT_GE(a4, 0);
    dialog.PaperBox()->setCurrentIndex(a4);
    dialog.LandscapeButton()->click();
    dialog.MarginBox(0)->setValue(25.4);
    dialog.accept();
  });
  LoggedMessages().clear();
  const QtMessageHandler previous = qInstallMessageHandler(LogMessage);
  frame.Execute(framecmd::PageSetup);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(shown);
  for (const QString& message : LoggedMessages())
    EXPECT_FALSE(message.contains(QLatin1String("QPageSetupDialog"))) << message.toStdString();

  const platform::PrinterPage page = platform::CurrentPrinterPage();
  EXPECT_TRUE(page.landscape);
  // A4 across, 297 by 210 mm, its left margin an inch.
  ASSERT_GT(page.pixelsPerInch.width(), 0);
  EXPECT_NEAR(page.physicalPage.width() * 25.4 / page.pixelsPerInch.width(), 297.0, 1.0);
  EXPECT_NEAR(page.physicalPage.height() * 25.4 / page.pixelsPerInch.height(), 210.0, 1.0);
  EXPECT_NEAR(page.printingOffset.x(), page.pixelsPerInch.width(), 2);
  platform::SetCurrentPrinterPage(before);
  frame.Execute(framecmd::FileCloseAll);
}

// Enter in the Open dialog's search box takes the selected row once the list shows what the
// box's text found, and searches first when the text was changed since.
TEST_P(NewUserFrameTest, EnterInTheOpenDialogSelectsOnceTheListShowsItsSearch) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  const auto enter = [](CSelectBaseFoodDialog& dialog) {
    QWidget* focus = dialog.focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Return);
  };

  // Ctrl+O, R, Enter: the dialog opens listing the recipes for its empty text; Enter takes the
  // first.
  bool picked = false;
  QString first;
  PickInPopup(framecmd::OpenRecipe, picked);
  WhenModal<CSelectBaseFoodDialog>([&first, enter](CSelectBaseFoodDialog& dialog) {
    ASSERT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>());
    ASSERT_GT(dialog.GetTreeControl()->GetSelectedCount(), 0);
    first = dialog.GetTreeControl()->GetSelectedRowData(0)->GetName();
    enter(dialog);
  });
  Press(frame, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(picked);
  ASSERT_TRUE(QTest::qWaitFor([items] { return items->ActiveDocument() != nullptr; }, testsupport::kEventWaitMs))
      << prompts.All().toStdString();
  EXPECT_EQ(items->ActiveDocument()->GetItemName(), first);
  EXPECT_FALSE(first.isEmpty());
  frame.Execute(framecmd::FileCloseAll);
  ASSERT_EQ(items->ActiveDocument(), nullptr);

  // Ctrl+O, R, "Honey", Enter: a search; the dialog stays with what it found. Enter again opens it.
  picked = false;
  int shownAfterSearch = -1;
  PickInPopup(framecmd::OpenRecipe, picked);
  WhenModal<CSelectBaseFoodDialog>([&shownAfterSearch, enter](CSelectBaseFoodDialog& dialog) {
    auto* search = dialog.findChild<QLineEdit*>();
    search->clear();
    QTest::keyClicks(search, QStringLiteral("Honey"));
    enter(dialog);
    ASSERT_TRUE(dialog.isVisible());
    shownAfterSearch = dialog.GetTreeControl()->GetRowCount();
    enter(dialog);
  });
  Press(frame, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(picked);
  ASSERT_TRUE(QTest::qWaitFor([items] { return items->ActiveDocument() != nullptr; }, testsupport::kEventWaitMs))
      << prompts.All().toStdString();
  EXPECT_EQ(items->ActiveDocument()->GetItemName(), QStringLiteral("Honey oat porridge"));
  EXPECT_EQ(shownAfterSearch, 1);
  frame.Execute(framecmd::FileCloseAll);
}

// The skin chosen in Skins and Style is the user's: the next start shows it again.
TEST_P(NewUserFrameTest, TheChosenSkinIsKeptForTheNextStart) {
  QString chosen;
  {
    frame::WindowProgram program(app, &prompts.service);
    frame::CTARQAppWindows* items = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
    CTARQMainFrame& frame = items->Frame();
    WhenModal<CSkinSelectionPropertyPage>([](CSkinSelectionPropertyPage& dialog) {
      dialog.DefaultSkinRadio(1)->click();  // Luna
      dialog.accept();
    });
    frame.Execute(framecmd::SkinSelection);
    chosen = frame.Skin().GetSkinPath();
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_TRUE(items->ExitProgram());
    program.Finish();
  }
  CVardolinApp next;
  next.SetProgramIniPath(folders.ProgramIni());
  frame::WindowProgram program(next, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  ASSERT_NE(program.ItemWindows(), nullptr);
  CTARQMainFrame& frame = program.ItemWindows()->Frame();
  EXPECT_EQ(frame.Skin().GetSkinPath(), chosen);
  EXPECT_NE(frame.Skin().ActiveSection(), nullptr);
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
