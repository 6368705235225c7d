/*
 * Runs the checks that precede a save, and the save itself, each on a connection opened for the
 * call. SaveItemInTransaction keeps a fixed order: compare the stamp, lock the other items
 * concerned, write, release those locks, read the new stamp, commit. A failure or refusal once the
 * transaction has begun rolls it back and is described in the outcome, whose Result stays 1 unless
 * SaveToDB gave another code.
 */
#include "app/ItemSaveServices.h"

#include <optional>
#include <vector>

#include "app/TARQApp.h"
#include "database/PersistBaseFood.h"
#include "database/PersistChecks.h"
#include "database/PersistError.h"
#include "database/PersistLocks.h"
#include "database/Transaction.h"
#include "food/BaseFoodInterface.h"

namespace itemservices {

namespace {

// The text is appended, so whatever the caller already had in errorText stays in front of it.
daxLayer::ConnectionPtr Connection(QString& errorText) {
  CTARQApp* app = CTARQApp::GetApp();
  daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) errorText += QStringLiteral("Failed to open database connection.");
  return conn;
}

}  // namespace

int CheckUserCodeInUse(int itemKey, const QString& userCode, QString& errorText) {
  // A blank code is answered before a connection is opened, so it passes even when the database
  // cannot be reached.
  if (userCode.trimmed().isEmpty()) return 0;
  const daxLayer::ConnectionPtr conn = Connection(errorText);
  if (!conn) return 1;
  QString checkText;
  const int result = CPersist::CheckUserCode(conn, itemKey, userCode, checkText);
  // Result 1 has two meanings, told apart by checkText: empty when several items hold the code,
  // filled when the check failed. A separate string is used because errorText may already hold
  // text. Result 2 adds no text, so the caller has to word that case.
  if (result == 1)
    errorText +=
        checkText.isEmpty()
            ? QStringLiteral("The user code '%1' is held by several items; correct them before saving.").arg(userCode)
            : QStringLiteral("The user code '%1' could not be checked: %2").arg(userCode, checkText);
  return result;
}

int CheckDuplicateItemName(const QString& name, int supplierKey, int productKey, QString& errorText) {
  const daxLayer::ConnectionPtr conn = Connection(errorText);
  if (!conn) return 1;
  return CPersist::CheckDuplicateName(conn, name, supplierKey, productKey, errorText);
}

int CheckDuplicatePersonName(const QString& firstName, const QString& lastName, QString& errorText) {
  const daxLayer::ConnectionPtr conn = Connection(errorText);
  if (!conn) return 1;
  return CPersist::CheckDuplicatePersonName(conn, firstName, lastName, errorText);
}

QString CurrentUserName() {
  CTARQApp* app = CTARQApp::GetApp();
  return app ? app->GetCurrentUserName(app->OpenDatabaseConnection()) : QString();
}

int ReadStoredItemStamp(int key, QString& stamp, QString& errorText) {
  const daxLayer::ConnectionPtr conn = Connection(errorText);
  if (!conn) return 1;
  return CPersist::ReadItemStamp(conn, key, stamp, errorText);
}

SaveOutcome SaveItemInTransaction(CBaseFoodInterface& item, const QString* expectedStamp) {
  SaveOutcome outcome;
  const daxLayer::ConnectionPtr conn = Connection(outcome.ErrorText);
  if (!conn) {
    outcome.NoConnection = true;
    return outcome;
  }
  // The constructor can throw, and the transaction has to outlive the try block that catches it;
  // the optional allows both.
  std::optional<daxLayer::CTransaction> transaction;
  try {
    transaction.emplace(conn);
  } catch (const daxLayer::CAPIException& e) {
    outcome.ErrorText = e.GetMessageString();
    outcome.ProviderText = daxLayer::TraceADOErrors(conn);
    return outcome;
  }
  QString errorText;
  if (expectedStamp) {
    QString stamp;
    // The stamp is read inside the transaction and before any write, with the stored item held, so
    // that the comparison still stands when the save writes.
    if (CPersist::ReadItemStamp(conn, item.GetKey(), stamp, errorText, true) != 0) {
      transaction->Rollback();
      outcome.ErrorText = errorText;
      outcome.ProviderText = daxLayer::TraceADOErrors(conn);
      return outcome;
    }
    if (stamp != *expectedStamp) {
      transaction->Rollback();
      outcome.ChangedMeanwhile = true;
      return outcome;
    }
  }
  // The items whose values are this one's, and the other items whose rows the save writes (a
  // recipe's lines whose allergens were changed in it): their holds are respected too.
  std::vector<CLockItemInfo> sharerLocks;
  // Only the successful path calls this. On the others the rollback undoes the locks together with
  // the rest of the transaction.
  const auto releaseSharers = [&] {
    for (CLockItemInfo& held : sharerLocks) CPersist::LockItem(conn, held, false);
  };
  {
    try {
      std::vector<std::pair<int, int>> others = item.OtherItemsItsSaveWrites();
      // Marks where the lines end and the sharers begin in the joined list: with 2 lines and 3
      // sharers, indexes 0 and 1 are lines and 2 to 4 are sharers. HeldSharerIsLine is derived
      // from it.
      const std::size_t lines = others.size();
      // An item not yet stored has a key below 1, so no sharers are looked up for it.
      if (item.GetKey() >= 1)
        for (const int sharer : CPersist::ItemsSharingValues(conn, item.GetKey()))
          others.emplace_back(sharer, item.GetObjectType());
      for (std::size_t i = 0; i < others.size(); ++i) {
        const auto [sharer, type] = others[i];
        if (sharer == item.GetKey()) continue;
        CLockItemInfo info;
        info.Key = sharer;
        info.ObjectType = type;
        info.LockTime = platform::NowUtc();
        if (CPersist::LockItem(conn, info, true) != 0) throw daxLayer::CAPIException(info.ErrorText);
        // Being held by this session is not enough, since another document of this program may
        // have had the lock before. Only locks that this call took are remembered, so
        // releaseSharers does not free one that a document still needs.
        if (CPersist::IsHeldBySession(info, conn) && info.Taken) {
          sharerLocks.push_back(info);
          continue;
        }
        CPersist::BaseFoodInfoRecord named;
        QString ignored;
        // A failed name lookup is ignored: the refusal then says "item 42" for key 42.
        CPersist::GetBaseFoodInfo(conn, sharer, named, ignored);
        outcome.HeldSharer = named.Description.isEmpty() ? QStringLiteral("item %1").arg(sharer) : named.Description;
        outcome.HeldSharerIsLine = i < lines;
        outcome.HeldSharerHolder = CPersist::IsHeldBySession(info, conn)
                                       ? QStringLiteral("another document of this program")
                                       : CPersist::LockHolderText(info);
        transaction->Rollback();
        // Result is still 1 and ErrorText is empty here, so a caller must look at HeldSharer to
        // tell this refusal from a failure.
        return outcome;
      }
    } catch (const daxLayer::CAPIException& e) {
      transaction->Rollback();
      outcome.ErrorText = e.GetMessageString();
      outcome.ProviderText = daxLayer::TraceADOErrors(conn);
      return outcome;
    }
  }
  int result = 1;
  try {
    result = item.SaveToDB(conn, errorText);
    // Released before the commit, so that the locks disappear and the new rows appear to others in
    // one step. If a release throws, the catch below turns the save into a failure.
    if (result == 0) releaseSharers();
    // Read before the commit, so the stamp belongs to this save and not to a later change by
    // another program. If it cannot be read, the whole save is rolled back.
    if (result == 0 && CPersist::ReadItemStamp(conn, item.GetKey(), outcome.Stamp, errorText) != 0) result = 1;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    // The result must be set again because the exception may come after SaveToDB has already
    // returned 0.
    result = 1;
  } catch (const std::exception& e) {
    errorText += QString::fromLocal8Bit(e.what());
    result = 1;
  }
  outcome.ErrorText = errorText;
  if (result != 0) {
    transaction->Rollback();
    outcome.Result = result;
    outcome.ProviderText = daxLayer::TraceADOErrors(conn);
    return outcome;
  }
  try {
    transaction->Commit();
  } catch (const daxLayer::CAPIException& e) {
    transaction->Rollback();
    outcome.CommitFailed = true;
    outcome.ErrorText += e.GetMessageString();
    outcome.ProviderText = daxLayer::TraceADOErrors(conn);
    return outcome;
  }
  // Reached only once the commit stands; after a rollback the item is not told that its changes to
  // other items were stored.
  item.NoteOthersStored();
  outcome.Result = 0;
  return outcome;
}

}  // namespace itemservices
