// The window program with the item families turned on in the user's settings, tried as a new
// user would on a database of the examples, on both backends: the framework frame is the main
// window, a new recipe is named in its wizard and saved, the example recipe opens, is edited,
// saved and opened again; the reports flagged to open with a recipe run once its window is in
// front; a label and an ingredient open, and so does a recipe's Label Display without a
// printer; Modify Database comes from the menu and a recipe is deleted. In the recipe window an
// ingredient is added by search, its quantity changed and the recipe stored; Display Columns
// from the grid's menu changes the grid's columns; the window prints to PDF and exports its
// report. Every dialog answers through its own controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ItemProgramSupport.h"
#include "app/AppTestSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/DlgUnitMeasureEdit.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "dialogs/editing/RecipeInfoPage.h"
#include "dialogs/editing/SaveAsDialog.h"
#include "dialogs/maintenance/FindControl.h"
#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "dialogs/maintenance/SelectBaseFoodDialog.h"
#include "food/Recipe.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "platform/FileChoice.h"
#include "platform/IniFile.h"
#include "report/documents/IngredientReportChildFrame.h"
#include "report/documents/IngredientReportView.h"
#include "report/documents/RecipeCardView.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportFormView.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/DisplayColsCheckListBox.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "report/framework/FoodlistEntryColumnsDialog.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportControl.h"
#include "report/labelview/LabelProxyView.h"
#include "report/labelview/LabelReportView.h"
#include "settings/Preferences.h"
#include "shell/MainFrame.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "shell/VardolinAppWindows.h"
#include "support/DbTest.h"
#include "support/EventWait.h"
#include "support/ExampleData.h"
#include "support/PdfTools.h"
#include "support/TestPaths.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"

namespace {

using editing::ItemSheetKind;

// The example ingredients and recipes, and a label of the first recipe.
void StoreExamples(CTARQApp& app) {
  StoreExampleItems(app);
  if (testing::Test::HasFatalFailure()) return;
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  ASSERT_TRUE(conn);
  ExampleData data = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
  std::unique_ptr<CLabel> label;
  ASSERT_EQ(app.LoadLabel(conn, ObjectKey(-1, 1, ObjLabel), true, false, label, true), LoadStatusDone);
  label->SetName(QStringLiteral("Bakery label"));
  const CRecipe& bread = *data.recipes.front();
  auto item = std::make_unique<CLabelItem>(bread.GetKey(), 1, ObjRecipe, bread.Clone());
  item->Initialize();
  label->AddLabelItem(std::move(item));
  QString error;
  ASSERT_EQ(label->SaveToDB(conn, error), 0) << error.toStdString();
}

class ItemProgramTest : public ItemProgramDbTest {
 protected:
  void TearDown() override {
    editing::CItemSheetEditor::Instance().BeforeRun = nullptr;
    ItemProgramDbTest::TearDown();
  }

  CBaseFoodDocument* Run(frame::CTARQAppWindows& items, int command) {
    items.Frame().Execute(command);
    return items.ActiveDocument();
  }
  int CountRecipes(const QString& name) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        Connect(), QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Description = ? AND Type = 2"), {name});
    return rs->Value(0).toInt();
  }

  // The example recipe in its window of the started program.
  struct RecipeWindow {
    frame::CTARQAppWindows* items = nullptr;
    CBaseFoodDocument* document = nullptr;
    reportdocuments::CRecipeReportView* view = nullptr;
  };
  // Starts the program on a database of the examples; File > Open > Recipe/Formula opens the
  // example recipe.
  void OpenExampleRecipe(frame::WindowProgram& program, RecipeWindow& opened) {
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    opened.items = program.ItemWindows();
    ASSERT_NE(opened.items, nullptr);
    opened.items->Frame().setGeometry(0, 0, 1100, 800);
    StoreExamples(app);
    if (HasFatalFailure()) return;
    ChooseInNextDialog(QStringLiteral("Banana bread"));
    opened.document = Run(*opened.items, framecmd::OpenRecipe);
    ASSERT_NE(opened.document, nullptr) << prompts.All().toStdString();
    opened.view = dynamic_cast<reportdocuments::CRecipeReportView*>(opened.document->GetFirstView());
    ASSERT_NE(opened.view, nullptr);
  }
};

TEST_P(ItemProgramTest, ARecipeIsMadeSavedOpenedEditedAndOpenedAgainFromTheFrame) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  frame::CTARQAppWindows* items = program.ItemWindows();
  ASSERT_NE(items, nullptr);
  CTARQMainFrame& frame = items->Frame();
  EXPECT_TRUE(frame.isVisible());
  EXPECT_FALSE(program.Windows().MainFrame()->isVisible());
  EXPECT_EQ(program.Windows().WelcomeDialog(), nullptr);
  EXPECT_EQ(program.MainWindow(), &frame);
  EXPECT_EQ(frame.MessagePane()->text(), QStringLiteral("Ready"));
  StoreExamples(app);
  if (HasFatalFailure()) return;

  // File > New > Recipe/Formula: the wizard names it; Save asks for the name of the new item.
  RenameInNextSheet(QStringLiteral("Pancakes"), prompts, QStringLiteral("4"));
  CBaseFoodDocument* pancakes = Run(*items, framecmd::NewRecipe);
  ASSERT_NE(pancakes, nullptr) << prompts.All().toStdString();
  EXPECT_EQ(pancakes->GetItemName(), QStringLiteral("Pancakes"));
  EXPECT_TRUE(pancakes->IsNew());
  EXPECT_NE(dynamic_cast<CFoodlistDocumentReportView*>(pancakes->GetFirstView()), nullptr);
  WhenShown<CSaveAsDialog>([](CSaveAsDialog& dialog) { dialog.accept(); });
  frame.Execute(framecmd::FileSave);
  EXPECT_FALSE(pancakes->IsNew()) << prompts.All().toStdString();
  EXPECT_EQ(CountRecipes(QStringLiteral("Pancakes")), 1);

  // The reports flagged to open with a recipe run once the recipe's window is in front.
  CReportInfoList reports(0);
  reports.Add({QStringLiteral("Spreadsheet"), 10056, 10055});
  reports.Add({QStringLiteral("Bar Graph"), 10058, 10057});
  reports.SetFlag(0, 0, 1);
  reports.SetFlag(1, 0, 1);
  app.GetPreferences()->ReportInfoList = reports;
  QStringList ran;
  for (int command : {10055, 10057})
    frame.Commands().On(command, [&ran, items, command] {
      const CBaseFoodDocument* active = items->ActiveDocument();
      ran << QStringLiteral("%1 over %2").arg(command).arg(active ? active->GetItemName() : QStringLiteral("nothing"));
    });

  // File > Open > Recipe/Formula: the example recipe.
  ChooseInNextDialog(QStringLiteral("Banana bread"));
  CBaseFoodDocument* bread = Run(*items, framecmd::OpenRecipe);
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
  EXPECT_EQ(bread->GetItemName(), QStringLiteral("Banana bread"));
  EXPECT_TRUE(ran.isEmpty());
  // A loaded machine may take a while to deliver the posted commands. (QtTest's own compare
  // macros report through a QtTest run, which a gtest body has not got.)
  const QStringList expected{"10055 over Banana bread", "10057 over Banana bread"};
  EXPECT_TRUE(QTest::qWaitFor([&ran, &expected] { return ran == expected; }, testsupport::kEventWaitMs))
      << ran.join(u", ").toStdString();
  app.GetPreferences()->ReportInfoList = CReportInfoList(0);

  // Edit > Edit Recipe: renamed in the editor; Save; closed; opened again under its new name.
  RenameInNextSheet(QStringLiteral("Banana loaf"), prompts);
  frame.Execute(framecmd::EditRecipe);
  EXPECT_EQ(bread->GetItemName(), QStringLiteral("Banana loaf"));
  EXPECT_TRUE(bread->IsModified());
  const auto recentFiles = [&frame] {
    frame.BuildRecentFiles();
    QStringList texts;
    for (QAction* action : frame.FileMenu()->actions())
      if (action->property("recentFile").toBool() && !action->isSeparator()) texts << action->text();
    return texts;
  };
  EXPECT_EQ(recentFiles(), (QStringList{"&1 Banana bread"}));
  frame.Execute(framecmd::FileSave);
  EXPECT_FALSE(bread->IsModified()) << prompts.All().toStdString();
  // The recent files show the saved name where the entry stood, and still open the recipe.
  EXPECT_EQ(recentFiles(), (QStringList{"&1 Banana loaf"}));
  EXPECT_TRUE(bread->GetPathName().startsWith(QStringLiteral("Banana loaf|"))) << bread->GetPathName().toStdString();
  frame.Execute(framecmd::FileClose);
  EXPECT_EQ(app.GetDocManager().ListOpenDocuments(2).size(), 1u);
  ChooseInNextDialog(QStringLiteral("Banana loaf"));
  CBaseFoodDocument* loaf = Run(*items, framecmd::OpenRecipe);
  ASSERT_NE(loaf, nullptr) << prompts.All().toStdString();
  EXPECT_EQ(loaf->GetItemName(), QStringLiteral("Banana loaf"));
  EXPECT_EQ(CountRecipes(QStringLiteral("Banana bread")), 0);

  // The recent files of the File menu show the documents by their current names, each once.
  EXPECT_EQ(recentFiles(), (QStringList{"&1 Banana loaf"}));
  frame.Execute(framecmd::FileClose);
  frame.Execute(framecmd::FirstRecentFile);
  ASSERT_NE(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
  EXPECT_EQ(items->ActiveDocument()->GetItemName(), QStringLiteral("Banana loaf"));

  // Exit closes the frame with its documents and ends the program.
  EXPECT_TRUE(items->ExitProgram());
  EXPECT_FALSE(frame.isVisible());
  EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);
}

TEST_P(ItemProgramTest, ALabelOpensARecipesLabelShowsWithoutAPrinterAndTheDatabaseMenuServes) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  frame::CTARQAppWindows* items = program.ItemWindows();
  ASSERT_NE(items, nullptr);
  CTARQMainFrame& frame = items->Frame();
  StoreExamples(app);
  if (HasFatalFailure()) return;

  // File > Open > Advanced Labels.
  ChooseInNextDialog(QStringLiteral("Bakery label"));
  CBaseFoodDocument* label = Run(*items, framecmd::OpenLabel);
  ASSERT_NE(label, nullptr) << prompts.All().toStdString();
  EXPECT_NE(dynamic_cast<CLabelReportView*>(label->GetFirstView()), nullptr);

  // File > Open > Ingredient: the ingredient window, its editor form above the report view.
  ChooseInNextDialog(QStringLiteral("Sugar, granulated"));
  CBaseFoodDocument* sugar = Run(*items, framecmd::OpenIngredient);
  ASSERT_NE(sugar, nullptr) << prompts.All().toStdString();
  auto* sugarWindow = qobject_cast<reportdocuments::CIngredientReportChildFrame*>(frame.MdiArea()->currentSubWindow());
  ASSERT_NE(sugarWindow, nullptr);
  EXPECT_EQ(dynamic_cast<reportdocuments::CIngredientReportView*>(sugar->GetFirstView()),
            sugarWindow->GetIngredientView());
  EXPECT_NE(sugarWindow->GetFormView(), nullptr);
  EXPECT_EQ(sugarWindow->windowTitle(), QStringLiteral("Ingredient: Sugar, granulated"));

  // Reports > Label Display of the example recipe, on a machine without a printer whose user
  // cancels the print dialog: one message, and the label laid out on the fallback page.
  app.SetPrinterChoice(
      {[] { return std::optional<platform::PrinterPage>(); }, [] { return std::optional<platform::PrinterPage>(); }});
  ChooseInNextDialog(QStringLiteral("Banana bread"));
  CBaseFoodDocument* bread = Run(*items, framecmd::OpenRecipe);
  ASSERT_NE(bread, nullptr);
  prompts.service.ClearShown();
  frame.Execute(framecmd::LabelDisplay);
  EXPECT_EQ(prompts.Texts().size(), 1) << prompts.All().toStdString();
  auto* window = qobject_cast<CChildFrame*>(frame.MdiArea()->currentSubWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_NE(dynamic_cast<CLabelProxyView*>(window->GetActiveView()), nullptr);
  EXPECT_EQ(*app.GetPrinterDC(), platform::FallbackPrinterPage());
  // Asked again, the open label window comes forward.
  frame.Execute(framecmd::LabelDisplay);
  EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 4);
  // File > Print Setup: the label windows lay their pages out again for the printer, at full
  // size.
  auto* labelWindow = dynamic_cast<CLabelViewBase*>(window->GetActiveView());
  auto* labelDocument = dynamic_cast<CLabelViewBase*>(label->GetFirstView());
  const QString fullSize = labelWindow->GetPaneText(labelviewcmd::kPaneZoom);
  for (CLabelViewBase* view : {labelWindow, labelDocument}) view->SetZoomPercent(50);
  EXPECT_NE(labelWindow->GetPaneText(labelviewcmd::kPaneZoom), fullSize);
  int setups = 0;
  items->RunPrintSetup = [&setups] { ++setups; };
  frame.Execute(framecmd::PrintSetup);
  EXPECT_EQ(setups, 1);
  for (CLabelViewBase* view : {labelWindow, labelDocument})
    EXPECT_EQ(view->GetPaneText(labelviewcmd::kPaneZoom), fullSize);

  // Database > Modify Database, closed again.
  bool modifyShown = false;
  WhenShown<CModifyDatabasePropertySheet>([&modifyShown](CModifyDatabasePropertySheet& sheet) {
    modifyShown = true;
    sheet.reject();
  });
  QAction* modify = frame.Action(framecmd::ModifyDatabase);
  ASSERT_NE(modify, nullptr);
  modify->trigger();
  EXPECT_TRUE(modifyShown);

  // Database > Delete > Recipes: Honey oat porridge goes after the user confirmed.
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  ChooseInNextDialog(QStringLiteral("Honey oat porridge"));
  frame.Action(framecmd::DeleteRecipes)->trigger();
  EXPECT_EQ(CountRecipes(QStringLiteral("Honey oat porridge")), 0) << prompts.All().toStdString();

  // Close All: every document and window goes.
  frame.Execute(framecmd::FileCloseAll);
  EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);
  EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
  program.Finish();
}

// The example recipe in the recipe window, as a new user meets it: printed to PDF through the
// print dialog (read back) and its report exported as text; the pictures of the window and of
// the recipe card.
TEST_P(ItemProgramTest, TheExampleRecipesWindowPrintsToPdfAndExportsItsReport) {
  frame::WindowProgram program(app, &prompts.service);
  RecipeWindow opened;
  ASSERT_NO_FATAL_FAILURE(OpenExampleRecipe(program, opened));
  frame::CTARQAppWindows* items = opened.items;
  CTARQMainFrame& frame = items->Frame();
  CBaseFoodDocument* bread = opened.document;
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;

  reportdocuments::CRecipeReportChildFrame* window = opened.view->GetRecipeFrame();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetFormView(), nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Recipe: Banana bread"));
  window->showMaximized();
  SaveShot(frame, "recipe-window.png");

  // Print to PDF through the print dialog, read back.
  const QString pdf = files.filePath(QStringLiteral("bread.pdf"));
  {
    reportframework::ScopedPrintDialogAnswer answer(
        [](reportframework::CPrintReportDialogModel& model) { model.OnOK(); });
    choices.QueueAnswer(pdf);
    ASSERT_TRUE(frame.Execute(windowbase::kCommandFilePrintToPdf));
  }
  ASSERT_TRUE(QFile::exists(pdf)) << prompts.All().toStdString();
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    const QString text = testsupport::PdfPageText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Banana bread"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nutrients")));
  }

  // Export Report to a text file: the chosen sections' text.
  const QString exported = files.filePath(QStringLiteral("bread"));
  choices.QueueAnswer(platform::FileChoiceReply{exported, {{true, false}, std::vector<bool>(30, true)}});
  ASSERT_TRUE(frame.Execute(windowbase::kCommandExportReportSections));
  QFile text(exported + QStringLiteral(".txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << prompts.All().toStdString();
  const QString written = QString::fromUtf8(text.readAll());
  EXPECT_TRUE(written.startsWith(QStringLiteral("Recipe: Banana bread"))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Notes")));

  // The recipe card of the recipe, in the window the report opener gives it.
  CChildFrame* card = items->ShowView(*bread, QStringLiteral("CRecipeCardView"));
  ASSERT_NE(card, nullptr);
  EXPECT_NE(dynamic_cast<reportdocuments::CRecipeCardView*>(card->GetActiveView()), nullptr);
  card->showNormal();
  card->setGeometry(40, 40, 480, 320);
  SaveShot(frame, "recipe-card.png");

  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

// A new user's first change of the example recipe: a search in the window's form finds an
// ingredient, the item dialog takes its quantity and measure, Modify Item changes the quantity,
// and Save stores the line. The dialogs come up one after another, each when the one before
// it closes: the steps wait for each as the active modal window.
TEST_P(ItemProgramTest, TheExampleRecipeTakesAnIngredientBySearchAndStoresIt) {
  frame::WindowProgram program(app, &prompts.service);
  RecipeWindow opened;
  ASSERT_NO_FATAL_FAILURE(OpenExampleRecipe(program, opened));
  CTARQMainFrame& frame = opened.items->Frame();
  CBaseFoodDocument* bread = opened.document;
  reportdocuments::CRecipeReportFormView* form = opened.view->GetFormView();
  ASSERT_NE(form, nullptr);
  auto* recipe = dynamic_cast<CRecipe*>(bread->GetBaseFood());
  ASSERT_NE(recipe, nullptr);
  const int lines = recipe->GetItemCount();

  // The item dialog: the quantity typed over, then the measure by its type-ahead, then OK. A
  // refusal is a failure, and the dialog and the selection that opens again are cancelled.
  const auto enterInNextItemDialog = [this](const QString& quantity, const QString& measureKeys, bool& closed) {
    WhenModal<CModifyFoodlistItemDialog>([this, quantity, measureKeys, &closed](CModifyFoodlistItemDialog& dialog) {
      EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Honey"));
      dialog.QuantityEdit()->setFocus();
      dialog.QuantityEdit()->selectAll();
      QTest::keyClicks(dialog.QuantityEdit(), quantity);
      if (!measureKeys.isEmpty()) {
        dialog.MeasureEdit()->setFocus();
        dialog.MeasureEdit()->selectAll();
        QTest::keyClicks(dialog.MeasureEdit(), measureKeys);
      }
      dialog.OkButton()->click();
      closed = !dialog.isVisible();
      if (closed) return;
      ADD_FAILURE() << "the item dialog stays open: " << prompts.All().toStdString();
      WhenModal<CSelectBaseFoodDialog>([](CSelectBaseFoodDialog& again) { static_cast<QDialog&>(again).reject(); },
                                       testsupport::kEventWaitMs);
      dialog.reject();
    });
  };

  // "Honey" typed in the search field, then Search: the selection lists it, and the new line
  // is 3 tablespoons ("tb" picks the measure; the line starts on the whole item, which honey's
  // measures do not offer, so OK would refuse it without a measure chosen).
  bool chosen = false, added = false;
  WhenModal<CSelectBaseFoodDialog>([&chosen](CSelectBaseFoodDialog& dialog) {
    if (dialog.GetTreeControl()->GetRowCount() == 0) dialog.OnSearch();
    ASSERT_GT(dialog.GetTreeControl()->GetRowCount(), 0);
    dialog.GetTreeControl()->SelectRow(0);
    chosen = true;
    dialog.OnOpen();
  });
  enterInNextItemDialog(QStringLiteral("3"), QStringLiteral("tb"), added);
  form->SearchField()->setFocus();
  QTest::keyClicks(form->SearchField(), QStringLiteral("Honey"));
  form->SearchButton()->click();
  EXPECT_TRUE(chosen);
  ASSERT_TRUE(added);
  EXPECT_TRUE(form->SearchField()->text().isEmpty());
  EXPECT_TRUE(bread->IsModified());
  ASSERT_EQ(recipe->GetItemCount(), lines + 1);
  const CFoodlistItem* line = recipe->GetItem(lines);
  EXPECT_EQ(line->GetName(0), QStringLiteral("Honey"));
  EXPECT_EQ(line->GetAmountQuantity().GetValue(), 3.0);
  EXPECT_EQ(line->GetAmountMeasure().GetAbbreviation(), QStringLiteral("tbsp"));
  const int tablespoon = line->GetAmountMeasureKey();

  // The new line stays selected; Modify Item makes it 2 tablespoons.
  bool modified = false;
  enterInNextItemDialog(QStringLiteral("2"), QString(), modified);
  EXPECT_TRUE(frame.Execute(framecmd::ModifyItem));
  ASSERT_TRUE(modified);
  line = recipe->GetItem(lines);
  EXPECT_EQ(line->GetAmountQuantity().GetValue(), 2.0);

  // Save, and the stored recipe holds the line as it was entered.
  frame.Execute(framecmd::FileSave);
  EXPECT_FALSE(bread->IsModified()) << prompts.All().toStdString();
  std::unique_ptr<CRecipe> stored;
  ASSERT_EQ(app.LoadRecipe(Connect(), recipe->GetObjectKey(), false, true, stored, false), 0);
  ASSERT_EQ(stored->GetItemCount(), lines + 1);
  const CFoodlistItem* honey = stored->GetItem(lines);
  EXPECT_EQ(honey->GetName(0), QStringLiteral("Honey"));
  EXPECT_EQ(honey->GetAmountQuantity().GetValue(), 2.0);
  EXPECT_EQ(honey->GetAmountMeasureKey(), tablespoon);

  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

// Display Columns from the recipe grid's menu: the foodlist entry columns dialog, and the
// column turned on there shows in the grid.
// Texts show whole where the window has room for them: the item names of the recipe's grid on
// one line each (none wraps while the grid has width to spare), and a long ingredient name in
// File > Open > Ingredient beside the empty columns to its right.
TEST_P(ItemProgramTest, LongNamesShowWholeWhereTheWindowHasRoom) {
  frame::WindowProgram program(app, &prompts.service);
  RecipeWindow opened;
  ASSERT_NO_FATAL_FAILURE(OpenExampleRecipe(program, opened));
  opened.view->GetRecipeFrame()->showMaximized();
  QTest::qWait(100);  // the rows are laid out again once the columns have grown
  CReportControl* grid = opened.view->GetReportControl();
  ASSERT_NE(grid, nullptr);
  QAbstractItemModel* rows = grid->model();
  ASSERT_GT(rows->rowCount(), 1);
  int used = 0;
  for (int i = 0; i < rows->columnCount(); ++i)
    if (!grid->isColumnHidden(i)) used += grid->columnWidth(i);
  EXPECT_LE(used, grid->viewport()->width());
  const int line = grid->visualRect(rows->index(0, 0)).height();
  for (int row = 0; row < rows->rowCount(); ++row) {
    const QModelIndex name = rows->index(row, grid->treePosition());
    EXPECT_EQ(grid->visualRect(name).height(), line) << "wrapped: " << name.data().toString().toStdString();
  }

  bool shown = false;
  WhenModal<CSelectBaseFoodDialog>([&shown](CSelectBaseFoodDialog& dialog) {
    shown = true;
    auto* search = dialog.findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("Wheat flour"));
    dialog.OnSearch();
    CSelectBaseFoodTreeReportControl* names = dialog.GetTreeControl();
    ASSERT_GT(names->GetRowCount(), 0);
    QApplication::processEvents();
    // The name's own width (QTreeView's answer, reached through its base).
    const QAbstractItemView& view = *names;
    EXPECT_GE(names->columnWidth(0), view.sizeHintForColumn(0))
        << names->model()->index(0, 0).data().toString().toStdString();
    static_cast<QDialog&>(dialog).reject();
  });
  opened.items->Frame().Execute(framecmd::OpenIngredient);
  EXPECT_TRUE(shown);
  opened.items->Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

TEST_P(ItemProgramTest, DisplayColumnsFromTheRecipeGridsMenuChangesItsColumns) {
  frame::WindowProgram program(app, &prompts.service);
  RecipeWindow opened;
  ASSERT_NO_FATAL_FAILURE(OpenExampleRecipe(program, opened));
  CTARQMainFrame& frame = opened.items->Frame();
  reportdocuments::CRecipeReportView* view = opened.view;
  view->GetRecipeFrame()->showMaximized();
  QApplication::processEvents();
  CReportControl* grid = view->GetReportControl();
  ASSERT_NE(grid, nullptr);
  const auto shownColumns = [grid] {
    QStringList captions;
    const reportframework::ReportModel& model = grid->GetModel();
    for (int i = 0; i < model.GetColumnCount(); ++i)
      if (model.GetColumn(i)->IsVisible()) captions << model.GetColumn(i)->GetCaption();
    return captions;
  };
  ASSERT_FALSE(shownColumns().contains(QStringLiteral("User Code"))) << shownColumns().join(u", ").toStdString();

  // A right click on the first row; the menu's Display Columns; User Code checked; OK.
  bool picked = false, checked = false;
  WhenPopup<QMenu>([&picked](QMenu& menu) {
    for (QAction* action : menu.actions())
      if (action->data().toInt() == reportframework::kCommandDisplayColumns) {
        EXPECT_EQ(action->text(), QStringLiteral("Displa&y Columns..."));
        EXPECT_TRUE(action->isEnabled());
        picked = true;
        menu.setActiveAction(action);
        QTest::keyClick(&menu, Qt::Key_Return);
        return;
      }
    menu.close();
  });
  WhenModal<CFoodlistEntryColumnsDialog>([&checked](CFoodlistEntryColumnsDialog& dialog) {
    const QList<QListWidgetItem*> rows =
        dialog.GetPrimaryList()->findItems(QStringLiteral("User Code"), Qt::MatchExactly);
    if (rows.size() == 1 && rows.front()->checkState() == Qt::Unchecked) {
      rows.front()->setCheckState(Qt::Checked);
      checked = true;
    }
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  const QRect firstRow = grid->visualRect(grid->model()->index(0, 0));
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, firstRow.center());
  EXPECT_TRUE(picked);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(shownColumns().contains(QStringLiteral("User Code"))) << shownColumns().join(u", ").toStdString();
  EXPECT_FALSE(opened.document->IsModified());

  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(ItemProgramTest);

}  // namespace
