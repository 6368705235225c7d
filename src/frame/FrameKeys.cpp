/*
 * Keeps the frame's keyboard shortcuts in one table and searches it from the top, either by
 * command id or by a key press. Both searches return a pointer into the same static vector, so a
 * found entry stays valid while the program runs, and a command or key without an entry gives
 * null.
 */
#include "frame/FrameKeys.h"

#include "frame/TARQMainFrame.h"
#include "windowbase/CommandIds.h"

namespace frame {

const std::vector<FrameKey>& FrameKeys() {
  using namespace framecmd;
  static const std::vector<FrameKey> keys = {
      {FileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {FileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {FileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {FileSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {FilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {AppExit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {EditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {EditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {EditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {HelpTopics, QKeySequence(Qt::Key_F1), true},
      {windowbase::kCommandCloseView, QKeySequence(Qt::CTRL | Qt::Key_W), true},
  };
  return keys;
}

const FrameKey* FrameKeyOf(int commandId) {
  for (const FrameKey& entry : FrameKeys())
    if (entry.commandId == commandId) return &entry;
  return nullptr;
}

// The modifiers have to match exactly: Ctrl+Shift+S finds FileSaveAs and not FileSave, and F1 with
// Ctrl held finds nothing.
const FrameKey* FindFrameKey(int key, Qt::KeyboardModifiers modifiers) {
  // The keypad's flag is no part of a key of the table.
  const QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, static_cast<Qt::Key>(key)));
  for (const FrameKey& entry : FrameKeys())
    if (entry.key == pressed) return &entry;
  return nullptr;
}

}  // namespace frame
