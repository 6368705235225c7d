#pragma once
// Owners: every user of the database is an owner, a row of OwnerLookup that ties an owner id
// to the user's full login name. Owner ids mark whose preference rows are whose and who owns
// a stored item. Full names compare without regard to case. New owners get ids of at least
// 2,000,000, offered by the program and kept by the database's sp_GetOwnerId.
//
// The functions return 0 on success and 1 on failure, appending the reason (and the
// connection's provider errors when the database failed) to the caller's error text.
#include <QString>
#include <optional>

#include "database/DaxConnectionFwd.h"

namespace CPersist {

constexpr int kMaxOwnerNameLength = 100;

// The owner id of a full name, written to ownerId only on success. Without a row: with create
// set the owner is created (CreateOwner), else "No owner id found for this name." A name in
// more than one row is "Duplicate entries found.", never resolved.
int GetOwnerIdFromName(const daxLayer::ConnectionPtr& conn, QString fullName, int& ownerId, bool create,
                       QString& errorText);
// Creates the owner of a full name through sp_GetOwnerId, offering a fresh random key as its
// id, and gives the id the database kept (an existing owner's id when the name has a row
// already). A name longer than 100 characters is refused before anything is sent: "Domain name
// + user name exceed maximum length (100)". After a failure ownerId may hold the offered key.
int CreateOwner(const daxLayer::ConnectionPtr& conn, QString fullName, int& ownerId, QString& errorText);
// The full name of an owner id; "No owner found for this id." when no row has it.
int GetOwnerFullName(const daxLayer::ConnectionPtr& conn, QString& fullName, int ownerId, QString& errorText);

// The owner name of the current login: the session's login on PostgreSQL, "host\user" (the
// operating-system login on its computer) on SQLite.
QString CurrentOwnerName(const daxLayer::ConnectionPtr& conn);
// The owner id of the current login, created when missing and create is set. No value when the
// lookup fails (the reason appended to errorText): the caller must then write nothing under an
// owner, least of all under owner 0, which holds the database-wide rows.
std::optional<int> FindCurrentOwnerId(const daxLayer::ConnectionPtr& conn, bool create, QString& errorText);

// Registers the stored procedure sp_GetOwnerId (done on first use of CreateOwner as well).
// Its rule: the owner of the name in "@strFullName" (compared without regard to case) is
// returned in "@intUserID"; without one, a row is added with the id offered in
// "@intRandomNumber", or with a new random key when that id is taken or below 2,000,000.
void RegisterOwnerProcedures();

// The process-wide product and supplier lists belong to the reference lists, which install
// access to them at start-up; until then FindOrAddSupplier and FindOrAddProduct find nothing
// and create nothing.
class INamedKeyList {
 public:
  virtual ~INamedKeyList() = default;
  virtual int GetCount() const = 0;
  virtual int GetKeyAt(int index) const = 0;
  virtual QString GetNameAt(int index) const = 0;
  // Saves a new record of the name (a new random key, the row inserted); false when it fails.
  virtual bool SaveNew(const daxLayer::ConnectionPtr& conn, const QString& name, int& key) = 0;
  // Appends a saved record to the process-wide list.
  virtual void Append(int key, const QString& name) = 0;
};
void SetSupplierList(INamedKeyList* list);  // not owned; null removes it
void SetProductList(INamedKeyList* list);

// The key of the first supplier (product) of the list whose name equals the name without
// regard to case; when there is none and create is set, a new one is saved and appended to
// the list. False, with key -1, when none was found or created (a failed save says nothing
// more).
bool FindOrAddSupplier(const daxLayer::ConnectionPtr& conn, QString supplierName, int& supplierKey, bool create);
bool FindOrAddProduct(const daxLayer::ConnectionPtr& conn, QString productName, int& productKey, bool create);

}  // namespace CPersist
