// vardolin-screenshots: makes the documentation's pictures of the window program. It starts the
// program through frame::WindowProgram as `vardolin` does without arguments, shows the welcome
// dialog and Information, opens a settings document, runs it, shows its help page, edits it in
// its tree sheet, makes a new export in the wizard and shows the framework main frame with an
// example recipe, in its four style packages, under the "Skins and Style" dialog and with the
// recipe's calories-and-fats pie charts, and saves a picture of the screen at each step into a
// folder. Run it on a display of its own
// (scripts/program-screenshots starts a virtual one).
//
//   vardolin-screenshots <folder> <export document.vdp>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QThread>
#include <cstdio>

#include "app/ItemPathText.h"
#include "app/RecipeDoc.h"
#include "app/VardolinApp.h"
#include "dialogs/settings/ExportDocPage.h"
#include "dialogs/settings/SettingsEditing.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemSearch.h"
#include "food/ProxyBaseFood.h"
#include "frame/SkinSelectionPropertyPage.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "settings/InitSearchCriteria.h"
#include "shell/InformationDialog.h"
#include "shell/MainFrame.h"
#include "shell/VardolinAppWindows.h"
#include "shell/VardolinPropertySheet.h"
#include "shell/VardolinView.h"
#include "util/SearchCriteria.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/HelpWindows.h"
#include "windowbase/ReportViewMakers.h"
#include "windowbase/TARQPropertySheet.h"
#include "windowbase/TARQView.h"

namespace {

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
  const bool saved = shot.save(path, "PNG");
  std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

// Shows an edit sheet at a readable size in the middle of the screen.
void ShowSheet(CTARQPropertySheet& sheet) {
  sheet.resize(820, 560);
  sheet.show();
  sheet.move(QGuiApplication::primaryScreen()->geometry().center() - sheet.rect().center());
}

// A plain window of an item document: its caption and the item's name.
class ItemNameView : public QLabel, public CTARQView {
 public:
  ItemNameView() : CTARQView(QStringLiteral("Recipe - %1"), 1) { setAlignment(Qt::AlignCenter); }
  QString GetExportText(QChar) override { return text(); }
  void RefreshView(int) override {
    if (CTARQDocument* document = GetViewDocument()) setText(document->GetItemName());
    UpdateCaption();
  }
};

// The framework main frame of a program that opens item documents, with an example recipe
// open: its window, and the task panel listing the document and the recipe reports.
bool ShootFrameworkFrame(CVardolinApp& app, const QString& folder) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  SearchCriteria criteria;
  InitSearchCriteria(criteria, SearchKindNames, SearchMaskRecipe, app.GetPreferences());
  CDatabase search(criteria);
  CProxyBaseFoodList rows;
  CProxyBaseFood row;
  bool more = false;
  if (!conn || !search.Search(conn, QStringLiteral("Banana bread"), &rows, &more) || !rows.GetAt(0, row)) return false;

  CTARQMainFrame frame(&app);
  frame.resize(QGuiApplication::primaryScreen()->size());
  frame.move(0, 0);
  frame.show();
  CRecipeDoc doc;
  if (!doc.OnOpenDocument(itempath::KeyPathText(row.GetObjectKey(), doc.GetExtension()))) return false;
  auto* child = new CChildFrame;
  auto* view = new ItemNameView;
  view->SetViewDocument(&doc);
  child->SetView(view);
  frame.MdiArea()->addSubWindow(child);
  child->resize(560, 360);
  child->show();
  view->RefreshView(0);
  frame.SetActiveDocument(&doc, 1);
  bool saved = SaveScreen(folder, "framework-main-frame.png");

  // The frame in each of the four default style packages, its task panel shaded in the
  // package's colours; then the "Skins and Style" dialog over it.
  const char* const packages[] = {"office2007", "luna", "royale", "vista"};
  frame.Skin().SetLunaTheme(6);
  for (int i = 0; i < 4; ++i) {
    frame.SetDefaultSkin(i);
    frame.SetTheme(2);
    saved = SaveScreen(folder, QStringLiteral("framework-main-frame-%1.png").arg(QLatin1String(packages[i]))) && saved;
  }
  CSkinSelectionPropertyPage dialog(frame, &frame);
  dialog.show();
  dialog.move(frame.geometry().center() - dialog.rect().center());
  saved = SaveScreen(folder, "skins-and-style.png") && saved;
  dialog.reject();

  // The recipe's calories-and-fats pie charts, in the window its report command opens.
  QWidget* pies = windowbase::GetReportViewMakers().Make(QStringLiteral("CRecipeCaloriesAndFatsPieChartView"));
  if (auto* pieView = dynamic_cast<CTARQView*>(pies)) {
    pieView->SetViewDocument(&doc);
    auto* pieFrame = new CChildFrame;
    pieFrame->SetView(pies);
    frame.MdiArea()->addSubWindow(pieFrame);
    pieFrame->resize(760, 520);
    pieFrame->show();
    saved = SaveScreen(folder, "framework-pie-chart.png") && saved;
  } else {
    delete pies;
    saved = false;
  }
  doc.OnCloseDocument();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: vardolin-screenshots <folder> <export document.vdp>\n");
    return 2;
  }
  const QString folder = args.at(1), document = args.at(2);
  QDir().mkpath(folder);
  // The program as a user starts it, wired by its one composition root; only its messages go
  // to standard error, since on an unattended display a message box would wait for a click.
  platform::HeadlessPromptService prompts;
  CVardolinApp app;
  frame::WindowProgram program(app, &prompts);
  if (!program.Start()) return 3;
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

  // The document's window as it opens: large enough for its largest page.
  CVardolinDoc* doc = windows.OpenDocumentFile(document);
  if (!doc) return 2;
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
  failures += ShootFrameworkFrame(app, folder) ? 0 : 1;
  program.Finish();
  return failures == 0 ? 0 : 1;
}
