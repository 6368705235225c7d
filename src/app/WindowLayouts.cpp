#include "app/WindowLayouts.h"

#include "app/TARQApp.h"
#include "settings/Preferences.h"

namespace windowlayout {

WINDOWPLACEMENT DefaultFramePlacement(const RECT& client) {
  WINDOWPLACEMENT placement;
  placement.length = 44;
  placement.flags = 0;
  placement.showCmd = kShowNormal;
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  placement.rcNormalPosition = {0, 0, (client.right - client.left) / 2, (client.bottom - client.top) / 2};
  return placement;
}

void FitFramePlacement(WINDOWPLACEMENT& placement, const RECT& client) {
  RECT& r = placement.rcNormalPosition;
  if (const int d = r.right - client.right; d > 0) {
    r.left -= d;
    r.right -= d;
  }
  if (r.left < 0) r.left = 0;
  if (const int d = r.bottom - client.bottom; d > 0) {
    r.top -= d;
    r.bottom -= d;
  }
  if (r.top < 0) r.top = 0;
}

}  // namespace windowlayout

namespace {
const QString kPlacement = QStringLiteral("Placement");
const QString kTreeColumnWidths = QStringLiteral("TreeColumnWidths");
const QString kGridColumnWidths = QStringLiteral("GridColumnWidths");
}  // namespace

bool CTARQApp::SaveFramePlacement(const QString& section, const WINDOWPLACEMENT& placement) {
  CPreferences* prefs = GetPreferences();
  return prefs && prefs->WriteWindowPlacement(section, kPlacement, placement);
}

WINDOWPLACEMENT CTARQApp::LoadFramePlacement(const QString& section, const RECT& client) {
  WINDOWPLACEMENT placement;
  CPreferences* prefs = GetPreferences();
  if (!prefs || !prefs->ReadWindowPlacement(section, kPlacement, placement))
    placement = windowlayout::DefaultFramePlacement(client);
  windowlayout::FitFramePlacement(placement, client);
  return placement;
}

bool CTARQApp::SaveTreeColumnWidths(const QString& section, const QString& widths, const QString& suffix) {
  CPreferences* prefs = GetPreferences();
  return prefs && prefs->WriteString(section, kTreeColumnWidths + suffix, widths);
}

bool CTARQApp::LoadTreeColumnWidths(const QString& section, QString& widths, const QString& suffix) {
  CPreferences* prefs = GetPreferences();
  if (!prefs) return false;
  prefs->ReadString(section, kTreeColumnWidths + suffix, widths);
  widths = widths.left(4095);
  return !widths.isEmpty();
}

bool CTARQApp::SaveGridColumnWidths(const QString& section, const QString& widths) {
  CPreferences* prefs = GetPreferences();
  return prefs && prefs->WriteString(section, kGridColumnWidths, widths);
}

bool CTARQApp::LoadGridColumnWidths(const QString& section, QList<uint16_t>& widths) {
  CPreferences* prefs = GetPreferences();
  return prefs && prefs->ReadWordList(section, kGridColumnWidths, widths);
}

bool CTARQApp::IsCheckForUpdatesEnabled() const {
  const CPreferences* prefs = GetPreferences();
  return !prefs || prefs->CheckForUpdates != 0;
}
