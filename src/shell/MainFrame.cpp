#include "shell/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include "windowbase/FrameKeys.h"
#include "windowbase/WindowCommands.h"

using namespace shellcmd;

QKeySequence shellcmd::Accelerator(int id) {
  // Undo is this window's own; every other key is the one the framework main frame gives the
  // same command.
  if (id == EditUndo) return QKeySequence(Qt::CTRL | Qt::Key_Z);
  const windowbase::FrameKey* key = windowbase::FrameKeyOf(id);
  return key ? key->key : QKeySequence();
}

CMainFrame::CMainFrame(platform::CommandRouter& router, QWidget* parent)
    : QMainWindow(parent), m_router(router), m_mdi(new QMdiArea(this)) {
  setWindowTitle(QStringLiteral("Vardolin SQL"));
  setAcceptDrops(true);
  m_mdi->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(m_mdi);

  auto* toolbar = addToolBar(QStringLiteral("Standard"));
  toolbar->setObjectName(QStringLiteral("Standard"));
  toolbar->setMovable(true);
  toolbar->addAction(MakeAction(FileNew, QStringLiteral("New")));
  toolbar->addAction(MakeAction(FileOpen, QStringLiteral("&Open")));
  // Their prompts show in the message pane while the pointer is on them.
  Action(FileNew)->setStatusTip(QStringLiteral("Create a new document"));
  Action(FileOpen)->setStatusTip(QStringLiteral("Open an existing document"));
  toolbar->addAction(MakeAction(FileSave, QStringLiteral("&Save\tCtrl+S")));
  toolbar->addSeparator();
  toolbar->addAction(MakeAction(About, QStringLiteral("&About VardolinSQL...")));
  for (QAction* a : toolbar->actions())
    a->setToolTip(a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));

  BuildStatusBar();
  RegisterCommands();
  m_router.SetMainFrame(&m_commands);
  qApp->installEventFilter(this);
  BuildMenus(false, {});
}

CMainFrame::~CMainFrame() {
  const std::vector<platform::ICommandTarget*> chain = m_router.Chain();
  if (std::find(chain.begin(), chain.end(), &m_commands) != chain.end()) m_router.SetMainFrame(nullptr);
}

void CMainFrame::BuildStatusBar() {
  // "Ready" is the pane's own text: a prompt shows over it while the pointer is on a command and
  // leaves it in view again after.
  m_panes[0] = new QLabel(QStringLiteral("Ready"), this);
  statusBar()->addWidget(m_panes[0], 1);
  const QString indicators[] = {QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")};
  for (int i = 0; i < 3; ++i) {
    auto* pane = new QLabel(indicators[i], this);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    // Every indicator as wide as the widest, so the panes stay put as the locks change.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
    statusBar()->addPermanentWidget(pane);
    m_panes[i + 1] = pane;
  }
  UpdateIndicators();
}

QLabel* CMainFrame::StatusPane(int index) const {
  return index >= 0 && index < static_cast<int>(m_panes.size()) ? m_panes[index] : nullptr;
}

void CMainFrame::SetLockKeyReader(std::function<platform::LockKeyStates()> reader) {
  m_readLockKeys = std::move(reader);
  UpdateIndicators();
}

void CMainFrame::UpdateIndicators() {
  const platform::LockKeyStates locks = m_readLockKeys ? m_readLockKeys() : platform::ReadLockKeyStates();
  m_panes[1]->setEnabled(locks.capsLock);
  m_panes[2]->setEnabled(locks.numLock);
  m_panes[3]->setEnabled(locks.scrollLock);
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) UpdateIndicators();
  return QMainWindow::event(event);
}

void CMainFrame::RegisterCommands() {
  windowbase::RegisterMainWindowCommands(m_commands, *this, *m_mdi, [this] { return findChildren<QToolBar*>(); });
  m_commands.On(
      WindowArrange, [this] { windowbase::TileWindows(*m_mdi); },
      [this](int, platform::CommandState& state) { state.enabled = !m_mdi->subWindowList().isEmpty(); });
}

void CMainFrame::UpdateControls() {
  for (QToolBar* bar : findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      for (const auto& [id, a] : m_actions)
        if (a == action) action->setEnabled(m_router.Query(id).enabled);
    }
  }
}

QAction* CMainFrame::MakeAction(int id, const QString& text) {
  auto found = m_actions.find(id);
  if (found != m_actions.end()) return found->second;
  // The menu shows the accelerator beside the text, as the shortcut of the action.
  auto* action = new QAction(text.section(QLatin1Char('\t'), 0, 0), this);
  // The command it runs, as the item documents' frame marks its actions.
  action->setData(id);
  // A text control with the focus keeps its own undo, cut, copy and paste keys: it takes them
  // before the window's shortcuts.
  action->setShortcut(Accelerator(id));
  const windowbase::FrameKey* key = windowbase::FrameKeyOf(id);
  if (key && key->byFilter) {
    // The menu shows the key; the event filter runs it.
    action->setShortcutContext(Qt::WidgetShortcut);
  } else if (!action->shortcut().isEmpty()) {
    // The window holds the action too, so that its key works with the bars hidden (New stands
    // on the toolbar alone).
    addAction(action);
  }
  connect(action, &QAction::triggered, this, [this, id] { m_router.Execute(id); });
  m_actions[id] = action;
  return action;
}

QAction* CMainFrame::Action(int id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::BuildMenus(bool documentOpen, const QStringList& recentMenuTexts) {
  menuBar()->clear();
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* newMenu = file->addMenu(QStringLiteral("&New"));
  newMenu->addAction(MakeAction(NewExport, QStringLiteral("&Export")));
  newMenu->addAction(MakeAction(NewImport, QStringLiteral("&Import")));
  file->addAction(MakeAction(FileOpen, QStringLiteral("&Open")));
  if (documentOpen) file->addAction(MakeAction(FileClose, QStringLiteral("&Close")));
  file->addAction(MakeAction(FileSave, QStringLiteral("&Save\tCtrl+S")));
  file->addAction(MakeAction(FileSaveAs, QStringLiteral("Save &As...")));
  file->addSeparator();
  // The user's own items to and from other databases.
  file->addAction(MakeAction(ImportUserItems, QStringLiteral("&Import User Items...")));
  // "&Export": the x is Exit's.
  file->addAction(MakeAction(ExportUserItems, QStringLiteral("&Export User Items...")));
  file->addSeparator();
  for (int i = 0; i < recentMenuTexts.size() && FirstRecentFile + i <= LastRecentFile; ++i) {
    QAction* recent = MakeAction(FirstRecentFile + i, recentMenuTexts.at(i));
    recent->setText(recentMenuTexts.at(i));
    file->addAction(recent);
  }
  if (!recentMenuTexts.isEmpty()) file->addSeparator();
  file->addAction(MakeAction(AppExit, QStringLiteral("E&xit")));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(MakeAction(EditUndo, QStringLiteral("&Undo\tCtrl+Z")));
  edit->addSeparator();
  edit->addAction(MakeAction(EditCut, QStringLiteral("Cu&t\tCtrl+X")));
  edit->addAction(MakeAction(EditCopy, QStringLiteral("&Copy\tCtrl+C")));
  edit->addAction(MakeAction(EditPaste, QStringLiteral("&Paste\tCtrl+V")));

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->addAction(MakeAction(ViewToolbar, QStringLiteral("&Toolbar")));
  view->addAction(MakeAction(ViewStatusBar, QStringLiteral("&Status Bar")));

  if (documentOpen) {
    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    window->addAction(MakeAction(WindowNew, QStringLiteral("&New Window")));
    window->addAction(MakeAction(WindowCascade, QStringLiteral("&Cascade")));
    window->addAction(MakeAction(WindowTile, QStringLiteral("&Tile")));
    window->addAction(MakeAction(WindowArrange, QStringLiteral("&Arrange Icons")));
    FillWindowList(window);
    connect(window, &QMenu::aboutToShow, this, [this, window] { FillWindowList(window); });
  }

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  // F1 reaches the command through the event filter; the key only shows in the menu.
  help->addAction(MakeAction(HelpTopics, QStringLiteral("&Help Topics\tF1")));
  help->addAction(MakeAction(WelcomeDialog, QStringLiteral("&Welcome Dialog...")));
  if (!documentOpen) {
    help->addAction(MakeAction(ProductUpdates, QStringLiteral("&Check for product updates")));
    help->addSeparator();
    help->addAction(MakeAction(Information, QStringLiteral("&Information...")));
    help->addAction(MakeAction(About, QStringLiteral("&About VardolinSQL...")));
  } else {
    help->addAction(MakeAction(About, QStringLiteral("&About VardolinSQL...")));
    help->addAction(MakeAction(Information, QStringLiteral("&Information...")));
  }

  windowbase::RefreshMenusWhenShown(*menuBar(), m_actions, m_router);
}

void CMainFrame::FillWindowList(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->property("windowList").toBool()) {
      menu->removeAction(action);
      action->deleteLater();
    }
  }
  const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  QAction* separator = menu->addSeparator();
  separator->setProperty("windowList", true);
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows.at(i);
    auto* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
    entry->setProperty("windowList", true);
    entry->setCheckable(true);
    entry->setChecked(window == m_mdi->activeSubWindow());
    connect(entry, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
      if (window) m_mdi->setActiveSubWindow(window);
    });
  }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    // A lock key changed its lock (its light is set by the time the key comes up).
    const int released = static_cast<QKeyEvent*>(event)->key();
    if (released == Qt::Key_CapsLock || released == Qt::Key_NumLock || released == Qt::Key_ScrollLock)
      UpdateIndicators();
  }
  // F1 anywhere in the window is Help Topics, before any shortcut of a view or page takes it.
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget || widget->window() != this)
    return QMainWindow::eventFilter(watched, event);
  event->accept();
  if (event->type() == QEvent::KeyPress) m_router.Execute(HelpTopics);
  return true;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data && data->hasUrls()) {
    for (const QUrl& url : data->urls()) {
      if (url.isLocalFile()) {
        event->acceptProposedAction();
        return;
      }
    }
  }
  QMainWindow::dragEnterEvent(event);
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList paths;
  if (const QMimeData* data = event->mimeData()) {
    for (const QUrl& url : data->urls())
      if (url.isLocalFile()) paths << url.toLocalFile();
  }
  if (paths.isEmpty()) {
    QMainWindow::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
  Q_EMIT filesDropped(paths);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (m_closing) {
    event->accept();
    return;
  }
  event->ignore();
  Q_EMIT closeRequested();
}
