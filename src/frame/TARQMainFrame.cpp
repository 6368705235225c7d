/*
 * Builds the program's main window: an MDI area for document windows, menus and toolbars that
 * share one action per command id, a status bar and a docked task panel. A menu item, a button, a
 * key or a task panel choice ends in Execute, which passes the id to the program's command chain
 * and then refreshes the actions' states. When another document window is activated, its document
 * type picks the report group behind the panel and the Reports menu. An application-wide event
 * filter handles input while busy, a few keys, and the return of the keyboard when a window
 * closes. Placement and skin are restored last in construction and saved on close.
 */
#include "frame/TARQMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "app/BaseFoodDocument.h"
#include "app/DocManager.h"
#include "app/ItemPathText.h"
#include "app/MainFramePlacement.h"
#include "app/TARQApp.h"
#include "dialogs/editing/NutrientsToViewDialog.h"
#include "food/BaseFoodInterface.h"
#include "frame/FrameIcons.h"
#include "frame/ReportCommands.h"
#include "frame/SkinSelectionPropertyPage.h"
#include "frame/TaskPanel.h"
#include "frame/WindowWindowsDialog.h"
#include "platform/Prompt.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/ReportsGroups.h"
#include "settings/Preferences.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/FrameKeys.h"
#include "windowbase/FramePlacement.h"
#include "windowbase/ItemEditCommands.h"
#include "windowbase/TARQView.h"
#include "windowbase/WaitCursor.h"
#include "windowbase/WindowCommands.h"

using namespace framecmd;

namespace {

constexpr int kTaskPanelBarId = 200;

// The local files a drag carries, in its order.
QStringList LocalFilesOf(const QMimeData* data) {
  // An empty result means the drag has nothing for the frame: the drag handlers then leave the
  // event to the base class. Links that are not local files are left out, so a drag of one web
  // link and one file gives a list of one path.
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

// The event types that eventFilter looks at in the frame's own window and swallows while it is
// busy. Painting, timers and resizing are not among them, so a busy frame still redraws.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// Empties a menu that is built anew. Its items go once the event that may be running one of
// them (a report command that opens a window rebuilds the Reports menu) has ended.
void ClearRebuiltMenu(QMenu* menu) {
  // actions() returns a copy of the list, so taking actions out of the menu inside the loop does
  // not disturb it.
  for (QAction* action : menu->actions()) {
    menu->removeAction(action);
    // Actions from MakeAction belong to the frame and are shared with other menus and bars, so
    // they are just taken out. Those the menu owns are deleted.
    if (action->parent() == menu) action->deleteLater();
  }
  // A submenu's own action has the submenu as its parent, so the loop above does not delete it; it
  // goes here with the submenu. Direct children are enough, because a nested submenu is deleted
  // with the one that holds it.
  for (QMenu* sub : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) sub->deleteLater();
}

// Lays a skin section's colours over the given palette. A role the section does not name keeps its
// colour: a section with just "window" changes the window background and leaves the other eight
// roles as passed in. A named colour is set for the active, inactive and disabled groups alike.
QPalette PaletteOf(const frame::StyleSection& section, QPalette palette) {
  static const std::pair<const char*, QPalette::ColorRole> kRoles[] = {{"window", QPalette::Window},
                                                                       {"windowtext", QPalette::WindowText},
                                                                       {"base", QPalette::Base},
                                                                       {"alternatebase", QPalette::AlternateBase},
                                                                       {"text", QPalette::Text},
                                                                       {"button", QPalette::Button},
                                                                       {"buttontext", QPalette::ButtonText},
                                                                       {"highlight", QPalette::Highlight},
                                                                       {"highlightedtext", QPalette::HighlightedText}};
  for (const auto& [name, role] : kRoles) {
    const auto found = section.palette.constFind(QString::fromLatin1(name));
    if (found != section.palette.constEnd()) palette.setColor(role, *found);
  }
  return palette;
}

}  // namespace

// The steps depend on their order. The task panel takes the dock as its parent, the toolbars reuse
// the menus, the icons need the finished actions, and the restored state touches the status bar
// and the task panel. The command target is filled before it is handed to the program's chain, and
// the states are refreshed once all of that stands.
CTARQMainFrame::CTARQMainFrame(CTARQApp* app, QWidget* parent)
    : QMainWindow(parent),
      m_app(app),
      m_mdi(new QMdiArea(this)),
      m_taskPanelBar(new QDockWidget(this)),
      m_taskPanel(new CTaskPanel(m_taskPanelBar)) {
  setObjectName(QStringLiteral("CTARQMainFrame"));
  setWindowTitle(QStringLiteral("Vardolin"));
  m_mdi->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(m_mdi);

  // Both report groups read their report trees once; no current folder is read or changed.
  CPreferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
  // 3 and 2 are also the document types for which SetActiveDocument and FindAdditionalReport pick
  // these two groups, so the numbers have to stay in step there.
  m_personReports = std::make_unique<reportframework::CReportsGroups>(3, preferences);
  m_personReports->Initialize();
  m_recipeReports = std::make_unique<reportframework::CReportsGroups>(2, preferences);
  m_recipeReports->Initialize();
  // Sets the skin model alone and draws nothing. LoadSkinPreferences, reached through
  // RestoreWindowState, reads the stored choice later and applies it.
  m_skin.SetDefaultSkin(-1);

  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  // "Ready" is the message pane's own text: a command's prompt shows over it while the pointer
  // is on the command and leaves it in view again after.
  m_messagePane = new QLabel(QStringLiteral("Ready"), this);
  statusBar()->addWidget(m_messagePane, 1);
  // The menus come first: the split buttons drop down the New and Open menus made there, and an
  // action made for a menu is the one the toolbar then shows.
  BuildMenuBar();
  BuildToolBars();

  m_taskPanelBar->setObjectName(QStringLiteral("TaskPanelBar"));
  m_taskPanelBar->setWindowTitle(QStringLiteral("Task Panel"));
  m_taskPanelBar->setProperty("barId", kTaskPanelBarId);
  m_taskPanelBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  m_taskPanelBar->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                              QDockWidget::DockWidgetClosable);
  m_taskPanelBar->setWidget(m_taskPanel);
  addDockWidget(Qt::LeftDockWidgetArea, m_taskPanelBar);
  // These are the default sources, working from the frame's own MDI windows.
  // SetOpenDocumentsSource and SetActivateDocument replace them.
  m_taskPanel->Model().SetOpenDocumentsSource([this] { return FrameDocuments(); });
  m_taskPanel->Model().SetActivateDocument(
      [this](const ObjectKey& key, const QString& path) { ActivateFrameDocument(key, path); });
  connect(m_taskPanel, &CTaskPanel::commandChosen, this, [this](int id) { Execute(id); });

  // Walks the actions made so far, so it has to follow both bars.
  SetCommandIcons();
  RegisterCommands();
  windowbase::ProgramCommands().SetMainFrame(&m_commands);
  SetItemDocumentFrame(this);
  // Installed on the application, the filter sees the events of other windows too. It needs them
  // to follow which window has the keys.
  qApp->installEventFilter(this);
  connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // With no window the area has just lost its active one: the current report group is left as it
    // is, while the menu and the states are still brought up to date. With a window, the group has
    // to be set before the Reports menu is built from it.
    if (window) SetActiveDocument(GetActiveItemDocument(), 0);
    // The Reports menu follows the active view: its reports and its one export entry.
    BuildReportsMenu();
    UpdateControls();
  });

  SetActiveDocument(nullptr, 0);
  // Comes after the bars and the panel exist, since it may hide the status bar, and loading the
  // skin passes a theme to the task panel.
  RestoreWindowState();
  UpdateControls();
  // Files from the desktop open where they are dropped, unless a window there takes the drag.
  setAcceptDrops(true);
}

CTARQMainFrame::~CTARQMainFrame() {
  // Taken off first, because events are still sent while the frame's members and child widgets are
  // being destroyed, and eventFilter uses those members.
  qApp->removeEventFilter(this);
  // The document windows still open close with the frame's widget, after this object is gone:
  // their activations must not reach it on the way.
  m_mdi->disconnect(this);
  // The registration is cleared only if it is still this frame's own. Another frame that has
  // registered since keeps its place; the item document frame below follows the same rule.
  const std::vector<platform::ICommandTarget*> chain = windowbase::ProgramCommands().Chain();
  if (std::find(chain.begin(), chain.end(), &m_commands) != chain.end())
    windowbase::ProgramCommands().SetMainFrame(nullptr);
  if (ItemDocumentFrame() == this) SetItemDocumentFrame(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Bars

QAction* CTARQMainFrame::MakeAction(int id, const QString& text) {
  // One action per id: a second call returns the first action and ignores its text. Preferences is
  // made by the View menu as "Pr&eferences...", so the toolbar's later call with "Preferences"
  // gets that same action and wording. States, icons and keys set on it therefore show in both
  // places.
  const auto found = m_actions.find(id);
  if (found != m_actions.end()) return found->second;
  // The frame is the parent, which is how ClearRebuiltMenu tells a shared action from one that
  // belongs to a rebuilt menu.
  auto* action = new QAction(text, this);
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
  m_actions[id] = action;
  if (const windowbase::FrameKey* key = windowbase::FrameKeyOf(id)) {
    action->setShortcut(key->key);
    if (key->byFilter) {
      // The menu shows the key; the event filter runs it once nothing closer took it.
      action->setShortcutContext(Qt::WidgetShortcut);
    } else {
      // The frame holds the action too, so its key works with the bars hidden (New and Open
      // stand on the toolbar alone).
      addAction(action);
    }
  }
  return action;
}

// Looks up without creating: null means that MakeAction has not yet been called for the id.
QAction* CTARQMainFrame::Action(int id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

// Runs before BuildToolBars, so the wording given here is what the toolbars' shared actions carry.
// The File, Nutrients to View and Reports menus have parts that depend on the moment and are
// rebuilt as they are about to show.
void CTARQMainFrame::BuildMenuBar() {
  menuBar()->setObjectName(QStringLiteral("Menu Bar"));
  QMenu* file = m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  // New and Open list the item kinds, then the settings documents of imports and exports.
  m_newMenu = file->addMenu(QStringLiteral("&New"));
  m_newMenu->addAction(MakeAction(NewPerson, QStringLiteral("&Person")));
  m_newMenu->addAction(MakeAction(NewRecipe, QStringLiteral("&Recipe/Formula")));
  m_newMenu->addAction(MakeAction(NewIngredient, QStringLiteral("&Ingredient")));
  m_newMenu->addAction(MakeAction(NewLabel, QStringLiteral("&Advanced Labels")));
  m_newMenu->addSeparator();
  m_newMenu->addAction(MakeAction(NewExportSettings, QStringLiteral("E&xport Settings")));
  m_newMenu->addAction(MakeAction(NewImportSettings, QStringLiteral("I&mport Settings")));
  m_openMenu = file->addMenu(QStringLiteral("&Open"));
  m_openMenu->addAction(MakeAction(OpenPerson, QStringLiteral("&Person")));
  m_openMenu->addAction(MakeAction(OpenRecipe, QStringLiteral("&Recipe/Formula")));
  m_openMenu->addAction(MakeAction(OpenIngredient, QStringLiteral("&Ingredient")));
  m_openMenu->addAction(MakeAction(OpenLabel, QStringLiteral("&Advanced Labels")));
  m_openMenu->addSeparator();
  m_openMenu->addAction(MakeAction(OpenFromDisk, QStringLiteral("Item &Data File...")));
  m_openMenu->addAction(MakeAction(OpenSettings, QStringLiteral("&Settings Document...")));
  file->addAction(MakeAction(FileClose, QStringLiteral("&Close")));
  file->addAction(MakeAction(FileCloseAll, QStringLiteral("Close A&ll")));
  file->addAction(MakeAction(FileSave, QStringLiteral("&Save")));
  file->addAction(MakeAction(FileSaveAs, QStringLiteral("Save &As...")));
  file->addSeparator();
  // Page Setup belongs to the report windows: it is offered while one is active.
  file->addAction(MakeAction(PageSetup, QStringLiteral("Pa&ge Setup...")));
  file->addAction(MakeAction(PrintSetup, QStringLiteral("Print Set&up...")));
  file->addAction(MakeAction(FilePrint, QStringLiteral("&Print...")));
  file->addAction(MakeAction(FilePrintPreview, QStringLiteral("Print Pre&view")));
  // Kept as the fixed point before which BuildRecentFiles inserts the recent files.
  m_exitSeparator = file->addSeparator();
  file->addAction(MakeAction(AppExit, QStringLiteral("E&xit")));
  connect(file, &QMenu::aboutToShow, this, [this] { BuildRecentFiles(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(MakeAction(EditCut, QStringLiteral("Cu&t")));
  edit->addAction(MakeAction(EditCopy, QStringLiteral("&Copy")));
  edit->addAction(MakeAction(EditPaste, QStringLiteral("&Paste")));
  edit->addSeparator();
  edit->addAction(MakeAction(EditPerson, QStringLiteral("Edit P&erson...")));
  edit->addAction(MakeAction(EditRecipe, QStringLiteral("Edit &Recipe...")));
  edit->addAction(MakeAction(ScaleRecipe, QStringLiteral("&Scale Recipe...")));

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->addAction(MakeAction(ViewToolbar, QStringLiteral("&Toolbar")));
  view->addAction(MakeAction(ViewStatusBar, QStringLiteral("&Status Bar")));
  // The dock's own checkable action, which Qt keeps in step with the panel being shown or hidden.
  // It is not in m_actions, so UpdateControls leaves it alone.
  view->addAction(m_taskPanelBar->toggleViewAction());
  m_nutrientFilesMenu = view->addMenu(QStringLiteral("&Nutrients to View"));
  connect(m_nutrientFilesMenu, &QMenu::aboutToShow, this, [this] { BuildNutrientFilesMenu(); });
  view->addSeparator();
  view->addAction(MakeAction(SkinSelection, QStringLiteral("S&kins and Style...")));
  view->addAction(MakeAction(Preferences, QStringLiteral("Pr&eferences...")));

  QMenu* database = menuBar()->addMenu(QStringLiteral("&Database"));
  database->addAction(MakeAction(ModifyDatabase, QStringLiteral("&Modify Database...")));
  database->addAction(MakeAction(SearchAndReplace, QStringLiteral("&Search and Replace...")));
  database->addSeparator();
  database->addAction(MakeAction(ImportUserItems, QStringLiteral("&Import...")));
  database->addAction(MakeAction(ExportUserItems, QStringLiteral("&Export...")));
  database->addSeparator();
  QMenu* remove = database->addMenu(QStringLiteral("&Delete"));
  remove->addAction(MakeAction(DeletePersons, QStringLiteral("&Persons...")));
  remove->addAction(MakeAction(DeleteRecipes, QStringLiteral("&Recipes...")));
  remove->addAction(MakeAction(DeleteIngredients, QStringLiteral("&Ingredients...")));
  remove->addAction(MakeAction(DeleteLabels, QStringLiteral("&Labels...")));

  m_reportsMenu = menuBar()->addMenu(QStringLiteral("&Reports"));
  connect(m_reportsMenu, &QMenu::aboutToShow, this, [this] { BuildReportsMenu(); });
  // Filled once now as well, so the menu has been built before it is first opened.
  BuildReportsMenu();

  QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
  window->addAction(MakeAction(WindowCascade, QStringLiteral("&Cascade")));
  window->addAction(MakeAction(WindowTile, QStringLiteral("&Tile")));
  window->addAction(MakeAction(WindowsDialog, QStringLiteral("&Windows...")));

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(MakeAction(HelpTopics, QStringLiteral("&Help Topics")));
  help->addSeparator();
  help->addAction(MakeAction(Information, QStringLiteral("&Information...")));
  help->addAction(MakeAction(MakerWebPage, QStringLiteral("Vardolin on the &Web")));
  help->addAction(MakeAction(ProductUpdates, QStringLiteral("&Check for product updates")));
  help->addSeparator();
  help->addAction(MakeAction(About, QStringLiteral("&About VardolinSQL...")));

  windowbase::RefreshMenusWhenShown(*menuBar(), m_actions, windowbase::ProgramCommands());
}

// Replaces the recent files in the File menu each time it is about to show. The old items are
// known by their "recentFile" property, so the fixed items around them stay. With no source or an
// empty list nothing is inserted, not even the separator.
void CTARQMainFrame::BuildRecentFiles() {
  for (QAction* action : m_fileMenu->actions()) {
    if (!action->property("recentFile").toBool()) continue;
    m_fileMenu->removeAction(action);
    action->deleteLater();
  }
  const QStringList files = m_recentFiles ? m_recentFiles() : QStringList();
  // The id range includes both ends, hence the + 1: a range from 100 to 109 would give 10 places,
  // and with 12 files the last two would be left out.
  const int count = std::min<int>(static_cast<int>(files.size()), LastRecentFile - FirstRecentFile + 1);
  if (count == 0) return;
  // Items of the rebuilt list belong to it: their commands are the list's places.
  for (int i = 0; i < count; ++i) {
    // The first file reads "&1" and its name and runs FirstRecentFile, the second "&2" and
    // FirstRecentFile + 1. The name is filled in last, so a percent sign followed by a digit in it
    // is not taken for a place marker.
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(itempath::RecentDisplayName(files.at(i))),
                               m_fileMenu);
    action->setProperty("recentFile", true);
    action->setData(FirstRecentFile + i);
    const int id = FirstRecentFile + i;
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    // Each item goes in just before the same fixed separator, so the files keep the order of the
    // list.
    m_fileMenu->insertAction(m_exitSeparator, action);
  }
  QAction* separator = new QAction(m_fileMenu);
  separator->setSeparator(true);
  // Marked like the items, so the next rebuild removes it with them.
  separator->setProperty("recentFile", true);
  m_fileMenu->insertAction(m_exitSeparator, separator);
}

// Searches depth first and returns the menu that directly holds the command, which may be a
// submenu of the one given. position is that menu's own index and is written only on success. A
// null menu, as from an action without a submenu, ends that branch.
QMenu* CTARQMainFrame::FindMenuItem(QMenu* menu, int commandId, int& position) {
  if (!menu) return nullptr;
  const QList<QAction*> actions = menu->actions();
  for (int i = 0; i < actions.size(); ++i) {
    QAction* action = actions.at(i);
    // An action without data would read as id 0, so it is passed over first. Submenus added by
    // AddEntries carry an id too and can be found themselves.
    if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == commandId) {
      position = i;
      return menu;
    }
    if (QMenu* found = FindMenuItem(action->menu(), commandId, position)) return found;
  }
  return nullptr;
}

QToolButton* CTARQMainFrame::AddSplitButton(QToolBar* bar, int id, QMenu* menu) {
  auto* button = new QToolButton(bar);
  // The action must already exist, which is why BuildToolBars calls MakeAction before this; Action
  // would otherwise give the button null.
  button->setDefaultAction(Action(id));
  button->setMenu(menu);
  // In this mode the body of the button triggers the default action and the arrow opens the menu.
  // For New and Open both lead to the same list, since their commands open it.
  button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setObjectName(QStringLiteral("SplitButton%1").arg(id));
  bar->addWidget(button);
  m_splitButtons[id] = button;
  return button;
}

// Actions already made for the menus are picked up here by id; those made here for the first time,
// such as Export and PDF, take the text given here. The tips are set last, once both bars hold
// their actions.
void CTARQMainFrame::BuildToolBars() {
  m_standard = addToolBar(QStringLiteral("Standard"));
  m_standard->setObjectName(QStringLiteral("Standard"));
  MakeAction(FileNew, QStringLiteral("New"));
  MakeAction(FileOpen, QStringLiteral("Open"));
  AddSplitButton(m_standard, FileNew, m_newMenu);
  AddSplitButton(m_standard, FileOpen, m_openMenu);
  m_standard->addAction(MakeAction(FileSave, QStringLiteral("&Save")));
  m_standard->addAction(MakeAction(FilePrintDirect, QStringLiteral("Print")));
  m_standard->addAction(MakeAction(FilePrintPreview, QStringLiteral("Print Pre&view")));
  m_standard->addSeparator();
  // The export button's list offers the export entry of the active view.
  MakeAction(Export, QStringLiteral("Export"));
  m_exportMenu = new QMenu(this);
  connect(m_exportMenu, &QMenu::aboutToShow, this, [this] {
    // The list depends on the active view, so it is emptied and made again on each opening.
    ClearRebuiltMenu(m_exportMenu);
    const std::vector<frame::MenuEntry> entries =
        frame::ReportsMenuEntries(nullptr, frame::ExportsReportSections(ActiveView()));
    AddEntries(m_exportMenu, entries);
  });
  AddSplitButton(m_standard, Export, m_exportMenu);
  m_standard->addAction(MakeAction(Pdf, QStringLiteral("PDF")));
  m_standard->addSeparator();
  m_standard->addAction(MakeAction(Preferences, QStringLiteral("Preferences")));
  m_standard->addAction(MakeAction(HelpTopics, QStringLiteral("&Help Topics")));

  // "Document" stands to the right of "Standard" on the same line.
  m_document = new QToolBar(QStringLiteral("Document"), this);
  m_document->setObjectName(QStringLiteral("Document"));
  addToolBar(Qt::TopToolBarArea, m_document);
  m_document->addAction(MakeAction(EditCut, QStringLiteral("Cu&t")));
  m_document->addAction(MakeAction(EditCopy, QStringLiteral("&Copy")));
  m_document->addAction(MakeAction(EditPaste, QStringLiteral("&Paste")));
  m_document->addSeparator();
  m_document->addAction(MakeAction(ModifyItem, QStringLiteral("Modify Item")));
  m_document->addAction(MakeAction(PreviewItem, QStringLiteral("Preview Item")));
  m_document->addAction(MakeAction(OpenItem, QStringLiteral("Open Item")));
  m_document->addAction(MakeAction(AddDay, QStringLiteral("Add Day")));
  // A button's tip names its command and, where it has one, its key.
  for (QToolBar* bar : {m_standard, m_document})
    for (QAction* action : bar->actions()) {
      // Drops the mnemonic mark: "Cu&t" gives "Cut", and with Ctrl+X as its key the tip reads "Cut
      // (Ctrl+X)" on Windows or Linux. NativeText writes the key the way the platform does.
      const QString name = action->text().remove(QLatin1Char('&'));
      const QKeySequence key = action->shortcut();
      action->setToolTip(key.isEmpty() ? name
                                       : QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
    }
}

void CTARQMainFrame::SetCommandIcons() {
  for (const auto& [id, action] : m_actions) {
    const QIcon icon = frame::CommandIcon(id);
    // A command without a picture keeps its text, which a tool button then shows instead.
    if (!icon.isNull()) action->setIcon(icon);
  }
}

QToolButton* CTARQMainFrame::SplitButton(int id) const {
  const auto found = m_splitButtons.find(id);
  return found == m_splitButtons.end() ? nullptr : found->second;
}

void CTARQMainFrame::DropDownNew() { DropDown(FileNew, m_newMenu); }

void CTARQMainFrame::DropDownOpen() { DropDown(FileOpen, m_openMenu); }

// Both ways return after the list has closed. An item chosen from it therefore runs its own
// Execute inside the one that opened the list.
void CTARQMainFrame::DropDown(int id, QMenu* list) {
  if (QToolButton* button = SplitButton(id); button && button->isVisible()) {
    button->showMenu();
    return;
  }
  // With the toolbar hidden (Ctrl+N, Ctrl+O) the list opens at the top of the window area.
  list->exec(m_mdi->mapToGlobal(QPoint(0, 0)));
}

// Turns entries into menu items, calling itself for submenus, and keeps separators tidy: one is
// dropped at the start of an empty menu, after another separator, or at the end. Separator,
// button, separator, separator thus leaves just the button. The menu is added to rather than
// cleared, so after the Edit item of the nutrient menu a leading separator does stay.
void CTARQMainFrame::AddEntries(QMenu* menu, const std::vector<frame::MenuEntry>& entries) {
  for (const frame::MenuEntry& entry : entries) {
    switch (entry.kind) {
      case frame::MenuEntry::Separator:
        if (!menu->isEmpty() && !menu->actions().last()->isSeparator()) menu->addSeparator();
        break;
      case frame::MenuEntry::Popup: {
        QMenu* sub = menu->addMenu(entry.caption);
        // The id sits on the submenu's action, where FindMenuItem reads it.
        sub->menuAction()->setData(entry.commandId);
        AddEntries(sub, entry.children);
        break;
      }
      case frame::MenuEntry::Button: {
        // Items of a rebuilt menu belong to it and go with it; their state is their own.
        auto* action = menu->addAction(entry.caption);
        action->setData(entry.commandId);
        if (entry.iconId) action->setIcon(frame::CommandIcon(entry.iconId));
        // A click would toggle the mark, but these menus are made anew from their entries before
        // they open again, so the mark shows the entry's state and not the click.
        if (entry.checked) {
          action->setCheckable(true);
          action->setChecked(true);
        }
        // Copied out of the entry, because the entries are gone by the time the user clicks.
        const int id = entry.commandId;
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        break;
      }
    }
  }
  if (!menu->isEmpty() && menu->actions().last()->isSeparator()) menu->removeAction(menu->actions().last());
}

// Makes the whole menu again from the current report group and the active view. Whoever changes
// the document has to call SetActiveDocument first, or the menu would list the former group's
// reports.
void CTARQMainFrame::BuildReportsMenu() {
  ClearRebuiltMenu(m_reportsMenu);
  AddEntries(m_reportsMenu,
             frame::ReportsMenuEntries(m_currentReportGroup, frame::ExportsReportSections(ActiveView())));
}

void CTARQMainFrame::BuildNutrientFilesMenu() {
  // Deletes the items the menu owns. The Edit action belongs to the frame, so it survives and is
  // added again below.
  m_nutrientFilesMenu->clear();
  QAction* edit = MakeAction(NutrientsToView, QStringLiteral("&Edit..."));
  // The state is asked for here because the first call makes the action, after the last round of
  // UpdateControls.
  edit->setEnabled(windowbase::ProgramCommands().Query(NutrientsToView).enabled);
  m_nutrientFilesMenu->addAction(edit);
  const QString selected =
      m_app && m_app->GetPreferences() ? m_app->GetPreferences()->GetSelectedNutrientsToViewFileName() : QString();
  AddEntries(m_nutrientFilesMenu,
             frame::NutrientFileMenuEntries(
                 m_nutrientFiles ? m_nutrientFiles() : std::vector<frame::NutrientFileEntry>{}, selected));
}

// The list of files is read again and searched for the id the menu item carried. An id no longer
// in it does nothing, and the open documents are updated only if the app accepted the file.
void CTARQMainFrame::OnNutrientFile(int commandId) {
  if (!m_app || !m_nutrientFiles) return;
  for (const frame::NutrientFileEntry& file : m_nutrientFiles()) {
    if (file.commandId != commandId) continue;
    windowbase::WaitCursor wait;
    if (m_app->SelectNutrientFile(file.path)) m_app->UpdateAllItemDocuments(kNutrientsToViewChangedHint);
    return;
  }
}

void CTARQMainFrame::OnNutrientsToView() {
  if (!m_app || !editing::EditNutrientsToView(*m_app, this)) return;
  // Starts after the dialog has closed, so the wait cursor covers the update of the documents and
  // not the user's choices.
  windowbase::WaitCursor wait;
  m_app->UpdateAllItemDocuments(kNutrientsToViewChangedHint);
}

void CTARQMainFrame::UpdateControls() {
  // Clearing the flag first also cancels a refresh still queued by UpdateControlsSoon, since this
  // call does its work.
  m_updatePending = false;
  // The bars' buttons, the split buttons and the menus' items are the same actions: one rule,
  // and the keys follow it (a disabled command's key does nothing).
  for (const auto& [id, action] : m_actions) windowbase::ShowCommandState(id, *action, windowbase::ProgramCommands());
}

// Gathers many requests into one refresh on the next turn of the event loop. A key release and a
// mouse release in the same turn set the flag once and queue one timer. If a command refreshes the
// states before that timer fires, the flag is already false and the timer does nothing.
void CTARQMainFrame::UpdateControlsSoon() {
  if (m_updatePending) return;
  m_updatePending = true;
  QTimer::singleShot(0, this, [this] {
    if (m_updatePending) UpdateControls();
  });
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CTARQMainFrame::Execute(int id) {
  // While busy every command is answered as handled and nothing runs.
  if (m_busy) return true;
  // The id goes to the whole command chain and not just to this frame's m_commands, so other
  // targets in the chain can take part. The states are refreshed whatever the answer.
  const bool ran = windowbase::ProgramCommands().Execute(id);
  UpdateControls();
  return ran;
}

void CTARQMainFrame::RegisterCommands() {
  auto always = [](int, platform::CommandState& state) { state.enabled = true; };
  // The toolbars are handed over as a function, so they are looked up when a command needs them.
  windowbase::RegisterMainWindowCommands(m_commands, *this, *m_mdi, [this] {
    return QList<QToolBar*>{m_standard, m_document};
  });
  // Help goes back through the chain as HelpTopics. eventFilter turns the key of HelpTopics into
  // Help, so key and menu end in the same command.
  m_commands.On(
      Help, [] { windowbase::ProgramCommands().Execute(HelpTopics); }, always);
  // The split buttons' own commands open their lists of item kinds.
  m_commands.On(
      FileNew, [this] { DropDownNew(); }, always);
  m_commands.On(
      FileOpen, [this] { DropDownOpen(); }, always);
  m_commands.On(
      SkinSelection, [this] { CSkinSelectionPropertyPage::Run(*this); }, always);
  // The gear and View > Preferences: the report preferences (the foodlist entry columns); every
  // open item document shows what the user chose.
  m_commands.On(
      Preferences,
      [this] {
        // Any answer but 1 leaves the documents' columns as they are.
        if (m_app->ShowReportPreferences(1) == 1) m_app->UpdateAllItemDocuments(IReportHandler::kRebuildColumns);
      },
      [this](int, platform::CommandState& state) {
        state.enabled = m_app != nullptr && static_cast<bool>(m_app->GetReportPreferencesDialog());
      });
  m_commands.On(
      NutrientsToView, [this] { OnNutrientsToView(); },
      [this](int, platform::CommandState& state) { state.enabled = m_app && m_app->IsDatabaseConnected(); });
  // One handler serves the whole range of ids; OnNutrientFile finds the file from the id it is
  // given.
  m_commands.OnRange(
      frame::kCommandFirstNutrientFile, frame::kCommandLastNutrientFile, [this](int id) { OnNutrientFile(id); },
      [this](int, platform::CommandState& state) { state.enabled = m_app != nullptr; });
  // The edit commands of the active person or recipe document (the item editor's slot).
  auto editItem = [this](int id) {
    // The view and document are looked up when the command runs, so it applies to the window
    // active at that moment. The state function below asks about the same pair, which keeps the
    // enabled state and the action in agreement.
    if (windowbase::RunEditItem(id, ActiveView(), GetActiveItemDocument())) UpdateControls();
  };
  auto editItemState = [this](int id, platform::CommandState& state) {
    state.enabled = windowbase::IsEditItemEnabled(id, ActiveView(), GetActiveItemDocument());
  };
  // The handlers keep copies of the two local functions, which are gone once this method returns.
  m_commands.On(
      windowbase::kCommandEditPerson, [editItem] { editItem(windowbase::kCommandEditPerson); }, editItemState);
  m_commands.On(
      windowbase::kCommandEditRecipe, [editItem] { editItem(windowbase::kCommandEditRecipe); }, editItemState);
}

namespace {

// Set on a window shown while the program held the keys, until it takes them: the desktop
// activates a new window once its showing reaches it, which may be after the window closed.
const char* const kKeysOnTheirWay = "vardolinKeysOnTheirWay";

// Tells the windows that are expected to receive the keyboard from popups, tooltips, splash
// screens and the desktop. The latter are left out of the activation tracking, so closing a
// tooltip does not bring another window forward.
bool TakesKeys(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

}  // namespace

// Returns the keyboard when a window hides. The receiver is the window of the closing one's
// parent, or this frame if it has no parent. It acts at once when the closing window was still
// waiting to be activated and another visible one has the keys; otherwise it waits for the close
// to finish and acts if nothing else has taken them. A window that was neither modal nor in
// possession of the keys is ignored.
void CTARQMainFrame::GiveBackActivation(QWidget& closing) {
  if (!TakesKeys(closing)) return;
  QWidget* over = closing.parentWidget() ? closing.parentWidget()->window() : this;
  if (over == &closing) return;
  QWidget* active = QApplication::activeWindow();
  if (closing.property(kKeysOnTheirWay).toBool()) {
    // An empty variant removes the property, so a window that is shown again starts without the
    // mark.
    closing.setProperty(kKeysOnTheirWay, QVariant());
    // Shown and closed before the desktop activated it (a box shown while work runs): the window
    // that has the keys asks for them again, after the activation still on its way to the
    // closed one.
    if (active && active != &closing && active->isVisible()) {
      active->activateWindow();
      return;
    }
  }
  // A window deleted while it had the keys has lost them by the time it hides.
  const bool hadKeys = active == &closing || (!active && m_keysIn == &closing &&
                                              QGuiApplication::applicationState() == Qt::ApplicationActive);
  if (!closing.isModal() && !hadKeys) return;
  // Once the close is done: a window the close opened (the next dialog of a chain), or one the
  // desktop or the user activated meanwhile, keeps the keys.
  QTimer::singleShot(0, over, [over, gone = QPointer<QWidget>(&closing)] {
    if (QApplication::activeModalWidget() || !over->isVisible() || !over->isEnabled()) return;
    QWidget* active = QApplication::activeWindow();
    // If Qt still reports the closed window as active, that does not count as another window
    // having the keys.
    if (active && active != gone.data() && active->isVisible()) return;
    over->activateWindow();
  });
}

// Has two parts. The first follows activation for top-level windows and lets the event go on; the
// second looks at user input within the frame's own window. There a true result stops the event
// before the widget gets it, and the rest goes to the base class.
bool CTARQMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // Without a window manager, or with one that leaves it to the program, the keys would go
  // nowhere once a window over another closed.
  if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && watched != this) {
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Show:
        // With no active window there is nothing to give the keys back to, so the mark is left
        // out.
        if (TakesKeys(*window) && QApplication::activeWindow()) window->setProperty(kKeysOnTheirWay, true);
        break;
      case QEvent::WindowActivate:
        if (window->property(kKeysOnTheirWay).isValid()) window->setProperty(kKeysOnTheirWay, QVariant());
        // Recorded because a window that is being deleted can lose its active state before its
        // Hide event arrives; GiveBackActivation compares against this.
        m_keysIn = window;
        break;
      case QEvent::Hide:
        GiveBackActivation(*window);
        break;
      default:
        break;
    }
  } else if (event->type() == QEvent::WindowActivate && watched == this) {
    m_keysIn = this;
  } else if (event->type() == QEvent::ApplicationStateChange &&
             QGuiApplication::applicationState() != Qt::ApplicationActive) {
    // Another program has the keys now, so no window here counts as their last holder.
    m_keysIn = nullptr;
  }
  // Only the user's input concerns the frame, and only in its own window.
  if (!IsUserInput(event->type())) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // Dialogs are windows of their own and their input passes here even while the frame is busy.
  // Events sent to objects that are not widgets, such as the native window, pass as well.
  if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
  // Swallows the input outright. Execute has its own busy check for commands that do not come from
  // input, such as those called by code.
  if (m_busy) return true;
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The frame's keys are matched against their commands' states as they are now.
      const auto* key = static_cast<QKeyEvent*>(event);
      // Qt sends this event before it matches a shortcut, so a command that has just become
      // possible, such as saving after an edit, already has its key enabled. The event is not
      // accepted here and goes on as usual.
      if (windowbase::FindFrameKey(key->key(), key->modifiers())) UpdateControls();
      break;
    }
    case QEvent::KeyPress: {
      // F1 and Ctrl+W that nothing closer took: help, and the active window closed.
      const auto* key = static_cast<QKeyEvent*>(event);
      const windowbase::FrameKey* found = windowbase::FindFrameKey(key->key(), key->modifiers());
      if (found && found->byFilter) {
        Execute(found->commandId == HelpTopics ? Help : found->commandId);
        // Ends the key press here, so the focused widget does not act on it as well.
        return true;
      }
      break;
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
      // What the user did may change what the commands may do (a document modified).
      UpdateControlsSoon();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Documents and reports

CTARQView* CTARQMainFrame::ActiveView() const {
  // currentSubWindow still names the window when the application is inactive, where
  // activeSubWindow gives none. Commands therefore keep their document while another program is in
  // front. A subwindow that is not a CChildFrame gives null.
  auto* frame = qobject_cast<CChildFrame*>(m_mdi->currentSubWindow());
  return frame ? frame->GetActiveView() : nullptr;
}

CBaseFoodDocument* CTARQMainFrame::GetActiveItemDocument() {
  CTARQView* view = ActiveView();
  // Null also for a view whose document is not an item document, so callers have to allow for an
  // open window without one.
  return view ? dynamic_cast<CBaseFoodDocument*>(view->GetViewDocument()) : nullptr;
}

// Picks the report group from the document type: 3 the person reports, 2 the recipe reports,
// anything else or no document none. Going from one person to another leaves type 3 and rebuilds
// nothing; going on to a recipe changes 3 to 2 and rebuilds the panel. A refresh of 1 rebuilds it
// even when the type stays the same.
void CTARQMainFrame::SetActiveDocument(CBaseFoodDocument* document, int refresh) {
  // Closing every document, the panel would be rebuilt once for each: it waits for the end.
  if (m_app && m_app->GetDocManager().IsClosingAllDocuments()) return;
  const int type = document ? document->GetDocumentType() : 0;
  if (type != m_currentDocumentType || refresh == 1) {
    if (type != m_currentDocumentType) {
      m_currentReportGroup = type == 3 ? m_personReports.get() : type == 2 ? m_recipeReports.get() : nullptr;
      m_currentDocumentType = type;
    }
    m_taskPanel->Rebuild(m_currentReportGroup);
  }
}

// Lists documents in the order their windows were created. A document shown in several windows
// appears once, at its earliest window, and windows without an item document are skipped.
std::vector<CBaseFoodDocument*> CTARQMainFrame::GetOpenItemDocuments() {
  std::vector<CBaseFoodDocument*> documents;
  for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
    auto* frame = qobject_cast<CChildFrame*>(window);
    CTARQView* view = frame ? frame->GetActiveView() : nullptr;
    auto* document = view ? dynamic_cast<CBaseFoodDocument*>(view->GetViewDocument()) : nullptr;
    if (document && std::find(documents.begin(), documents.end(), document) == documents.end())
      documents.push_back(document);
  }
  return documents;
}

void CTARQMainFrame::RefreshOpenDocuments(CBaseFoodDocument* except) {
  if (m_app) m_app->RefreshOtherItemDocuments(except);
}

// Hands the path to the function set from outside and does nothing if none is set. Renaming a
// recent file and running an additional report work the same way.
void CTARQMainFrame::AddToRecentFileList(const QString& path) {
  if (m_recentFileSink) m_recentFileSink(path);
}

void CTARQMainFrame::RenameInRecentFileList(const QString& path) {
  if (m_recentFileRenamer) m_recentFileRenamer(path);
}

// Looks in the group for the given document type, whatever document is active now. On false, for a
// type other than 3 or 2 or an unknown id, reportPath is left as it was.
bool CTARQMainFrame::FindAdditionalReport(int documentType, int commandId, QString& reportPath) {
  reportframework::CReportsGroups* group = documentType == 3   ? m_personReports.get()
                                           : documentType == 2 ? m_recipeReports.get()
                                                               : nullptr;
  if (!group) return false;
  const reportframework::CMenuDataTreeNode* node = group->GetQornGroup().FindByCommandId(commandId);
  if (!node) return false;
  reportPath = node->GetKey();
  return true;
}

void CTARQMainFrame::RunAdditionalReport(CBaseFoodDocument& document, const QString& reportPath, const QString& title) {
  if (m_reportRunner) m_reportRunner(document, reportPath, title);
}

// Null when no person or recipe is active, or when the id is neither of the two lists.
reportframework::CReportsConfigurableGroup* CTARQMainFrame::GetReportList(int commandId) const {
  if (!m_currentReportGroup) return nullptr;
  if (commandId == frame::kReportListOriginal) return &m_currentReportGroup->GetOriginalGroup();
  if (commandId == frame::kReportListQorn) return &m_currentReportGroup->GetQornGroup();
  return nullptr;
}

// popup returns at once, so the caller gets a menu that is still open. It deletes itself when it
// closes, and the pointer must not be kept beyond that.
QMenu* CTARQMainFrame::ShowMoreMenu(const QPoint& at) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddEntries(menu, frame::MoreMenuEntries(GetReportList(m_moreList)));
  menu->popup(at);
  return menu;
}

void CTARQMainFrame::OnDocumentItem(int index) { m_taskPanel->OnDocumentItem(index); }

void CTARQMainFrame::ShowWindowsDialog() {
  CWindowWindowsDialog dialog(m_mdi, this);
  dialog.Run();
}

// Takes the place of the frame's own FrameDocuments list set in the constructor.
// SetActivateDocument should be replaced with it, so that what the panel lists is also what it can
// activate.
void CTARQMainFrame::SetOpenDocumentsSource(frame::CTaskPanelModel::OpenDocumentsSource source) {
  m_taskPanel->Model().SetOpenDocumentsSource(std::move(source));
}

void CTARQMainFrame::SetActivateDocument(frame::CTaskPanelModel::ActivateDocument activate) {
  m_taskPanel->Model().SetActivateDocument(std::move(activate));
}

std::vector<frame::OpenDocumentEntry> CTARQMainFrame::FrameDocuments() const {
  std::vector<frame::OpenDocumentEntry> entries;
  // Remembers the documents already listed, so one with several windows gets a single entry.
  std::vector<const CBaseFoodDocument*> seen;
  for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
    auto* frame = qobject_cast<CChildFrame*>(window);
    CTARQView* view = frame ? frame->GetActiveView() : nullptr;
    auto* document = view ? dynamic_cast<CBaseFoodDocument*>(view->GetViewDocument()) : nullptr;
    if (!document || std::find(seen.begin(), seen.end(), document) != seen.end()) continue;
    seen.push_back(document);
    entries.push_back(
        {document->GetItemName(), document->GetPathName(), document->GetObjectKey(), document->GetDocumentType()});
  }
  return entries;
}

// Brings forward the first window, in creation order, whose document matches, and does nothing if
// none does.
void CTARQMainFrame::ActivateFrameDocument(const ObjectKey& key, const QString& pathText) {
  for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
    auto* frame = qobject_cast<CChildFrame*>(window);
    CTARQView* view = frame ? frame->GetActiveView() : nullptr;
    auto* document = view ? dynamic_cast<CBaseFoodDocument*>(view->GetViewDocument()) : nullptr;
    if (!document) continue;
    // A path decides alone when there is one; the key is used only without it and must be above 0.
    // Two documents that both have key 0 are therefore not taken for the same one: a request with
    // key 0 and no path matches nothing.
    const bool match = pathText.isEmpty() ? document->GetItemKey() == key.GetKey() && key.GetKey() > 0
                                          : document->GetPathName() == pathText;
    if (match) {
      frame->BringForward();
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Skin

void CTARQMainFrame::SetDefaultSkin(int index) {
  m_skin.SetDefaultSkin(index);
  RefreshSkin();
}

// Applies the whole look anew from the skin model, so it can be called after any change to it. The
// colours, style sheet and font size are taken from the section only where their option bit is
// set.
void CTARQMainFrame::RefreshSkin() {
  // Every look draws on the Fusion style: a package gives its colours, style sheet and size;
  // no package leaves the system palette.
  if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const frame::StyleSection* section = m_skin.ActiveSection();
  const int options = m_skin.GetApplyOptions();
  // Starts from the style's own palette and not the current one, so colours of the former skin do
  // not remain when the next one names fewer.
  const QPalette plain = QApplication::style()->standardPalette();
  setPalette(section && (options & frame::kApplyColors) ? PaletteOf(*section, plain) : plain);
  setStyleSheet(section && (options & frame::kApplyFrame) ? section->styleSheet : QString());
  // Starts from the application's font for the same reason: a section with a size of 0 or less, or
  // the option turned off, brings the normal size back.
  QFont font = QApplication::font();
  if (section && (options & frame::kApplyMetrics) && section->fontPointSize > 0)
    font.setPointSize(section->fontPointSize);
  setFont(font);
  m_taskPanel->SetTheme(m_skin.GetTheme(), m_skin.GetLunaTheme());
  update();
}

// Changes the task panel's theme alone, so the palette, style sheet and font need no refresh. The
// values are read back from the model, which holds both theme settings.
void CTARQMainFrame::SetTheme(int theme) {
  m_skin.SetTheme(theme);
  m_taskPanel->SetTheme(m_skin.GetTheme(), m_skin.GetLunaTheme());
  update();
}

// Like the two setters below, stores one option and then refreshes the entire look, because
// turning an option off has to undo what it had applied.
void CTARQMainFrame::SetApplyMetrics(int flag) {
  m_skin.SetApplyMetrics(flag);
  RefreshSkin();
}

void CTARQMainFrame::SetApplyFrame(int flag) {
  m_skin.SetApplyFrame(flag);
  RefreshSkin();
}

void CTARQMainFrame::SetApplyColors(int flag) {
  m_skin.SetApplyColors(flag);
  RefreshSkin();
}

// Without an app or preferences the current look stays as it is.
void CTARQMainFrame::LoadSkinPreferences() {
  if (!m_app || !m_app->GetPreferences()) return;
  m_skin.LoadPreferences(*m_app->GetPreferences());
  RefreshSkin();
}

void CTARQMainFrame::SaveSkinPreferences() {
  if (m_app && m_app->GetPreferences()) m_skin.SavePreferences(*m_app->GetPreferences());
}

// ---------------------------------------------------------------------------------------------
// Placement and closing

void CTARQMainFrame::RestoreWindowState() {
  if (!m_app) return;
  MainFrameWindowState state;
  // If nothing could be restored, the window keeps its default place and the stored skin is not
  // read either.
  if (!CMainFramePlacement(*m_app).Restore(state)) return;
  // The status bar is visible by default, so only the hidden case needs an action.
  if (!state.statusBarVisible) statusBar()->hide();
  if (state.hasPlacement) windowbase::SetFramePlacement(this, state.placement);
  LoadSkinPreferences();
}

void CTARQMainFrame::SaveWindowState() {
  if (!m_app) return;
  MainFrameWindowState state;
  // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
  // frame is not on screen, and the bar would then be stored as turned off.
  state.statusBarVisible = !statusBar()->isHidden();
  state.maximized = isMaximized();
  state.placement = windowbase::GetFramePlacement(this);
  state.hasPlacement = true;
  // The skin is stored only if the window state could be, which mirrors the restoring.
  if (CMainFramePlacement(*m_app).Save(state)) SaveSkinPreferences();
}

// Accepting here is what makes Qt go on to send the move and drop events. While busy, or without
// local files, the base class decides.
void CTARQMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!m_busy && !LocalFilesOf(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    QMainWindow::dragEnterEvent(event);
}

// Checked again on each move, since the frame may have become busy during the drag.
void CTARQMainFrame::dragMoveEvent(QDragMoveEvent* event) {
  if (!m_busy && !LocalFilesOf(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    QMainWindow::dragMoveEvent(event);
}

void CTARQMainFrame::dropEvent(QDropEvent* event) {
  // A busy frame treats the drop as one without files, so nothing is opened in the middle of its
  // work.
  const QStringList paths = m_busy ? QStringList() : LocalFilesOf(event->mimeData());
  if (paths.isEmpty()) {
    QMainWindow::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
  // The frame does not open the files itself; whoever is connected to the signal does.
  Q_EMIT filesDropped(paths);
}

// Closes in steps, of which the first three can refuse: the running export, the questions about
// the documents, and the windows themselves. A refusal ignores the event and the frame stays open.
// The window state is saved before the windows close, so it is already stored even if one of them
// then refuses.
void CTARQMainFrame::closeEvent(QCloseEvent* event) {
  if (m_exportAll &&
      platform::AskYesNo(
          QStringLiteral("An export all operation is occurring. Do you wish to stop exporting and close?"),
          platform::PromptAnswer::No) != platform::PromptAnswer::Yes) {
    event->ignore();
    return;
  }
  // Every document is asked before any window goes: a Cancel leaves them all open.
  if (m_closeQuestions && !m_closeQuestions()) {
    event->ignore();
    return;
  }
  // The state is kept before the windows go, as the user left it.
  SaveWindowState();
  m_mdi->closeAllSubWindows();
  // A subwindow that refused to close is still in the list, which is how the refusal is noticed.
  if (!m_mdi->subWindowList().isEmpty()) {
    event->ignore();  // a document's save question was cancelled
    return;
  }
  event->accept();
  // Sent only once the close has been accepted and the area holds no more windows.
  Q_EMIT closed();
}
