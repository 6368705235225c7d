/*
 * Holds one fixed table of commands and their keys, searched from either side: by command id or by
 * a pressed key. Both searches are linear and return the first match.
 */
#include "windowbase/FrameKeys.h"

#include "windowbase/CommandIds.h"

namespace windowbase {

// Built on the first call and never changed after, so pointers to its entries stay valid. A
// trailing true sets byFilter.
const std::vector<FrameKey>& FrameKeys() {
  static const std::vector<FrameKey> keys = {
      {kCommandFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {kCommandFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {kCommandFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {kCommandFileSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {kCommandFilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {kCommandAppExit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {kCommandEditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {kCommandEditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {kCommandEditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {kCommandHelpTopics, QKeySequence(Qt::Key_F1), true},
      {kCommandCloseView, QKeySequence(Qt::CTRL | Qt::Key_W), true},
  };
  return keys;
}

const FrameKey* FrameKeyOf(int commandId) {
  for (const FrameKey& entry : FrameKeys())
    if (entry.commandId == commandId) return &entry;
  return nullptr;
}

// The whole combination must match: Ctrl+Shift+S finds the kCommandFileSaveAs entry, not the
// Ctrl+S one.
const FrameKey* FindFrameKey(int key, Qt::KeyboardModifiers modifiers) {
  // The keypad's flag is no part of a key of the table.
  const QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, static_cast<Qt::Key>(key)));
  for (const FrameKey& entry : FrameKeys())
    if (entry.key == pressed) return &entry;
  return nullptr;
}

}  // namespace windowbase
