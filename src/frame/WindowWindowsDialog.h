#pragma once
// CWindowWindowsDialog: the "Windows" dialog of the main frame's Window menu. It lists the
// visible document windows of the multiple-document area by title; "Activate" (one row) brings
// one to the front, "Close Window(s)" closes every selected one, each asking its document as
// closing it from its frame does. The list follows what is left: with no window it ends.
// It opens with the keyboard in the list, on the window in front: Up and Down move between the
// windows and Enter activates the one chosen ("Close" stays the default button elsewhere).
#include <QList>
#include <QPointer>

#include "windowbase/TARQDialog.h"

class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

class CWindowWindowsDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 527;

  explicit CWindowWindowsDialog(QMdiArea* area, QWidget* parent = nullptr);

  // Fills the list and runs the dialog; with no window listed it ends at once (Accepted).
  int Run();

  // Lists the visible windows; with none listed the dialog ends (Accepted). False then.
  bool FillWindowList();
  // "Activate": the current row's window comes to the front and the dialog ends.
  void OnActivate();
  // "Close Window(s)": every selected window is asked to close, then the list is filled again.
  void OnCloseWindows();

  QListWidget* List() const { return m_list; }
  QPushButton* ActivateButton() const { return m_activate; }
  QPushButton* CloseWindowsButton() const { return m_closeWindows; }
  // The windows listed, in the list's order.
  QList<QMdiSubWindow*> ListedWindows() const;

 protected:
  void OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateButtons();

  QPointer<QMdiArea> m_area;
  QList<QPointer<QMdiSubWindow>> m_windows;
  QListWidget* m_list;
  QPushButton* m_activate;
  QPushButton* m_closeWindows;
};
