/*
 * Deletes stored items one at a time, each passing the same gates in a fixed order: connection,
 * key range, access right, record lock, then use by other records. DeleteDocuments runs these
 * gates and holds the lock around the delete; DeleteDocument does the transaction and checks only
 * the connection and the key range, so a direct caller must do the rest itself. A refusal or
 * failure costs only the item concerned, and the loop goes on. The delete hook is the one piece of
 * state shared between calls.
 */
#include "app/DocumentDeletion.h"

#include <exception>

#include "app/ErrorInfo.h"
#include "app/ItemLocks.h"
#include "app/MaintenancePageServices.h"
#include "app/NutrientMaintenance.h"
#include "app/TARQApp.h"
#include "database/DaxException.h"
#include "database/PersistDelete.h"
#include "database/PersistError.h"
#include "database/PersistItemsUsed.h"
#include "database/Transaction.h"
#include "platform/Prompt.h"
#include "util/ProgressDisplay.h"

namespace documentdeletion {

namespace {

// Handing out a reference to one static lets the setter and DeleteByType reach the same hook. It
// starts empty, which means the real delete runs.
std::function<bool(const daxLayer::ConnectionPtr&, const ObjectKey&)>& DeleteHook() {
  static std::function<bool(const daxLayer::ConnectionPtr&, const ObjectKey&)> hook;
  return hook;
}

// The item's delete by its type; 0 on success.
int DeleteByType(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, QString& errorText) {
  // An installed hook replaces the whole switch, so even a type the switch would refuse reaches
  // it. Its false becomes code 1 and adds no error text.
  if (DeleteHook()) return DeleteHook()(conn, key) ? 0 : 1;
  switch (key.GetType()) {
    case 1:
      return CPersist::DeleteIngredient(conn, key.GetKey(), errorText);
    case 2:
      return CPersist::DeleteRecipe(conn, key.GetKey(), errorText);
    case 3:
      return CPersist::DeletePerson(conn, key.GetKey(), errorText);
    case 18:
      return CPersist::DeleteLabel(conn, key.GetKey(), errorText);
    default:
      // The nonzero code keeps DeleteDocument away from its Commit, and the appended text ends up
      // in the details of the report.
      errorText += QStringLiteral("Items of object type %1 cannot be deleted.").arg(key.GetType());
      return 1;
  }
}

void ReportDeleteFailure(const QString& details) {
  ErrorInfo info;
  info.Action = QStringLiteral("Delete document");
  info.Reason = QStringLiteral("to delete");
  info.Details = details;
  // Status 0 and 4 count as nothing to show, so a failed delete has to carry another value.
  info.Status = 1;
  // Without an application object the text goes straight to the prompt service, so the failure is
  // still shown.
  if (CTARQApp* app = CTARQApp::GetApp())
    app->ReportError(info);
  else
    platform::ShowMessage(QStringLiteral("Failed to Delete document\n") + details, platform::PromptIcon::Error);
}

void Show(const QString& text, platform::PromptIcon icon = platform::PromptIcon::None) {
  platform::ShowMessage(text, icon);
}

// Whether the user may delete the item: asked only when security is on.
bool CheckDeleteAccess(CTARQApp& app, const daxLayer::ConnectionPtr& conn, int key) {
  // With security off the access level is not even read.
  if (!app.IsSecurityEnabled(conn)) return true;
  if (AllowsDelete(app.GetUserAccessLevel(conn, key, QString()))) return true;
  Show(QStringLiteral("You do not have access to delete this item"), platform::PromptIcon::Error);
  return false;
}

// Takes the item's lock for this session; false (shown why) when another window or session
// holds it or the lock cannot be read or taken. A stale lock holds nobody out: the take frees it,
// and the user is told whose it was.
bool TakeLock(const DeletionItem& item) {
  // The query has to come before the take. After Lock, HeldByThisSession means success, so a
  // record open in another window of this session can be told apart only here.
  const LockAnswer held = itemlocks::Query(item.Key.GetKey());
  if (held.Code != 0) {
    Show(QStringLiteral("\"%1\" was not deleted: its record lock could not be checked.\n\n%2")
             .arg(item.Name, held.ErrorText),
         platform::PromptIcon::Error);
    return false;
  }
  if (itemlocks::HeldOrUnknown(held)) {
    Show(LockedMessage(held));
    return false;
  }
  const LockAnswer taken = itemlocks::Lock(item.Key.GetKey(), item.Key.GetType());
  if (taken.Code != 0) {
    Show(QStringLiteral("\"%1\" was not deleted: its record lock could not be taken.\n\n%2")
             .arg(item.Name, taken.ErrorText),
         platform::PromptIcon::Error);
    return false;
  }
  // Code 0 says only that the call ran; who owns the lock is read from HeldByThisSession.
  if (!taken.HeldByThisSession) {  // another session took it between the two calls
    Show(LockedMessage(taken));
    return false;
  }
  // This is information only: the lock is ours by now and the delete goes on.
  if (!taken.FreedHolder.isEmpty())
    Show(itemlocks::FreedLockMessage(item.Name, taken.FreedHolder), platform::PromptIcon::Information);
  return true;
}

// True when other records use the item (shown with their names) or the uses cannot be read.
bool CheckUsedBy(const daxLayer::ConnectionPtr& conn, const DeletionItem& item) {
  int count = 0;
  QStringList names;
  // A failed read counts as "in use", so an item whose uses are unknown is kept.
  if (CPersist::GetItemsUsingItem(conn, count, names, item.Key.GetKey()) != 0) {
    Show(QStringLiteral("\"%1\" was not deleted: the records using it could not be checked.").arg(item.Name),
         platform::PromptIcon::Error);
    return true;
  }
  if (count <= 0) return false;
  Show(UsedByMessage(item.Name, count, names), platform::PromptIcon::Warning);
  return true;
}

}  // namespace

// Level 2 passes; 1, 0 and -1 do not.
bool AllowsDelete(int level) { return level >= 2; }

// The same message as a nutrient that supplement labels use.
QString UsedByMessage(const QString& itemName, int count, const QStringList& names) {
  return maintenance::NutrientInUseMessage(itemName, count, names);
}

QString LockedMessage(const LockAnswer& answer) {
  if (answer.HeldByThisSession)
    return QStringLiteral(
        "This record is currently being used in another window.\n\nYou must first close the record before trying "
        "to delete it.");
  return QStringLiteral("This record is in use by another user (%1), and cannot be deleted.  ")
      .arg(answer.HolderText());
}

// A null connection returns false without a report; the failures after that are reported here, so
// the caller need not show them again.
bool DeleteDocument(const daxLayer::ConnectionPtr& conn, const ObjectKey& key) {
  if (!conn) return false;
  QString errorText;
  // Tested here as well as in DeleteDocuments because this function can be called directly. Key
  // 1999999 is refused and 2000000 passes, before a transaction exists.
  if (key.GetKey() < kFirstUserKey) {
    ReportDeleteFailure(
        QStringLiteral("The item of key %1 belongs to the program's own data and is never deleted.").arg(key.GetKey()));
    return false;
  }
  try {
    // The transaction lives only inside the try block, so a nonzero result or an exception leaves
    // the block without a Commit and the work is rolled back.
    daxLayer::CTransaction transaction(conn);
    if (DeleteByType(conn, key, errorText) == 0) {
      transaction.Commit();
      return true;
    }
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    errorText += QStringLiteral(" error in DeleteDocument ");
  } catch (const std::exception& e) {
    errorText += QString::fromLocal8Bit(e.what());
    errorText += QStringLiteral(" error in DeleteDocument ");
  } catch (...) {
    errorText += QStringLiteral(" error in DeleteDocument ");
  }
  // The transaction object is already gone at this point, so the connection's errors are appended
  // after the rollback.
  errorText += daxLayer::TraceADOErrors(conn);
  ReportDeleteFailure(errorText);
  return false;
}

int DeleteDocuments(const std::vector<DeletionItem>& items, CIProgressDisplay* progress) {
  CTARQApp* app = CTARQApp::GetApp();
  if (!app) return 0;
  const int total = static_cast<int>(items.size());
  int deleted = 0;
  for (int j = 0; j < total; ++j) {
    // Cancel is looked at only between items; a delete that has begun runs to its end.
    if (progress && progress->IsCancelled()) break;
    const DeletionItem& item = items[static_cast<size_t>(j)];
    // Each item gets its own connection. A failed one skips just this item, so three items without
    // a connection give three reports.
    const daxLayer::ConnectionPtr conn = app->OpenDatabaseConnection();
    if (!conn) {
      maintenance::ReportNoConnection(QStringLiteral("Delete document"));
      continue;
    }
    // The refusals from here to TakeLock come before the lock is held, which is why they may
    // simply continue.
    if (item.Key.GetKey() < kFirstUserKey) {
      Show(QStringLiteral("\"%1\" belongs to the program's own data and cannot be deleted.").arg(item.Name),
           platform::PromptIcon::Error);
      continue;
    }
    if (!CheckDeleteAccess(*app, conn, item.Key.GetKey())) continue;
    if (!TakeLock(item)) continue;
    if (!CheckUsedBy(conn, item)) {
      // The number is the position in the list, not the count of deletes: the third of five items
      // shows "3 of 5" even if the first two were skipped.
      if (progress)
        progress->SetProgressText(QStringLiteral("Deleting record %1 of %2\n%3").arg(j + 1).arg(total).arg(item.Name));
      if (DeleteDocument(conn, item.Key)) ++deleted;
    }
    // Reached after a refused use check, a failed delete and a successful one alike. A continue
    // added between TakeLock and this call would leave the record locked.
    itemlocks::Release(item.Key.GetKey(), item.Key.GetType());
  }
  return deleted;
}

// Passing an empty function brings the real deletes back.
void SetDeleteHookForTesting(std::function<bool(const daxLayer::ConnectionPtr&, const ObjectKey&)> hook) {
  DeleteHook() = std::move(hook);
}

}  // namespace documentdeletion
