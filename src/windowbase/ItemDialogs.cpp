/*
 * Builds the one slot set, all slots empty, on first use.
 */
#include "windowbase/ItemDialogs.h"

namespace windowbase {

ItemDialogs& GetItemDialogs() {
  static ItemDialogs dialogs;
  return dialogs;
}

}  // namespace windowbase
