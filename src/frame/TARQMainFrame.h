#pragma once
// CTARQMainFrame: the framework's multiple-document main window, for a program that registers
// the framework's item documents and creates this frame (the product's own window is
// CMainFrame of shell/). It carries the menu bar, the toolbars "Standard" and "Document" side by
// side (New, Open and export as split buttons), the status bar, the "Task Panel" dock, the
// skin of the window (style packages, see StylePackage.h), and the person and recipe report
// groups from which the task panel and the Reports menu list the active kind's reports.
//
// While it lives it is the command chain's main frame and the item documents' main frame
// (IItemDocumentFrame). It takes the files dropped on it from the desktop (filesDropped), which
// the program opens as File > Open does. While busy it swallows commands and the user's keys and mouse. Its
// placement and status bar are kept for the owner through CMainFramePlacement; without a
// database nothing is restored or stored.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/ItemDocumentFrame.h"
#include "frame/FrameSkin.h"
#include "frame/ReportMenuEntries.h"
#include "frame/TaskPanelModel.h"
#include "platform/CommandRouter.h"

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;
class CTARQApp;
class CTARQView;
class CTaskPanel;

namespace reportframework {
class CReportsConfigurableGroup;
class CReportsGroups;
}  // namespace reportframework

// Commands of the frame's bars.
namespace framecmd {
constexpr int NewPerson = 32771, NewRecipe = 32772, NewIngredient = 32773, NewLabel = 32774, OpenPerson = 32777,
              OpenRecipe = 32778, OpenIngredient = 32779, OpenLabel = 32780, FileNew = 57600, FileOpen = 57601,
              FileClose = 57602, FileSave = 57603, FileSaveAs = 57604, FilePrint = 57607, FilePrintDirect = 57608,
              FilePrintPreview = 57609, AppExit = 57665, EditCut = 57635, EditCopy = 57634, EditPaste = 57637,
              Export = 46, ModifyItem = 32929, PreviewItem = 32852, OpenItem = 32853, AddDay = 32936,
              Preferences = 45078, Pdf = 32804, HelpTopics = 32974, Help = 33004, ViewToolbar = 59392,
              ViewStatusBar = 59393, WindowCascade = 57650, WindowTile = 57651, WindowsDialog = 45097,
              SkinSelection = 45093, ReportsPlaceholder = 45046, MorePlaceholder = 33037,
              NutrientFilesPlaceholder = 56232, NutrientsToView = 32797, FileCloseAll = 32891, PrintSetup = 57606, PageSetup = 57605,
              OpenFromDisk = 45026, DeletePersons = 32879, DeleteRecipes = 32880, DeleteIngredients = 32881,
              DeleteLabels = 32882, SearchAndReplace = 45092, ModifyDatabase = 32865, ImportUserItems = 32969,
              ExportUserItems = 32970, ScaleRecipe = 32785, EditPerson = 32792, EditRecipe = 32815,
              LabelDisplay = 10032, Information = 56022, About = 57664, MakerWebPage = 32967,
              ProductUpdates = 33015, FirstRecentFile = 57616, LastRecentFile = 57631, NewImportSettings = 34000,
              NewExportSettings = 34001, OpenSettings = 34002;
// The hint with which every view of every open item document hears that the nutrients to view
// changed.
constexpr int kNutrientsToViewChangedHint = 0x10000000;
}

class CTARQMainFrame : public QMainWindow, public IItemDocumentFrame {
  Q_OBJECT
 public:
  // app: where the preferences, the connection and the owner come from (null: none, as in a
  // program without its database).
  explicit CTARQMainFrame(CTARQApp* app, QWidget* parent = nullptr);
  ~CTARQMainFrame() override;

  QMdiArea* MdiArea() const { return m_mdi; }
  CTaskPanel* TaskPanel() const { return m_taskPanel; }
  QDockWidget* TaskPanelBar() const { return m_taskPanelBar; }
  QToolBar* StandardBar() const { return m_standard; }
  QToolBar* DocumentBar() const { return m_document; }
  QMenu* ReportsMenu() const { return m_reportsMenu; }
  QMenu* FileMenu() const { return m_fileMenu; }
  // The message pane of the status bar: "Ready", under a command's prompt while one shows.
  QLabel* MessagePane() const { return m_messagePane; }
  QMenu* NutrientFilesMenu() const { return m_nutrientFilesMenu; }
  // The action of a command on the bars, or null.
  QAction* Action(int id) const;
  platform::CommandTarget& Commands() { return m_commands; }

  // Runs a command through the program's chain; while busy it is answered as done, doing
  // nothing. True when something ran it (or it was swallowed).
  bool Execute(int id);
  // Sets the toolbar buttons and menu items to the state the chain answers. The frame does so as
  // it starts, after each command, when another window becomes active, before one of its keys
  // is matched and, once the event ends, after the user's input in it.
  void UpdateControls();
  void UpdateControlsSoon();

  // ---- Busy and export-all ----
  void SetBusy(bool busy) { m_busy = busy; }
  bool IsBusy() const { return m_busy; }
  void SetExportAll(bool running) { m_exportAll = running; }
  bool IsExportAll() const { return m_exportAll; }

  // ---- Documents and reports ----
  void SetActiveDocument(CBaseFoodDocument* document, int refresh) override;
  CBaseFoodDocument* GetActiveItemDocument() override;
  std::vector<CBaseFoodDocument*> GetOpenItemDocuments() override;
  void RefreshOpenDocuments(CBaseFoodDocument* except) override;
  void AddToRecentFileList(const QString& path) override;
  void RenameInRecentFileList(const QString& path) override;
  bool FindAdditionalReport(int documentType, int commandId, QString& reportPath) override;
  void RunAdditionalReport(CBaseFoodDocument& document, const QString& reportPath, const QString& title) override;
  int GetCurrentDocumentType() const { return m_currentDocumentType; }
  reportframework::CReportsGroups* GetCurrentReportGroup() const { return m_currentReportGroup; }
  reportframework::CReportsGroups* GetPersonReportGroup() const { return m_personReports.get(); }
  reportframework::CReportsGroups* GetRecipeReportGroup() const { return m_recipeReports.get(); }
  void SetMoreList(int commandId) { m_moreList = commandId; }
  int GetMoreList() const { return m_moreList; }
  // The current group's built-in list (45047) or additional list (45046); null otherwise.
  reportframework::CReportsConfigurableGroup* GetReportList(int commandId) const;
  // The "[More]" menu at the point: the hidden reports of the list the More list names. It goes
  // when it closes.
  QMenu* ShowMoreMenu(const QPoint& at);
  // The Documents item of the index (commands 56450 and on) activates its document.
  void OnDocumentItem(int index);
  // The "Windows" dialog over the frame's windows (what the window list command shows).
  void ShowWindowsDialog();

  // What the application supplies: the recent-file list, additional reports, the
  // nutrients-to-view files (commands 56232 and on) and which document an item names.
  // Asked as the frame closes, before any window goes: false keeps the frame and every window.
  void SetCloseQuestions(std::function<bool()> ask) { m_closeQuestions = std::move(ask); }
  void SetRecentFileSink(std::function<void(const QString&)> sink) { m_recentFileSink = std::move(sink); }
  // Where a renamed item's entry takes its new name in place.
  void SetRecentFileRenamer(std::function<void(const QString&)> renamer) { m_recentFileRenamer = std::move(renamer); }
  // The recent files the File menu lists (commands 57616 and on), newest first; none without.
  void SetRecentFilesSource(std::function<QStringList()> source) { m_recentFiles = std::move(source); }
  void SetAdditionalReportRunner(std::function<void(CBaseFoodDocument&, const QString&, const QString&)> runner) {
    m_reportRunner = std::move(runner);
  }
  void SetNutrientFilesSource(std::function<std::vector<frame::NutrientFileEntry>()> source) {
    m_nutrientFiles = std::move(source);
  }
  // By default the open item documents are those of the frame's windows, and a Documents item
  // activates the window of its document.
  void SetOpenDocumentsSource(frame::CTaskPanelModel::OpenDocumentsSource source);
  void SetActivateDocument(frame::CTaskPanelModel::ActivateDocument activate);

  // Rebuilds the Reports menu for the active view (its placeholder expanding into the reports
  // of the current group and the export entry the view uses).
  void BuildReportsMenu();
  // The File menu's recent files before Exit: "&1 " and the name each path shows as
  // (itempath::RecentDisplayName).
  void BuildRecentFiles();
  // View > Nutrients to View: "Edit..." (the Nutrients to View dialog), then the nutrient files
  // of the source, the chosen one checked.
  void BuildNutrientFilesMenu();
  // A listed nutrient file (commands 56232 and on) becomes the nutrients to view, and every open
  // item document shows them.
  void OnNutrientFile(int commandId);
  // The Nutrients to View dialog (command 32797); after OK the open item documents show the
  // nutrients chosen.
  void OnNutrientsToView();

  // The menu, at any depth below the one given, that holds the command, with its position
  // there; null (position untouched) when no item carries it.
  static QMenu* FindMenuItem(QMenu* menu, int commandId, int& position);

  // ---- Split buttons ----
  void DropDownNew();
  void DropDownOpen();
  QToolButton* SplitButton(int id) const;

  // ---- Skin ----
  static QString GetStylesFolder() { return frame::CFrameSkin::GetStylesFolder(); }
  frame::CFrameSkin& Skin() { return m_skin; }
  void SetDefaultSkin(int index);
  void RefreshSkin();
  void SetTheme(int theme);
  int GetTheme() const { return m_skin.GetTheme(); }
  void SetApplyMetrics(int flag);
  void SetApplyFrame(int flag);
  void SetApplyColors(int flag);
  void LoadSkinPreferences();
  void SaveSkinPreferences();

  // ---- Placement ----
  // With a connection: the status bar as the preferences say, the stored placement, the skin.
  void RestoreWindowState();
  // With a connection: the bar preferences, the placement and the skin preferences.
  void SaveWindowState();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A window that stood over another (a dialog, a wizard, the help) and closes while it had the
  // keys gives them back to the window it stood over (this one when it names none), as a
  // desktop does; one that closes before the desktop's activation of it arrived leaves the keys
  // where they are.
  void GiveBackActivation(QWidget& closing);
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 Q_SIGNALS:
  // Local files were dropped on the window (where no window inside took them), in the order given.
  void filesDropped(const QStringList& paths);
  // The frame closed, every document window with it (its documents agreed to close).
  void closed();

 private:
  QAction* MakeAction(int id, const QString& text);
  void BuildMenuBar();
  void BuildToolBars();
  QToolButton* AddSplitButton(QToolBar* bar, int id, QMenu* menu);
  // The list of a split button opens under it, or at the top of the area when it is hidden.
  void DropDown(int id, QMenu* list);
  void RegisterCommands();
  void AddEntries(QMenu* menu, const std::vector<frame::MenuEntry>& entries);
  void SetCommandIcons();
  CTARQView* ActiveView() const;
  std::vector<frame::OpenDocumentEntry> FrameDocuments() const;
  void ActivateFrameDocument(const ObjectKey& key, const QString& pathText);

  CTARQApp* m_app;
  QMdiArea* m_mdi;
  QDockWidget* m_taskPanelBar;
  CTaskPanel* m_taskPanel;
  QToolBar* m_standard = nullptr;
  QToolBar* m_document = nullptr;
  QMenu* m_reportsMenu = nullptr;
  QMenu* m_fileMenu = nullptr;
  QAction* m_exitSeparator = nullptr;
  QLabel* m_messagePane = nullptr;
  QMenu* m_nutrientFilesMenu = nullptr;
  QMenu* m_newMenu = nullptr;
  QMenu* m_openMenu = nullptr;
  QMenu* m_exportMenu = nullptr;
  std::map<int, QAction*> m_actions;
  std::map<int, QToolButton*> m_splitButtons;
  platform::CommandTarget m_commands;
  bool m_busy = false;
  // The window of the program's that last took the keys, while the program holds them.
  QPointer<QWidget> m_keysIn;
  bool m_updatePending = false;
  bool m_exportAll = false;
  frame::CFrameSkin m_skin;
  std::unique_ptr<reportframework::CReportsGroups> m_personReports;
  std::unique_ptr<reportframework::CReportsGroups> m_recipeReports;
  reportframework::CReportsGroups* m_currentReportGroup = nullptr;
  int m_moreList = 45047;
  // No document has type 23, so the first SetActiveDocument always rebuilds the task panel.
  int m_currentDocumentType = 23;
  std::function<bool()> m_closeQuestions;
  std::function<void(const QString&)> m_recentFileSink;
  std::function<void(const QString&)> m_recentFileRenamer;
  std::function<QStringList()> m_recentFiles;
  std::function<void(CBaseFoodDocument&, const QString&, const QString&)> m_reportRunner;
  std::function<std::vector<frame::NutrientFileEntry>()> m_nutrientFiles;
};
