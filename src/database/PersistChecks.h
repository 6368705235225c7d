#pragma once
// Duplicate checks before an item is saved under a name, a key, a user code or a common
// name. They only read. Names and codes compare without regard to case (ci(a) = ci(b)).
//
// Results: 0 none found, 2 found, 1 a failure (its text and the provider errors appended to
// the error text; no function name) or, for the user-code and common-name checks, several
// rows. A hit of the name or key check replaces the error text with "<name> already exists".
#include <QString>

#include "database/DaxConnectionFwd.h"
#include "platform/SystemTime.h"

namespace CPersist {

// What the name and key checks report about the item they found. A date the database holds
// no value for is all zeros (no date).
struct DuplicateItemInfo {
  int Key = -1;
  int ObjectType = -1;
  int TarqCode = -1;
  SYSTEMTIME Created{};
  SYSTEMTIME Modified{};
  // How many items the check matched (CheckDuplicateName: several may share a name; the one
  // described is that of the lowest key).
  int Matches = 0;
};

// An item of the same name with the same supplier and product (keys of -1 mean none and are
// sent as 0); the name is compared in its stored form (StoredItemText).
int CheckDuplicateName(const daxLayer::ConnectionPtr& conn, QString name, int supplierKey, int productKey,
                       QString& errorText, DuplicateItemInfo* info = nullptr);
// An item with this primary key.
int CheckDuplicateKey(const daxLayer::ConnectionPtr& conn, int primaryKey, QString& errorText,
                      DuplicateItemInfo* info = nullptr);
// A person with this first and last name.
int CheckDuplicatePersonName(const daxLayer::ConnectionPtr& conn, QString firstName, QString lastName,
                             QString& errorText);
// 0 when the code is free or held only by this item (itemKey -1: an item not yet stored),
// 2 when another item holds it, 1 when several rows hold it. The code is compared in its stored
// form (StoredItemText), as the save stores it.
int CheckUserCode(const daxLayer::ConnectionPtr& conn, int itemKey, QString userCode, QString& errorText);
// 2 with the key of the one common-name row of that text, 0 (key untouched) for none, 1 (key
// untouched) for several.
int FindCommonName(const daxLayer::ConnectionPtr& conn, int& key, QString commonName, QString& errorText);

}  // namespace CPersist
