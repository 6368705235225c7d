#pragma once
// Helpers shared by the persistence functions' sources (not part of the public interface).
#include <QString>

#include "database/DaxLayer.h"
#include "database/Transaction.h"

namespace CPersist::detail {

// Runs a change of several statements all or nothing. Inside the caller's transaction the
// persistence boundary already holds a savepoint, so the work joins it; with no transaction
// open, the work gets one of its own, committed at the end and rolled back on a failure,
// which then travels on to the boundary.
template <class F>
void InOwnTransaction(const daxLayer::ConnectionPtr& conn, F&& work) {
  if (conn->TransactionLevel() > 0)
    work();
  else
    daxLayer::InTransaction(conn, work);
}

// The escape character of every LIKE pattern built from user text ("... LIKE ? ESCAPE '!'").
inline constexpr QChar kLikeEscape = QLatin1Char('!');

// User text as a LIKE pattern that matches only itself: '%', '_' and the escape character
// are escaped.
inline QString EscapeLike(const QString& text) {
  QString out;
  out.reserve(text.size() + 4);
  for (QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kLikeEscape) out += kLikeEscape;
    out += c;
  }
  return out;
}

}  // namespace CPersist::detail

namespace CPersist::detail {
// Each source registers the procedures it owns.
void RegisterItemSearchProcedures();
void RegisterLockProcedures();
void RegisterReferenceProcedures();
void RegisterSearchProcedures();
void RegisterSecurityProcedures();
}  // namespace CPersist::detail
