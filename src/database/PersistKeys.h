#pragma once
// Two small services of the persistence functions: which kind of server the database runs
// on, and new random keys for rows about to be inserted.
#include <QString>
#include <functional>

#include "database/DaxConnection.h"

namespace CPersist {

// Server version codes: 10 for a current server (database roles are listed under
// "RoleName"), 9 for the generation before, 0 for anything older or unknown. The backends of
// this program answer with a constant each: PostgreSQL has roles and reports like a current
// server; an SQLite file has no server and no roles.
constexpr int kServerVersionPostgreSQL = 10;
constexpr int kServerVersionSQLite = 0;

// The server version code of the connection's backend; 0 without a connection. Never fails.
int GetServerVersion(const daxLayer::ConnectionPtr& conn);

// How many keys are drawn before a key search gives up.
constexpr int kMaxKeyAttempts = 100;

// A random key (tarq::CRandomKey) that no row of the table holds in the key column at the
// moment of the check; the key is not reserved. Table and column names come from the
// program. Raises daxLayer::CAPIException without a connection, when the check fails, or
// when kMaxKeyAttempts keys in a row are taken.
int NewRandomKey(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn);

// Inserts a row under a new random key: draws a key (tarq::CRandomKey, not looked up first) and
// runs insert(key), which writes the row with every statement of its own and raises on failure.
// When the insert fails because a row holds the key (a unique violation), it is undone and tried
// again with a new key, up to kMaxKeyAttempts times. Inside a transaction
// every attempt runs under a savepoint, so a refused attempt leaves the transaction usable.
// Returns the key of the row written; any other failure, and the last refused attempt, are
// raised to the caller.
int InsertWithNewKey(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn,
                     const std::function<void(int key)>& insert);

}  // namespace CPersist
