#pragma once
// The keys of the main windows' commands, in one table that both main windows share (the
// framework main frame and the product's own window, each for the commands it has): the
// platform's standard keys (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+P, Ctrl+Q, Ctrl+X, Ctrl+C,
// Ctrl+V) and those of the window bases (F1 help, Ctrl+W closes the active window). The menus
// show each key beside its command.
//
// Most keys are shortcuts of the window's actions, active anywhere in it while their command is
// enabled; a text field keeps its own cut, copy and paste. F1 and Ctrl+W are taken by the
// window's event filter only when nothing closer claimed them first: the help of an embedded
// page, a child frame's own close.
#include <QKeySequence>
#include <vector>

namespace windowbase {

struct FrameKey {
  int commandId;
  QKeySequence key;
  // Run by the window's event filter, not by a shortcut; the menus only show the key.
  bool byFilter = false;
};

const std::vector<FrameKey>& FrameKeys();
// The entry of a command's key; null for a command without one.
const FrameKey* FrameKeyOf(int commandId);
// The entry of the table whose key the key event gives; null when none.
const FrameKey* FindFrameKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace windowbase
