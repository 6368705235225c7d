// vardolin-screenshots: makes the documentation's pictures of the window program. It starts the
// program through frame::WindowProgram as `vardolin` does without arguments, shows the welcome
// dialog, Information and the start-up's login and data-link file dialogs, opens a settings
// document, runs it, shows its help page, edits it in its tree sheet and makes a new export in
// the wizard; then it starts the program again with the
// item documents turned on in the user's settings, shows the New Person and New Ingredient
// wizards as a user types into them, the XML import's file dialog and the Open dialog of an
// ingredient, and makes a new recipe, opens, scales (the dialog), edits, saves
// and reopens the example recipe, shows the foodlist entry columns, opens a label and a recipe's
// Label Display, Modify Database
// and the deletion of a recipe, the recipe's calories-and-fats pie charts, its analysis chosen
// from the additional reports of its Reports menu and its analysis windows, and shows the frame
// in its four style packages and under the "Skins and Style" dialog. It saves a picture of the
// screen at each step into a folder. Run it on a display of its own (scripts/program-screenshots
// starts a virtual one).
//
//   vardolin-screenshots <folder> <export document.vdp>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/BaseFoodDocument.h"
#include "app/RecipeDoc.h"
#include "app/SelectUDLFileDialog.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/IngredientInfoPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/PersonInfoPage.h"
#include "dialogs/editing/RecipeInfoPage.h"
#include "dialogs/maintenance/SelectBaseFoodDialog.h"
#include "dialogs/maintenance/UDLUserNamePasswordEntryDlg.h"
#include "dialogs/settings/ExportDocPage.h"
#include "dialogs/settings/SettingsEditing.h"
#include "food/ItemSearch.h"
#include "food/ProxyBaseFood.h"
#include "food/Recipe.h"
#include "frame/SkinSelectionPropertyPage.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "importexport/VardolinDoc.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/ReplacementFile.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "settings/InitSearchCriteria.h"
#include "shell/InformationDialog.h"
#include "shell/MainFrame.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "shell/VardolinAppWindows.h"
#include "shell/VardolinPropertySheet.h"
#include "shell/VardolinView.h"
#include "util/SearchCriteria.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/FileChoiceDialog.h"
#include "windowbase/HelpWindows.h"
#include "windowbase/TARQPropertySheet.h"

namespace {

// The reference person "DRI Male (31-50 years)", the profile of the MyPlate window's picture.
constexpr int kMyPlateProfile = 900;

// Lets the windows lay themselves out and paint.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(25);
  }
}

bool SaveScreen(const QString& folder, const QString& name) {
  Settle();
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  const QString path = QDir(folder).filePath(name);
  // Never through another user's link in a folder others may write (platform/WritePath.h): made
  // in the folder that walk holds.
  platform::ReplacementFile file(path);
  QString why;
  const bool saved = file.Begin(why) && shot.save(&file, "PNG") && file.Commit(why);
  std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

// Shows an edit sheet at a readable size in the middle of the screen.
void ShowSheet(CTARQPropertySheet& sheet) {
  sheet.resize(820, 560);
  sheet.show();
  sheet.move(QGuiApplication::primaryScreen()->geometry().center() - sheet.rect().center());
}

// The key of the stored recipe of the name; -1 when there is none.
int FindRecipeKey(CVardolinApp& app, const QString& name) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  SearchCriteria criteria;
  InitSearchCriteria(criteria, SearchKindNames, SearchMaskRecipe, app.GetPreferences());
  CDatabase search(criteria);
  CProxyBaseFoodList rows;
  CProxyBaseFood row;
  bool more = false;
  if (!conn || !search.Search(conn, name, &rows, &more) || !rows.GetAt(0, row)) return -1;
  return row.GetKey();
}

// Once a modal window shows, runs the step on it (its picture, then the user's answer).
void WhenModal(std::function<void(QWidget&)> step) {
  QTimer::singleShot(0, [step] {
    if (QWidget* modal = QApplication::activeModalWidget()) step(*modal);
  });
}

// The Open (or Delete) dialog, once it shows: the item of the name searched and chosen, its
// picture taken first.
void ChooseInNextDialog(const QString& name, const QString& folder, const QString& picture, int& failures) {
  WhenModal([=, &failures](QWidget& modal) {
    auto* dialog = qobject_cast<CSelectBaseFoodDialog*>(&modal);
    if (!dialog) return;
    if (auto* search = dialog->findChild<QLineEdit*>()) search->setText(name);
    dialog->OnSearch();
    if (dialog->GetTreeControl()->GetRowCount() > 0) dialog->GetTreeControl()->SelectRow(0);
    if (!picture.isEmpty()) failures += SaveScreen(folder, picture) ? 0 : 1;
    dialog->OnOpen();
    if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
  });
}

// Whether the keyboard is in the window, once it is: a window comes up active a moment after it
// shows.
bool KeyboardIn(const QWidget& window) {
  for (int i = 0; i < 80; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == &window || window.isAncestorOf(focus))) return true;
    QApplication::processEvents();
    QThread::msleep(25);
  }
  return false;
}

// The text typed key by key to whatever has the keyboard at each key (or into the field given);
// a tab moves on as Tab does.
void TypeKeys(const QString& text, QWidget* field = nullptr) {
  for (const QChar c : text) {
    QWidget* focus = field ? field : QApplication::focusWidget();
    if (!focus) return;
    int key = c.toUpper().unicode();
    if (c == QLatin1Char('\t')) key = Qt::Key_Tab;
    if (c == QLatin1Char(' ')) key = Qt::Key_Space;
    const QString typed = c == QLatin1Char('\t') ? QString() : QString(c);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(field || !QApplication::focusWidget() ? focus : QApplication::focusWidget(), &release);
  }
}

// The next new recipe's wizard as a user who types meets it: the name typed at once into the
// field that has the keyboard, then Tab, a blank for "Recipe makes", Tab and the servings; its
// picture, then Finish.
void TypeIntoNextWizard(const QString& name, const QString& servings, const QString& folder, const QString& picture,
                        int& failures) {
  editing::CItemSheetEditor::Instance().BeforeRun = [=, &failures](CBaseFoodPropertySheet& sheet) {
    QTimer::singleShot(0, &sheet, [=, &sheet, &failures] {
      if (KeyboardIn(sheet))
        TypeKeys(name + QStringLiteral("\t \t") + servings);
      else
        ++failures;
      failures += SaveScreen(folder, picture) ? 0 : 1;
      sheet.FinishButton()->click();
      if (sheet.isVisible()) {
        ++failures;
        sheet.reject();
      }
    });
  };
}

// The next item sheet: its picture, then the recipe's name (and servings) typed in and OK.
void RenameInNextSheet(const QString& name, const QString& servings, const QString& folder, const QString& picture,
                       int& failures) {
  editing::CItemSheetEditor::Instance().BeforeRun = [=, &failures](CBaseFoodPropertySheet& sheet) {
    QTimer::singleShot(0, &sheet, [=, &sheet, &failures] {
      if (auto* info = sheet.findChild<CRecipeInfoPage*>()) {
        info->NameEdit()->setText(name);
        Q_EMIT info->NameEdit()->textEdited(name);
        if (!servings.isEmpty()) {
          info->MakesRadio()->click();
          info->ServingsEdit()->setText(servings);
          Q_EMIT info->ServingsEdit()->textEdited(servings);
        }
      }
      failures += SaveScreen(folder, picture) ? 0 : 1;
      if (sheet.IsWizard())
        sheet.FinishButton()->click();
      else
        sheet.accept();
      if (sheet.isVisible()) sheet.reject();
    });
  };
}

// The next new item's wizard as a user who types meets it: the keys typed at once into the field
// that has the keyboard, then what more the page wants shown; its picture; then cancelled.
void ShootNextNewItemWizard(const QString& keys, std::function<void(CBaseFoodPropertySheet&)> more,
                            const QString& folder, const QString& picture, int& failures) {
  editing::CItemSheetEditor::Instance().BeforeRun = [=, &failures](CBaseFoodPropertySheet& sheet) {
    QTimer::singleShot(0, &sheet, [=, &sheet, &failures] {
      if (KeyboardIn(sheet))
        TypeKeys(keys);
      else
        ++failures;
      if (more) more(sheet);
      failures += SaveScreen(folder, picture) ? 0 : 1;
      sheet.reject();
    });
  };
}

// The next modal window's picture; then it is cancelled.
void ShootNextModal(const QString& folder, const QString& picture, int& failures) {
  WhenModal([=, &failures](QWidget& modal) {
    failures += SaveScreen(folder, picture) ? 0 : 1;
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->reject();
  });
}

// A label of the first example recipe, as the XML import would bring one into the database.
bool StoreExampleLabel(CVardolinApp& app) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  if (!conn) return false;
  std::unique_ptr<CRecipe> bread;
  if (app.LoadRecipe(conn, ObjectKey(FindRecipeKey(app, QStringLiteral("Banana bread")), 1, ObjRecipe), false, false,
                     bread, true) != LoadStatusDone)
    return false;
  std::unique_ptr<CLabel> label;
  if (app.LoadLabel(conn, ObjectKey(-1, 1, ObjLabel), true, false, label, true) != LoadStatusDone) return false;
  label->SetName(QStringLiteral("Bakery label"));
  auto item = std::make_unique<CLabelItem>(bread->GetKey(), 1, ObjRecipe, std::move(bread));
  item->Initialize();
  label->AddLabelItem(std::move(item));
  QString error;
  return label->SaveToDB(conn, error) == 0;
}

// The additional report of the caption chosen from the Reports menu of the recipe in front:
// the picture of the window it opens, which then closes again.
bool ShootAdditionalReport(CTARQMainFrame& frame, const QString& folder, const QString& caption) {
  QMenu* reports = frame.ReportsMenu();
  Q_EMIT reports->aboutToShow();
  QAction* chosen = nullptr;
  for (QAction* action : reports->actions()) {
    const int command = action->data().toInt();
    if (action->text() == caption && command >= kCommandFirstAdditionalReport &&
        command <= kCommandLastAdditionalReport)
      chosen = action;
  }
  QMdiSubWindow* before = frame.MdiArea()->activeSubWindow();
  if (chosen) chosen->trigger();
  QMdiSubWindow* report = frame.MdiArea()->activeSubWindow();
  if (!chosen || !report || report == before) return false;
  report->resize(900, 700);
  const bool saved = SaveScreen(folder, "framework-additional-report.png");
  report->close();
  return saved;
}

// The frame's Reports menu as it opens from the menu bar.
bool ShootReportsMenu(CTARQMainFrame& frame, const QString& folder) {
  QMenu* reports = frame.ReportsMenu();
  QMenuBar* bar = frame.menuBar();
  reports->popup(bar->mapToGlobal(bar->actionGeometry(reports->menuAction()).bottomLeft()));
  const bool saved = reports->isVisible() && SaveScreen(folder, "framework-reports-menu.png");
  reports->hide();
  return saved;
}

// The recipe's analysis windows, each over the recipe's window, closed after its picture. The
// MyPlate window wants a profile to compare with: the recipe compares with a reference person,
// as its editor's Compare To page would set it.
int ShootAnalysisWindows(frame::CTARQAppWindows& items, CBaseFoodDocument& recipe, const QString& folder) {
  const struct {
    const char* viewClass;
    const char* picture;
  } windows[] = {
      {"CRecipeSpreadsheetReportView", "spreadsheet-window.png"},
      {"CRecipeSpreadsheetLabelRoundedReportView", "spreadsheet-label-rounded-window.png"},
      {"CRecipeMultiColumnReportView", "multi-column-window.png"},
      {"CRecipeSingleNutrientReportView", "single-nutrient-window.png"},
      {"CRecipeBarGraphReportView", "bar-graph-window.png"},
      {"CRecipeCaloriesAndFatsBarGraphReportView", "calories-and-fats-bar-window.png"},
      {"CRecipeMyPyramidReportView", "myplate-window.png"},
  };
  if (auto* doc = dynamic_cast<CRecipeDoc*>(&recipe))
    doc->GetRecipe()->SetCompareStandardProfile(ObjectKey(kMyPlateProfile, 1, ObjStandardProfile));
  int failures = 0;
  for (const auto& window : windows) {
    CChildFrame* shown = items.ShowView(recipe, QString::fromLatin1(window.viewClass));
    if (!shown) {
      ++failures;
      continue;
    }
    shown->setGeometry(10, 10, 990, 640);
    failures += SaveScreen(folder, QString::fromLatin1(window.picture)) ? 0 : 1;
    shown->close();
  }
  return failures;
}

// The item documents as a user with the families turned on meets them: the framework frame, a
// new recipe made in its wizard and saved, the example recipe opened, edited and saved, a
// label, a recipe's Label Display, Modify Database, the deletion of a recipe, and the frame in
// its four style packages under the "Skins and Style" dialog.
int ShootItemDocuments(const QString& folder) {
  // The user's settings turn every family on, as the README says.
  platform::WriteProfileString(platform::UserDataFolder() + QStringLiteral("VardolinSQL.ini"),
                               QStringLiteral("Application"), QStringLiteral("DocumentKindFlags"), QStringLiteral("15"));
  platform::HeadlessPromptService prompts;
  CVardolinApp app;
  frame::WindowProgram program(app, &prompts);
  if (!program.Start() || !program.ItemWindows()) return 1;
  frame::CTARQAppWindows& items = *program.ItemWindows();
  CTARQMainFrame& frame = items.Frame();
  frame.resize(QGuiApplication::primaryScreen()->size());
  frame.move(0, 0);
  int failures = StoreExampleLabel(app) ? 0 : 1;
  failures += SaveScreen(folder, "item-frame.png") ? 0 : 1;

  // File > New > Person: the first name typed at once, a very active person chosen.
  ShootNextNewItemWizard(
      QStringLiteral("Kb person one"),
      [](CBaseFoodPropertySheet& sheet) {
        if (auto* page = sheet.findChild<CPersonInfoPage*>())
          if (QComboBox* activity = page->Combo(CPersonInfoController::Activity))
            activity->setCurrentIndex(activity->findText(QStringLiteral("Very Active")));
      },
      folder, "item-new-person-wizard.png", failures);
  frame.Execute(framecmd::NewPerson);
  // File > New > Ingredient: it starts in the quantity, which takes the digits typed and
  // refuses the letter; the name typed into its field.
  ShootNextNewItemWizard(
      QStringLiteral("1o0"),
      [](CBaseFoodPropertySheet& sheet) {
        if (auto* page = sheet.findChild<CIngredientInfoPage*>()) {
          page->NameEdit()->setFocus();
          TypeKeys(QStringLiteral("Rye flour, dark"), page->NameEdit());
        }
      },
      folder, "item-new-ingredient-wizard.png", failures);
  frame.Execute(framecmd::NewIngredient);
  // Database > Import: the file to read chosen in the program's file dialog.
  ShootNextModal(folder, "item-import-choose-file.png", failures);
  frame.Execute(framecmd::ImportUserItems);
  // File > Open > Ingredient: a long name shows whole.
  ChooseInNextDialog(QStringLiteral("Wheat flour"), folder, "item-open-ingredient.png", failures);
  frame.Execute(framecmd::OpenIngredient);
  frame.Execute(framecmd::FileClose);

  // File > New > Recipe/Formula, named in its wizard; Save asks for the new item's name.
  TypeIntoNextWizard(QStringLiteral("Pancakes"), QStringLiteral("4"), folder, "item-new-recipe-wizard.png", failures);
  frame.Execute(framecmd::NewRecipe);
  failures += SaveScreen(folder, "item-new-recipe.png") ? 0 : 1;
  WhenModal([&](QWidget& modal) {
    failures += SaveScreen(folder, "item-save-as.png") ? 0 : 1;
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->accept();
  });
  frame.Execute(framecmd::FileSave);
  frame.Execute(framecmd::FileClose);

  // File > Open > Recipe/Formula: the example recipe; Edit > Edit Recipe renames it; Save.
  ChooseInNextDialog(QStringLiteral("Banana bread"), folder, "item-open-recipe.png", failures);
  frame.Execute(framecmd::OpenRecipe);
  failures += SaveScreen(folder, "item-recipe.png") ? 0 : 1;
  // Edit > Scale Recipe: the keyboard in the servings the recipe makes now.
  ShootNextModal(folder, "item-scale-ingredients.png", failures);
  frame.Execute(framecmd::ScaleRecipe);
  // View > Preferences: the columns of the item grids.
  ShootNextModal(folder, "item-foodlist-entry-columns.png", failures);
  frame.Execute(framecmd::Preferences);
  RenameInNextSheet(QStringLiteral("Banana loaf"), QString(), folder, "item-edit-recipe.png", failures);
  frame.Execute(framecmd::EditRecipe);
  frame.Execute(framecmd::FileSave);
  // Closed, and opened again under its new name.
  frame.Execute(framecmd::FileClose);
  ChooseInNextDialog(QStringLiteral("Banana loaf"), folder, QString(), failures);
  frame.Execute(framecmd::OpenRecipe);
  CBaseFoodDocument* loaf = items.ActiveDocument();
  failures += loaf && SaveScreen(folder, "item-recipe-reopened.png") ? 0 : 1;
  // Its notes typed in the window's Notes pane, and saved: the label page shows them.
  if (QMdiSubWindow* window = frame.MdiArea()->activeSubWindow())
    if (auto* notes = window->findChild<CFoodlistDocumentNotesFormView*>()) {
      notes->GetEdit()->setFocus();
      TypeKeys(QStringLiteral("Bake for one hour at 175 degrees, then let it cool on a rack."), notes->GetEdit());
      frame.Execute(framecmd::FileSave);
    }

  // Reports > Label Display on a machine without a printer: the print dialog is cancelled and
  // the label is laid out on the fallback page.
  app.SetPrinterChoice({[] { return std::optional<platform::PrinterPage>(); },
                        [] { return std::optional<platform::PrinterPage>(); }});
  frame.Execute(framecmd::LabelDisplay);
  failures += SaveScreen(folder, "item-label-display.png") ? 0 : 1;
  // File > Open > Advanced Labels.
  ChooseInNextDialog(QStringLiteral("Bakery label"), folder, QString(), failures);
  frame.Execute(framecmd::OpenLabel);
  failures += SaveScreen(folder, "item-label.png") ? 0 : 1;

  // Database > Modify Database, over the frame.
  WhenModal([&](QWidget& modal) {
    failures += SaveScreen(folder, "item-modify-database.png") ? 0 : 1;
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->reject();
  });
  frame.Action(framecmd::ModifyDatabase)->trigger();
  // Database > Delete > Recipes: the new recipe found, chosen and deleted after the question.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  ChooseInNextDialog(QStringLiteral("Pancakes"), folder, "item-delete-recipes.png", failures);
  frame.Action(framecmd::DeleteRecipes)->trigger();
  if (FindRecipeKey(app, QStringLiteral("Pancakes")) != -1) ++failures;
  // The recipe in front again: the task panel lists its reports; its calories-and-fats pie
  // charts in the window their report opens in.
  if (loaf) {
    items.ActivateFirstView(*loaf);
    // Its Reports menu, open below the menu bar.
    failures += ShootReportsMenu(frame, folder) ? 0 : 1;
    // Reports > Calories and Fats Pie Chart.
    frame.Execute(10064);
    QMdiSubWindow* pies = frame.MdiArea()->activeSubWindow();
    if (pies) pies->resize(760, 520);
    failures += pies && SaveScreen(folder, "framework-pie-chart.png") ? 0 : 1;
    items.ActivateFirstView(*loaf);
    // Reports > Analysis, among the additional reports: its window over the recipe's.
    failures += ShootAdditionalReport(frame, folder, QStringLiteral("Analysis")) ? 0 : 1;
    items.ActivateFirstView(*loaf);
    failures += ShootAnalysisWindows(items, *loaf, folder);
    items.ActivateFirstView(*loaf);
  }

  // The frame in each of the four default style packages, its task panel shaded in the
  // package's colours; then the "Skins and Style" dialog over it.
  const char* const packages[] = {"office2007", "luna", "royale", "vista"};
  frame.Skin().SetLunaTheme(6);
  for (int i = 0; i < 4; ++i) {
    frame.SetDefaultSkin(i);
    frame.SetTheme(2);
    failures +=
        SaveScreen(folder, QStringLiteral("framework-main-frame-%1.png").arg(QLatin1String(packages[i]))) ? 0 : 1;
  }
  frame.SetDefaultSkin(-1);
  CSkinSelectionPropertyPage dialog(frame, &frame);
  dialog.show();
  dialog.move(frame.geometry().center() - dialog.rect().center());
  failures += SaveScreen(folder, "skins-and-style.png") ? 0 : 1;
  dialog.reject();
  editing::CItemSheetEditor::Instance().BeforeRun = nullptr;
  program.Finish();
  return failures;
}

}  // namespace

// The settings documents in the product's own window: the welcome dialog, Information, an
// export's pages before and after a run, its help page, its edit sheet and the wizards.
int ShootSettingsDocuments(const QString& folder, const QString& document) {
  // The program as a user starts it, wired by its one composition root; only its messages go
  // to standard error, since on an unattended display a message box would wait for a click.
  platform::HeadlessPromptService prompts;
  CVardolinApp app;
  frame::WindowProgram program(app, &prompts);
  if (!program.Start()) return 1;
  CVardolinAppWindows& windows = program.Windows();
  // A virtual display has no window manager to maximise the main window: it takes the screen
  // as a maximised window would, and the welcome dialog opens again in its middle.
  windows.MainFrame()->resize(QGuiApplication::primaryScreen()->size());
  windows.DestroyWelcomeDialog();
  windows.ShowWelcome();
  int failures = SaveScreen(folder, "welcome.png") ? 0 : 1;
  windows.DestroyWelcomeDialog();

  // Information, over the main window.
  {
    CInformationDialog information(app, windows.MainFrame());
    information.show();
    failures += SaveScreen(folder, "information.png") ? 0 : 1;
  }
  // What the start-up asks when the settings are not enough: the login and password that a
  // database server wants, and another data-link file.
  {
    CUDLUserNamePasswordEntryDlg login(windows.MainFrame());
    login.UserName = QStringLiteral("maren");
    login.show();
    failures += SaveScreen(folder, "login.png") ? 0 : 1;
  }
  {
    const QString link = app.GetDataLinkPath();
    CFileChoiceDialog choice(CSelectUDLFileDialog(link, CSelectUDLFileDialog::MissingFileNote(link)).GetRequest(),
                             windows.MainFrame());
    choice.show();
    failures += SaveScreen(folder, "select-udl-file.png") ? 0 : 1;
  }

  // The document's window as it opens: large enough for its largest page.
  CVardolinDoc* doc = windows.OpenDocumentFile(document);
  if (!doc) return failures + 1;
  CVardolinView* view = windows.ViewOf(doc);
  CVardolinPropertySheet* sheet = view->GetSheet();
  const char* const names[] = {"export-options.png", "export-selection-criteria.png", "export-documents.png",
                               "export-file.png", "export-error-log.png"};
  for (int i = 0; i < sheet->GetPageCount() && i < 5; ++i) {
    sheet->SetActivePage(i);
    failures += SaveScreen(folder, QString::fromLatin1(names[i])) ? 0 : 1;
  }
  // The run from the view's button; the file page then shows what it wrote.
  view->RunButton()->click();
  sheet->SetActivePage(3);
  failures += SaveScreen(folder, "export-file-after-run.png") ? 0 : 1;
  sheet->SetActivePage(4);
  failures += SaveScreen(folder, "export-error-log-after-run.png") ? 0 : 1;

  // F1 in the document's window: its page in the program's help window, beside it.
  CHelpWindows& help = program.Help();
  view->RunButton()->setFocus();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(view->RunButton(), &f1);
  if (CHelpWindow* window = help.Window())
    window->move(QGuiApplication::primaryScreen()->availableGeometry().topRight() -
                 QPoint(window->frameGeometry().width(), 0));
  failures += help.Window() && SaveScreen(folder, "help-window.png") ? 0 : 1;
  if (help.Window()) help.Window()->close();

  // The Edit button: the tree sheet of the open document; cancelled, so nothing changes.
  settingsdialogs::SetSheetRunner([&](CTARQPropertySheet& sheet) {
    ShowSheet(sheet);
    failures += SaveScreen(folder, "edit-export-options.png") ? 0 : 1;
    sheet.SetActivePage(sheet.GetPageCount() - 1);
    failures += SaveScreen(folder, "edit-export-format.png") ? 0 : 1;
    return false;
  });
  view->EditButton()->click();
  windows.CloseDocument(doc);

  // A new export in the wizard: a recipe label-rounded analysis, walked to Finish.
  settingsdialogs::SetSheetRunner([&](CTARQPropertySheet& sheet) {
    ShowSheet(sheet);
    if (auto* options = qobject_cast<CExportDocPage*>(sheet.GetActivePage())) {
      options->DocumentTypeBox()->setCurrentIndex(1);
      options->OperationRadio(1)->click();
    }
    failures += SaveScreen(folder, "wizard-export-options.png") ? 0 : 1;
    while (sheet.NextButton()->isEnabled()) sheet.NextButton()->click();
    failures += SaveScreen(folder, "wizard-export-format.png") ? 0 : 1;
    sheet.FinishButton()->click();
    return sheet.result() == QDialog::Accepted;
  });
  windows.DestroyWelcomeDialog();  // closing the last document brought it back
  if (CVardolinDoc* made = windows.OnNewExport()) {
    failures += SaveScreen(folder, "wizard-new-export.png") ? 0 : 1;
    made->SetModifiedFlag(false);  // closes without asking to save
    windows.CloseDocument(made);
  } else {
    ++failures;
  }
  // The first page of the import wizard, then Cancel.
  settingsdialogs::SetSheetRunner([&](CTARQPropertySheet& sheet) {
    ShowSheet(sheet);
    failures += SaveScreen(folder, "wizard-import-options.png") ? 0 : 1;
    return false;
  });
  windows.DestroyWelcomeDialog();
  windows.OnNewImport();
  settingsdialogs::SetSheetRunner(nullptr);
  windows.DestroyWelcomeDialog();
  program.Finish();
  return failures;
}

int main(int argc, char** argv) {
  constexpr char kUsage[] =
      "Usage:\n"
      "  vardolin-screenshots FOLDER EXPORT-DOCUMENT.vdp   takes the documentation's pictures into FOLDER\n"
      "  vardolin-screenshots --help | -h                  prints this text\n";
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  QApplication qt(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const QString folder = args.at(1);
  QDir().mkpath(folder);
  int failures = ShootSettingsDocuments(folder, args.at(2));
  failures += ShootItemDocuments(folder);
  return failures == 0 ? 0 : 1;
}
