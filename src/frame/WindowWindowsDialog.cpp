/*
 * Lets the user pick among the open windows of an MDI area and activate one or close several.
 * FillWindowList writes the list and m_windows together, so a row number in one is an index in the
 * other; the button handlers depend on that match. Run fills before it executes, and OnInitDialog
 * then only chooses the starting row. The windows are held as QPointers, because a document window
 * can be destroyed while the dialog still lists it.
 */
#include "frame/WindowWindowsDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "windowbase/ChildFrame.h"
#include "windowbase/InitialFocus.h"

CWindowWindowsDialog::CWindowWindowsDialog(QMdiArea* area, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_area(area),
      m_list(new QListWidget(this)),
      m_activate(new QPushButton(QStringLiteral("Activate"), this)),
      m_closeWindows(new QPushButton(QStringLiteral("Close Window(s)"), this)) {
  setWindowTitle(QStringLiteral("Windows"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setDefault(true);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_activate);
  buttons->addWidget(close);
  buttons->addWidget(m_closeWindows);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);
  // Tab would otherwise follow the order of creation, in which "Close Window(s)" comes before
  // "Close"; this makes it follow the column of buttons.
  windowbase::ChainTabOrder({m_list, m_activate, close, m_closeWindows});

  connect(m_activate, &QPushButton::clicked, this, &CWindowWindowsDialog::OnActivate);
  connect(m_closeWindows, &QPushButton::clicked, this, &CWindowWindowsDialog::OnCloseWindows);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CWindowWindowsDialog::UpdateButtons);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &CWindowWindowsDialog::OnActivate);
  m_list->installEventFilter(this);
  UpdateButtons();
}

void CWindowWindowsDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // The list takes the keys, on the window in front.
  const int front = m_area ? static_cast<int>(ListedWindows().indexOf(m_area->currentSubWindow())) : -1;
  // With no active window, or one that is not listed, front is -1 and the first row is taken.
  // Setting the current row selects it too, so "Activate" starts enabled.
  if (m_list->count() > 0) m_list->setCurrentRow(std::max(front, 0));
  m_list->setFocus(Qt::OtherFocusReason);
}

bool CWindowWindowsDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the list activates the window chosen there, as a double click does.
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The same condition that enables "Activate". The key is consumed here, since the dialog would
    // otherwise pass Enter to its default button, "Close".
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
        m_list->selectedItems().size() == 1) {
      OnActivate();
      return true;
    }
  }
  return CTARQDialog::eventFilter(watched, event);
}

int CWindowWindowsDialog::Run() {
  if (!FillWindowList()) return QDialog::Accepted;
  return exec();
}

bool CWindowWindowsDialog::FillWindowList() {
  m_list->clear();
  m_windows.clear();
  if (m_area) {
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder)) {
      // A skipped window gets neither a row nor an entry, which keeps the two lists in step.
      if (window->isHidden()) continue;
      m_list->addItem(window->windowTitle());
      m_windows.push_back(window);
    }
  }
  // Called directly, as the refilled list starts with nothing selected and both buttons must go
  // grey.
  UpdateButtons();
  if (m_windows.isEmpty()) {
    done(QDialog::Accepted);
    return false;
  }
  return true;
}

QList<QMdiSubWindow*> CWindowWindowsDialog::ListedWindows() const {
  QList<QMdiSubWindow*> windows;
  for (const QPointer<QMdiSubWindow>& window : m_windows)
    if (window) windows << window.data();
  return windows;
}

void CWindowWindowsDialog::UpdateButtons() {
  const int selected = static_cast<int>(m_list->selectedItems().size());
  m_activate->setEnabled(selected == 1);
  m_closeWindows->setEnabled(selected >= 1);
}

void CWindowWindowsDialog::OnActivate() {
  const int row = m_list->currentRow();
  if (row < 0 || row >= m_windows.size()) return;
  // Copied as a QPointer before the dialog ends: should the window be destroyed meanwhile, the
  // test below sees null.
  const QPointer<QMdiSubWindow> window = m_windows.at(row);
  done(QDialog::Accepted);
  if (window && m_area) {
    // The window chosen takes the keyboard too, or the one that had it takes it back as the
    // dialog closes. A maximised window stays so; a minimised one comes back at its size.
    if (auto* frame = qobject_cast<CChildFrame*>(window.data())) {
      frame->BringForward();
    } else {
      if (window->isMinimized()) window->showNormal();
      m_area->setActiveSubWindow(window);
    }
  }
}

void CWindowWindowsDialog::OnCloseWindows() {
  // The selection is taken whole first: closing a window changes the list.
  QList<QPointer<QMdiSubWindow>> chosen;
  for (QListWidgetItem* item : m_list->selectedItems()) {
    const int row = m_list->row(item);
    if (row >= 0 && row < m_windows.size()) chosen << m_windows.at(row);
  }
  // Closing one window may destroy another of those chosen, hence the test for each. A window that
  // refuses to close stays visible and is listed again: with rows 0 and 2 of three chosen and the
  // last one refusing, two rows remain.
  for (const QPointer<QMdiSubWindow>& window : chosen)
    if (window) window->close();
  FillWindowList();
}
