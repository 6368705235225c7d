#pragma once
// The check of an item's groups against the database's security settings before the item is
// saved.
#include <QString>
#include <QStringList>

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

// The groups that an unattended run stores a new item with while item security is on: the rule
// of a window's save (ValidateSecurityGroups), so that a run never stores an item that its own
// user could not reach. The groups the user may not write leave the item and the default
// security groups of the user's roles join it: true with groups as the item is to be stored. An
// item that would still give its user no full access (the default access level is not full, and
// no group gives it) is not to be stored: false with the one-line reason in refusal. Settings or
// permissions that cannot be read raise daxLayer::CAPIException with one line: the run stops,
// since a refusal cannot be told from them. Call it with security on only.
bool SecureNewItemGroups(const daxLayer::ConnectionPtr& conn, int objectType, const QString& userName,
                         CLongVector& groups, QString& refusal);

// The tables SecureNewItemGroups reads, for the line of a read of them that failed.
const QStringList& SecuritySettingsTables();

// The groups a new item of a run is stored with: with item security on, SecureNewItemGroups' for
// the user's own name; with it off, groups as they are. Settings or a name that could not be read
// are no answer: the run stops (daxLayer::NeedRead raises daxLayer::CDatabaseFailure). False with
// the one-line reason in refusal where the item is not to be stored.
bool SecureNewItemGroupsOfRun(const daxLayer::ConnectionPtr& conn, int objectType, CLongVector& groups,
                              QString& refusal);
