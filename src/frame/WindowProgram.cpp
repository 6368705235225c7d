#include "frame/WindowProgram.h"

#include "app/DocManager.h"
#include "app/DocumentChoices.h"
#include "app/ItemDataFile.h"
#include "app/ItemLocks.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/EditingDialogs.h"
#include "dialogs/editing/FoodPages.h"
#include "dialogs/editing/ISWindowChoices.h"
#include "dialogs/editing/ItemSheets.h"
#include "dialogs/editing/PersonPages.h"
#include "dialogs/editing/PreviewDialogs.h"
#include "dialogs/editing/RecipePages.h"
#include "dialogs/editing/WindowDocumentChoices.h"
#include "dialogs/maintenance/IncorrectDatabaseVersionDlg.h"
#include "dialogs/maintenance/ItemSelectionDialogs.h"
#include "dialogs/maintenance/ModifyDatabaseCommand.h"
#include "dialogs/maintenance/NutrientSelectionDialog.h"
#include "dialogs/maintenance/SelectBaseFoodDialog.h"
#include "dialogs/maintenance/UDLUserNamePasswordEntryDlg.h"
#include "dialogs/maintenance/UserItemsWindowCommands.h"
#include "dialogs/maintenance/WindowImportPrompts.h"
#include "dialogs/settings/SettingsEditing.h"
#include "food/IngredientStatementChecks.h"
#include "frame/FrameIcons.h"
#include "frame/NutrientFileList.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportLabel.h"
#include "importexport/ProgramServices.h"
#include "importexport/VardolinDoc.h"
#include "label/PanelImages.h"
#include "nutritionpanel/PanelImages.h"
#include "platform/FileChoice.h"
#include "platform/PrintPageMetrics.h"
#include "platform/Prompt.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/analysis/AnalysisWindowGrids.h"
#include "report/analysis/BarGraphReportView.h"
#include "report/analysis/CaloriesAndFatsBarGraphReportView.h"
#include "report/analysis/CaloriesAndFatsPieChartView.h"
#include "report/analysis/MultiColumnReportView.h"
#include "report/analysis/MyPyramidReportView.h"
#include "report/analysis/SingleNutrientReportView.h"
#include "report/analysis/SpreadsheetReportView.h"
#include "report/documents/IngredientReportChildFrame.h"
#include "report/documents/IngredientReportView.h"
#include "report/documents/PersonReportChildFrame.h"
#include "report/documents/PersonReportView.h"
#include "report/documents/RecipeCardView.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/AnalysisGridFinder.h"
#include "report/framework/FoodlistEntryColumnsDialog.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReplaceMergeAddDialog.h"
#include "report/framework/ReportFrameMaker.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "report/labelview/LabelProxyView.h"
#include "report/labelview/LabelReportView.h"
#include "report/output/AdditionalReportDefinitions.h"
#include "shell/MainFrame.h"
#include "shell/SettingsEditor.h"
#include "shell/ShellPromptService.h"
#include "shell/UserItemsCommands.h"
#include "shell/VardolinAppWindows.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ErrorMessageDialog.h"
#include "windowbase/FileChoiceDialogService.h"
#include "windowbase/Help.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/MessageDialog.h"
#include "windowbase/ProgressDlg.h"
#include "windowbase/ReportViewMakers.h"
#include "windowbase/WaitCursor.h"
#include "windowbase/WindowState.h"
#include "xml/ImportPrompts.h"
#include "xml/PasteConflictChoices.h"
#include "xml/XMLItemDataFile.h"
#include "xml/FileKinds.h"

namespace frame {

namespace {
// Registers the window of a report view class: a new View, in a plain child frame unless a
// frame maker says otherwise.
template <class View>
void AddReportView(const char* viewClass, windowbase::ReportFrameMaker frame = {}) {
  windowbase::GetReportViewMakers().Set(
      QString::fromLatin1(viewClass), [] { return new View; }, std::move(frame));
}
}  // namespace

// The services the program owns while it runs; Wire installs them.
struct WindowProgram::Services {
  Services(CVardolinApp& app, CVardolinAppWindows& windows)
      : importPrompts([&windows]() -> QWidget* { return windows.HostWindow(); }), windowState(app) {}

  ShellPromptService messageBoxes;
  windowbase::FileChoiceDialogService fileChoices;
  reportframework::ReplaceMergeAddChoices pasteConflicts;
  CWindowImportPrompts importPrompts;
  editing::CWindowDocumentChoices documentChoices;
  CISWindowChoices statementChoices;
  CXMLItemDataFile itemDataFile;
  windowbase::CAppWindowState windowState;
  nutritionpanel::CPanelImages panelImages;
};

WindowProgram::WindowProgram(CVardolinApp& app, platform::IPromptService* prompts)
    : m_app(app),
      m_windows(std::make_unique<CVardolinAppWindows>(app)),
      m_services(std::make_unique<Services>(app, *m_windows)),
      m_prompts(prompts ? prompts : &m_services->messageBoxes),
      m_reports(app, [this] { return m_itemWindows.get(); }) {
  Wire();
}

WindowProgram::~WindowProgram() {
  // The settings documents' windows go with the framework frame: their documents stay the
  // product windows', in their own window again.
  if (m_itemWindows) {
    m_windows->SetHostWindow(m_windows->MainFrame(), m_windows->MainFrame()->MdiArea());
    m_itemWindows.reset();
  }
  Finish();
  m_wiring.Undo();
}

QWidget* WindowProgram::MainWindow() const { return m_windows->HostWindow(); }

void WindowProgram::Wire() {
  Wiring& w = m_wiring;
  Services& s = *m_services;
  const auto mainWindow = [this]() -> QWidget* { return MainWindow(); };

  // ---- What answers the user ----
  // Messages and questions: message boxes, with "Don't show this again." where the user may
  // silence one.
  w.Install(platform::SetPromptService, m_prompts);
  // The file open and save dialogs of every page, list and command.
  w.Install(platform::SetFileChoiceService, &s.fileChoices);
  // F1 and Help Topics show the help pages beside the program in its own help window.
  w.Install(windowbase::SetHelpOpener, [this](const QUrl& page) { m_help.Show(page); });
  // A pasted day or meal that meets one already there: replace, merge or add a day.
  w.Install(clipboard::SetPasteConflictChoices, &s.pasteConflicts);
  // The import run's replace question and its summary, over the main window.
  w.Install(SetImportPrompts, &s.importPrompts);
  // The item documents' Save As and New Audit Entry dialogs.
  w.Install(SetDocumentChoices, &s.documentChoices);
  // The ingredient statement checks' shared and duplicate statement dialogs.
  w.Install(SetIngredientStatementChoices, &s.statementChoices);
  // The wait cursor over the windows while a document loads, saves or runs a report.
  w.Install(platform::SetWaitCursorShow, &windowbase::ShowWaitCursor);

  // ---- The application ----
  // What the windows share through the application: placements, the profile request, the
  // report preferences dialog, the item documents' refresh, the person choice, the pies' legend.
  w.Install(windowbase::SetWindowState, &s.windowState);
  // Errors of the start-up and of every run: the error dialog.
  w.InstallOn(m_app, &CTARQApp::SetErrorHandler, std::make_unique<CWindowErrorHandler>());
  // A database of another structure version: the question whether to go on.
  w.InstallOn(m_app, &CTARQApp::SetIncorrectVersionDialog, &CIncorrectDatabaseVersion::Ask);
  // A database server that asks for a password nothing gives: the login and password dialog.
  w.InstallOn(m_app, &CTARQApp::SetLoginDialog, &CUDLUserNamePasswordEntryDlg::Ask);
  // "Connecting to database..." over the main window while a chosen data-link file connects.
  w.InstallOn(m_app, &CTARQApp::SetBusyWindow,
              CTARQApp::BusyWindow([mainWindow](const QString& title, const QString& text) -> std::function<void()> {
                auto busy = std::make_shared<CMessageDialog>();
                busy->Show(mainWindow(), title, false);
                busy->SetMessage(text);
                return [busy] { busy->DestroyWindow(); };
              }));
  // The progress window of long operations.
  w.InstallOn(m_app.GetProgressHolder(), &CProgressDialogHolder::SetFactory, &CProgressDlg::Create);
  // "Open Person", where a report or an editor asks for a person.
  w.InstallOn(m_app, &CTARQApp::SetPersonChooser, &editing::ChoosePerson);
  // Settings documents open in windows; closing the last one brings the welcome dialog back.
  w.Install(importexport::SetDocumentHost, m_windows.get());
  // The foodlist reports' recipe: "Open Recipe", the recipe loaded.
  w.InstallOn(m_app, &CTARQApp::SetRecipeChooser, &editing::ChooseRecipe);

  // ---- Printing ----
  // Report sections print their grids through the grid printer.
  w.Install(reportframework::SetReportGridPrinterMaker, &reportframework::MakeReportSectionGridPrinter);
  // Panels, label pages and PDF output fit the default printer's paper.
  w.Install(platform::SetCurrentPrinterPage, reportframework::DefaultPrinterPage());
  // The printer a label needs: the default printer, else the one the print dialog gives.
  w.InstallOn(m_app, &CTARQApp::SetPrinterChoice,
              CTARQApp::PrinterChoice{&reportframework::DefaultPrinterPage,
                                      [mainWindow] { return reportframework::AskPrinterPage(mainWindow()); }});

  // ---- Items, labels and settings documents ----
  // The record locks of the open items are renewed while the program runs, and taken over to a
  // new session when the server ended the one that held them; a lost one is said.
  w.Install(itemlocks::SetKeepingInterval, itemlocks::RenewInterval());
  // Item documents write and read their item data files through the XML interchange.
  w.Install(SetItemDataFile, &s.itemDataFile);
  // Label-rounded exports see each recipe as a label, with its nutrition facts panel.
  w.Install(SetExportLabelMaker, &MakeRecipeExportLabel);
  // Their panel image files, and the recipe card's panel picture, drawn by the panel library.
  w.Install(label::SetPanelImages, &s.panelImages);
  // The settings documents' edit sheets: the wizard of a new one, the tree of an open one.
  w.Install(shell::SetSettingsEditor, &settingsdialogs::EditSettings);
  // Their windows carry the icon of an export or an import, as the item windows their kind's.
  m_windows->WindowIcon = [](const CVardolinDoc& document) {
    return SettingsDocumentIcon(document.GetDocumentOperation() == DocumentExport);
  };
  // The user items' import and export, with their file and instruction dialogs.
  w.Install(shell::SetUserItemsCommands, &RunImportUserItems, &RunExportUserItems);
  // Modify Database, its sheet over the main window.
  RegisterModifyDatabaseCommand(m_windows->Commands(), mainWindow);

  // ---- The dialogs that lower windows open (windowbase/ItemDialogs.h) ----
  w.Keep(windowbase::GetItemDialogs());
  // SelectItem, HandleSubstitution: the item selection (with its More and Nutrient Search
  // dialogs) and "Substitute Found".
  maintenance::InstallItemSelectionDialogs();
  // PreviewItem: the ingredient, recipe and person previews.
  editing::InstallPreviews();
  // ModifyFoodlistItem, ModifyDay, ModifyMeal, SelectActivity, ModifyExerciseItem,
  // ModifyClinicalItem: the entry dialogs of foodlists, diet logs and persons.
  editing::InstallEditingDialogs();
  // EditItem, EmbeddedIngredientSheet: the item editors, with their information, notes,
  // groups and audits pages.
  editing::InstallItemSheets();
  // OpenItemByKey: the item's document, opened or brought forward (the foodlist grid's Open).
  windowbase::GetItemDialogs().OpenItemByKey = [this](const ObjectKey& key) { return OpenItemByKey(key); };
  // New in the Open dialogs: the new-document command of the kind.
  w.Install(CSelectBaseFoodDialog::SetNewDocumentHandler, std::function<void(int)>([](int typeMask) {
              windowbase::ProgramCommands().Execute(frame::NewDocumentCommand(typeMask));
            }));

  // ---- The item editors' other pages ----
  // Personal, Client, Medical, Recommendations, Weight Gain/Loss.
  editing::InstallPersonPages();
  // Nutrients, Yields/Measures, Cost of recipes and ingredients.
  editing::InstallFoodPages();
  // Compare To, Label Serving Information, Preparation Method, HACCP; Ingredient Statement,
  // Allergens.
  editing::InstallRecipePages();

  // ---- Report grids ----
  // The spreadsheet and single nutrient sections of a document report print the grid of the
  // document's open analysis window, with its expanded rows and sort order.
  w.Install(reportframework::SetAnalysisGridFinder, &analysiswindow::FindOpenAnalysisGrid);
  // The foodlist columns' "Edit..." orders the nutrient columns in the nutrient selection dialog.
  w.Install(CFoodlistEntryColumnsDialog::SetNutrientKeysEditor, &maintenance::EditNutrientColumns);
  // Display Columns (report preferences page 1): the foodlist entry columns; the program has no
  // page of its own for the chosen sections (page 2), which shows nothing.
  w.InstallOn(m_app, &CTARQApp::SetReportPreferencesDialog,
              CTARQApp::ReportPreferencesDialog([this, mainWindow](int page) {
                CPreferences* prefs = m_app.GetPreferences();
                return page == 1 && prefs && reportframework::ChooseFoodlistEntryColumns(*prefs, mainWindow()) ? 1 : 0;
              }));

  // ---- Report commands ----
  // The reports of the Reports menu and the task panel: each one's window on the active recipe
  // or person, the open one brought forward, after the profile question or the printer check
  // where the report needs it; 10010, the MyPlate additional report of a person.
  m_reports.Register(m_windows->Commands());
  // A document report's single nutrient section shows the nutrient of the document's open
  // single nutrient window.
  w.Install(reportanalysis::SetSingleNutrientReportKeySource,
            [this] { return m_reports.GetSingleNutrientReportKey(); });

  // ---- Additional reports ----
  // The reports menu's additional group lists the built-in report of each data type for the
  // kinds it serves.
  w.Install(reportoutput::ListAdditionalReports, true);

  // ---- Report windows, by view class (windowbase/ReportViewMakers.h) ----
  // The item documents open in the view their template names (app/DocTemplate.h); a later
  // window replaces its line here, and a view without a line leaves its template closed.
  w.Keep(windowbase::GetReportViewMakers());
  // Ingredient documents: the ingredient window, its editor form above the report view.
  AddReportView<reportdocuments::CIngredientReportView>(
      docview::kIngredientReportView, &reportframework::InReportFrame<reportdocuments::CIngredientReportChildFrame>);
  // Recipe documents: the recipe window, its form above the recipe's items, Notes and Function
  // Keys below.
  AddReportView<reportdocuments::CRecipeReportView>(
      docview::kRecipeReportView, &reportframework::InReportFrame<reportdocuments::CRecipeReportChildFrame>);
  // Person documents: the person window, its form (vital data, search, tabs) above the current
  // tab's grid, Notes and Function Keys below.
  AddReportView<reportdocuments::CPersonReportView>(
      docview::kPersonReportView, &reportframework::InReportFrame<reportdocuments::CPersonReportChildFrame>);
  // Label documents: the label page.
  AddReportView<CLabelReportView>(docview::kLabelReportView);
  // A recipe's Label Display: its label page.
  AddReportView<CLabelProxyView>(docview::kLabelProxyView);
  // Calories and Fats Pie Chart of a recipe and of a person.
  AddReportView<CRecipeCaloriesAndFatsPieChartView>("CRecipeCaloriesAndFatsPieChartView");
  AddReportView<CPersonCaloriesAndFatsPieChartView>("CPersonCaloriesAndFatsPieChartView");
  // Spreadsheet of a recipe and of a person; the label-rounded spreadsheet of a recipe, its
  // option strip below the grid.
  AddReportView<CRecipeSpreadsheetReportView>("CRecipeSpreadsheetReportView",
                                              &reportframework::InReportFrame<CReportChildFrame>);
  AddReportView<CPersonSpreadsheetReportView>("CPersonSpreadsheetReportView",
                                              &reportframework::InReportFrame<CReportChildFrame>);
  AddReportView<CRecipeSpreadsheetLabelRoundedReportView>(
      "CRecipeSpreadsheetLabelRoundedReportView",
      &reportframework::InReportFrame<CRecipeSpreadsheetLabelRoundedReportChildFrame>);
  // Single Nutrient of a recipe and of a person, the list of nutrients above the grid.
  AddReportView<CRecipeSingleNutrientReportView>("CRecipeSingleNutrientReportView",
                                                 &reportframework::InReportFrame<CSingleNutrientReportChildFrame>);
  AddReportView<CPersonSingleNutrientReportView>("CPersonSingleNutrientReportView",
                                                 &reportframework::InReportFrame<CSingleNutrientReportChildFrame>);
  // Bar Graph of a recipe and of a person, its option strip above the grid.
  AddReportView<CRecipeBarGraphReportView>("CRecipeBarGraphReportView",
                                           &reportframework::InReportFrame<CBarGraphReportChildFrame>);
  AddReportView<CPersonBarGraphReportView>("CPersonBarGraphReportView",
                                           &reportframework::InReportFrame<CBarGraphReportChildFrame>);
  // MyPlate of a recipe and of a person, its heading above the grid and its advice below.
  AddReportView<CRecipeMyPyramidReportView>("CRecipeMyPyramidReportView",
                                            &reportframework::InReportFrame<CMyPyramidReportChildFrame>);
  AddReportView<CPersonMyPyramidReportView>("CPersonMyPyramidReportView",
                                            &reportframework::InReportFrame<CMyPyramidReportChildFrame>);
  // Multi Column of a recipe and of a person, Recommendations of a person: the option strip
  // above the grid.
  AddReportView<CRecipeMultiColumnReportView>("CRecipeMultiColumnReportView",
                                              &reportframework::InReportFrame<CMultiColumnReportChildFrame>);
  AddReportView<CPersonMultiColumnReportView>("CPersonMultiColumnReportView",
                                              &reportframework::InReportFrame<CMultiColumnReportChildFrame>);
  AddReportView<CRecommendationsReportView>("CRecommendationsReportView",
                                            &reportframework::InReportFrame<CMultiColumnReportChildFrame>);
  // Calories and Fats Bar Graph of a recipe and of a person.
  AddReportView<CRecipeCaloriesAndFatsBarGraphReportView>("CRecipeCaloriesAndFatsBarGraphReportView",
                                                          &reportframework::InReportFrame<CReportChildFrame>);
  AddReportView<CPersonCaloriesAndFatsBarGraphReportView>("CPersonCaloriesAndFatsBarGraphReportView",
                                                          &reportframework::InReportFrame<CReportChildFrame>);
  // The recipe card of a recipe.
  AddReportView<reportdocuments::CRecipeCardView>("CRecipeCardView");
}

void WindowProgram::InstallFrameHooks(CTARQMainFrame& frame) {
  // View > Nutrients to View lists the nutrient files of the settings' folder and the user's.
  frame.SetNutrientFilesSource([&app = m_app] { return ListNutrientFiles(app); });
  // Documents that open or save join the program's recent files.
  frame.SetRecentFileSink([windows = m_windows.get()](const QString& path) { windows->AddRecentFile(path); });
  // A renamed item's entry shows its new name where it stands.
  frame.SetRecentFileRenamer([windows = m_windows.get()](const QString& path) { windows->RenameRecentFile(path); });
  // The task panel's Documents: the open item documents, persons, recipes, ingredients, labels.
  frame.SetOpenDocumentsSource([&documents = m_app.GetDocManager()] {
    std::vector<OpenDocumentEntry> entries;
    for (const int type : {3, 2, 1, 18})
      for (const OpenDocumentInfo& open : documents.ListOpenDocuments(type))
        entries.push_back({open.ItemName, open.PathName, open.Key, type});
    return entries;
  });
  // A Documents item brings its document forward.
  frame.SetActivateDocument([&documents = m_app.GetDocManager()](const ObjectKey& key, const QString& path) {
    documents.ActivateOpenDocument(path.isEmpty() ? key.GetKey() : -1, path);
  });
  // An additional report chosen from the reports menu opens its window in the frame's area
  // under "Formatting report...", or the report's open window comes forward.
  frame.SetAdditionalReportRunner([this](CBaseFoodDocument& document, const QString& path, const QString&) {
    m_reports.RunAdditionalReport(document, path);
  });
}

void WindowProgram::ShowFrameworkFrame() {
  m_itemWindows = std::make_unique<CTARQAppWindows>(m_app, m_windows->Commands());
  CTARQAppWindows& items = *m_itemWindows;
  CVardolinAppWindows& windows = *m_windows;
  InstallFrameHooks(items.Frame());
  // The settings documents open beside the item documents; the task panel is where a user
  // starts, so the welcome dialog stays away.
  windows.SetHostWindow(&items.Frame(), items.Frame().MdiArea());
  windows.SetWelcomeOffered(false);
  windows.SetFileCommands(xml::ItemProgramCommands());
  items.CloseOtherDocuments = [&windows] {
    std::vector<CVardolinDoc*> open;
    for (int i = 0; i < windows.DocumentCount(); ++i) open.push_back(windows.DocumentAt(i));
    for (CVardolinDoc* document : open) windows.CloseDocument(document);
  };
  items.OtherDocuments = [&windows] {
    std::vector<CTARQDocument*> open;
    for (int i = 0; i < windows.DocumentCount(); ++i) open.push_back(windows.DocumentAt(i));
    return open;
  };
  items.OpenOtherDocument = [&windows](const QString& path) { return windows.OpenDocumentFile(path) != nullptr; };
  items.RecentFiles = [&windows] { return windows.RecentFiles().Files(); };
  items.ForgetRecentFile = [&windows](int index) { windows.ForgetRecentFile(index); };
  // The frame closed with its documents: the product's end saves the recent files and quits.
  items.EndProgram = [&windows] { windows.ExitProgram(); };
  windows.CreateMainFrame();
}

bool WindowProgram::OpenItemByKey(const ObjectKey& key) {
  CDocManager& documents = m_app.GetDocManager();
  if (documents.ActivateOpenDocument(key.GetKey(), QString())) return true;
  return documents.OpenDocumentByKey(key, QString()) != nullptr;
}

bool WindowProgram::Start() {
  // The splash shows the start-up's steps until the main window is there.
  m_windows->ShowSplash();
  if (!m_app.InitInstance()) {
    m_windows->CloseSplash();
    return false;
  }
  m_started = true;
  // Without a database the settings documents can still be opened and read.
  importexport::BuildProgramFieldLists(m_app);
  // The families the settings offer; with none the product's own window is the program's.
  m_app.RegisterDocTemplates();
  if (m_app.GetDocumentKindFlags() != 0) {
    ShowFrameworkFrame();
    m_windows->CloseSplash();
    return true;
  }
  m_windows->CreateMainFrame();
  m_windows->CloseSplash();
  m_windows->ShowWelcome();
  return true;
}

void WindowProgram::Finish() {
  if (!m_started) return;
  m_started = false;
  // The record locks of the closed documents are released; their session ends here.
  itemlocks::CloseLockConnection();
  m_app.ExitInstance();
}

}  // namespace frame
