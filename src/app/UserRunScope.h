#pragma once
// A run over many items (an import of a file): what every new item asks of the database about
// the user (owner id, user name, the security switch, the default groups of each item type the
// user may keep) is read once for the run instead of once per item. While a scope is open the
// application answers these from the run's memo; scopes nest, and the memo is forgotten when the
// outermost one closes, so a change of login or security between runs is seen. Runs happen on
// the program's one thread, for its one application.
#include <QString>
#include <map>
#include <optional>

#include "util/LongVector.h"

// What the open run has read so far.
struct UserRunMemo {
  struct NewItemGroups {
    CLongVector groups;
    CLongVector removed;
    QString reason;
  };
  std::optional<int> ownerId;
  std::optional<QString> userName;
  std::optional<bool> securityEnabled;
  std::map<int, NewItemGroups> newItemGroups;  // by object type
};

class CUserRunScope {
 public:
  CUserRunScope();
  ~CUserRunScope();
  CUserRunScope(const CUserRunScope&) = delete;
  CUserRunScope& operator=(const CUserRunScope&) = delete;

  // The memo of the open run; null when no scope is open.
  static UserRunMemo* Current();
};
