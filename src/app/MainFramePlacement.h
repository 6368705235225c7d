#pragma once
// The main frame's window state kept between runs: whether its status bar shows and where the
// window stands, stored for the current owner under the frame's key. Window code holds no
// connection, so the frame reads and writes its state through this service, which opens one
// of the application's connections. Without a database nothing is read or written.
#include <QString>

#include "platform/WindowGeometry.h"

class CTARQApp;

// What the frame restores at creation and stores when it closes.
struct MainFrameWindowState {
  bool statusBarVisible = true;
  bool maximized = false;
  // Set when a placement is stored for the owner and key (restore), or always (save).
  bool hasPlacement = false;
  WINDOWPLACEMENT placement;
};

class CMainFramePlacement {
 public:
  static constexpr const char* kDefaultKey = "CTARQMainFramePlacement";

  explicit CMainFramePlacement(CTARQApp& app, const QString& key = QString::fromLatin1(kDefaultKey));

  // Reads the status bar's visibility from the preferences and the owner's stored placement;
  // false (the state untouched) without a connection.
  bool Restore(MainFrameWindowState& state);
  // ZoomedState always takes the window's maximised state; with a connection the bar
  // preferences take the state and the placement is stored for the owner. False when there is
  // no connection (nothing stored) or the placement could not be written.
  bool Save(const MainFrameWindowState& state);

  const QString& GetKey() const { return m_key; }

 private:
  CTARQApp& m_app;
  QString m_key;
};
