#pragma once
// Brings the structure of an existing database up to the version this program requires.
#include <QString>

#include "database/DaxConnectionFwd.h"

namespace dbschema {

// The oldest structure version that Upgrade can bring up to RequiredStructureVersion().
QString OldestUpgradableStructureVersion();

// True for a structure version that Upgrade raises: from the oldest upgradable version up to,
// not including, RequiredStructureVersion().
bool CanUpgrade(const QString& structureVersion);

// Upgrades a database of structure version OldestUpgradableStructureVersion() or later, but
// below RequiredStructureVersion(), in one transaction: every table of the schema that lacks a
// column gets the schema's form with its rows kept (rows of a table whose row key is new are
// numbered), a missing table is created, and the version record names the required version.
// A database at the required version or above is left alone (true, nothing changed), so the
// step may run any number of times. False, with the reason appended to errorText, for a
// database without the schema, one older than the oldest upgradable version, or a failure
// (everything rolled back).
bool Upgrade(const daxLayer::ConnectionPtr& conn, QString& errorText);

}  // namespace dbschema
