#include "app/SearchReplaceService.h"

#include <QScopeGuard>
#include <map>

#include "app/DocumentDeletion.h"
#include "app/ItemLocks.h"
#include "app/TARQApp.h"
#include "database/DaxException.h"
#include "database/PersistReplaceContainers.h"
#include "database/Transaction.h"
#include "util/ObjectKey.h"

namespace searchreplace {

namespace {

const QString kNoConnection = QStringLiteral("Failed to open the database connection.");

// A new connection of the application; null with the reason in the error text.
daxLayer::ConnectionPtr AppConnection(QString& errorText) {
  CTARQApp* app = CTARQApp::GetApp();
  daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) errorText = kNoConnection;
  return conn;
}

// The item's name as the user knows it, in quotes; its key where the name cannot be read.
QString NameOf(const daxLayer::ConnectionPtr& conn, int key) {
  CPersist::BaseFoodInfoRecord named;
  QString ignored;
  if (CPersist::GetBaseFoodInfo(conn, key, named, ignored) != 0 || named.Description.isEmpty())
    return QStringLiteral("item %1").arg(key);
  return QStringLiteral("\"%1\"").arg(named.Description);
}

struct Target {
  int listKind = 0;
  int containerKey = -1;
};

// The lists of the kinds that may be changed, with the rows they hold; the others counted as
// skipped. A list is changed only when every item owning it may be.
// With held (the replacement itself), the lock of every owner whose lists change is taken
// until the replacement has ended, so that no window opens the owner meanwhile and saves its
// older lists over it; an owner that a window of this program has open counts as locked too.
bool Plan(CTARQApp& app, const daxLayer::ConnectionPtr& conn, const CPersist::SearchReplaceItem& oldItem,
          const CPersist::SearchReplaceItem& newItem, const std::vector<int>& listKinds, std::vector<Target>& targets,
          ReplaceAnswer& answer, std::vector<int>* held = nullptr) {
  const bool security = app.IsSecurityEnabled(conn);
  std::map<int, int> ownerState;  // owner key -> 0 allowed, 1 locked, 2 no access, 3 open in this program
  std::map<int, QString> holderOf;  // owner key -> who holds it (state 1)
  auto stateOf = [&](int owner) {
    auto found = ownerState.find(owner);
    if (found != ownerState.end()) return found->second;
    int state = 0;
    if (owner < documentdeletion::kFirstUserKey || (security && app.GetUserAccessLevel(conn, owner, QString()) < 2)) {
      state = 2;
    } else if (itemlocks::HeldHere(owner)) {
      // A document of this program has it open: it would save its lists over the replacement.
      state = 3;
    } else if (!held) {
      // A stale lock is no holder: the replacement's take frees it.
      const LockAnswer lock = itemlocks::Query(owner);
      if (itemlocks::HeldOrUnknown(lock)) {
        state = 1;
        holderOf[owner] = lock.Code == 0 ? lock.HolderText() : QStringLiteral("its lock could not be read");
      }
    } else {
      const LockAnswer lock = itemlocks::Lock(owner, 0);
      if (lock.Code == 0 && lock.HeldByThisSession) {
        held->push_back(owner);
      } else {
        state = 1;
        holderOf[owner] = lock.Code == 0 ? lock.HolderText() : QStringLiteral("its lock could not be read");
      }
    }
    ownerState[owner] = state;
    return state;
  };
  for (int kind : listKinds) {
    std::vector<CPersist::ReplacementContainer> rows;
    if (CPersist::GetReplacementContainers(conn, oldItem, newItem, kind, rows, answer.ErrorText) != 0) return false;
    std::map<int, std::pair<int, int>> containers;  // key -> (uses, worst owner state)
    for (const auto& row : rows) {
      auto& entry = containers[row.ContainerKey];
      entry.first = row.Uses;
      entry.second = std::max(entry.second, stateOf(row.OwnerKey));
    }
    std::map<int, int> ownerOf;  // container key -> the owner whose state left it out
    for (const auto& row : rows)
      if (stateOf(row.OwnerKey) == containers[row.ContainerKey].second) ownerOf.emplace(row.ContainerKey, row.OwnerKey);
    for (const auto& [key, entry] : containers) {
      if (entry.second == 3) {
        ++answer.SkippedOpenHere;
        answer.SkippedOpenHereNames << NameOf(conn, ownerOf[key]);
      } else if (entry.second == 1) {
        ++answer.SkippedLocked;
        answer.SkippedLockedNames << QStringLiteral("%1 (%2)").arg(NameOf(conn, ownerOf[key]), holderOf[ownerOf[key]]);
      } else if (entry.second == 2) {
        ++answer.SkippedAccess;
        answer.SkippedAccessNames << NameOf(conn, ownerOf[key]);
      } else {
        targets.push_back({kind, key});
        answer.Count += entry.first;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<int> ListKindsOf(int replaceIn) {
  switch (replaceIn) {
    case kReplaceInRecipes:
      return {2};
    case kReplaceInPersons:
      return {7};
    case kReplaceInBoth:
      return {7, 2};
    default:
      return {};
  }
}

ReplaceAnswer CountReplacements(const CPersist::SearchReplaceItem& oldItem, const CPersist::SearchReplaceItem& newItem,
                                const std::vector<int>& listKinds) {
  ReplaceAnswer answer;
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = AppConnection(answer.ErrorText);
  if (!conn) return answer;
  std::vector<Target> targets;
  answer.Ok = Plan(*app, conn, oldItem, newItem, listKinds, targets, answer);
  return answer;
}

ReplaceAnswer ReplaceItems(const CPersist::SearchReplaceItem& oldItem, const CPersist::SearchReplaceItem& newItem,
                           const std::vector<int>& listKinds) {
  ReplaceAnswer answer;
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = AppConnection(answer.ErrorText);
  if (!conn) return answer;
  std::vector<int> held;
  // The owners' locks go once the replacement is committed or rolled back.
  const auto release = qScopeGuard([&held] {
    for (int owner : held) itemlocks::Release(owner, 0);
  });
  // The owners' locks are taken before the transaction begins: on SQLite the lock session is a
  // connection of its own, which could not write while this one holds the database.
  std::vector<Target> targets;
  if (!Plan(*app, conn, oldItem, newItem, listKinds, targets, answer, &held)) return answer;
  try {
    daxLayer::CTransaction transaction(conn);
    for (const Target& target : targets) {
      QString errorText;
      if (CPersist::SearchAndReplace(conn, oldItem, newItem, errorText, target.listKind, target.containerKey) != 0) {
        answer.ErrorText = errorText;
        answer.Count = 0;
        return answer;
      }
    }
    transaction.Commit();
    answer.Ok = true;
  } catch (const daxLayer::CAPIException& e) {
    answer.ErrorText = e.GetMessageString();
    answer.Count = 0;
  }
  return answer;
}

bool DescribeItem(const ObjectKey& key, CPersist::SearchReplaceItem& item, QString& errorText) {
  const daxLayer::ConnectionPtr conn = AppConnection(errorText);
  if (!conn) return false;
  CPersist::BaseFoodInfoRecord info;
  info.TarqCode = -2;
  if (CPersist::GetBaseFoodInfo(conn, key.GetKey(), info, errorText) != 0) return false;
  if (info.TarqCode == -2) {
    errorText = QStringLiteral("Error loading Item");
    return false;
  }
  item.Name = info.Description;
  item.TarqCode = info.TarqCode;
  item.DataType = key.GetType();
  item.YieldKey = key.GetYieldKey();
  item.Key = key.GetKey();
  return true;
}

}  // namespace searchreplace
