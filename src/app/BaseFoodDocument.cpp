/*
 * Opens, saves, exports and closes one food item as a document, whether it comes from the database
 * or from a disk file. Opening by key checks access, takes the item's lock and reads the stored
 * item's stamp before it loads; a save over that item proves lock and stamp again. The read-only
 * flag, m_heldKey, m_lockHolder and m_lostHold together record whether the document may write over
 * its item and, if not, which reason the user is told. Save As changes the identity of the open
 * item in place and puts it back when the save fails.
 */
#include "app/BaseFoodDocument.h"

#include <QFileInfo>

#include "app/DocumentChoices.h"
#include "app/ItemDataFile.h"
#include "app/ItemDocumentFrame.h"
#include "app/ItemLocks.h"
#include "app/ItemPathText.h"
#include "app/ItemSaveServices.h"
#include "app/PreviewViewsList.h"
#include "app/TARQApp.h"
#include "database/PersistBaseFood.h"
#include "food/AuditTrail.h"
#include "food/BaseFood.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemCopies.h"
#include "food/QuantityMeasure.h"
#include "labeloptions/LabelOption.h"
#include "platform/Prompt.h"
#include "platform/SystemTime.h"
#include "platform/WaitCursor.h"
#include "reference/ReferenceLookups.h"
#include "reference/RemovedRows.h"
#include "settings/SecurityGroups.h"
#include "util/DisplayTexts.h"
#include "util/FileText.h"

namespace {

using platform::PromptAnswer;
using platform::PromptIcon;

const char* const kNoAccess = "You do not have access to this item.";
const char* const kOpenReadOnly = "You do not have access to modify this item.  Open item read-only?";
const char* const kInUseOpen =
    "This record is in use by another user (%1)\nIf you open you will not be able to save any changes made.\n"
    "Do you want to open it anyway?";
const char* const kReadOnlyNoSave =
    "This item was opened read-only, and cannot be changed as you do not have sufficient access permissions.\n"
    "You can save the record to a different name by using Save As.";
const char* const kInUseNoSave =
    "This record is in use by another user (%1), and cannot be saved.\n"
    "You can save the record to a different name by using Save As.";
const char* const kMakersItem =
    "This is one of the maker's items: saving it changes it for everyone who uses this database.\n\n"
    "Do you want to save it anyway?";
const char* const kGroupsRemoved =
    "This item belongs to one or more groups that you do not have security permissions to access.  \n\n"
    "The following groups were removed from the item:\n";
// The two texts go with different outcomes: Save As tells of the code and goes on without it,
// while a plain save stops and leaves the code for the user to change.
const char* const kUserCodeClearing =
    "The user code '%1' is already in use.\n\nClearing user code to continue save as.";
const char* const kUserCodeInUse =
    "The user code '%1' is already in use.\n\nYou will need to remove or change the user code before saving.";
const char* const kReadOnlyClose =
    "%1 was opened read-only, and cannot be saved as you do not have sufficient access permissions to this item.\n"
    "Click Yes to save under a different name, or No to close the item discarding your changes.";
const char* const kInUseClose =
    "%1 is in use by another user (%2), and cannot be saved.\n"
    "Click Yes to save under a different name, or No to close the item discarding your changes.";
const char* const kCannotSaveOverClose =
    "%1 cannot be saved over the stored item, since %2.\n"
    "Click Yes to save under a different name, or No to close the item discarding your changes.";
const char* const kCannotSaveOver =
    "%1 cannot be saved over the stored item, since %2.\n"
    "You can save the record to a different name by using Save As.";
// Another's change or hold: reopening the item shows the stored one as the other left it.
const char* const kCannotSaveOverStored =
    "%1 cannot be saved over the stored item, since %2.\n"
    "You can save the record to a different name by using Save As, or close it without saving and open it "
    "again to see the other's change.";
// Fills the %2 of the "cannot be saved over" texts through m_lostHold, so it has to read on after
// "since", with no capital and no full stop of its own. The phrases made in NoteHoldLost follow
// the same rule.
const char* const kChangedMeanwhile = "another user or program changed it since you opened it";
const char* const kNamesRemovedRow =
    "%1 was not saved. %2\n"
    "Your changes are still open: untick what was removed (or choose another) and save again.";
const char* const kSaveChanges = "Save changes to %1?";
const char* const kInvalidView = "The view is invalid. It cannot be saved.Do you still want to close it?";
const char* const kInvalidItem =
    "This item holds data that is not valid, so it was not saved. Correct it and save again.";

// CheckAccess compares levels with these: 2 or more opens the item for editing, 1 offers it
// read-only, and anything else, such as 0, is refused.
constexpr int kFullAccess = 2;
constexpr int kReadOnlyAccess = 1;

// A single slot for the whole process. OnOpenDocument moves the item out, which leaves the slot
// empty, so the next open reads the database again; setting a second item before that destroys the
// first.
std::unique_ptr<CBaseFoodInterface>& PendingItem() {
  static std::unique_ptr<CBaseFoodInterface> item;
  return item;
}

// The pointer is dereferenced without a test, so the application object must exist before any
// document method that comes through here.
CTARQApp& App() { return *CTARQApp::GetApp(); }

// Key texts of documents may carry the yield key -1: the item in its first yield.
ObjectKey OpenableKey(ObjectKey key) {
  if (key.GetYieldKey() == -1) key.SetYieldKey(1);
  return key;
}

// Only a CBaseFood is asked for its error text. A null item or one of another class gives an empty
// text, which OpenExistingDocument replaces with a general reason.
QString ItemErrorText(const CBaseFoodInterface* item) {
  const auto* food = dynamic_cast<const CBaseFood*>(item);
  return food ? food->GetErrorText().trimmed() : QString();
}

}  // namespace

CBaseFoodDocument::CBaseFoodDocument() { RegisterCommands(); }

// Takes ownership of an item that is already loaded. No lock is taken and no stamp is read here,
// so HoldsStoredItem has nothing to check for such a document.
CBaseFoodDocument::CBaseFoodDocument(std::unique_ptr<CBaseFoodInterface> item) : m_item(std::move(item)) {
  RegisterCommands();
}

CBaseFoodDocument::~CBaseFoodDocument() = default;

// Both constructors come through here; a constructor that left it out would make a document that
// answers none of these commands. The handlers capture this, so they must not run once the
// document is gone.
void CBaseFoodDocument::RegisterCommands() {
  platform::CommandTarget& commands = Commands();
  commands.On(
      kCommandFileSave, [this] { Save(); },
      [this](int, platform::CommandState& state) { state.enabled = IsSaveEnabled(); });
  // Close asks to save the changes first; a cancelled question keeps the document open.
  commands.On(
      kCommandFileClose,
      [this] {
        // SaveModified gives true for saved, discarded and unchanged alike. OnCloseDocument may
        // delete this document, so nothing may follow it in the handler.
        if (SaveModified()) OnCloseDocument();
      },
      [](int, platform::CommandState& state) { state.enabled = true; });
  commands.On(
      kCommandFileSaveAs, [this] { SaveDocumentAs(); },
      [](int, platform::CommandState& state) { state.enabled = true; });
  commands.On(
      kCommandSaveToDiskFile, [this] { OnSaveToDiskFile(); },
      [this](int, platform::CommandState& state) { state.enabled = m_item != nullptr; });
  commands.OnRange(
      kCommandFirstAdditionalReport, kCommandLastAdditionalReport, [this](int id) { OnReportCommand(id); },
      [](int, platform::CommandState& state) { state.enabled = true; });
}

// ---------------------------------------------------------------------------------------------
// The item

QString CBaseFoodDocument::GetItemName() const { return m_item ? m_item->GetName(0) : QString(); }

// Loads nothing and leaves the status argument untouched, so the failure value that LoadItemByKey
// starts with stands.
std::unique_ptr<CBaseFoodInterface> CBaseFoodDocument::LoadItem(const daxLayer::ConnectionPtr&, const ObjectKey&, bool,
                                                                bool, int&) {
  return nullptr;
}

int CBaseFoodDocument::ShowSaveAsDialog(QString& newName, int productKey, int supplierKey, int& newKey) {
  if (!m_item) return kChoiceCancel;
  return DocumentChoices().ShowSaveAsDialog(*m_item, newName, productKey, supplierKey, newKey);
}

void CBaseFoodDocument::SetBaseFood(std::unique_ptr<CBaseFoodInterface> item) { m_item = std::move(item); }

// The caller becomes the owner and the document is left without an item; the getters then answer
// with an empty text, an empty key or -1.
std::unique_ptr<CBaseFoodInterface> CBaseFoodDocument::ReleaseBaseFood() { return std::move(m_item); }

bool CBaseFoodDocument::InitNewItem(bool) { return false; }

// The -1 for no item equals the m_heldKey of a document that holds no lock. That is why the code
// that compares the two also tests m_heldKey for being negative; otherwise -1 would match -1.
int CBaseFoodDocument::GetItemKey() const { return m_item ? m_item->GetKey() : -1; }

ObjectKey CBaseFoodDocument::GetObjectKey() const { return m_item ? m_item->GetObjectKey() : ObjectKey(); }

QString CBaseFoodDocument::GetItemNameText(int nameKind) const {
  return m_item ? m_item->GetName(nameKind) : QString();
}

bool CBaseFoodDocument::IsItemValid() const { return m_item && m_item->IsValid(); }

void CBaseFoodDocument::SetMemo(const QString& memo) {
  if (m_item) m_item->SetMemo(memo);
}

CLabelPageLayoutList* CBaseFoodDocument::GetPageLayouts() const { return m_item ? m_item->GetPageLayouts() : nullptr; }

void CBaseFoodDocument::DeleteContents() { m_item.reset(); }

// ---------------------------------------------------------------------------------------------
// Opening

void CBaseFoodDocument::SetPendingItem(std::unique_ptr<CBaseFoodInterface> item) { PendingItem() = std::move(item); }

bool CBaseFoodDocument::HasPendingItem() { return PendingItem() != nullptr; }

// A pending item is taken as it is: no access check, no lock, no stamp and no database read.
// Without one, the path is parsed into a key and the stored item is opened, and each step that
// fails ends the opening.
bool CBaseFoodDocument::OnOpenDocument(const QString& path) {
  if (PendingItem()) {
    SetBaseFood(std::move(PendingItem()));
    const int flags = itempath::GetDiskFileFlags(path);
    if (flags & itempath::kFromDisk) {
      // A later Save writes back to the file the item came from.
      SetFromDiskFile(1);
      // The file name is what stands before the first bar: "soup.tqx|rest" gives "soup.tqx", and a
      // path without a bar is taken whole.
      m_diskFileName = path.section(QLatin1Char('|'), 0, 0);
    }
    // Modified makes closing ask about the item, and new sends a plain Save to Save As. If the
    // item is also marked as from disk, the file wins, because Save tests that first.
    if (flags & itempath::kNewFromDisk) {
      SetModifiedFlag(true);
      SetNew(1);
    }
    NotifyMainFrame(1);
    return true;
  }
  CTARQApp& app = App();
  const daxLayer::ConnectionPtr conn = app.GetDatabaseConnection();
  if (!conn) return false;
  ObjectKey key;
  itempath::ParseKey(path, key);
  // Access is checked before the lock because CheckAccess may turn the document read-only, and
  // that decides whether a lock is taken at all.
  if (app.IsSecurityEnabled(conn) && !CheckAccess(conn, key)) return false;
  // A document its user may only read takes no lock: it saves nothing over the item, and a lock
  // would keep the item's editors out while it is open.
  if (!IsReadOnly() && !SetItemLock(true, &key)) return false;
  if (!OpenExistingDocument(key)) {
    // The document never opens: the lock it took must not outlive it.
    SetItemLock(false, &key);
    return false;
  }
  // SetItemLock noted whose lock was freed, but the message names the item, so it waits until the
  // item is loaded. The exchange empties the note, so it is shown once.
  if (!m_freedHolder.isEmpty())
    platform::ShowMessage(itemlocks::FreedLockMessage(GetItemName(), std::exchange(m_freedHolder, QString())),
                          PromptIcon::Information);
  NotifyMainFrame(1);
  return true;
}

// False means either no access or an offer of read-only that the user turned down. Accepting it
// sets read-only without naming a lock holder, which makes the later save and close texts speak of
// permissions and not of another user.
bool CBaseFoodDocument::CheckAccess(const daxLayer::ConnectionPtr& conn, const ObjectKey& key) {
  CTARQApp& app = App();
  if (!app.IsSecurityEnabled(conn)) return true;
  // No level found (an unknown user, a failed lookup) gives no access.
  const int level = app.GetUserAccessLevel(conn, key.GetKey(), QString());
  if (level >= kFullAccess) return true;
  if (level == kReadOnlyAccess) {
    if (platform::AskYesNo(QLatin1String(kOpenReadOnly), PromptAnswer::No, QString(), PromptIcon::Information) !=
        PromptAnswer::Yes)
      return false;
    SetReadOnly(1);
    return true;
  }
  platform::ShowMessage(QLatin1String(kNoAccess), PromptIcon::Error);
  return false;
}

// Takes or releases the lock of the given key or, with a null key, of the open item. True after
// locking does not prove that the lock is held: it also comes back when another user holds it and
// this user chose to open anyway. Code that needs to know must look at m_heldKey.
bool CBaseFoodDocument::SetItemLock(bool lock, const ObjectKey* key) {
  int itemKey = -1;
  int type = 0;
  if (key) {
    itemKey = key->GetKey();
    type = key->GetType();
  } else {
    if (!m_item) return false;
    itemKey = GetItemKey();
    type = GetDocumentType();
  }
  const LockAnswer answer = lock ? itemlocks::Lock(itemKey, type) : itemlocks::Release(itemKey, type);
  // Cleared only when the release succeeded. It is cleared whichever key was released, so a
  // release must come before a new lock is taken, not after.
  if (!lock && answer.Code == 0) m_heldKey = -1;
  if (answer.Code != 0) {
    CErrorHandler& errors = App().GetErrorHandler();
    errors.SetAction(lock ? QStringLiteral("lock the record") : QStringLiteral("release the record lock"));
    errors.AddReason(QStringLiteral("The record lock could not be read or written."));
    errors.AddDetails(answer.ErrorText);
    errors.Show(1);
    return false;
  }
  // The document turns read-only before the question is asked, and m_heldKey is not set. Yes opens
  // it without the lock; No makes the caller give up opening.
  if (lock && !answer.HeldByThisSession) {
    SetReadOnly(1);
    m_lockHolder = answer.HolderText();
    return platform::AskYesNo(QString::fromLatin1(kInUseOpen).arg(m_lockHolder), PromptAnswer::No) == PromptAnswer::Yes;
  }
  if (lock) {
    m_heldKey = itemKey;
    m_lostHold.clear();
    m_freedHolder = answer.FreedHolder;
  }
  return true;
}

// Read-only stops further saves over the item, and clearing m_heldKey stops later checks of a lock
// that is gone. An empty holder means that the lock was found free, not that another took it.
void CBaseFoodDocument::NoteHoldLost(const QString& holder) {
  SetReadOnly(1);
  m_heldKey = -1;
  m_lostHold = holder.isEmpty() ? QStringLiteral("this program no longer holds its lock (it was freed meanwhile)")
                                : QStringLiteral("this program no longer holds its lock (%1 holds it now)").arg(holder);
}

// Proves before a save that the stored item is still this document's to overwrite: first the lock,
// then the stamp. True also means there was nothing to prove, as when no lock is held or the item
// now has another key. A failed read counts as false, since a save on a guess could write over
// another's change. On false the user has been told, here or by an earlier notice.
bool CBaseFoodDocument::HoldsStoredItem() {
  if (m_heldKey < 0 || m_heldKey != GetItemKey()) return true;
  const LockAnswer held = itemlocks::Verify(m_heldKey);
  if (held.Code != 0) {
    CErrorHandler& errors = App().GetErrorHandler();
    errors.SetAction(QStringLiteral("save document"));
    errors.AddReason(QStringLiteral("The record lock could not be read or written."));
    errors.AddDetails(held.ErrorText);
    errors.Show(1);
    return false;
  }
  if (!held.HeldByThisSession) {
    // The notice of the ended session may have said it already.
    const bool said = !m_lostHold.isEmpty();
    NoteHoldLost(held.Locked ? held.HolderText() : QString());
    if (!said)
      platform::ShowMessage(QString::fromLatin1(kCannotSaveOverStored).arg(GetItemName(), m_lostHold),
                            PromptIcon::Information);
    return false;
  }
  // Without a stamp from the load there is nothing to compare, and the lock alone decides.
  if (!m_stampKnown) return true;
  QString stamp, errorText;
  if (itemservices::ReadStoredItemStamp(m_heldKey, stamp, errorText) != 0) {
    CErrorHandler& errors = App().GetErrorHandler();
    errors.SetAction(QStringLiteral("save document"));
    errors.AddReason(QStringLiteral("The stored item could not be read."));
    errors.AddDetails(errorText);
    errors.Show(1);
    return false;
  }
  if (stamp == m_storedStamp) return true;
  RefuseChangedItem();
  return false;
}

// Takes a new stamp only if this document was up to date with the state before it. With stamp A, a
// call with A and B moves it to B; with stamp C it stays C, so a change this document never loaded
// is still found at its next save.
void CBaseFoodDocument::AdoptStoredStamp(const QString& before, const QString& after) {
  if (m_stampKnown && m_storedStamp == before) m_storedStamp = after;
}

// The lock is kept, as m_heldKey is left alone, but read-only stops the saves. The text in
// m_lostHold makes later save and close questions give this reason before any other.
void CBaseFoodDocument::RefuseChangedItem() {
  SetReadOnly(1);
  m_lostHold = QLatin1String(kChangedMeanwhile);
  platform::ShowMessage(QString::fromLatin1(kCannotSaveOverStored).arg(GetItemName(), m_lostHold),
                        PromptIcon::Information);
}

// Loads the item of the key into this document, which must already have settled access and lock.
// On failure no item is left in it, and the caller has to release the lock.
bool CBaseFoodDocument::OpenExistingDocument(const ObjectKey& requested) {
  const ObjectKey key = OpenableKey(requested);
  if (!key.IsValid()) return false;
  CTARQApp& app = App();
  CErrorHandler& errors = app.GetErrorHandler();
  errors.SetAction(QStringLiteral("load document"));
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  if (!conn) {
    errors.Show(1);
    return false;
  }
  // The stored item as it is before the load: a change made after it is found at the save (a
  // change made between the two only makes the save refuse).
  QString stampError;
  if (CPersist::ReadItemStamp(conn, key.GetKey(), m_storedStamp, stampError) != 0) {
    // Without it no save could tell whether another changed the item meanwhile.
    errors.AddReason(QStringLiteral("The stored item could not be read."));
    errors.AddDetails(stampError);
    errors.Show(1);
    return false;
  }
  m_stampKnown = true;
  int status = LoadStatusFailed;
  {
    // The block ends the wait cursor before any error box below comes up.
    platform::WaitCursor wait;
    status = LoadItemByKey(conn, key, false, true);
  }
  if (status == LoadStatusDone && IsItemValid()) {
    SetNew(0);
    return true;
  }
  // An item that is not there is no error to show: the reasons gathered so far are dropped and the
  // opening just ends.
  if (status == LoadStatusNotFound) {
    errors.Clear();
    return false;
  }
  // The reason is the item's own, with its name: what stopped the load, or what makes the loaded
  // item unusable.
  const QString itemText = ItemErrorText(m_item.get());
  // The item may exist even though loading failed, because LoadItemByKey keeps what it was given.
  // With name "Soup" and error "no yield" the reason reads "Soup: no yield"; without a name it is
  // the error alone.
  const QString itemName = m_item ? m_item->GetName(0).trimmed() : QString();
  errors.AddReason(itemText.isEmpty()    ? QStringLiteral("The item could not be read from the database.")
                   : itemName.isEmpty() ? itemText
                                        : QStringLiteral("%1: %2").arg(itemName, itemText));
  // Here the load itself went well but the item is not valid, so its status says nothing of a
  // failure and 1 is shown in its place.
  if (status == LoadStatusDone && m_item) {
    errors.Show(1);
  } else {
    errors.Show(status);
  }
  // Only now, as the reason above was read from the item.
  m_item.reset();
  return false;
}

int CBaseFoodDocument::LoadItemByKey(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool create,
                                     bool checkGroups) {
  // Stands as the result if LoadItem does not set a status of its own.
  int status = 5;
  std::unique_ptr<CBaseFoodInterface> item = LoadItem(conn, key, create, checkGroups, status);
  // The item is kept whatever the status says, so that the caller can read its error text. When
  // none is returned, the item already in the document stays.
  if (item) SetBaseFood(std::move(item));
  return status;
}

// Key -1 with the create flag asks LoadItem for a fresh item. Nothing is stored yet, so no lock is
// taken and no stamp read; SaveAs takes the lock once the item has been stored. If InitNewItem
// gives false, the document does not open.
bool CBaseFoodDocument::OnNewDocument() {
  CTARQApp& app = App();
  const ObjectKey key(-1, 1, GetDocumentType());
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  const bool security = conn && app.IsSecurityEnabled(conn);
  const int status = LoadItemByKey(conn, key, true, security);
  if (status != LoadStatusDone || !m_item) {
    app.GetErrorHandler().Show(status == LoadStatusDone ? 1 : status);
    return false;
  }
  SetNew(1);
  SetModifiedFlag(true);
  if (!InitNewItem(true)) return false;
  NotifyMainFrame(1);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The path

void CBaseFoodDocument::SetPathName(const QString& text, bool addToRecent) {
  // A stored path (the recent files keep them) names the item anew: it may have been renamed
  // since the path was stored.
  const QString stored =
      itempath::MakeStoredPath(GetItemName(), itempath::IsStoredPath(text) ? itempath::KeyTextOf(text) : text);
  CTARQDocument::SetPathName(stored);
  // The finished path is compared, leading space included. A document with exactly this path stays
  // out of the recent files.
  if (addToRecent && stored != QLatin1String(" NEW FROM DISK"))
    if (IItemDocumentFrame* frame = ItemDocumentFrame()) frame->AddToRecentFileList(stored);
}

// SaveItem calls this after each successful save, since the name, and after Save As the key too,
// may differ from those in the path. When the path already fits, it and the recent files are left
// alone.
void CBaseFoodDocument::FollowItemInPath() {
  if (!m_item) return;
  const QString followed = itempath::FollowItem(GetPathName(), GetItemName(), GetObjectKey());
  if (followed == GetPathName()) return;
  ReplacePathName(followed);
  // The recent files show the item by its name: its entry takes the new one where it stands.
  if (IItemDocumentFrame* frame = ItemDocumentFrame()) frame->RenameInRecentFileList(followed);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool CBaseFoodDocument::Save() {
  // The save key of a read-only document says why nothing is saved.
  if (IsReadOnly()) return SaveItem(false);
  // A text still in its field goes with the save, as if the user had left the field; a text
  // that its field refuses keeps the item from being saved. Save As, the close question and the
  // disk file take it the same way.
  if (!TakeEditsInProgress(true)) return false;
  // The disk file is tested before the new flag because an item new from disk can carry both: it
  // goes back to its file and not to Save As.
  if (IsFromDiskFile()) return SaveToDiskFile(m_diskFileName);
  if (IsNew()) return SaveAs();
  return SaveItem(false);
}

// Only views of kind 1 are asked whether they are valid, and one that is not stops the command
// before the Save As dialog appears.
bool CBaseFoodDocument::SaveDocumentAs() {
  for (IDocumentView* view : GetViews())
    if (view->GetViewKind() == 1 && !view->IsViewValid()) return false;
  return SaveAs();
}

// Always gives false, so that a caller can report the item and refuse the save in one statement.
bool CBaseFoodDocument::ReportInvalidItem() {
  CErrorHandler& errors = App().GetErrorHandler();
  errors.SetAction(QStringLiteral("save document"));
  errors.AddReason(QLatin1String(kInvalidItem));
  errors.AddDetails(ItemErrorText(m_item.get()));
  errors.Show(1);
  return false;
}

// Checks the item's groups against what the current user may use, working on a copy of the list.
// Reserved groups, however, are taken from the item itself, whichever kind of save it is. False
// comes only from a failed check; removed groups are told to the user and do not stop the save.
bool CBaseFoodDocument::CheckGroupsBeforeSave(const daxLayer::ConnectionPtr& conn, bool saveAs) {
  CTARQApp& app = App();
  RemoveReservedGroups(m_item.get());
  CLongVector groups = m_item->GetGroups();
  CLongVector removed;
  QString errorText;
  if (!ValidateSecurityGroups(conn, m_item->GetObjectType(), app.GetCurrentUserName(conn), groups, removed,
                              errorText)) {
    ErrorInfo info;
    info.Action = QStringLiteral("ValidateSecurityGroups");
    info.Reason = QStringLiteral("No database access");
    info.Details = errorText;
    info.Status = 1;
    app.ReportError(info);
    return false;
  }
  CLongVector shown;
  // A key listed as removed but still among the groups is not reported: with groups 3 and 9 and
  // removed 9 and 12, only 12 is shown.
  for (int i = 0; i < removed.GetCount(); ++i)
    if (!groups.Contains(removed.GetAt(i))) shown.Add(removed.GetAt(i));
  if (shown.GetCount() > 0) {
    QString text = QLatin1String(kGroupsRemoved);
    for (int i = 0; i < shown.GetCount(); ++i) {
      const CBaseFoodGroupInfo* group = LookupGroupInTree(GetBaseFoodGroupTree(), shown.GetAt(i));
      // A group that the tree does not know is shown by its number, so that it does not vanish
      // from the message.
      text += (group ? group->GetName() : QString::number(shown.GetAt(i))) + QLatin1Char('\n');
    }
    platform::ShowMessage(text, PromptIcon::Information);
  }
  // A plain save lists the groups only; a Save As stores the item with the groups it may use.
  if (saveAs) m_item->SetGroups(groups);
  return true;
}

// The one way into the database for both kinds of save. The checks run from refusals that need no
// question to those that ask, and the write comes last, so a No or a cancel on the way writes
// nothing. With saveAs the item must already carry its new identity, and the lock and stamp of the
// stored original are not checked.
bool CBaseFoodDocument::SaveItem(bool saveAs) {
  if (!m_item) return false;
  if (IsReadOnly()) {
    platform::ShowMessage(!m_lostHold.isEmpty()    ? QString::fromLatin1(kCannotSaveOverStored).arg(GetItemName(), m_lostHold)
                          : m_lockHolder.isEmpty() ? QString::fromLatin1(kReadOnlyNoSave)
                                                   : QString::fromLatin1(kInUseNoSave).arg(m_lockHolder),
                          PromptIcon::Information);
    return false;
  }
  // An item saved over the stored one: this program must still hold it, and nobody may have
  // changed it since it was loaded.
  const bool overStored = !saveAs && m_heldKey >= 0 && m_heldKey == GetItemKey();
  if (overStored && !HoldsStoredItem()) return false;
  if (m_item->IsTarqItem() && platform::AskYesNo(QLatin1String(kMakersItem), PromptAnswer::No, QString(),
                                                 PromptIcon::Information) != PromptAnswer::Yes)
    return false;

  CTARQApp& app = App();
  CErrorHandler& errors = app.GetErrorHandler();
  errors.SetAction(QStringLiteral("save document"));
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  if (!conn) {
    errors.Show(1);
    return false;
  }
  // True from CheckUserCode means that the code cannot be used, and the user has been told.
  if (CheckUserCode(m_item->GetUserCode(), m_item->GetKey(), false)) return false;
  if (m_item->GetObjectType() != ObjLabel && !CheckGroupsBeforeSave(conn, saveAs)) return false;
  if (!m_item->IsValid()) return ReportInvalidItem();

  if (app.IsAuditTrailEnabled()) {
    QString comment;
    // Cancelling the comment cancels the save, so no save goes without its audit entry while the
    // trail is on. The entry joins the item before the write and is marked as not stored yet.
    if (DocumentChoices().ShowAuditEntryDialog(*m_item, comment) != kChoiceOk) return false;
    CAuditEntry entry(m_item->GetKey(), platform::NowUtc(), app.GetCurrentUserName(conn), comment);
    entry.SetStored(false);
    m_item->GetAuditHandler().AddAudit(entry);
  }

  // Set again because the error handler is shared by the whole program, and the checks and dialogs
  // since the first call may have named another action.
  errors.SetAction(QStringLiteral("save document"));
  platform::WaitCursor wait;
  // The stamp goes along although HoldsStoredItem has compared it: the questions above can stay
  // open for a long time, and a change made meanwhile comes back as ChangedMeanwhile. Save As
  // passes null, as it replaces no stored item.
  const itemservices::SaveOutcome outcome =
      itemservices::SaveItemInTransaction(*m_item, overStored && m_stampKnown ? &m_storedStamp : nullptr);
  if (outcome.ChangedMeanwhile) {
    // As in the branches below, the wait cursor ends before a message waits for the user.
    wait.End();
    RefuseChangedItem();
    return false;
  }
  if (!outcome.HeldSharer.isEmpty()) {
    // Not lost for good: the save goes through once the other item is closed.
    wait.End();
    platform::ShowMessage(
        QString::fromLatin1(kCannotSaveOver)
            .arg(GetItemName(),
                 (outcome.HeldSharerIsLine
                      ? QStringLiteral("it changes the allergens of its line %1, an item of its own, which %2 has open")
                      : QStringLiteral("its nutrient values are those of %1 as well, which %2 has open"))
                     .arg(outcome.HeldSharer, outcome.HeldSharerHolder)),
        PromptIcon::Information);
    return false;
  }
  if (outcome.Result == 0) {
    // This save has changed the stored item's stamp. Keeping the old one would make the next save
    // take this document's own write for another user's change and refuse it.
    m_storedStamp = outcome.Stamp;
    m_stampKnown = true;
    QString ignored;
    m_item->GetAuditHandler().LoadAudits(conn, m_item->GetKey(), ignored);
    wait.End();
    if (!OnItemSaved(saveAs)) return false;
    FollowItemInPath();
    if (IItemDocumentFrame* frame = ItemDocumentFrame())
      frame->RefreshOpenDocuments(m_item->GetObjectType() == ObjIngredient ? nullptr : this);
    return true;
  }
  wait.End();
  if (outcome.Result == removedrows::kNamesRemovedRow) {
    // Nothing was written; the window keeps every edit for the user to mend.
    platform::ShowMessage(QString::fromLatin1(kNamesRemovedRow).arg(GetItemName(), outcome.ErrorText),
                          PromptIcon::Warning);
    return false;
  }
  if (outcome.NoConnection) {
    errors.AddReason(QStringLiteral("Failed to open the database connection."));
    errors.Show(1);
    return false;
  }
  QString details;
  if (outcome.CommitFailed) {
    details = QLatin1Char(' ') + outcome.ErrorText + outcome.ProviderText +
              QStringLiteral("Failed to commit save transaction.");
    errors.AddDetails(details);
    errors.Show(1);
    return false;
  }
  // Result 2 gets a reason in plain words; any other result is left to the details and to the
  // status given to Show.
  if (outcome.Result == 2) errors.AddReason(QStringLiteral(" A document with that name already exists."));
  details = QLatin1Char(' ') + outcome.ErrorText + outcome.ProviderText;
  errors.AddDetails(details);
  errors.Show(outcome.Result);
  return false;
}

// Shared by database and disk file saves. Only a Save As updates the first view, because there the
// item's name and codes were replaced behind the view's back.
bool CBaseFoodDocument::OnItemSaved(bool saveAs) {
  SetModifiedFlag(false);
  if (saveAs)
    if (IDocumentView* view = GetFirstView()) view->OnDocumentUpdate(nullptr, 0);
  ShowStopShowInfoMessage(GetTypeName() + QStringLiteral(" saved successfully."));
  SetNew(0);
  return true;
}

// Gives 0 when the code is free, 2 when another item holds it, and another value when that could
// not be found out. The user is told here in the last two cases, so callers need not report again.
int CBaseFoodDocument::UserCodeState(const QString& userCode, int itemKey, bool saveAs) {
  QString errorText;
  const int state = itemservices::CheckUserCodeInUse(itemKey, userCode, errorText);
  if (state == 2) {
    platform::ShowMessage(QString::fromLatin1(saveAs ? kUserCodeClearing : kUserCodeInUse).arg(userCode),
                          PromptIcon::None);
  } else if (state != 0) {
    CErrorHandler& errors = App().GetErrorHandler();
    errors.SetAction(QStringLiteral("save document"));
    errors.AddReason(errorText);
    errors.Show(1);
  }
  return state;
}

// True is the answer that stops a save, both for a code in use and for a check that failed.
bool CBaseFoodDocument::CheckUserCode(const QString& userCode, int itemKey, bool saveAs) {
  return UserCodeState(userCode, itemKey, saveAs) != 0;
}

// Stores the open item as a new one. The item is changed in place and not copied, so all that
// changes is noted first and put back if the save fails. Each return up to the check of the user
// code leaves the identity as it was.
bool CBaseFoodDocument::SaveAs() {
  if (!m_item) return false;
  // Before the item's name and codes are read and replaced.
  if (!TakeEditsInProgress(true)) return false;
  CTARQApp& app = App();
  const daxLayer::ConnectionPtr conn = app.GetDatabaseConnection();
  if (!conn) return false;
  CBaseFoodInterface& item = *m_item;
  const QString oldName = item.GetName(0);
  const int oldTarqCode = item.GetTarqCode();
  const int oldUsdaCode = item.GetUSDACode();
  const int productKey = item.GetProductKey();
  const int supplierKey = item.GetSupplierKey();
  const QString oldUserCode = item.GetUserCode();
  const CBarcodeData oldBarcode = item.GetBarcodeData();
  const int oldReadOnly = IsReadOnly();
  const int oldKey = item.GetKey();
  const int oldOwner = item.GetOwnerId();

  QString newName;
  int newKey = -1;
  if (ShowSaveAsDialog(newName, productKey, supplierKey, newKey) != kChoiceOk) return false;
  // The copy is a new item: a code that any item holds, this one included, would be held twice.
  // Asked once the copy has its name, so that a cancelled Save As says nothing of it.
  const int codeState = UserCodeState(m_item->GetUserCode(), -1, true);
  if (codeState == 1) return false;
  const bool clearCode = codeState == 2;

  // Noted before the next line takes out the reserved groups. SaveItem may shorten the list
  // further, so this is the only full record of it.
  const CLongVector oldGroups = item.GetGroups();
  RemoveReservedGroups(&item);
  // The original stays held until the copy is stored: while the save asks its questions (the
  // audit comment, the groups), nobody may change the item this document may still save over.
  const ObjectKey oldObject(oldKey, 1, GetDocumentType());
  const bool heldOld = m_heldKey >= 0 && m_heldKey == oldKey;
  // SaveItem refuses a read-only document, but a copy may be stored even when the original may not
  // be changed. The two reasons are emptied as well, so that a text found in m_lostHold afterwards
  // can only come from this save.
  SetReadOnly(0);
  const QString oldHolder = std::exchange(m_lockHolder, QString());
  const QString oldLost = std::exchange(m_lostHold, QString());
  const QString oldStamp = m_storedStamp;
  const bool oldStampKnown = m_stampKnown;

  // From here to the end of the failure path the document shows the copy's identity. A value newly
  // replaced here needs its counterpart among the restoring calls below.
  item.SetKey(newKey);
  item.SetName(newName);
  item.SetTarqCode(0);
  item.SetUSDACode(0);
  item.SetOwnerId(app.GetOwnerId(conn, true));
  item.GetAuditHandler().ClearAudits();
  if (clearCode) item.SetUserCode(QString());
  if (CLabelOption* option = item.GetLabelOption()) option->GetSupplementArray().SetForceNewKeys(true);

  if (SaveItem(true)) {
    NotifyMainFrame(1);
    // The release has to come first, since it sets m_heldKey to -1 and would otherwise wipe out
    // the key of the new lock. The null key of the second call stands for the open item, which is
    // the copy by now.
    if (heldOld) SetItemLock(false, &oldObject);
    SetItemLock(true, nullptr);
    return true;
  }

  // The item takes back its identity. A hold lost while the copy was saved stays lost.
  const QString lostDuring = m_lostHold;
  CBaseFoodInterface& restored = *m_item;
  // Also undoes what SaveItem did to the groups, not only the changes made here.
  restored.SetKey(oldKey);
  restored.SetName(oldName);
  restored.SetTarqCode(oldTarqCode);
  restored.SetUSDACode(oldUsdaCode);
  restored.SetUserCode(oldUserCode);
  restored.SetOwnerId(oldOwner);
  restored.SetGroups(oldGroups);
  restored.SetBarcodeData(oldBarcode);
  if (CLabelOption* option = restored.GetLabelOption()) option->GetSupplementArray().SetForceNewKeys(false);
  QString ignored;
  // The handler may hold the entry that SaveItem added for the copy. Clearing and reading again
  // leaves the original's stored audits only.
  restored.GetAuditHandler().ClearAudits();
  restored.GetAuditHandler().LoadAudits(conn, oldKey, ignored);
  // A hold lost during the save overrides the earlier state: an editable document comes back
  // read-only, for it could no longer save over its item.
  SetReadOnly(lostDuring.isEmpty() ? oldReadOnly : 1);
  m_lockHolder = oldHolder;
  m_storedStamp = oldStamp;
  m_stampKnown = oldStampKnown;
  // A document that no longer held its item takes no lock of it again; one that held it holds it
  // still (its next save proves it); one opened read-only never held it, and takes none: it would
  // keep the item from everyone while it can save nothing over it.
  m_lostHold = lostDuring.isEmpty() ? oldLost : lostDuring;
  // So with the old lock still held, nothing is taken; opened read-only, nothing either; editable
  // without a lock, Relock tries, and returns at once if the item is new.
  if (m_lostHold.isEmpty() && !heldOld && !oldReadOnly) Relock();
  return false;
}

// Takes the item's lock again after a failed Save As. Another session may have taken it in
// between: the document then turns read-only and says so.
bool CBaseFoodDocument::Relock() {
  if (!m_item || IsNew()) return true;
  // Unlike SetItemLock this asks nothing when another user holds the item, because the document is
  // open already and can only be turned read-only.
  const LockAnswer answer = itemlocks::Lock(GetItemKey(), GetDocumentType());
  if (answer.Code != 0) {
    CErrorHandler& errors = App().GetErrorHandler();
    errors.SetAction(QStringLiteral("lock the record"));
    errors.AddDetails(answer.ErrorText);
    errors.Show(1);
    return false;
  }
  if (answer.HeldByThisSession) {
    m_heldKey = GetItemKey();
    return true;
  }
  SetReadOnly(1);
  m_lockHolder = answer.HolderText();
  platform::ShowMessage(QString::fromLatin1(kInUseNoSave).arg(m_lockHolder), PromptIcon::Information);
  return false;
}

// Writes the item to a file, which needs a database connection as well, because the writer is
// given one. An empty path and a missing writer are reported like a failed write.
bool CBaseFoodDocument::SaveToDiskFile(const QString& path) {
  if (!m_item) return false;
  CTARQApp& app = App();
  const daxLayer::ConnectionPtr conn = app.GetDatabaseConnection();
  if (!conn) {
    platform::ShowMessage(QStringLiteral("Save to disk file failed. Failed to open database connection."),
                          PromptIcon::Error);
    return false;
  }
  // Made absolute so that later saves reach the same file even if the current folder changes.
  const QString file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  QString errorText;
  IItemDataFile* writer = GetItemDataFile();
  bool written = false;
  if (file.isEmpty())
    errorText = QStringLiteral("No file was named.");
  else if (!writer)
    errorText = QStringLiteral("This program cannot write item data files.");
  else {
    platform::WaitCursor wait;
    written = writer->Write(*m_item, conn, file, errorText);
  }
  if (!written) {
    platform::ShowMessage(QStringLiteral("Save to disk file failed. The following error occurred: ") + errorText,
                          PromptIcon::Error);
    return false;
  }
  platform::ShowMessage(QStringLiteral("Export succeeded."), PromptIcon::Information);
  // Recorded only after a successful write, so a failure keeps the earlier name. The from-disk
  // mark is not set here: an item opened from the database still goes there with its next Save.
  m_diskFileName = file;
  OnItemSaved(false);
  NotifyMainFrame(0);
  return true;
}

// Edits still in a field are taken first, because both the proposed name and the file's contents
// come from the item. An empty path means that no file was chosen.
void CBaseFoodDocument::OnSaveToDiskFile() {
  if (!m_item || !TakeEditsInProgress(true)) return;
  const QString proposed = itempath::GetValidFileName(GetItemName()) + QStringLiteral(".tqx");
  const QString path = DocumentChoices().ChooseDiskFile(proposed, QStringLiteral("tqx"),
                                                        GetFileDialogFilter(FileTypeTarqData | FileTypeXml, 1));
  if (!path.isEmpty()) SaveToDiskFile(path);
}

void CBaseFoodDocument::OnReportCommand(int commandId) {
  IItemDocumentFrame* frame = ItemDocumentFrame();
  QString reportPath;
  if (!frame || !frame->FindAdditionalReport(GetDocumentType(), commandId, reportPath)) {
    platform::ShowMessage(QStringLiteral("Report index error"), PromptIcon::None);
    return;
  }
  // A modified item is marked in the title, as in "Soup *", to show that the report is of a state
  // not yet saved.
  QString title = GetItemName();
  if (IsModified()) title += QStringLiteral(" *");
  frame->RunAdditionalReport(*this, reportPath, title);
}

// ---------------------------------------------------------------------------------------------
// Closing

bool CBaseFoodDocument::SaveModified() {
  // A text still in its field counts as the field left, so the question knows of it; what the
  // field refuses is said only when the user chose to save.
  TakeEditsInProgress(false);
  // The result answers whether closing may go on: true for nothing to save and for No, false for
  // Cancel, which is also the preset answer.
  if (!IsModified()) return true;
  const QString name = GetSaveQuestionName();
  if (IsReadOnly()) {
    // A lost hold is named before a lock holder, as in SaveItem, and permissions are the reason
    // left when neither text is set. Yes can only lead to Save As here, since a read-only document
    // never saves over its item.
    const QString question = !m_lostHold.isEmpty()     ? QString::fromLatin1(kCannotSaveOverClose).arg(name, m_lostHold)
                             : !m_lockHolder.isEmpty() ? QString::fromLatin1(kInUseClose).arg(name, m_lockHolder)
                                                       : QString::fromLatin1(kReadOnlyClose).arg(name);
    switch (platform::AskYesNoCancel(question, PromptAnswer::Cancel)) {
      case PromptAnswer::Yes:
        return SaveAs();
      case PromptAnswer::No:
        return true;
      default:
        return false;
    }
  }
  switch (platform::AskYesNoCancel(QString::fromLatin1(kSaveChanges).arg(name), PromptAnswer::Cancel)) {
    case PromptAnswer::Yes:
      // The first call, made before the question, let refused texts pass in silence. Now that the
      // user wants to save, a refused text has to be told and keeps the document open.
      if (!TakeEditsInProgress(true)) return false;
      if (IsFromDiskFile()) {
        SaveToDiskFile(m_diskFileName);
        return true;
      }
      return IsNew() ? SaveAs() : SaveItem(false);
    case PromptAnswer::No:
      return true;
    default:
      return false;
  }
}

void CBaseFoodDocument::UpdateViews(IDocumentView* sender, int hint) {
  // A preview keeps the pages it laid out: it must not go on showing what changed.
  CPreviewViewsList previews;
  previews.Collect(*this);
  previews.CloseAll();
  UpdateAllViews(sender, hint);
}

// Decides whether the frame of a view may close. Closing a view of kind 1, or passing null, closes
// the document as a whole, with the question to save and the end of the other frames; a view of
// another kind goes alone.
bool CBaseFoodDocument::CanCloseFrame(IDocumentView* view) {
  // Works once: the flag refuses a single close and is reset, so the next attempt is handled as
  // usual.
  if (m_previewEnding == 1) {
    m_previewEnding = 0;
    return false;
  }
  if (view && !view->IsViewValid()) {
    if (platform::AskYesNo(QLatin1String(kInvalidView), PromptAnswer::No) != PromptAnswer::Yes) return false;
    // The user gave up the invalid view's contents, so they must not raise the question to save.
    SetModifiedFlag(false);
  }
  if (view && view->GetViewKind() != 1) return true;
  // RefreshItem does nothing while this is set, so the item is not reloaded during the closing. It
  // must be taken back when the user cancels, or the document would never refresh again.
  SetClosing(1);
  if (!SaveModified()) {
    SetClosing(0);
    return false;
  }
  // Changes the user chose to discard would otherwise still count as unsaved while the remaining
  // frames close.
  SetModifiedFlag(false);
  // The other views' frames go with the document.
  for (bool closed = true; closed;) {
    closed = false;
    // Removing a view changes the list being walked, so the walk stops after each removal and
    // starts again, until only the given view is left.
    for (IDocumentView* other : GetViews()) {
      if (other == view) continue;
      other->CloseDocumentFrame();
      RemoveView(other);
      closed = true;
      break;
    }
  }
  return true;
}

void CBaseFoodDocument::OnCloseDocument() {
  // Done while the item still exists, because a null key makes SetItemLock read the key from it.
  if (m_item) SetItemLock(false, nullptr);
  IItemDocumentFrame* frame = ItemDocumentFrame();
  // The base closes the frames, then deletes the item (DeleteContents), and may delete this
  // document (its closed handler): nothing of it is used after.
  CTARQDocument::OnCloseDocument();
  if (frame) frame->SetActiveDocument(frame->GetActiveItemDocument(), 1);
}

// Reads the stored item again into the open one. False means not refreshed, which includes a
// closing document, one without an item and a failed connection; nothing is shown to the user.
bool CBaseFoodDocument::RefreshItem() {
  if (IsClosing() || !m_item) return false;
  const daxLayer::ConnectionPtr conn = App().OpenDatabaseConnection();
  if (!conn) return false;
  QString errorText;
  const int result = m_item->GetObjectType() == ObjIngredient
                         ? m_item->LoadFromDB(CQuantityMeasure(1.0, 99), conn, errorText, nullptr)
                         : m_item->Refresh(conn, errorText, nullptr);
  return result == 0;
}

// Does nothing when there is no main frame, so callers need not test for one.
void CBaseFoodDocument::NotifyMainFrame(int refresh) {
  if (IItemDocumentFrame* frame = ItemDocumentFrame()) frame->SetActiveDocument(this, refresh);
}
