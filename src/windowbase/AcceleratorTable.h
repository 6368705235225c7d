#pragma once
// Accelerator tables of the dialogs, keyed by the dialog's id: the keys that run a command of the
// dialog before the dialog's own key handling (F1 runs help, 33004, in every dialog; a page may
// bind Enter to its OK-if-valid command, 32802). Windows register their tables at start-up.
#include <QKeySequence>
#include <QList>

namespace windowbase {

struct Accelerator {
  QKeySequence key;
  int command = 0;
};

// Replaces the table of an id.
void RegisterAccelerators(int tableId, const QList<Accelerator>& table);
// The table of an id; empty when there is none.
QList<Accelerator> FindAccelerators(int tableId);

}  // namespace windowbase
