// An example ingredient in its window, as a new user meets it in the started window program with
// the item families on, on both backends: File > Open > Ingredient, the editor sheet above the
// report, Print to PDF through the print dialog (one file, read back), Export Report to a text
// file, a preview refused while no ingredient section is chosen, Close remembering the editor's
// page for the next window; and the pictures of the window and of its print dialog. And an
// ingredient's allergens set on its Allergens page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ItemProgramSupport.h"
#include "app/AppTestSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/MaintenanceButtons.h"
#include "app/MaintenanceServices.h"
#include "app/VardolinApp.h"
#include "controls/SelectAllergensTreeCtrl.h"
#include "database/PersistLocks.h"
#include "dialogs/editing/AllergensGroupsPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/maintenance/EditAllergenDescriptionDialog.h"
#include "dialogs/maintenance/ExportUserItemsDlg.h"
#include "dialogs/maintenance/FindControl.h"
#include "dialogs/maintenance/ModifyDatabaseAllergensDialog.h"
#include "dialogs/maintenance/ModifyDatabaseAllergensPage.h"
#include "dialogs/maintenance/ModifyDatabaseGroupsPage.h"
#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "dialogs/maintenance/XMLImportInstructionsDlg.h"
#include "dialogs/maintenance/XMLImportSummaryDlg.h"
#include "food/AllergenStatement.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "platform/FileChoice.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLoaders.h"
#include "report/documents/IngredientReportChildFrame.h"
#include "report/documents/IngredientReportFormView.h"
#include "report/documents/IngredientReportView.h"
#include "report/framework/PrintReportDialog.h"
#include "settings/Preferences.h"
#include "support/DbTest.h"
#include "support/ExampleData.h"
#include "support/ItemBuilders.h"
#include "support/PdfTools.h"
#include "support/TestPaths.h"
#include "util/GroupKeys.h"
#include "windowbase/BrowseFileDialog.h"
#include "windowbase/CommandIds.h"
#include "windowbase/QtPromptService.h"
#include "windowbase/TARQPropertySheet.h"

using reportdocuments::CIngredientReportChildFrame;
using reportdocuments::CIngredientReportView;

namespace {

class IngredientWindowProgramTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
    TurnItemDocumentsOn(folders);
    app.SetProgramIniPath(folders.ProgramIni());
    shots = qEnvironmentVariable("VARDOLIN_SCREENSHOT_DIR");
    if (shots.isEmpty()) shots = dir.path();
  }

  // The window program started, its main window placed, the example items stored; a connection
  // of the program's own.
  void StartWithTheExamples(frame::WindowProgram& program, frame::CTARQAppWindows*& items,
                            daxLayer::ConnectionPtr& conn) {
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    items = program.ItemWindows();
    ASSERT_NE(items, nullptr);
    items->Frame().setGeometry(0, 0, 1100, 760);
    ASSERT_NO_FATAL_FAILURE(StoreExampleItems(app));
    conn = app.OpenDatabaseConnection();
    ASSERT_TRUE(conn);
  }

  // The ingredient of the name opened with File > Open > Ingredient, maximized, on its Allergens
  // page, whatever the application's ingredient statement switch says.
  void OpenOnItsAllergensPage(CTARQMainFrame& mainFrame, const QString& name, CAllergensGroupsPage*& page,
                              CSelectAllergensTreeCtrl*& tree) {
    ChooseInNextDialog(name);
    mainFrame.Execute(framecmd::OpenIngredient);
    QApplication::processEvents();
    auto* window = qobject_cast<CIngredientReportChildFrame*>(mainFrame.MdiArea()->currentSubWindow());
    ASSERT_NE(window, nullptr) << prompts.All().toStdString();
    window->showMaximized();
    QApplication::processEvents();
    ASSERT_NE(window->GetFormView(), nullptr);
    CTARQPropertySheet* sheet = window->GetFormView()->GetSheet();
    ASSERT_NE(sheet, nullptr);
    int allergensPage = -1;
    for (int i = 0; i < sheet->GetPageCount(); ++i)
      if (dynamic_cast<CAllergensGroupsPage*>(sheet->GetPage(i))) allergensPage = i;
    ASSERT_GE(allergensPage, 0) << "no Allergens page in the ingredient window";
    ASSERT_TRUE(sheet->SetActivePage(allergensPage));
    QApplication::processEvents();
    page = dynamic_cast<CAllergensGroupsPage*>(sheet->GetPage(allergensPage));
    tree = page->findChild<CSelectAllergensTreeCtrl*>();
    ASSERT_NE(tree, nullptr);
  }

  void Save(QWidget& window, const QString& name) {
    QTest::qWait(50);
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(QDir(shots).filePath(name)));
  }

  // The ticked allergens of the tree, by their names in alphabetical order (an item's key is its
  // data).
  static QStringList Ticked(CSelectAllergensTreeCtrl& tree) {
    const CLongVector checked = tree.GetCheckedKeys();
    QStringList names;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      if (checked.Contains((*it)->data(0, Qt::UserRole).toInt())) names << (*it)->text(0);
    names.sort();
    return names;
  }

  // The allergen of the name made current and toggled with the space bar.
  static void TickWithSpace(CSelectAllergensTreeCtrl& tree, const QString& name) {
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    tree.setCurrentItem(found.front());
    QTest::keyClick(&tree, Qt::Key_Space);
  }

  QTemporaryDir dir;
  QString shots;
  AppFolders folders;
  QuietPrompts prompts;
  CVardolinApp app;
};

}  // namespace

TEST_P(IngredientWindowProgramTest, AnExampleIngredientPrintsToPdfExportsAndRefusesAnEmptyPreview) {
  // The PDF is read back with poppler-utils, which scripts/setup installs: missing, the test fails.
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "pdftotext missing";
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) << "pdfinfo missing";
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  editing::CItemSheetEditor::Instance().SetLastPage(editing::ItemSheetKind::Ingredient, 0);
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);

  frame::CTARQAppWindows* items = program.ItemWindows();
  ASSERT_NE(items, nullptr);
  CTARQMainFrame& mainFrame = items->Frame();
  mainFrame.setGeometry(0, 0, 1100, 760);

  // The example ingredients in the database.
  ExampleData examples = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
  ASSERT_FALSE(examples.ingredients.empty());
  {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    QString error;
    for (auto& item : examples.ingredients) ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  }
  const QString name = examples.ingredients.front()->GetName();

  // File > Open > Ingredient, the flour chosen in the Open dialog: its window in the frame.
  CIngredientReportView* view = nullptr;
  QPointer<CIngredientReportChildFrame> window;
  const auto open = [&] {
    ChooseInNextDialog(name);
    mainFrame.Execute(framecmd::OpenIngredient);
    QApplication::processEvents();
    ASSERT_NE(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
    window = qobject_cast<CIngredientReportChildFrame*>(mainFrame.MdiArea()->currentSubWindow());
    ASSERT_NE(window, nullptr);
    view = window->GetIngredientView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<CIngredientReportView*>(items->ActiveDocument()->GetFirstView()), view);
    window->showMaximized();
    QApplication::processEvents();
  };
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NE(window->GetFormView(), nullptr);
  ASSERT_NE(window->GetFormView()->GetSheet(), nullptr);  // the program's own ingredient editor
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Ingredient: ") + name);
  Save(mainFrame, QStringLiteral("ingredient-window.png"));

  CPreferences& prefs = *app.GetPreferences();
  ChooseReportSections(prefs, 1, {71, 72, 73, 75, 76, 79});

  // The print dialog of the report's sections, as the user sees it.
  {
    reportframework::CPrintReportDialogModel model(view, false);
    reportframework::CPrintReportDialog dialog(model, &mainFrame);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Report Sections"));
    EXPECT_EQ(model.Sections().rowCount() >= 4, true);
    Save(dialog, QStringLiteral("print-report-dialog.png"));
    dialog.reject();
  }

  // Print to PDF from the main window's command: the dialog locks the printer; one file.
  const QString pdf = dir.filePath(QStringLiteral("flour.pdf"));
  bool locked = false;
  {
    reportframework::ScopedPrintDialogAnswer answer([&locked](reportframework::CPrintReportDialogModel& model) {
      locked = model.IsPrinterLocked();
      model.OnOK();
    });
    choices.QueueAnswer(pdf);
    ASSERT_TRUE(mainFrame.Execute(windowbase::kCommandFilePrintToPdf));
  }
  EXPECT_TRUE(locked);
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{QStringLiteral("flour.pdf")});
  EXPECT_GE(testsupport::PdfPageCount(pdf), 1);
  const QString printed = testsupport::PdfPageText(pdf);
  EXPECT_TRUE(printed.contains(name)) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Nutrients")));
  EXPECT_TRUE(printed.contains(QStringLiteral("User Code: EX-FLOUR")));

  // Export Report of the chosen sections to a text file.
  const QString exported = dir.filePath(QStringLiteral("flour"));
  choices.QueueAnswer(platform::FileChoiceReply{exported, {{true, false}, std::vector<bool>(10, true)}});
  ASSERT_TRUE(mainFrame.Execute(windowbase::kCommandExportReportSections));
  QFile text(exported + QStringLiteral(".txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << prompts.All().toStdString();
  const QString written = QString::fromUtf8(text.readAll());
  EXPECT_TRUE(written.startsWith(QStringLiteral("Ingredient: ") + name)) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Ingredient Info\r\n") + name));

  // No ingredient section chosen: the preview is refused with the message.
  ChooseReportSections(prefs, 1, {});
  const int before = prompts.Texts().size();
  mainFrame.Execute(windowbase::kCommandFilePrintPreview);
  ASSERT_GT(prompts.Texts().size(), before);
  EXPECT_EQ(prompts.Texts().back(), QString::fromLatin1(CIngredientReportView::kNoSectionsText));
  EXPECT_FALSE(view->IsInPrintPreview());

  // Close leaves the editor's page remembered: the next window of an ingredient opens on it.
  // The window's close box does not change it. Closing its only window closes the document.
  const auto closeWith = [&](bool closeButton) {
    if (closeButton)
      window->GetFormView()->CloseButton()->click();
    else
      window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);
  };
  CTARQPropertySheet* sheet = window->GetFormView()->GetSheet();
  ASSERT_GE(sheet->GetPageCount(), 3);
  ASSERT_TRUE(sheet->SetActivePage(2));
  closeWith(true);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NE(window->GetFormView()->GetSheet(), nullptr);
  EXPECT_EQ(window->GetFormView()->GetSheet()->GetActiveIndex(), 2);
  ASSERT_TRUE(window->GetFormView()->GetSheet()->SetActivePage(0));
  closeWith(false);
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(window->GetFormView()->GetSheet()->GetActiveIndex(), 2);
  closeWith(false);
  program.Finish();
}

// An ingredient's allergens set in its window: an ingredient as a delimited import makes it (no
// allergens carried, so holding every major allergen of 2004) opens with all eight ticked on its
// Allergens page; Clear All Allergens, then Wheat and a food source of Tree Nuts ticked with the
// keyboard, and File > Save. The ingredient read back, and a recipe of it, state exactly those in
// every language; and the picture of the page.
TEST_P(IngredientWindowProgramTest, TheAllergensPageOfTheIngredientWindowSetsWhatTheStatementsSay) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  daxLayer::ConnectionPtr conn;
  ASSERT_NO_FATAL_FAILURE(StartWithTheExamples(program, items, conn));
  CTARQMainFrame& mainFrame = items->Frame();
  // The source a user made below Tree Nuts in Modify Database, with its French and Spanish texts.
  CBaseFoodGroupInfo almonds;
  maintenance::SetUpNewAllergen(almonds, QStringLiteral("Almonds"), false, kTreeNutsGroupKey);
  almonds.SetGroupType(kAllergenGroupType);
  almonds.SetAllergenText(1, QStringLiteral("Almonds"));
  almonds.SetAllergenText(2, QStringLiteral("Amandes"));
  almonds.SetAllergenText(3, QStringLiteral("Almendras"));
  almonds.SetKey(-1);
  ASSERT_TRUE(maintenance::SaveAllergen(conn, almonds, nullptr).Succeeded());

  // An ingredient as a delimited import or a new ingredient makes it: without allergen rows.
  const QString name = QStringLiteral("Porridge Oats");
  constexpr int key = 2000150;
  {
    auto oats = IngredientBuilder(key).Name(name).Basis(100).Nutrient(0, 379).Measure(1, 5, 100).Build();
    QString error;
    ASSERT_EQ(oats->SaveToDB(conn, error), 0) << error.toStdString();
  }
  // File > Open > Ingredient, the oats chosen.
  CAllergensGroupsPage* page = nullptr;
  CSelectAllergensTreeCtrl* tree = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOnItsAllergensPage(mainFrame, name, page, tree));
  ASSERT_TRUE(tree->isEnabled());
  // A new ingredient holds the eight of 2004 until they are cleared; not sesame, nor a source.
  EXPECT_EQ(Ticked(*tree),
            (QStringList{"Crustacean Shellfish", "Eggs", "Fish", "Milk", "Peanuts", "Soybeans", "Tree Nuts", "Wheat"}));

  QPushButton* clearAll = nullptr;
  for (QPushButton* button : page->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("&Clear All Allergens")) clearAll = button;
  ASSERT_NE(clearAll, nullptr);
  QTest::mouseClick(clearAll, Qt::LeftButton);
  EXPECT_TRUE(Ticked(*tree).isEmpty());
  ASSERT_NO_FATAL_FAILURE(TickWithSpace(*tree, QStringLiteral("Wheat")));
  ASSERT_NO_FATAL_FAILURE(TickWithSpace(*tree, QStringLiteral("Almonds")));
  EXPECT_EQ(Ticked(*tree), (QStringList{"Almonds", "Wheat"}));
  Save(mainFrame, QStringLiteral("ingredient-allergens-page.png"));

  // File > Save stores them with the ingredient.
  ASSERT_TRUE(mainFrame.Execute(windowbase::kCommandFileSave)) << prompts.All().toStdString();
  QApplication::processEvents();
  CBaseFoodInterfaceFactory factory;
  int status = -1;
  ObjectKey objectKey(key, 1, ObjIngredient);
  std::unique_ptr<CBaseFoodInterface> stored = factory.AllocAndLoadFromDB(objectKey, false, conn, &status, nullptr);
  ASSERT_TRUE(stored) << factory.GetErrorText().toStdString();
  ReloadAllergenGroups();
  const char* expected[] = {"Contains Almonds, Wheat.", "Contient Amandes, Blé.", "Contiene Almendras, Trigo."};
  for (int language = 1; language <= 3; ++language)
    EXPECT_EQ(CAllergenStatement(*stored).GetContainsText(language, true, false, 0),
              QString::fromUtf8(expected[language - 1]));
  // A recipe of it (itself free of the eight) says the same.
  auto loaf = RecipeBuilder()
                  .Name(QStringLiteral("Loaf"))
                  .Servings(1)
                  .Item(std::move(stored), 100, 8)
                  .With([](CRecipe& r) {
                    for (int allergen = 401; allergen <= 408; ++allergen) r.SetGroup(allergen, false, true);
                  })
                  .Build();
  for (int language = 1; language <= 3; ++language)
    EXPECT_EQ(loaf->GetAllergenStatementText(language, false), QString::fromUtf8(expected[language - 1]));
  program.Finish();
}

namespace {

// Database > Export..., all items, into the path: the export's dialogs answered as a user does.
void ExportAllItems(CTARQMainFrame& frame, QuietPrompts& prompts, const QString& path) {
  WhenModal<CExportUserItemsDlg>([](CExportUserItemsDlg& dialog) {
    Find<QRadioButton>(dialog, 13063)->click();
    Find<QPushButton>(dialog, 1)->click();
  });
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);  // "Exporting all documents could take awhile"
  WhenModal<CBrowseFileDialog>([path](CBrowseFileDialog& dialog) {
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
  });
  frame.Action(framecmd::ExportUserItems)->trigger();
  QApplication::processEvents();
}

// Database > Import... of the file, its instructions taken as they stand: the summary it shows.
QString ImportFile(CTARQMainFrame& frame, const QString& path) {
  WhenModal<CBrowseFileDialog>([path](CBrowseFileDialog& dialog) {
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
  });
  WhenModal<CXMLImportInstructionsDlg>(
      [](CXMLImportInstructionsDlg& dialog) { Find<QPushButton>(dialog, 1)->click(); });
  QString summary;
  WhenModal<CXMLImportSummaryDlg>([&summary](CXMLImportSummaryDlg& dialog) {
    summary = dialog.GetSummaryText();
    dialog.accept();
  });
  frame.Action(framecmd::ImportUserItems)->trigger();
  QApplication::processEvents();
  return summary;
}

// Database > Modify Database, Allergens: New below the allergen of the key, with a French text.
void NewAllergenBelow(CTARQMainFrame& frame, int parentKey, const QString& name, const QString& french) {
  WhenShown<CModifyDatabasePropertySheet>([=](CModifyDatabasePropertySheet& sheet) {
    constexpr int kAllergensPage = 4;
    ASSERT_TRUE(sheet.SetActivePage(kAllergensPage));
    auto* page = static_cast<CModifyDatabaseAllergensPage*>(sheet.GetActivePage());
    ASSERT_TRUE(page->SelectKey(parentKey));
    WhenShown<CModifyDatabaseAllergensDialog>([=](CModifyDatabaseAllergensDialog& dialog) {
      dialog.NameEdit()->setText(name);
      WhenShown<CEditAllergenDescriptionDialog>([french](CEditAllergenDescriptionDialog& edit) {
        edit.DescriptionEdit()->setText(french);
        edit.accept();
      });
      dialog.DescriptionList()->setCurrentItem(dialog.DescriptionList()->topLevelItem(0));
      dialog.EditButton()->click();
      dialog.OkButton()->click();
    });
    page->NewButton()->click();
    sheet.accept();
  });
  frame.Action(framecmd::ModifyDatabase)->trigger();
  QApplication::processEvents();
}

}  // namespace

// The README's way in one session of the window program: Modify Database makes a food source
// below Tree Nuts after the session's first use of the interchange; the open ingredient's
// Allergens page shows it at once, the user ticks it and saves; another program meanwhile makes
// another source. The window's export writes both memberships with their texts, and its import
// reads a file naming the other program's source into an ingredient, with no error and nothing
// left out.
TEST_P(IngredientWindowProgramTest, GroupsMadeDuringTheSessionTravelByTheWindowsInterchange) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  daxLayer::ConnectionPtr conn;
  ASSERT_NO_FATAL_FAILURE(StartWithTheExamples(program, items, conn));
  CTARQMainFrame& mainFrame = items->Frame();
  constexpr int kHoney = 3000012, kOats = 3000008;

  // The session's first export reads the groups once.
  ExportAllItems(mainFrame, prompts, QDir(dir.path()).filePath(QStringLiteral("a.tqx")));
  ASSERT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("a.tqx")))) << prompts.All().toStdString();

  // Honey in its window, on its Allergens page.
  CAllergensGroupsPage* page = nullptr;
  CSelectAllergensTreeCtrl* tree = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOnItsAllergensPage(mainFrame, QStringLiteral("Honey"), page, tree));
  EXPECT_TRUE(tree->findItems(QStringLiteral("Hazelnuts"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

  // Database > Modify Database (from the ingredient's window), Tree Nuts, New "Hazelnuts": the page
  // shows it once the sheet is closed, without the window being opened again.
  NewAllergenBelow(mainFrame, kTreeNutsGroupKey, QStringLiteral("Hazelnuts"), QStringLiteral("Noisettes"));
  ASSERT_NO_FATAL_FAILURE(TickWithSpace(*tree, QStringLiteral("Hazelnuts")));
  EXPECT_TRUE(Ticked(*tree).contains(QStringLiteral("Hazelnuts")));
  ASSERT_TRUE(mainFrame.Execute(windowbase::kCommandFileSave)) << prompts.All().toStdString();
  QApplication::processEvents();

  // Another program makes a source of its own, which this one has never read.
  const daxLayer::ConnectionPtr other = Connect();
  CBaseFoodGroupInfo brazil(-1, QStringLiteral("Brazil nuts"), false, kAllergenGroupType);
  brazil.SetParentKey(kTreeNutsGroupKey);
  brazil.SetAllergenText(1, QStringLiteral("Brazil nuts"));
  QString error;
  ASSERT_EQ(brazil.SaveToDB(other, error), 0) << error.toStdString();

  // The export: Honey's Hazelnuts with its French text.
  const QString exported = QDir(dir.path()).filePath(QStringLiteral("b.tqx"));
  prompts.service.ClearShown();
  ExportAllItems(mainFrame, prompts, exported);
  QFile file(exported);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << prompts.All().toStdString();
  const QByteArray xml = file.readAll();
  EXPECT_TRUE(xml.contains("groupName=\"Hazelnuts\"")) << "the group made in Modify Database";
  EXPECT_TRUE(xml.contains("groupFrenchText=\"Noisettes\""));

  // The import: Oats named as holding the other program's source.
  const QString update = QDir(dir.path()).filePath(QStringLiteral("oats.xml"));
  QFile out(update);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QStringLiteral("<data><ingredient primaryKey=\"%1\" recordType=\"update\" version=\"2.2.0\"><GroupData>"
                           "<Group groupName=\"Allergens\" groupIsFolder=\"1\"><Group groupName=\"Tree Nuts\" "
                           "groupIsFolder=\"0\"><Group groupName=\"Brazil nuts\" groupIsFolder=\"0\"/></Group></Group>"
                           "</GroupData></ingredient></data>")
                .arg(kOats)
                .toUtf8());
  out.close();
  const QString summary = ImportFile(mainFrame, update);
  EXPECT_TRUE(summary.contains(QStringLiteral("Updated: 1"))) << summary.toStdString();
  EXPECT_TRUE(summary.contains(QStringLiteral("Errors on import: 0"))) << summary.toStdString();
  CBaseFoodInterfaceFactory factory;
  int status = -1;
  ObjectKey oatsKey(kOats, 1, ObjIngredient);
  std::unique_ptr<CBaseFoodInterface> oats = factory.AllocAndLoadFromDB(oatsKey, false, conn, &status, nullptr);
  ASSERT_TRUE(oats);
  EXPECT_TRUE(oats->IsInGroup(brazil.GetKey())) << "the other program's source";
  ObjectKey honeyKey(kHoney, 1, ObjIngredient);
  std::unique_ptr<CBaseFoodInterface> honey = factory.AllocAndLoadFromDB(honeyKey, false, conn, &status, nullptr);
  ASSERT_TRUE(honey);
  ReloadAllergenGroups();
  EXPECT_EQ(CAllergenStatement(*honey).GetContainsText(2, true, false, 0).contains(QStringLiteral("Noisettes")), true);
  program.Finish();
}

// Database > Modify Database > Groups > Remove of a group whose members are open for editing:
// Honey in this program's window, Oats in another program. The removal is refused in a message
// box that names both items and their holders, and the group with its memberships stays; once
// both are closed, the group goes.
TEST_P(IngredientWindowProgramTest, RemovingAGroupWhoseItemsAreOpenForEditingIsRefusedNamingThem) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  daxLayer::ConnectionPtr conn;
  ASSERT_NO_FATAL_FAILURE(StartWithTheExamples(program, items, conn));
  CTARQMainFrame& mainFrame = items->Frame();
  constexpr int kHoney = 3000012, kOats = 3000008;
  CBaseFoodGroupInfo pantry(-1, QStringLiteral("Pantry"), false, 1);
  pantry.SetParentKey(210000);
  ASSERT_TRUE(maintenance::SaveGroup(conn, pantry).Succeeded());
  for (const int member : {kHoney, kOats})
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, ?)"),
                                  {member, pantry.GetKey()});
  const auto members = [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE GroupKey = ?"), {pantry.GetKey()});
    return rs->Value(0).toInt();
  };

  // Honey open in its window; Oats in another program (a lock of another session).
  ChooseInNextDialog(QStringLiteral("Honey"));
  mainFrame.Execute(framecmd::OpenIngredient);
  ASSERT_NE(items->ActiveDocument(), nullptr);
  const daxLayer::ConnectionPtr elsewhere = Connect();
  CPersist::SetLockHolderForTesting(elsewhere, {QStringLiteral("alice"), 4242, QStringLiteral("vm")});
  CLockItemInfo oats;
  oats.Key = kOats;
  ASSERT_EQ(CPersist::LockItem(elsewhere, oats, true), 0) << oats.ErrorText.toStdString();

  // Groups > Remove with the program's own message boxes: Yes to the question, then the refusal.
  windowbase::QtPromptService boxes;
  const auto removePantry = [&](QString* refusal) {
    platform::ScopedPromptService shown(&boxes);
    WhenShown<CModifyDatabasePropertySheet>([&](CModifyDatabasePropertySheet& sheet) {
      constexpr int kGroupsPage = 3;
      ASSERT_TRUE(sheet.SetActivePage(kGroupsPage));
      auto* page = static_cast<CModifyDatabaseGroupsPage*>(sheet.GetActivePage());
      ASSERT_TRUE(page->SelectKey(pantry.GetKey()));
      WhenModal<QMessageBox>([&](QMessageBox& question) {
        EXPECT_EQ(question.text(), QStringLiteral("Are you sure you want to delete the selected item(s)?"));
        if (refusal)
          WhenModal<QMessageBox>([&](QMessageBox& box) {
            *refusal = box.text();
            Save(box, QStringLiteral("modify-database-group-in-use.png"));
            box.accept();
          });
        question.button(QMessageBox::Yes)->click();
      });
      page->RemoveButton()->click();
      sheet.accept();
    });
    mainFrame.Action(framecmd::ModifyDatabase)->trigger();
    QApplication::processEvents();
  };
  QString refusal;
  removePantry(&refusal);
  EXPECT_TRUE(
      refusal.startsWith(QStringLiteral("The group \"Pantry\" cannot be removed: items of it are open for "
                                        "editing.")))
      << refusal.toStdString();
  EXPECT_TRUE(refusal.contains(QStringLiteral("\"Honey\" is currently being used in another window.")))
      << refusal.toStdString();
  // The holder's session is none that runs: its text goes on to say how long it was silent.
  EXPECT_TRUE(refusal.contains(QStringLiteral(" is in use by another user (alice (session 4242 on vm)")) &&
              refusal.contains(QStringLiteral("\"Oats")))
      << refusal.toStdString();
  EXPECT_EQ(members(), 2) << "the open items keep their group";

  // Both closed: the group goes with its memberships.
  mainFrame.Execute(framecmd::FileClose);
  ASSERT_EQ(CPersist::LockItem(elsewhere, oats, false), 0);
  removePantry(nullptr);
  EXPECT_EQ(members(), 0);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(IngredientWindowProgramTest);

// Honey open in its window with Almonds ticked on its Allergens page, not yet saved; another
// program removes Almonds from Modify Database (Honey's stored rows do not name it, so nothing
// holds it). File > Save then says in a message box that Honey was not saved and names what was
// removed; the window keeps its tick, and no row naming Almonds is stored. Unticked, Honey saves.
TEST_P(IngredientWindowProgramTest, SavingAnItemThatTicksAnAllergenRemovedMeanwhileIsRefusedNamingIt) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  daxLayer::ConnectionPtr conn;
  ASSERT_NO_FATAL_FAILURE(StartWithTheExamples(program, items, conn));
  CTARQMainFrame& mainFrame = items->Frame();
  constexpr int kHoney = 3000012;
  CBaseFoodGroupInfo almonds;
  maintenance::SetUpNewAllergen(almonds, QStringLiteral("Almonds"), false, kTreeNutsGroupKey);
  almonds.SetGroupType(kAllergenGroupType);
  almonds.SetAllergenText(1, QStringLiteral("Almonds"));
  almonds.SetKey(-1);
  ASSERT_TRUE(maintenance::SaveAllergen(conn, almonds, nullptr).Succeeded());
  const auto stored = [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = ?"),
        {kHoney, almonds.GetKey()});
    return rs->Value(0).toInt();
  };

  CAllergensGroupsPage* page = nullptr;
  CSelectAllergensTreeCtrl* tree = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOnItsAllergensPage(mainFrame, QStringLiteral("Honey"), page, tree));
  ASSERT_NO_FATAL_FAILURE(TickWithSpace(*tree, QStringLiteral("Almonds")));
  ASSERT_TRUE(Ticked(*tree).contains(QStringLiteral("Almonds")));

  // Another program removes Almonds.
  const daxLayer::ConnectionPtr other = Connect();
  ASSERT_TRUE(maintenance::RemoveGroup(other, almonds).Succeeded());

  // File > Save with the program's own message box.
  windowbase::QtPromptService boxes;
  QString refusal;
  {
    platform::ScopedPromptService shown(&boxes);
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      refusal = box.text();
      Save(box, QStringLiteral("item-save-names-removed-allergen.png"));
      box.accept();
    });
    mainFrame.Execute(windowbase::kCommandFileSave);
    QApplication::processEvents();
  }
  EXPECT_TRUE(
      refusal.contains(QStringLiteral("was not saved. Another user or program removed from the database what "
                                      "the item names: the allergen \"Almonds\".")))
      << refusal.toStdString();
  EXPECT_TRUE(refusal.contains(QStringLiteral("Your changes are still open"))) << refusal.toStdString();
  EXPECT_FALSE(refusal.contains(QStringLiteral("saved successfully")));
  EXPECT_EQ(stored(), 0);
  EXPECT_TRUE(Ticked(*tree).contains(QStringLiteral("Almonds"))) << "the tick is kept";

  // Unticked: saved.
  ASSERT_NO_FATAL_FAILURE(TickWithSpace(*tree, QStringLiteral("Almonds")));
  ASSERT_TRUE(mainFrame.Execute(windowbase::kCommandFileSave)) << prompts.All().toStdString();
  QApplication::processEvents();
  EXPECT_EQ(stored(), 0);
  program.Finish();
}
