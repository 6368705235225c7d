#pragma once
// CHelpWindows: the help window of a program, made when the first page is asked for. While a
// modal dialog runs it blocks every other window, so a page asked for then shows in a help
// window of that dialog's, which the user can scroll and follow links in; the window goes with
// the dialog, and the next page gets a new one.
#include <QPointer>
#include <QUrl>

#include "windowbase/HelpWindow.h"

class CHelpWindows {
 public:
  CHelpWindows() = default;
  ~CHelpWindows();
  CHelpWindows(const CHelpWindows&) = delete;
  CHelpWindows& operator=(const CHelpWindows&) = delete;

  void Show(const QUrl& page);
  // The help window; null before the first page, and after the dialog it belonged to went.
  CHelpWindow* Window() const { return m_window; }

 private:
  QPointer<CHelpWindow> m_window;
};
