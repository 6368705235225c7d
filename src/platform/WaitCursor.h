#pragma once
// The wait cursor over the whole program while it lives. Only a program with windows has a
// cursor to show: it installs how (SetWaitCursorShow, the window program at its start).
// Without one (the tests of the layers below the windows, the command-line run, the database
// tool) a wait cursor does nothing, and those programs link no Qt Gui for it.
namespace platform {

// Shows the wait cursor over the program (true) or puts back the one before it (false).
using WaitCursorShow = void (*)(bool show);
// Installs how the wait cursor is shown (null: never).
void SetWaitCursorShow(WaitCursorShow show);
WaitCursorShow GetWaitCursorShow();

class WaitCursor {
 public:
  WaitCursor() : m_show(GetWaitCursorShow()) {
    if (m_show) m_show(true);
  }
  ~WaitCursor() { End(); }
  // The normal cursor back before the end of the scope (before a message box, say).
  void End() {
    if (m_show) m_show(false);
    m_show = nullptr;
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  WaitCursorShow m_show;  // the one that showed it, so that the same one takes it away
};

}  // namespace platform
