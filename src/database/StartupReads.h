#pragma once
// The reads a program cannot start without (its version record, the user, the reference lists,
// the user's preferences, the field catalogue), each judged the one same way: a read that fails
// for any reason stops the start-up there, before the program writes anything, with one line
// that names what could not be read and why. A damaged page, a read error and a lost session
// stop it; so do a permission the login lacks, a lock held past the wait, a busy file and a
// statement the database refuses: a list read in part is no list to work from (an export would
// write its lines without their measures, an import store its items without them).
//
// A read fails when it answers so, when a statement of it failed (one it caught and went on
// from included, but for a key another row holds already, which the owner's creation takes as
// found), or when the database failed under the connection meanwhile. A read goes no further
// than its first failed statement (CFirstFailureStops: each later one would fail again, or wait
// as long again for a lock), and once one failed, every later read of the same start-up answers
// false at once.
#include <QString>
#include <QStringList>
#include <functional>

#include "database/DaxConnectionFwd.h"

namespace daxLayer {

// "The database NAME is locked by another program: it stayed locked for the N seconds the
// program waited. ...": a file another program held locked past the busy timeout.
QString LockedDatabaseText(const QString& database, qint64 waitedMs);

// The statements the database refuses on the connection while one lives, but for a key another
// row holds already (IsUniqueViolation, which its caller may take as found): a load that failed
// on such a refusal (a table the login may not read, a lock held past the wait, a table that is
// not there) failed for the database's reason, which every later item would meet as well, not
// for its item's own.
class CRefusedStatements {
 public:
  explicit CRefusedStatements(ConnectionPtr conn);
  // True once a statement was refused meanwhile, with the one line that says why ("The database
  // refused the statement: ..."); false when the database itself failed, which its own line says.
  bool Refused(QString& why) const;
  // Why a read that failed meanwhile failed, in one line: the failure of the database itself, or
  // its refusal (as Refused), else the read's own words.
  QString FailureText(const QString& own) const;

 private:
  ConnectionPtr m_conn;
  qint64 m_failures = 0;
  qint64 m_conflicts = 0;
};

class CStartupReads {
 public:
  // A clearing of the program's end (atEnd) is said as one the program ends without.
  explicit CStartupReads(ConnectionPtr conn, bool atEnd = false);
  ~CStartupReads();
  CStartupReads(const CStartupReads&) = delete;
  CStartupReads& operator=(const CStartupReads&) = delete;

  // Runs a read: what names it ("the measure list"), tables are the tables it reads (the line
  // names those the failed statement reads, else the first; none when there are none: a read of
  // several tables names the one that failed when it reads each with a statement of its own),
  // and read answers whether it read all it needed, with its own error text otherwise. True
  // when it did.
  bool Read(const QString& what, const QStringList& tables, const std::function<bool(QString& error)>& read);
  // A clearing of the start-up that reads nothing the run needs (what: the user's leftover
  // report rows, the record locks of sessions that ended): its failure is no reason to stop, and
  // Chore answers true with the one line that says it in said ("The program starts without
  // clearing <what> (<table>): <why>", or "ends" at the end; empty when it went well). A failure
  // of the database itself under it stops the start-up as a read's does (false).
  bool Chore(const QString& what, const QStringList& tables, const std::function<bool(QString& error)>& work,
             QString& said);

  bool Stopped() const { return !m_failure.isEmpty(); }
  // "<what> (<table>) could not be read. <why>" for the read that stopped the start-up.
  const QString& FailureText() const { return m_failure; }

 private:
  // Runs a step: why it failed, and the tables to name, as Judge says.
  QString Run(const QStringList& tables, const std::function<bool(QString& error)>& step, QString& table) const;
  // Why the step that just ran failed, and the table of its tables to name; empty when it did
  // not fail.
  QString Judge(bool answered, const QString& error, const QStringList& tables, qint64 failuresBefore,
                qint64 conflictsBefore, qint64 waitedMs, QString& table) const;

  ConnectionPtr m_conn;
  bool m_atEnd = false;
  QString m_failure;
};

}  // namespace daxLayer
