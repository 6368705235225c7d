/*
 * Keeps frame placements and column widths in the preferences, under a section the caller names. A
 * loaded placement is read or defaulted, then grown to the minimum size, then fitted into the
 * client area. Without preferences a save reports false, a placement falls back to the default and
 * a width load reports false.
 */
#include "app/WindowLayouts.h"

#include <algorithm>

#include "app/TARQApp.h"
#include "settings/Preferences.h"

namespace windowlayout {

WINDOWPLACEMENT DefaultFramePlacement(const RECT& client) {
  WINDOWPLACEMENT placement;
  // The Win32 structure takes 44 bytes: three 4-byte fields, two 8-byte points and a 16-byte
  // rectangle.
  placement.length = 44;
  placement.flags = 0;
  placement.showCmd = kShowNormal;
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  // Half the client area each way: 1200 by 800 gives a frame of 600 by 400.
  placement.rcNormalPosition = {0, 0, (client.right - client.left) / 2, (client.bottom - client.top) / 2};
  return placement;
}

void FitFramePlacement(WINDOWPLACEMENT& placement, const RECT& client) {
  // One axis: the far edge comes back inside by moving the rectangle, the near edge stops at
  // the area's start, and a rectangle that lay wholly before the area keeps its size (or the
  // default's, when it had none) inside it.
  const auto fit = [](int32_t& lo, int32_t& hi, int32_t start, int32_t end) {
    // Taken before either edge moves, because the last step needs the original size.
    const int32_t size = hi - lo;
    // In an area 0 to 1000, a frame at 800 to 1300 is 300 too far and moves to 500 to 1000.
    if (const int32_t d = hi - end; d > 0) {
      lo -= d;
      hi -= d;
    }
    // A frame larger than the area is cut here: -100 to 1100 first moves to -200 to 1000, then
    // becomes 0 to 1000.
    if (lo < start) lo = start;
    // A frame at -700 to -200 now has its near edge at 0 and its far edge still at -200, so its
    // size of 500 gives 0 to 500.
    if (hi <= lo) hi = std::min(end, lo + (size > 0 ? size : (end - start) / 2));
  };
  RECT& r = placement.rcNormalPosition;
  fit(r.left, r.right, client.left, client.right);
  fit(r.top, r.bottom, client.top, client.bottom);
}

void GrowFramePlacement(WINDOWPLACEMENT& placement, int minWidth, int minHeight) {
  RECT& r = placement.rcNormalPosition;
  // The left and top edges stay; a frame already large enough is unchanged.
  r.right = std::max(r.right, r.left + minWidth);
  r.bottom = std::max(r.bottom, r.top + minHeight);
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

WINDOWPLACEMENT CTARQApp::LoadFramePlacement(const QString& section, const RECT& client, int minWidth, int minHeight) {
  WINDOWPLACEMENT placement;
  CPreferences* prefs = GetPreferences();
  if (!prefs || !prefs->ReadWindowPlacement(section, kPlacement, placement))
    placement = windowlayout::DefaultFramePlacement(client);
  // Growing comes before fitting, since it can push an edge outside the area. The area therefore
  // wins over the minimum: a minimum of 600 in a width of 500 ends as 500.
  windowlayout::GrowFramePlacement(placement, minWidth, minHeight);
  windowlayout::FitFramePlacement(placement, client);
  return placement;
}

bool CTARQApp::SaveTreeColumnWidths(const QString& section, const QString& widths, const QString& suffix) {
  CPreferences* prefs = GetPreferences();
  // The suffix becomes part of the key, so one section can hold several width lists; loading needs
  // the same suffix.
  return prefs && prefs->WriteString(section, kTreeColumnWidths + suffix, widths);
}

bool CTARQApp::LoadTreeColumnWidths(const QString& section, QString& widths, const QString& suffix) {
  CPreferences* prefs = GetPreferences();
  if (!prefs) return false;
  prefs->ReadString(section, kTreeColumnWidths + suffix, widths);
  // Longer text is cut to 4095 characters, and an empty result counts as nothing loaded.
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
  // Missing preferences count as enabled; a stored 0 turns the check off.
  return !prefs || prefs->CheckForUpdates != 0;
}
