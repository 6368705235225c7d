#pragma once
// The check of an item's groups against the database's security settings before the item is
// saved.
#include <QString>

#include "database/DaxConnectionFwd.h"
#include "util/LongVector.h"

// True when the item may be saved. With security on, every secured group of the list (group
// types 2 and 4) where the session's login has less than full access moves from the list to
// the blocked list, and the default security groups of the user's roles (and, for a user who
// is not a login of the database, of its domain groups) join the list. The save is allowed
// when one group grants full access or the default access level is full; otherwise, and on a
// failure, the reason is appended to the error text (a failure to read the settings puts its
// reason before the text already there).
bool ValidateSecurityGroups(const daxLayer::ConnectionPtr& conn, int objectType, const QString& userName,
                            CLongVector& groups, CLongVector& blocked, QString& errorText);

// Before a new item takes its groups: with security on, every secured group of the list (group
// types 2 and 4) where the session's login has less than full access (the default access level
// where it has no permission) leaves the list and is appended to removed. True when the check
// ran, security off included; false with the reason appended ("No connection to database.", or
// the failure to read the settings) and the list unchanged.
bool RemoveUnpermittedGroups(const daxLayer::ConnectionPtr& conn, int objectType, const QString& userName,
                             CLongVector& groups, CLongVector& removed, QString& reason);
