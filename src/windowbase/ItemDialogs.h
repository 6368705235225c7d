#pragma once
// Dialogs that a lower window library opens although a higher one holds them: the caller asks
// through a slot here, the library that holds the dialog fills the slot in its Install...()
// function at start-up, and tests fill fakes. An empty slot means the dialog is not available,
// and the command that would open it is disabled.
#include <QString>
#include <functional>

class ObjectKey;
class SearchCriteria;

namespace windowbase {

struct ItemDialogs {
  // The modal item selection: caption, search text, option flag (1 clears the dialog's repeat
  // of its search after items changed), criteria; true when the user chose an item with a valid
  // key, which is then in the out key.
  std::function<bool(const QString& caption, const QString& text, int flag, const SearchCriteria& criteria,
                     ObjectKey& key)>
      SelectItem;
};

// The program's one set of slots.
ItemDialogs& GetItemDialogs();

}  // namespace windowbase
