#pragma once
// The context menu of the label window (menu 359): the object settings, the zooms, the layout
// and picture commands, the statements, the exports and the vector print. Its commands go
// through the program's command chain like the main menu's.
#include <QString>
#include <vector>

// One item of the menu: a command (id above 0), a separator (id 0 without children) or a
// submenu (id 0 with children).
struct LabelMenuEntry {
  int id = 0;
  QString text;
  std::vector<LabelMenuEntry> children;

  bool IsSeparator() const { return id == 0 && children.empty(); }
  bool IsSubmenu() const { return !children.empty(); }
};

// The items of menu 359, in order.
const std::vector<LabelMenuEntry>& LabelContextMenuEntries();
