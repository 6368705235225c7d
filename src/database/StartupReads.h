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
//
// A run (an import, an export, the XML import) judges the reads it needs after its start-up the
// same way (NeedRead: an item's lookup, the stored date a "most recent" decision compares, whether
// a code is taken, an item locked, other users connected): a failed read is never taken for an
// answer (no date, not taken, not locked, no users, no rows); the run stops before it writes, with
// the one line, and ends with the status of a database failure (CDatabaseFailure). What a run's
// own statements met meanwhile, read or write, caught and gone on from or not, stops it at its
// next commit the same way (CRunStatements).
#include <QString>
#include <QStringList>
#include <functional>

#include "database/DaxConnectionFwd.h"
#include "database/DaxException.h"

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
  // names those the failed statement reads, else the first; none given: those the failed
  // statement names, a read of many tables such as an item's load),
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
                qint64 unreadBefore, qint64 waitedMs, QString& table) const;

  ConnectionPtr m_conn;
  bool m_atEnd = false;
  QString m_failure;
};

// Runs a read that a run needs after its start-up, judged as the start-up's reads are (what names
// it, tables are the tables it reads; none: those the failed statement names): when it fails for
// any reason it raises CDatabaseFailure with the one line "<what> (<table>) could not be read.
// <why>". The messages the read shows meanwhile (a failure said in the driver's words) are held
// until it is judged: said after a read that did not fail, left out after one that did, whose one
// line says it all.
void NeedRead(const ConnectionPtr& conn, const QString& what, const QStringList& tables,
              const std::function<bool(QString& error)>& read);

// Runs a read that a run makes ahead of its judged reads (a batch of items loaded ahead), with the
// messages it shows held: false, the messages left out, when a stored value did not read as its
// type meanwhile (UnreadStoredValues), so that the caller drops what it read and reads it again
// where the run judges it (NeedRead), which says it in one line; else the messages are said.
bool ReadUnlessValuesUnread(const std::function<void()>& read);

// The failures of the database that a run's own statements met since it began (Mark), caught and
// gone on from included: a statement that failed for any reason but a key another row holds (and
// but one of a quick unit done again the careful way), the database failing under the
// connection, or a stored value that did not read as its type (UnreadStoredValues). Asked before a run keeps what it did (an import's commit, an export's file): a step
// that swallowed a failed statement kept nothing it could stand on.
class CRunStatements {
 public:
  explicit CRunStatements(ConnectionPtr conn);
  // From now on.
  void Mark();
  // The one line of what failed since the mark, "<what> (<table>) could not be read. <why>" (or
  // "written", after a statement that writes; the tables those its statement names); empty when
  // nothing did.
  QString Failure(const QString& what) const;
  // Raises CDatabaseFailure with Failure's line when it is not empty.
  void StopOnFailure(const QString& what) const;
  const ConnectionPtr& Connection() const { return m_conn; }

 private:
  ConnectionPtr m_conn;
  qint64 m_counted = 0;
  qint64 m_unread = 0;  // UnreadStoredValues at the mark
};

// The line of a failure that stopped a run at its boundary: the CDatabaseFailure's own line, else,
// for a failure of the layer that a failure of the database caused (the connection gone, a file
// that cannot be read or is damaged, a lock held past the wait, a statement the database refused
// since the run began), the judge's line for it (CRunStatements::Failure); empty for a failure
// that is the item's own or the run's (a deadlock with another run, a refusal of the program's).
QString RunFailureLine(const CAPIException& e, const CRunStatements& run, const QString& what);

}  // namespace daxLayer
