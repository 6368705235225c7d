#include "shell/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

using namespace shellcmd;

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
  toolbar->addAction(MakeAction(FileSave, QStringLiteral("&Save\tCtrl+S")));
  toolbar->addSeparator();
  toolbar->addAction(MakeAction(About, QStringLiteral("&About VardolinSQL...")));
  for (QAction* a : toolbar->actions())
    a->setToolTip(a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));

  statusBar()->showMessage(QStringLiteral("Ready"));
  BuildMenus(false, {});
}

QAction* CMainFrame::MakeAction(int id, const QString& text, const QKeySequence& key) {
  auto found = m_actions.find(id);
  if (found != m_actions.end()) return found->second;
  auto* action = new QAction(text.section(QLatin1Char('\t'), 0, 0), this);
  if (!key.isEmpty()) action->setShortcut(key);
  connect(action, &QAction::triggered, this, [this, id] { m_router.Execute(id); });
  m_actions[id] = action;
  return action;
}

QAction* CMainFrame::Action(int id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::RefreshStates(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->menu()) {
      RefreshStates(action->menu());
      continue;
    }
    for (const auto& [id, a] : m_actions) {
      if (a != action) continue;
      const platform::CommandState state = m_router.Query(id);
      action->setEnabled(state.enabled);
      action->setCheckable(id == ViewToolbar || id == ViewStatusBar);
      if (action->isCheckable()) action->setChecked(state.checked);
    }
  }
}

void CMainFrame::BuildMenus(bool documentOpen, const QStringList& recentMenuTexts) {
  menuBar()->clear();
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* newMenu = file->addMenu(QStringLiteral("&New"));
  newMenu->addAction(MakeAction(NewExport, QStringLiteral("&Export")));
  newMenu->addAction(MakeAction(NewImport, QStringLiteral("&Import")));
  file->addAction(MakeAction(FileOpen, QStringLiteral("&Open")));
  if (documentOpen) file->addAction(MakeAction(FileClose, QStringLiteral("&Close")));
  file->addAction(MakeAction(FileSave, QStringLiteral("&Save\tCtrl+S"), QKeySequence(Qt::CTRL | Qt::Key_S)));
  file->addAction(MakeAction(FileSaveAs, QStringLiteral("Save &As...")));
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
    window->addAction(MakeAction(WindowCascade, QStringLiteral("&Cascade")));
    window->addAction(MakeAction(WindowTile, QStringLiteral("&Tile")));
    window->addAction(MakeAction(WindowArrange, QStringLiteral("&Arrange Icons")));
  }

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(MakeAction(HelpTopics, QStringLiteral("&Help Topics\tF1"), QKeySequence(Qt::Key_F1)));
  help->addAction(MakeAction(WelcomeDialog, QStringLiteral("&Welcome Dialog...")));
  if (!documentOpen) {
    help->addAction(MakeAction(ProductUpdates, QStringLiteral("&Check for product updates")));
    help->addSeparator();
  }
  help->addAction(MakeAction(About, QStringLiteral("&About VardolinSQL...")));

  for (QAction* top : menuBar()->actions())
    if (QMenu* menu = top->menu()) connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshStates(menu); });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (m_closing) {
    event->accept();
    return;
  }
  event->ignore();
  Q_EMIT closeRequested();
}
