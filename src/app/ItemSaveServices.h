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
};

// Begins a transaction on a new connection of the application, saves the item (SaveToDB) and
// commits; any failure rolls everything back, so the database holds the item as it was. The
// item keeps its edits either way.
SaveOutcome SaveItemInTransaction(CBaseFoodInterface& item);

}  // namespace itemservices
