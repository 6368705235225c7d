#include "app/MainFramePlacement.h"

#include "app/TARQApp.h"
#include "settings/Preferences.h"

CMainFramePlacement::CMainFramePlacement(CTARQApp& app, const QString& key) : m_app(app), m_key(key) {}

bool CMainFramePlacement::Restore(MainFrameWindowState& state) {
  CPreferences* preferences = m_app.GetPreferences();
  // A program running without its database has no owner to read for: nothing is asked.
  if (!preferences || !m_app.IsDatabaseConnected()) return false;
  const daxLayer::ConnectionPtr conn = m_app.GetDatabaseConnection();
  if (!conn) return false;
  const int ownerId = m_app.GetOwnerId(conn, false);
  state.statusBarVisible = preferences->StatusBarIsVisible != 0;
  WINDOWPLACEMENT placement;
  if (ownerId > 0 && preferences->LoadWindowPlacementPreference(conn, ownerId, m_key, placement)) {
    state.placement = placement;
    state.hasPlacement = true;
  }
  return true;
}

bool CMainFramePlacement::Save(const MainFrameWindowState& state) {
  CPreferences* preferences = m_app.GetPreferences();
  if (!preferences) return false;
  preferences->ZoomedState = state.maximized ? 1 : 0;
  if (!m_app.IsDatabaseConnected()) return false;
  const daxLayer::ConnectionPtr conn = m_app.GetDatabaseConnection();
  if (!conn) return false;
  preferences->ToolBarIsVisible = 1;
  preferences->StatusBarIsVisible = state.statusBarVisible ? 1 : 0;
  preferences->DocumentBarIsVisible = 1;
  const int ownerId = m_app.GetOwnerId(conn, true);
  if (ownerId <= 0) return false;
  return preferences->SaveWindowPlacementPreference(conn, ownerId, m_key, state.placement);
}
