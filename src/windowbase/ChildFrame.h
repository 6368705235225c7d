#pragma once
// CChildFrame: the frame of an ordinary document or report window inside the main window. Its
// views set its caption; it can keep a minimum size; its moves and resizes reach its view (which
// stores the frame's placement); Ctrl+W closes the view as the close-view command does; closing
// a document's last main view asks the document first. When it becomes active its view, the view's
// document and the frame itself become the active part of the program's command chain.
//
// A frame remembers the window it was asked from: the area's current window when the frame joined
// the area, or when a command brought it forward from another. When the frame in front closes
// (Ctrl+W, its close button, File > Close, its document closing), that window comes back in
// front, leading the command chain with the keyboard in it; when it is gone too, the window the
// user worked in last. A window made, opened or chosen before that return (a command that closes
// one window and opens another) stays in front.
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/CommandRouter.h"

class CTARQDocument;
class CTARQView;

class CChildFrame : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit CChildFrame(QWidget* parent = nullptr);
  ~CChildFrame() override;

  // Shows the view in the frame (the frame takes it); a CTARQView gets the frame for its caption.
  void SetView(QWidget* view);
  CTARQView* GetActiveView() const { return m_view; }

  // Both set (not -1): the smallest size the user can give the frame.
  void SetMinTrackSize(int width, int height);
  QSize GetMinTrackSize() const { return {m_minWidth, m_minHeight}; }

  // The close-view command: a secondary view's frame closes, and so does one of several windows
  // of a document; a document's last main view asks the document to save its changes and,
  // unless cancelled, closes the document.
  void CloseView();

  // The rectangle of the frame when neither maximised nor minimised (its stored placement).
  QRect NormalGeometry() const { return m_normalGeometry; }
  void SetNormalGeometry(const QRect& rect) { m_normalGeometry = rect; }

  // Makes the frame's view, document and frame the active part of the command chain.
  void Activate();
  // What the user just made, opened or chose: the frame shown (not minimised), the active window
  // of its area, leading the command chain, with the keyboard in it (TakeKeyboard). The window in
  // front before is the one it was asked from.
  void BringForward();
  // The same for the window that comes back in front after the one in front closed: the window
  // it was asked from stays the one it had.
  void ComeBack();
  // The keyboard goes into the frame, unless its main window's keyboard already rests in it: to
  // the widget of the frame that had it last, else to the frame's first field that takes input,
  // else to the frame itself. While another window is active (a wizard or a file dialog that is
  // closing), the main window gives the keyboard there as it becomes active again, so the
  // window that had the keyboard before the dialog opened does not take it back.
  void TakeKeyboard();

  platform::CommandTarget& Commands() { return m_commands; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void TrackNormalGeometry();
  // The area's current window, when another, is the one this frame is asked from.
  void NoteAskedFrom();
  // Closes the document of the frame's view, which takes its windows with it.
  void CloseDocument(CTARQDocument& document);

  CTARQView* m_view = nullptr;
  int m_minWidth = -1;
  int m_minHeight = -1;
  QRect m_normalGeometry;
  bool m_grownToContent = false;
  QPointer<QMdiSubWindow> m_askedFrom;
  platform::CommandTarget m_commands;
};
