#pragma once
// The database steps of saving an item, on connections of the application (window code never
// holds a connection): the user-code check, the duplicate-name checks of items and persons,
// the user's name for an audit entry, and the save of an item in one transaction.
#include <QString>

class CBaseFoodInterface;

namespace itemservices {

// Whether another item holds the user code: 0 free (or held by this item only, or an empty
// code), 2 another item holds it, 1 the check failed or several items hold it (errorText says
// which). itemKey -1: an item not yet stored.
int CheckUserCodeInUse(int itemKey, const QString& userCode, QString& errorText);
// An item of the same name with the same supplier and product: 0 none, 2 found ("<name>
// already exists" in errorText), 1 failure.
int CheckDuplicateItemName(const QString& name, int supplierKey, int productKey, QString& errorText);
// A person of the same first and last name: 0 none, 2 found, 1 failure.
int CheckDuplicatePersonName(const QString& firstName, const QString& lastName, QString& errorText);

// The user's name as an audit entry records it, read on a new connection of the application
// (the machine's id without one; empty without an application).
QString CurrentUserName();

// What a save in one transaction came to.
struct SaveOutcome {
  // The item's SaveToDB result: 0 saved and committed, 2 an item of that name exists, other
  // values failures. 1 also when there was no connection or the commit failed.
  int Result = 1;
  bool NoConnection = false;
  bool CommitFailed = false;
  QString ErrorText;     // the item's own failure text
  QString ProviderText;  // the connection's provider errors ("ADO Errors: ...")
  // The stored item was no longer the one expected (ExpectedStamp): nothing was written.
  bool ChangedMeanwhile = false;
  // After a save, the stored item's stamp (CPersist::ReadItemStamp) as this save left it.
  QString Stamp;
  // Another item whose nutrient values are this one's (CPersist::ItemsSharingValues), which
  // another program holds: nothing was written. Its name and its holder as a person reads them.
  QString HeldSharer;
  QString HeldSharerHolder;
  bool HeldSharerIsLine = false;  // a recipe's line whose allergens the save writes, not a sharer of its values
};

// Begins a transaction on a new connection of the application, saves the item (SaveToDB) and
// commits; any failure rolls everything back, so the database holds the item as it was. The
// item keeps its edits either way. With an expected stamp, the stored item is first held and
// compared with it: a stored item that another user or program changed (or removed) since is
// left as it is (ChangedMeanwhile). The items whose nutrient values the item shares are held for
// the save's transaction (their locks given back before its commit): one that another program
// holds, or another document of this one, leaves the stored items as they are (HeldSharer).
SaveOutcome SaveItemInTransaction(CBaseFoodInterface& item, const QString* expectedStamp = nullptr);

// The stamp of the stored item of the key now (CPersist::ReadItemStamp), read on a new
// connection of the application: 0 read, 1 failure (errorText says why).
int ReadStoredItemStamp(int key, QString& stamp, QString& errorText);

}  // namespace itemservices
