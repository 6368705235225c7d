#pragma once
// CProgressDialogHolder: the application's one shared progress display. Nested operations
// share it: the first Open makes it, later Opens return the same one (keeping its title), and
// the Close that matches the first Open destroys it.
#include <QString>
#include <functional>
#include <memory>

#include "util/ProgressDisplay.h"

class CProgressDialogHolder {
 public:
  // Makes a display with a title; the window program gives its progress dialog, the default
  // makes a display that shows nothing.
  using Factory = std::function<std::unique_ptr<CIProgressDisplay>(const QString& title)>;

  CProgressDialogHolder();
  void SetFactory(Factory factory);
  // Whether a factory was set (the window program's), rather than the default's.
  bool HasFactory() const { return m_hasFactory; }

  CIProgressDisplay* Open(const QString& title);
  void Close();

  int GetUseCount() const { return m_useCount; }
  CIProgressDisplay* GetDisplay() const { return m_display.get(); }

 private:
  Factory m_factory;
  bool m_hasFactory = false;
  int m_useCount = 0;
  std::unique_ptr<CIProgressDisplay> m_display;
};
