#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <latch>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "PersistTestSupport.h"
#include "platform/ProcessIdentity.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"
#include "support/TestRoles.h"

using namespace persisttest;
using daxLayer::ConnectionPtr;

class PersistLocksTest : public PersistTest {
 protected:
  // Logins of the server, dropped after the test's database.
  TestRoles roles;

  void SetUp() override {
    PersistTest::SetUp();
    // The test server may have started within the grace period: a lock of a session that is
    // gone is stale at once unless a test says otherwise.
    CPersist::SetLockGraceForTesting(0);
  }
  void TearDown() override {
    CPersist::SetLockGraceForTesting(-1);
    // A second login's rights in the test database go before the login itself.
    if (!m_role.isEmpty()) {
      try {
        auto c = Connect();
        Exec(c, QStringLiteral("DROP OWNED BY %1").arg(m_role));
        Exec(c, QStringLiteral("DROP ROLE %1").arg(m_role));
      } catch (const daxLayer::CAPIException& e) {
        ADD_FAILURE() << e.GetMessageString().toStdString();
      }
    }
    PersistTest::TearDown();
  }

  // Another process of this host that runs while the test does (the one that started it), as the
  // holder of the login: its number, start and namespace.
  static CPersist::LockHolder OtherProcess(const QString& login) {
    const qint64 parent = getppid();
    return {login, parent, QSysInfo::machineHostName(), platform::ProcessStartTicks(parent).value_or(-1),
            platform::PidNamespace()};
  }

  // A connection of another user in another session: on PostgreSQL a second login of its own;
  // SQLite knows no logins and one process is one session, so the test hook stands in.
  ConnectionPtr ConnectAsOtherUser() {
    if (!IsPostgres()) {
      auto b = Connect();
      CPersist::SetLockHolderForTesting(b, OtherProcess(QStringLiteral("bob")));
      return b;
    }
    m_role = QStringLiteral("vtest_bob_%1").arg(getpid());
    auto admin = Connect();
    Exec(admin, QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_role));
    Exec(admin, QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(m_role));
    daxLayer::ConnectionSettings s = Settings();
    s.user = m_role;
    return daxLayer::OpenConnection(s);
  }

  // Settings of a second login (PostgreSQL); on SQLite the test hook stands in, through the
  // holder returned.
  std::optional<CPersist::LockHolder> PrepareOtherUser(daxLayer::ConnectionSettings& settings) {
    settings = Settings();
    if (!IsPostgres()) return OtherProcess(QStringLiteral("bob"));
    ConnectAsOtherUser();
    settings.user = m_role;
    return std::nullopt;
  }

  // A session id that no longer exists: a closed PostgreSQL session, or a finished process.
  qint64 GoneSession() {
    if (IsPostgres()) {
      qint64 pid = -1;
      {
        auto x = Connect();
        pid = x->SessionId();
      }
      auto c = Connect();
      QElapsedTimer t;
      t.start();
      while (Count(c, "pg_stat_activity", "pid=?", {pid}) > 0 && t.elapsed() < testsupport::kEventWaitMs)
        QThread::msleep(20);
      return pid;
    }
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid > 0 ? pid : 999999999;
  }

  QString m_role;
};

TEST_P(PersistLocksTest, SecondUserIsToldWhoHoldsTheLock) {
  auto a = Connect();
  auto b = ConnectAsOtherUser();
  const QString aName = CPersist::LockHolderOf(a).login;
  const QString bName = CPersist::LockHolderOf(b).login;
  ASSERT_NE(aName, bName);

  CLockItemInfo mine;
  mine.Key = 2000001;
  mine.UserName = QStringLiteral("mallory");  // the holder comes from the session, not the request
  EXPECT_EQ(CPersist::LockItem(a, mine, true), 0);
  EXPECT_EQ(mine.UserName, aName);

  CLockItemInfo theirs;
  theirs.Key = 2000001;
  theirs.UserName = bName;
  EXPECT_EQ(CPersist::LockItem(b, theirs, true), 0);
  EXPECT_EQ(theirs.UserName, aName);
  bool locked = false;
  theirs.UserName = bName;
  EXPECT_EQ(CPersist::GetRecordLock(b, theirs, locked), 0);
  EXPECT_TRUE(locked);
  EXPECT_EQ(theirs.UserName, aName);

  // Only the holder's session releases the lock.
  EXPECT_EQ(CPersist::LockItem(b, theirs, false), 0);
  EXPECT_EQ(Count(a, "Locking", "PrimaryKey=2000001"), 1);
  EXPECT_EQ(CPersist::LockItem(a, mine, false), 0);
  EXPECT_EQ(Count(a, "Locking"), 0);
  theirs.UserName.clear();
  EXPECT_EQ(CPersist::LockItem(b, theirs, true), 0);
  EXPECT_EQ(theirs.UserName, bName);

  QStringList holders;
  QString error;
  EXPECT_EQ(CPersist::GetLockingUserNames(a, holders, error), 0);
  EXPECT_EQ(holders, QStringList{bName});
}

// Two sessions of one login look alike by the login alone: the answer names the holder's
// session and host, and only the holder's own session is told the lock is its own.
TEST_P(PersistLocksTest, TheAnswerNamesTheHoldersSessionSoTwoSessionsOfOneLoginDiffer) {
  auto a = Connect();
  auto b = Connect();
  const CPersist::LockHolder me = CPersist::LockHolderOf(a);
  if (!IsPostgres())  // one process is one session on SQLite: the hook makes b another process
    CPersist::SetLockHolderForTesting(b, OtherProcess(me.login));
  const CPersist::LockHolder other = CPersist::LockHolderOf(b);
  ASSERT_EQ(other.login, me.login);
  ASSERT_NE(other.session, me.session);

  CLockItemInfo mine;
  mine.Key = 2000005;
  ASSERT_EQ(CPersist::LockItem(a, mine, true), 0);
  EXPECT_EQ(mine.UserName, me.login);
  EXPECT_EQ(mine.HolderSession, me.session);
  EXPECT_EQ(mine.HolderHost, me.host);
  EXPECT_TRUE(CPersist::IsHeldBySession(mine, a));

  CLockItemInfo theirs;
  theirs.Key = 2000005;
  ASSERT_EQ(CPersist::LockItem(b, theirs, true), 0);
  EXPECT_EQ(theirs.UserName, me.login);
  EXPECT_EQ(theirs.HolderSession, me.session);
  EXPECT_FALSE(CPersist::IsHeldBySession(theirs, b));

  bool locked = false;
  CLockItemInfo query;
  query.Key = 2000005;
  ASSERT_EQ(CPersist::GetRecordLock(b, query, locked), 0);
  EXPECT_TRUE(locked);
  EXPECT_EQ(query.HolderSession, me.session);
  EXPECT_EQ(query.HolderHost, me.host);

  // The other session's release leaves the lock and names the holder; the holder's frees it.
  ASSERT_EQ(CPersist::LockItem(b, theirs, false), 0);
  EXPECT_EQ(theirs.HolderSession, me.session);
  EXPECT_EQ(Count(a, "Locking", "PrimaryKey=2000005"), 1);
  ASSERT_EQ(CPersist::LockItem(a, mine, false), 0);
  EXPECT_EQ(Count(a, "Locking", "PrimaryKey=2000005"), 0);
  EXPECT_TRUE(CPersist::IsHeldBySession(mine, a));  // none left: this session is answered
}

// Two sessions of two logins take and release one item as fast as they can, each in a thread
// of its own. Whoever is told it holds the lock counts itself in while it holds it: the count
// never reaches two, also when the other holder releases between the insert and the read.
TEST_P(PersistLocksTest, TwoSessionsRacingForAnItemNeverBothHoldIt) {
  daxLayer::ConnectionSettings other;
  const std::optional<CPersist::LockHolder> otherHolder = PrepareOtherUser(other);
  constexpr int kRounds = 1500;
  constexpr int kKey = 2000001;
  std::atomic<int> holding{0}, doubleHolders{0}, failures{0};
  std::atomic<int> taken[2] = {0, 0};
  std::latch start(2);
  auto race = [&](int side) {
    bool arrived = false;
    try {
      ConnectionPtr c = daxLayer::OpenConnection(side == 0 ? Settings() : other);
      if (side == 1 && otherHolder) CPersist::SetLockHolderForTesting(c, *otherHolder);
      const QString me = CPersist::LockHolderOf(c).login;
      arrived = true;
      start.arrive_and_wait();
      // Every side takes the item a few times at least, however the scheduler favours the other.
      for (int round = 0; round < kRounds || (taken[side] < 20 && round < 20 * kRounds); ++round) {
        CLockItemInfo info;
        info.Key = kKey;
        if (CPersist::LockItem(c, info, true) != 0) {
          ++failures;
          return;
        }
        if (info.UserName != me) continue;
        if (holding.fetch_add(1) > 0) ++doubleHolders;
        ++taken[side];
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // holds it a while, as an editor would
        holding.fetch_sub(1);
        CLockItemInfo release;
        release.Key = kKey;
        if (CPersist::LockItem(c, release, false) != 0) ++failures;
        // A holder that takes the item again at once starves the other side on SQLite, whose
        // waiting writer sleeps in its busy handler: leave it a moment to try.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    } catch (const daxLayer::CAPIException& e) {
      ADD_FAILURE() << "side " << side << ": " << e.GetMessageString().toStdString();
      ++failures;
    }
    // A side that could not start lets the other go on, to fail rather than wait for it.
    if (!arrived) start.count_down();
  };
  std::thread first(race, 0), second(race, 1);
  first.join();
  second.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(doubleHolders.load(), 0);
  EXPECT_GT(taken[0].load(), 0);
  EXPECT_GT(taken[1].load(), 0);
  EXPECT_EQ(Count(Connect(), "Locking"), 0);
}

// Start-up's cleanup (key -1, release) removes this login's locks of sessions that are gone
// and of this session; live sessions of the same login and other logins keep theirs.
TEST_P(PersistLocksTest, StartUpCleanupRemovesOnlyThisLoginsStaleLocks) {
  auto a = Connect();
  const CPersist::LockHolder me = CPersist::LockHolderOf(a);
  const qint64 gone = GoneSession();
  ConnectionPtr otherSessionOfMine = IsPostgres() ? Connect() : nullptr;
  const qint64 live = IsPostgres() ? otherSessionOfMine->SessionId() : static_cast<qint64>(getppid());
  const QString host = QSysInfo::machineHostName();
  struct Row {
    int key;
    QString user;
    qint64 session;
    QString host;
  };
  const QList<Row> rows{{1, me.login, gone, host},
                        {2, me.login, live, host},
                        {3, QStringLiteral("bob"), gone, host},
                        {4, QStringLiteral("bob"), live, host},
                        {5, me.login, me.session, host}};
  // On PostgreSQL the rows carry their session's start, as this release writes them (a row of
  // before is never stale there).
  const auto startOf = [&](qint64 session) {
    if (!IsPostgres()) return QVariant(QMetaType(QMetaType::LongLong));
    if (session == me.session) return QVariant(me.start);
    if (session == live) return QVariant(otherSessionOfMine->SessionStart());
    return QVariant(qint64(1));
  };
  for (const Row& r : rows)
    Exec(a, "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart) VALUES (?, ?, ?, ?, ?)",
         {r.key, r.user, r.session, r.host, startOf(r.session)});
  if (!IsPostgres())  // a process of another host cannot be checked from here
    Exec(a, "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName) VALUES (6, ?, ?, 'elsewhere')",
         {me.login, gone});

  CLockItemInfo cleanup;
  cleanup.Key = -1;
  cleanup.UserName = me.login;
  EXPECT_EQ(CPersist::LockItem(a, cleanup, false), 0);
  EXPECT_EQ(cleanup.UserName, me.login);
  auto left = daxLayer::ExecuteSQLwithResults(a, "SELECT PrimaryKey FROM Locking ORDER BY PrimaryKey");
  QList<int> keys;
  for (; !left->IsEOF(); left->MoveNext()) keys << left->Value(0).toInt();
  EXPECT_EQ(keys, IsPostgres() ? (QList<int>{2, 3, 4}) : (QList<int>{2, 3, 4, 6}));
  // The locks of other programs of this login that went are named, not this session's own. On
  // SQLite row 5 names no start: a row of before bearing this process's number is another's.
  QList<int> named;
  for (const CLockItemInfo::FreedLock& f : cleanup.FreedLocks) {
    named << f.Key;
    EXPECT_EQ(f.Host, host);
    EXPECT_EQ(f.Session, f.Key == 1 ? gone : me.session);
  }
  EXPECT_EQ(named, IsPostgres() ? (QList<int>{1}) : (QList<int>{1, 5}));
  // A cleanup that frees nothing names nothing.
  EXPECT_EQ(CPersist::LockItem(a, cleanup, false), 0);
  EXPECT_TRUE(cleanup.FreedLocks.isEmpty());
}

TEST_P(PersistLocksTest, LockReadTrimsTheHolderAndAnyRowMeansLocked) {
  auto c = Connect();
  CLockItemInfo info;
  info.Key = 7;
  info.UserName = QStringLiteral("asker");
  bool locked = true;
  EXPECT_EQ(CPersist::GetRecordLock(c, info, locked), 0);
  EXPECT_FALSE(locked);
  EXPECT_EQ(info.UserName, QStringLiteral("asker"));

  Exec(c, "INSERT INTO Locking (PrimaryKey, UserName, SessionId) VALUES (7, 'alice   ', 1)");
  EXPECT_EQ(CPersist::GetRecordLock(c, info, locked), 0);
  EXPECT_TRUE(locked);
  EXPECT_EQ(info.UserName, QStringLiteral("alice"));

  // Should a lock table without its key ever hold two rows for an item, the item is locked.
  Exec(c, "DROP TABLE Locking");
  Exec(c, "CREATE TABLE Locking (PrimaryKey INTEGER, UserName TEXT)");
  Exec(c, "INSERT INTO Locking VALUES (8, 'carol'), (8, 'dave')");
  info.Key = 8;
  locked = false;
  EXPECT_EQ(CPersist::GetRecordLock(Connect(), info, locked), 0);  // a statement prepared before the change is stale
  EXPECT_TRUE(locked);
}

TEST_P(PersistLocksTest, ActiveUsersCountsAnotherUsersSession) {
  auto c = Connect();
  int count = -5;
  QString error;
  QStringList ids;
  if (IsPostgres()) {
    auto other = ConnectAsOtherUser();
    // The program's own connections never count; another program's do.
    EXPECT_EQ(CPersist::CountActiveUsers(c, count, error), 0);
    EXPECT_EQ(count, 0);
    Exec(other, "SELECT set_config('application_name', 'another program', false)");
    EXPECT_EQ(CPersist::CountActiveUsers(c, count, error), 0);
    EXPECT_GE(count, 1);
    EXPECT_EQ(CPersist::GetActiveUserIds(c, ids, error), 0);
    EXPECT_TRUE(ids.contains(other->LoginName()));
  } else {
    auto other = Connect();
    EXPECT_EQ(CPersist::CountActiveUsers(c, count, error), 0);
    EXPECT_EQ(count, 0);
    ids << QStringLiteral("stale");
    EXPECT_EQ(CPersist::GetActiveUserIds(c, ids, error), 0);
    EXPECT_TRUE(ids.isEmpty());
  }
  EXPECT_TRUE(error.isEmpty());
  Exec(c, "DROP VIEW ActiveUsers");
  EXPECT_EQ(CPersist::CountActiveUsers(c, count, error), 1);
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1\r\n")));
}

// A session that bears the program's name on the server but is none of its connections (another
// program, of another login or of the same, that gave its session the name every login can see)
// counts as the other user it is; the program's own connections, open or just closed (the server
// lists a session until its backend has ended), count for none.
TEST_P(PersistLocksTest, ActiveUsersCountsASessionThatCopiesTheProgramsName) {
  if (!IsPostgres()) GTEST_SKIP() << "an SQLite file has no sessions";
  auto c = Connect();
  auto ownSecond = Connect();
  {
    // A connection of this program that closed is still its own while the server lists it.
    auto closed = Connect();
    const qint64 session = closed->SessionId(), start = closed->SessionStart();
    ASSERT_GE(start, 0);
    closed.reset();
    daxLayer::CloseIdleConnections();
    EXPECT_TRUE(daxLayer::IsOwnSession(session, start));
    EXPECT_FALSE(daxLayer::IsOwnSession(session, start + 1));  // the pid given again to another session
  }
  ConnectAsOtherUser();  // makes the other login
  for (const bool otherLogin : {true, false}) {
    SCOPED_TRACE(otherLogin ? "another login" : "the same login");
    daxLayer::ConnectionSettings s = Settings();
    if (otherLogin) s.user = m_role;
    int count = -5;
    QString error;
    ASSERT_EQ(CPersist::CountActiveUsers(c, count, error), 0) << error.toStdString();
    ASSERT_EQ(count, 0);
    // The copier: psql, whose session bears the program's name, idle on its input until that is
    // closed.
    QProcess copier;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGAPPNAME"), daxLayer::ProcessTag());
    copier.setProcessEnvironment(env);
    copier.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), s.host,
                                         QStringLiteral("-p"), QString::number(s.port), QStringLiteral("-U"), s.user,
                                         QStringLiteral("-d"), s.database});
    ASSERT_TRUE(copier.waitForStarted());
    const auto end = qScopeGuard([&] {
      copier.closeWriteChannel();
      if (!copier.waitForFinished()) copier.kill();
    });
    // Counted once its session is on the server's list.
    for (int waited = 0; waited < 400 && count != 1; ++waited) {
      ASSERT_EQ(CPersist::CountActiveUsers(c, count, error), 0) << error.toStdString();
      if (count != 1) QThread::msleep(25);
    }
    EXPECT_EQ(count, 1);
    QStringList ids;
    ASSERT_EQ(CPersist::GetActiveUserIds(c, ids, error), 0) << error.toStdString();
    EXPECT_EQ(ids, QStringList{otherLogin ? m_role : c->LoginName()});
    copier.closeWriteChannel();
    EXPECT_TRUE(copier.waitForFinished());
    // Gone again once it ends.
    for (int waited = 0; waited < 400; ++waited) {
      ASSERT_EQ(CPersist::CountActiveUsers(c, count, error), 0) << error.toStdString();
      if (count == 0) break;
      QThread::msleep(25);
    }
    EXPECT_EQ(count, 0);
  }
}

namespace {
// The code of every function of the sources under src/ (their comment lines left out), keyed
// "src/<path> <function>", and "src/<path> (file level)" for what stands outside any function. A
// function starts at the first column with its name before '(' on a line that ends with '{', and
// ends with a '}' there. A statement's text that goes on in the next literal is joined.
std::map<QString, QString> SourceCodeByFunctionForLockTests() {
  static const QRegularExpression head(QStringLiteral("^[A-Za-z][\\w:<>,&* ]*?\\b(?:\\w+::)?(\\w+)\\("));
  static const QRegularExpression joined(QStringLiteral("\"\\s*\\n\\s*\""));
  std::map<QString, QString> code;
  const QDir root(testsupport::SourcePath(QStringLiteral("src")));
  QDirIterator files(root.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << path.toStdString();
      continue;
    }
    const QString name = QStringLiteral("src/") + root.relativeFilePath(path);
    QString function;
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1Char('}'))) {
        function.clear();
        continue;
      }
      if (function.isEmpty()) {
        const QRegularExpressionMatch m = head.match(line);
        if (m.hasMatch() && line.trimmed().endsWith(QLatin1Char('{'))) function = m.captured(1);
      }
      if (line.trimmed().startsWith(QLatin1String("//"))) continue;
      code[name + QLatin1Char(' ') + (function.isEmpty() ? QStringLiteral("(file level)") : function)] +=
          line + QLatin1Char('\n');
    }
  }
  for (auto& [where, text] : code) text.replace(joined, QString());
  return code;
}
}  // namespace

// Every place in the sources that reads the server's list of sessions (pg_stat_activity, or the
// view ActiveUsers over it) has its row saying how it tells the program's own sessions from the
// others: never by the name a session bears alone, which every login sees and may copy. The
// tests above run the counts and the upgrade over a session that copies the name.
TEST(SessionListReaders, EveryReaderOfTheServersSessionsTellsItsOwnByMoreThanTheirName) {
  const std::map<QString, const char*> rows{
      {"src/database/DaxConnection.cpp OpenConnection pg_stat_activity",
       "the opening session's own row (pg_backend_pid): its start, recorded as this process's own"},
      {"src/database/DaxConnection.cpp SessionStart pg_stat_activity", "the asking session's own row only"},
      {"src/database/PersistLocks.cpp StaleOnServerSql pg_stat_activity",
       "a lock's holder by its session number and start, whatever its name"},
      {"src/database/PersistLocks.cpp HolderEnded pg_stat_activity",
       "a lock's holder by its session number and start, whatever its name"},
      {"src/database/PersistLocks.cpp ActiveUserIds ActiveUsers",
       "the view (a login may be refused it), which leaves out every session of the asker's name"},
      {"src/database/PersistLocks.cpp ActiveUserIds pg_stat_activity",
       "the sessions of the asker's name again: only those this process opened (IsOwnSession) are left out"},
      {"src/database/SchemaUpgrade.cpp OtherSessions pg_stat_activity",
       "every session; one of this process (IsOwnSession) that bears its name is left out"},
      {"src/database/Schema.cpp (file level) pg_stat_activity",
       "the view ActiveUsers itself, read by programs of before too: the program's count adds back what "
       "it leaves out by name"},
  };
  // A read is a statement's FROM (or JOIN) naming the list.
  static const QRegularExpression reader(
      QStringLiteral("\\b(?:FROM|JOIN)\\s+(pg_stat_activity|ActiveUsers)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  std::set<QString> found;
  for (const auto& [where, text] : SourceCodeByFunctionForLockTests())
    for (auto m = reader.globalMatch(text); m.hasNext();) found.insert(where + QLatin1Char(' ') + m.next().captured(1));
  for (const QString& f : found) EXPECT_TRUE(rows.contains(f)) << "the sessions read in " << f.toStdString();
  for (const auto& [f, why] : rows) EXPECT_TRUE(found.contains(f)) << "no read of the sessions in " << f.toStdString();
}

// Every line in the sources that tells its user an item is open or in use names who holds it (and
// through the holder's text, for a holder that may no longer run, how long its lock has been
// silent): each place that says it has its row; the imports' and windows' tests run them.
TEST(LockRefusalLines, EveryRefusalOfAnItemInUseNamesItsHolder) {
  const std::map<QString, const char*> rows{
      {"src/xml/XMLImport.cpp HeldLockText", "the XML imports' refusals (update, replace, shared values)"},
      {"src/app/ItemLocks.cpp HeldItemsText", "a window's list of items in use, each with its holder"},
      {"src/app/DocumentDeletion.cpp LockedMessage", "a deletion refused"},
      {"src/app/BaseFoodDocument.cpp (file level)", "a window's open and save refused"},
      {"src/importexport/ImportOperations.cpp LogHeldItem", "the delimited imports' refusals"},
      {"src/importexport/ImportOperations.cpp ClearWayForNew", "a create that replaces an item"},
  };
  // The words, then what follows them: a holder is named by a placeholder or a text joined on.
  static const QRegularExpression said(QStringLiteral("(open or in use|in use by another user)([^\"]{0,8})"),
                                       QRegularExpression::CaseInsensitiveOption);
  std::set<QString> found;
  for (const auto& [where, text] : SourceCodeByFunctionForLockTests()) {
    for (auto m = said.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hit = m.next();
      found.insert(where);
      const QString after = hit.captured(2);
      EXPECT_TRUE(after.startsWith(QLatin1String(" by ")) || after.startsWith(QLatin1String(" (%")))
          << where.toStdString() << ": \"" << hit.captured(0).toStdString() << "\" names no holder";
    }
  }
  for (const QString& f : found) EXPECT_TRUE(rows.contains(f)) << "an item in use is said in " << f.toStdString();
  for (const auto& [f, why] : rows) EXPECT_TRUE(found.contains(f)) << "no item in use said in " << f.toStdString();
}

// PostgreSQL shows a session's kind only to its own login (and to superusers and members of
// pg_read_all_stats): a login that is none of those, as a user of the system is, still counts the
// sessions of every other login, each once; the program's own connections and the server's own
// processes still count for none.
TEST_P(PersistLocksTest, ActiveUsersListsTheSessionsOfEveryLoginToAPlainLogin) {
  if (!IsPostgres()) GTEST_SKIP() << "an SQLite file has no sessions";
  const QString alice = roles.Name(QStringLiteral("alice")), bob = roles.Name(QStringLiteral("bob"));
  {
    auto admin = Connect();
    for (const QString& login : {alice, bob}) {
      Exec(admin, QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(login));
      Exec(admin, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(login));
    }
  }
  auto counter = daxLayer::OpenConnection(AsLogin(Settings(), alice));
  auto ownSecond = daxLayer::OpenConnection(AsLogin(Settings(), alice));
  int count = -5;
  QString error;
  ASSERT_EQ(CPersist::CountActiveUsers(counter, count, error), 0) << error.toStdString();
  EXPECT_EQ(count, 0);
  QStringList ids;
  {
    auto other = daxLayer::OpenConnection(AsLogin(Settings(), bob));
    Exec(other, "SELECT set_config('application_name', 'another program', false)");
    auto sameLogin = daxLayer::OpenConnection(AsLogin(Settings(), alice));
    Exec(sameLogin, "SELECT set_config('application_name', 'another program', false)");
    ASSERT_EQ(CPersist::CountActiveUsers(counter, count, error), 0) << error.toStdString();
    EXPECT_EQ(count, 2);
    ASSERT_EQ(CPersist::GetActiveUserIds(counter, ids, error), 0) << error.toStdString();
    ids.sort();
    QStringList both{alice, bob};
    both.sort();
    EXPECT_EQ(ids, both);
  }
  // Gone again once they close (the server forgets a session as it ends it).
  for (int waited = 0; waited < 100; ++waited) {
    ASSERT_EQ(CPersist::CountActiveUsers(counter, count, error), 0) << error.toStdString();
    if (count == 0) break;
    QThread::msleep(50);
  }
  EXPECT_EQ(count, 0);
}

TEST_P(PersistLocksTest, FailedLockCallReplacesTheRequestsErrorText) {
  auto c = Connect();
  Exec(c, "DROP TABLE Locking");
  CLockItemInfo info;
  info.Key = 3;
  info.UserName = QStringLiteral("me");
  info.ErrorText = QStringLiteral("old text");
  EXPECT_EQ(CPersist::LockItem(c, info, true), 1);
  EXPECT_FALSE(info.ErrorText.contains(QStringLiteral("old text")));
  EXPECT_TRUE(info.ErrorText.contains(QStringLiteral("ADO Errors: 1\r\n"))) << info.ErrorText.toStdString();
  EXPECT_EQ(info.UserName, QStringLiteral("me"));
  bool locked = true;
  info.ErrorText.clear();
  EXPECT_EQ(CPersist::GetRecordLock(c, info, locked), 1);
  EXPECT_TRUE(locked);
  EXPECT_TRUE(info.ErrorText.isEmpty());
}

// A lock whose program no longer runs keeps nobody out: whoever asks for the item frees it and
// is told whose it was. A lock of a live session, or of a session that is gone but whose program
// renewed it within the grace period (it may be taking it over to a new session), stays; so does
// a lock of another host's process on SQLite, which cannot be checked from here, until this
// process has seen it unchanged for the grace period.
TEST_P(PersistLocksTest, AStaleLockIsFreedByWhoeverAsksAndNamedButALiveOrRenewedOneStays) {
  auto a = Connect();
  const CPersist::LockHolder me = CPersist::LockHolderOf(a);
  const qint64 gone = GoneSession();
  ConnectionPtr live = IsPostgres() ? Connect() : nullptr;
  const qint64 liveSession = IsPostgres() ? live->SessionId() : static_cast<qint64>(getppid());
  const QString host = me.host;
  struct Row {
    int key;
    qint64 session;
    QString host;
    bool renewedNow;
    bool freed;  // by a's take, with no grace
  };
  QList<Row> rows{{1, gone, host, false, true}, {2, liveSession, host, false, false}, {3, gone, host, true, true}};
  // Another host's process cannot be seen from here: its lock goes once this process has seen it
  // unchanged for the grace period (none below), and stays within it (above).
  if (!IsPostgres()) rows << Row{4, gone, QStringLiteral("elsewhere"), false, true};
  // On PostgreSQL the rows carry their session's start, as this release writes them (a row of
  // before is never stale there).
  for (const Row& r : rows)
    Exec(a,
         "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, LockTime, SessionStart) VALUES (?, 'bob', ?, "
         "?, ?, ?)",
         {r.key, r.session, r.host,
          r.renewedNow ? daxLayer::DateValue(platform::NowUtc()) : daxLayer::DateValue(SYSTEMTIME{2020, 1, 3, 1}),
          !IsPostgres()                ? QVariant(QMetaType(QMetaType::LongLong))
          : r.session == liveSession ? QVariant(live->SessionStart())
                                       : QVariant(qint64(1))});

  // Within the grace period the renewed lock of a session that is gone stays its program's. On
  // SQLite a process that this one cannot see may run in another pid namespace of the host,
  // where its number means another: only a lock its program stopped renewing is judged ended.
  CPersist::SetLockGraceForTesting(3600);
  CLockItemInfo renewed;
  renewed.Key = 3;
  bool locked = false;
  ASSERT_EQ(CPersist::GetRecordLock(a, renewed, locked), 0);
  EXPECT_FALSE(renewed.HolderStale);
  ASSERT_EQ(CPersist::LockItem(a, renewed, true), 0) << renewed.ErrorText.toStdString();
  EXPECT_FALSE(CPersist::IsHeldBySession(renewed, a));
  EXPECT_TRUE(renewed.FreedLogin.isEmpty());
  EXPECT_EQ(renewed.HolderSession, gone);
  if (!IsPostgres()) {
    CLockItemInfo elsewhere;
    elsewhere.Key = 4;
    ASSERT_EQ(CPersist::LockItem(a, elsewhere, true), 0) << elsewhere.ErrorText.toStdString();
    EXPECT_TRUE(elsewhere.FreedLogin.isEmpty()) << "another host's lock, at its first sight";
    EXPECT_EQ(elsewhere.HolderHost, QStringLiteral("elsewhere"));
  }
  CPersist::SetLockGraceForTesting(0);

  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    // The read of the lock judges it as the take below does, and changes nothing.
    CLockItemInfo read;
    read.Key = r.key;
    ASSERT_EQ(CPersist::GetRecordLock(a, read, locked), 0);
    EXPECT_TRUE(locked);
    EXPECT_EQ(read.HolderStale, r.freed);
    EXPECT_EQ(read.HolderSession, r.session);
    CLockItemInfo info;
    info.Key = r.key;
    ASSERT_EQ(CPersist::LockItem(a, info, true), 0) << info.ErrorText.toStdString();
    EXPECT_EQ(CPersist::IsHeldBySession(info, a), r.freed);
    if (r.freed) {
      EXPECT_EQ(info.FreedLogin, QStringLiteral("bob"));
      EXPECT_EQ(info.FreedSession, r.session);
      EXPECT_EQ(info.FreedHost, r.host);
    } else {
      EXPECT_TRUE(info.FreedLogin.isEmpty());
      EXPECT_EQ(info.UserName, QStringLiteral("bob"));
      EXPECT_EQ(info.HolderSession, r.session);
    }
  }
}

// A program whose session the server ended takes its locks over to its new session as long as
// each still names the old one; those freed or taken by another meanwhile are lost, and the
// answer lacks them. Renewing leaves the locks where they are and brings their time forward.
TEST_P(PersistLocksTest, KeepingTakesTheLocksOverToTheNewSessionAndLeavesOutThoseLost) {
  auto a = Connect();
  auto before = Connect();
  const CPersist::LockHolder me = CPersist::LockHolderOf(a);
  CPersist::SetLockHolderForTesting(before, {me.login, me.session + 100000, me.host});
  const CPersist::LockHolder old = CPersist::LockHolderOf(before);
  for (int key : {10, 11, 12, 13}) {
    CLockItemInfo info;
    info.Key = key;
    ASSERT_EQ(CPersist::LockItem(before, info, true), 0);
  }
  Exec(a, "UPDATE Locking SET LockTime = ?", {daxLayer::DateValue(SYSTEMTIME{2020, 1, 3, 1})});
  // 11 was freed, 12 taken by another since; 13 is another host's row of the same numbers.
  Exec(a, "DELETE FROM Locking WHERE PrimaryKey = 11");
  Exec(a, "UPDATE Locking SET UserName = 'bob' WHERE PrimaryKey = 12");
  Exec(a, "UPDATE Locking SET HostName = 'elsewhere' WHERE PrimaryKey = 13");
  CLockItemInfo mine;
  mine.Key = 14;
  ASSERT_EQ(CPersist::LockItem(a, mine, true), 0);

  QList<int> held;
  QString error;
  ASSERT_EQ(CPersist::KeepLocks(a, old, held, error), 0) << error.toStdString();
  EXPECT_EQ(held, (QList<int>{10, 14}));
  EXPECT_EQ(Count(a, "Locking", "PrimaryKey = 10 AND SessionId = ?", {me.session}), 1);
  EXPECT_EQ(Count(a, "Locking", "PrimaryKey = 12 AND UserName = 'bob'"), 1);
  EXPECT_EQ(Count(a, "Locking", "PrimaryKey = 13 AND SessionId = ?", {old.session}), 1);
  EXPECT_EQ(
      Count(a, "Locking", "PrimaryKey IN (10, 14) AND LockTime > ?", {daxLayer::DateValue(SYSTEMTIME{2024, 1, 1, 1})}),
      2);

  // Renewing again, with nothing to take over, answers the same.
  ASSERT_EQ(CPersist::KeepLocks(a, me, held, error), 0) << error.toStdString();
  EXPECT_EQ(held, (QList<int>{10, 14}));
}

// The start-up's cleanup leaves this login's lock of a session that is gone while its program
// may still take it over or still run (renewed within the grace period): on SQLite a process of
// another pid namespace of this host is one this process cannot see.
TEST_P(PersistLocksTest, StartUpCleanupKeepsAGoneSessionsLockThatWasRenewedWithinTheGrace) {
  auto a = Connect();
  const CPersist::LockHolder me = CPersist::LockHolderOf(a);
  const qint64 gone = GoneSession();
  Exec(a,
       "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, LockTime, SessionStart) VALUES (1, ?, ?, ?, ?, "
       "?)",
       {me.login, gone, me.host, daxLayer::DateValue(platform::NowUtc()),
        IsPostgres() ? QVariant(qint64(1)) : QVariant(QMetaType(QMetaType::LongLong))});
  int rows = 1;
  if (!IsPostgres()) {
    // Renewed now too, its time written in the form the sqlite3 shell writes: a time, whatever its
    // form, and not a text that sorts before every time of the program's own form.
    Exec(a,
         "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, LockTime) VALUES (2, ?, ?, ?, "
         "strftime('%Y-%m-%d %H:%M:%S', 'now'))",
         {me.login, gone, me.host});
    rows = 2;
  }
  CPersist::SetLockGraceForTesting(3600);
  CLockItemInfo cleanup;
  cleanup.Key = -1;
  ASSERT_EQ(CPersist::LockItem(a, cleanup, false), 0);
  EXPECT_EQ(Count(a, "Locking"), rows);
  CPersist::SetLockGraceForTesting(0);
  ASSERT_EQ(CPersist::LockItem(a, cleanup, false), 0);
  EXPECT_EQ(Count(a, "Locking"), 0);
}

// A session is its number only together with its start, and on SQLite its pid namespace: a number
// is given again once its session ended (a backend pid, a process id), and means another process
// in each pid namespace of a host (a container). Each row below names a holder of this login by
// some of that, and every route that judges a holder takes it the same way: the lock is this
// session's own only where everything matches; another's is freed, once not renewed for the grace
// period, only where this session does not see its holder run. A row of before (no start, no
// namespace) is judged by its number alone, and is never this session's. On PostgreSQL it is
// never stale: its program never renews its locks and connects again under another number when
// the server ends its session, so neither tells whether it still runs; every answer naming such a
// holder says how long the lock has not been renewed and how to free it.
TEST_P(PersistLocksTest, EveryRouteTakesASessionAsItsNumberWithItsStartAndNamespace) {
  auto a = Connect();
  const CPersist::LockHolder me = CPersist::LockHolderOf(a);
  ASSERT_GT(me.start, 0);
  const qint64 gone = GoneSession();
  ConnectionPtr live = IsPostgres() ? Connect() : nullptr;
  const qint64 liveSession = IsPostgres() ? live->SessionId() : static_cast<qint64>(getppid());
  const qint64 liveStart = IsPostgres() ? live->SessionStart() : platform::ProcessStartTicks(liveSession).value_or(-1);
  ASSERT_GT(liveStart, 0);
  if (!IsPostgres()) {
    ASSERT_GT(me.space, 0);
  }
  const qint64 space = me.space;  // -1 (none) on PostgreSQL
  const qint64 otherSpace = IsPostgres() ? -1 : me.space + 1;
  const qint64 none = -1;
  struct Row {
    const char* what;
    qint64 session, start, space;
    const char* host;  // null: this host
    bool own;          // this session's lock
    bool stale;        // freed once not renewed for the grace period
  };
  std::vector<Row> rows{
      {"this session", me.session, me.start, space, nullptr, true, false},
      {"this number, another start (given again)", me.session, me.start - 1, space, nullptr, false, true},
      {"this number, a row of before", me.session, none, none, nullptr, false, !IsPostgres()},
      {"a live session", liveSession, liveStart, space, nullptr, false, false},
      {"a live session's number, another start", liveSession, liveStart + 1, space, nullptr, false, true},
      {"a live session's number, a row of before", liveSession, none, none, nullptr, false, false},
      {"a gone session, a row of before", gone, none, none, nullptr, false, !IsPostgres()},
  };
  if (IsPostgres()) {
    // The server's sessions are the same whichever host their program runs on.
    rows.push_back(
        {"this session's number and start, another host", me.session, me.start, space, "elsewhere", false, false});
  } else {
    rows.push_back(
        {"this number and start, another namespace", me.session, me.start, otherSpace, nullptr, false, true});
    rows.push_back({"a live number, another namespace", liveSession, liveStart, otherSpace, nullptr, false, true});
    rows.push_back({"a live number, a namespace unknown", liveSession, liveStart, none, nullptr, false, false});
    // A process of another host cannot be seen from here.
    // A process of another host cannot be seen from here: past the grace period by this process's
    // own clock since it saw the row, it is stale like any other.
    rows.push_back({"this process, another host", me.session, me.start, space, "elsewhere", false, true});
  }
  constexpr int kKey = 2000009;
  const auto old = daxLayer::DateValue(SYSTEMTIME{2020, 1, 3, 1});
  const auto put = [&](const Row& r, bool renewedNow) {
    Exec(a, "DELETE FROM Locking");
    const auto number = [](qint64 n) { return n < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(n); };
    Exec(a,
         "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart, PidNamespace, LockTime) VALUES "
         "(?, ?, ?, ?, ?, ?, ?)",
         {kKey, me.login, r.session, r.host ? QString::fromLatin1(r.host) : me.host, number(r.start), number(r.space),
          renewedNow ? daxLayer::DateValue(platform::NowUtc()) : old});
  };
  const auto rowLeft = [&](const Row& r) {
    return Count(a, "Locking", "PrimaryKey = ? AND SessionId = ? AND COALESCE(SessionStart, -1) = ?",
                 {kKey, r.session, r.start}) == 1;
  };
  QString error;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The read of the lock and whose it is.
    put(r, false);
    CLockItemInfo query;
    query.Key = kKey;
    bool locked = false;
    ASSERT_EQ(CPersist::GetRecordLock(a, query, locked), 0);
    EXPECT_TRUE(locked);
    EXPECT_EQ(CPersist::IsHeldBySession(query, a), r.own);
    // Past the grace period it is stale where a take would free it (below).
    EXPECT_EQ(query.HolderStale, r.stale);
    EXPECT_TRUE(rowLeft(r));

    // A take within the grace period of a renewed lock: this session's own, or another's that stays.
    CPersist::SetLockGraceForTesting(3600);
    put(r, true);
    ASSERT_EQ(CPersist::GetRecordLock(a, query, locked), 0);
    EXPECT_FALSE(query.HolderStale);
    CLockItemInfo take;
    take.Key = kKey;
    ASSERT_EQ(CPersist::LockItem(a, take, true), 0) << take.ErrorText.toStdString();
    EXPECT_EQ(CPersist::IsHeldBySession(take, a), r.own);
    EXPECT_FALSE(take.Taken);
    EXPECT_TRUE(take.FreedLogin.isEmpty());
    EXPECT_TRUE(rowLeft(r));
    // The start-up's cleanup within the grace period: only this session's own goes.
    CLockItemInfo cleanup;
    cleanup.Key = -1;
    ASSERT_EQ(CPersist::LockItem(a, cleanup, false), 0);
    EXPECT_EQ(rowLeft(r), !r.own);
    CPersist::SetLockGraceForTesting(0);

    // Keeping renews and answers this session's own alone, and takes over no other.
    put(r, false);
    QList<int> held;
    ASSERT_EQ(CPersist::KeepLocks(a, me, held, error), 0) << error.toStdString();
    EXPECT_EQ(held.contains(kKey), r.own);
    EXPECT_TRUE(rowLeft(r));
    EXPECT_EQ(Count(a, "Locking", "LockTime > ?", {daxLayer::DateValue(SYSTEMTIME{2024, 1, 1, 1})}), r.own ? 1 : 0);

    // The releases remove this session's own alone.
    put(r, false);
    CLockItemInfo release;
    release.Key = kKey;
    ASSERT_EQ(CPersist::LockItem(a, release, false), 0);
    EXPECT_EQ(rowLeft(r), !r.own);
    put(r, false);
    ASSERT_EQ(CPersist::ReleaseLocks(a, {kKey}, error), 0) << error.toStdString();
    EXPECT_EQ(rowLeft(r), !r.own);

    // Past the grace period: a take frees a stale lock and names its holder; the cleanup removes it.
    put(r, false);
    CLockItemInfo late;
    late.Key = kKey;
    ASSERT_EQ(CPersist::LockItem(a, late, true), 0) << late.ErrorText.toStdString();
    EXPECT_EQ(CPersist::IsHeldBySession(late, a), r.own || r.stale);
    EXPECT_EQ(late.Taken, r.stale);
    EXPECT_EQ(late.FreedSession, r.stale ? r.session : -1);
    // A holder that never renews is named with how long it has not, and how to free its lock.
    const bool neverRenews = IsPostgres() && r.start < 0;
    EXPECT_EQ(late.HolderNeverRenews, neverRenews && !r.stale);
    EXPECT_EQ(query.HolderNeverRenews, neverRenews);
    if (late.HolderNeverRenews) {
      const QString text = CPersist::LockHolderText(late);
      EXPECT_TRUE(text.contains(QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = %1 AND SessionStart IS NULL")
                                    .arg(kKey)))
          << text.toStdString();
      EXPECT_GT(late.HolderSilentSeconds, 3600 * 24 * 365) << "the lock was written in 2020";
    }
    // The start-up's cleanup judges the processes of this host alone.
    put(r, false);
    ASSERT_EQ(CPersist::LockItem(a, cleanup, false), 0);
    EXPECT_EQ(rowLeft(r), !r.own && (!r.stale || r.host != nullptr));
  }
}

// The lock of a holder that no longer renews it is freed about two minutes after it was last heard
// of by the reader's clock, or the answer says how long it has been silent and how to free it; it
// is never freed while its program runs. SQLite: the reader counts from when it last saw the row
// change, by its own clock, on whatever host the holder ran and whatever its clock said; a holder
// that renews (every 30 seconds) changes its row and is never freed, even where its time, by a clock
// behind, looks hours old; a process of this host seen running (one stopped among them) is never
// freed, nor anything of another host before two minutes. PostgreSQL: the row's time is the
// server's, whatever the holder's clock, and a session the server still has (its program stopped
// or running) holds its lock; a row of before is never freed but named with its silence. Every
// case of host x clock x state x release is asked at the same moments of the reader's clock (on
// PostgreSQL the row is aged instead), and each outcome is held to what a user may rely on, from
// a model written apart from the program's steps.
TEST_P(PersistLocksTest, AStaleLockIsFreedTwoMinutesAfterTheReaderLastSawItChangeWhateverTheHoldersClock) {
  CPersist::SetLockGraceForTesting(-1);
  int grace = CPersist::LockGraceSeconds();
  qint64 readerMs = 0;
  const auto restore = qScopeGuard([] {
    CPersist::SetLockClockForTesting(nullptr);
    CPersist::SetLockGraceForTesting(0);
  });
  auto reader = Connect();
  const CPersist::LockHolder me = CPersist::LockHolderOf(reader);
  const qint64 gone = GoneSession();
  // PostgreSQL: sessions the server has, whose programs run or were stopped (neither renews here).
  ConnectionPtr running = IsPostgres() ? Connect() : nullptr;
  ConnectionPtr stopped = IsPostgres() ? Connect() : nullptr;
  const CPersist::LockHolder live = OtherProcess(QStringLiteral("bob"));
  ASSERT_GT(live.start, 0);
  // A server that started within the grace period may have ended the session of a program that
  // still runs and will take its locks over: nothing is freed until the grace has passed. A test
  // server that started less than two minutes ago gets a grace within its age (every time below
  // is taken in proportion), so that the freeing is seen too.
  if (IsPostgres()) {
    const auto serverAge = [&reader] {
      return daxLayer::ExecuteSQLwithResults(
                 reader, "SELECT CAST(EXTRACT(EPOCH FROM now() - pg_postmaster_start_time()) AS INTEGER)")
          ->Value(0)
          .toInt();
    };
    // A server younger than the shortest grace below would turn from young to old during the
    // table, and its answers with it: the table starts once the server is past it.
    constexpr int kShortestGrace = 8;
    QDeadlineTimer bound(testsupport::kEventWaitMs);
    int uptime = serverAge();
    while (uptime < kShortestGrace + 2 && !bound.hasExpired()) {
      QThread::msleep(200);
      uptime = serverAge();
    }
    ASSERT_GE(uptime, kShortestGrace + 2) << "the server did not age";
    if (uptime < grace + 5) {
      grace = std::max(kShortestGrace, uptime - 2);
      CPersist::SetLockGraceForTesting(grace);
    }
  }
  enum class State { Gone, Stopped, Running };
  const int asks[] = {0, grace / 2, grace - 1, grace + 1, grace * 5 / 2};
  // A holder that no longer renews was last heard of this long before the first ask; one that runs
  // renews every quarter of the grace.
  const int renewEvery = grace / 4;
  const int kLastHeard = -renewEvery;
  constexpr int kKey = 2000011;
  for (const bool thisHost : {true, false})
    for (const int offset : {-900, 0, 900})
      for (const State state : {State::Gone, State::Stopped, State::Running})
        for (const bool before : {true, false}) {
          SCOPED_TRACE(QStringLiteral("%1 host, clock %2 s, %3, release %4")
                           .arg(thisHost ? "this" : "another")
                           .arg(offset)
                           .arg(state == State::Gone ? "gone" : state == State::Stopped ? "stopped" : "running")
                           .arg(before ? "before" : "this")
                           .toStdString());
          CPersist::SetLockClockForTesting([&readerMs] { return readerMs; });
          CPersist::LockHolder holder{QStringLiteral("bob"), state == State::Gone ? gone : live.session,
                                      thisHost ? me.host : QStringLiteral("otherbox"), live.start, me.space};
          if (IsPostgres()) {
            if (state != State::Gone) {
              const ConnectionPtr& c = state == State::Running ? running : stopped;
              holder.session = c->SessionId();
              holder.start = c->SessionStart();
            }
          } else if (!thisHost) {
            holder.session = 4242;
          }
          if (before) holder.start = holder.space = -1;

          // The model: whether the reader can tell that the program runs, and what it may do.
          const bool seen = IsPostgres() || thisHost;
          const bool programHolds = state == State::Running || (state == State::Stopped && seen);
          const bool keptForever = programHolds || (IsPostgres() && before);
          // Judged by time alone (the holder's process cannot be seen): not before two minutes
          // after it was last heard of.
          const bool byTimeAlone = !(thisHost && !IsPostgres());
          // An answer that keeps a lock the reader cannot see run says how long it has been silent:
          // one whose holder it sees ended (a session of this release the server no longer lists,
          // a process of this host that does not run) always, one of another host once its time
          // is a minute off.
          const bool seenEnded = state == State::Gone && (IsPostgres() ? !before : thisHost);
          const bool saysSilence = seenEnded || (IsPostgres() && before) || (!IsPostgres() && !thisHost);

          const QDateTime wall = platform::ToDateTime(platform::NowUtc());
          int freedAt = -1;
          for (const int t : asks) {
            readerMs = qint64(t) * 1000;
            // The holder's time as written when it last renewed.
            const int renewed = state == State::Running ? t / renewEvery * renewEvery : kLastHeard;
            Exec(reader, "DELETE FROM Locking");
            const QVariantList row{kKey,
                                   holder.login,
                                   holder.session,
                                   holder.host,
                                   holder.start < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(holder.start),
                                   holder.space < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(holder.space)};
            if (IsPostgres()) {
              // Written by the server's clock (whatever the holder's), that long before now.
              Exec(reader,
                   "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart, PidNamespace, "
                   "LockTime) VALUES (?, ?, ?, ?, ?, ?, CAST(now() AT TIME ZONE 'UTC' AS timestamp(3)) - "
                   "make_interval(secs => ?))",
                   QVariantList(row) << (t - renewed));
            } else {
              // Written by the holder's clock. Only the reader's steady clock is made to stand at t:
              // the wall clock stays at the case's start, so the row of a holder that renews
              // nothing stays as it was.
              Exec(reader,
                   "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart, PidNamespace, "
                   "LockTime) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   QVariantList(row) << daxLayer::DateValue(platform::FromDateTime(wall.addSecs(renewed + offset))));
            }
            CLockItemInfo take;
            take.Key = kKey;
            ASSERT_EQ(CPersist::LockItem(reader, take, true), 0) << take.ErrorText.toStdString();
            if (take.Taken) {
              EXPECT_EQ(take.FreedLogin, QStringLiteral("bob"));
              freedAt = t;
              break;
            }
            EXPECT_EQ(take.UserName, QStringLiteral("bob"));
            const QString text = CPersist::LockHolderText(take);
            // How long, by the reader's wall clock (the server's on PostgreSQL, where the row was
            // aged; on SQLite it stands at the case's start): the holder's clock enters only on
            // SQLite, where it wrote the time. A lock of another host renewed within the last
            // minute by both clocks is a program that runs: nothing is said of it.
            const qint64 silent = IsPostgres() ? t - renewed : -renewed - offset;
            const bool nearTheMinute = !IsPostgres() && std::abs(silent) > 50 && std::abs(silent) < 70;
            if (saysSilence && !seenEnded && !IsPostgres() && std::abs(silent) < 60 && !nearTheMinute) {
              EXPECT_FALSE(text.contains(QStringLiteral("DELETE"))) << text.toStdString();
            } else if (saysSilence && (seenEnded || !nearTheMinute)) {
              EXPECT_EQ(text.contains(QStringLiteral("whose session has ended")), seenEnded) << text.toStdString();
              EXPECT_TRUE(text.contains(QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = %1").arg(kKey)))
                  << text.toStdString();
              EXPECT_NEAR(double(take.HolderSilentSeconds), double(silent), 5.0) << text.toStdString();
              // The minutes said, to the nearest: how long silent, or how far ahead its clock is.
              static const QRegularExpression minutes(QStringLiteral("(\\d+) minutes( ahead)?"));
              const QRegularExpressionMatch said = minutes.match(text);
              if (silent >= 90 || silent <= -90) {
                ASSERT_TRUE(said.hasMatch()) << text.toStdString();
                EXPECT_EQ(said.hasCaptured(2), silent < 0) << text.toStdString();
                EXPECT_NEAR(said.captured(1).toDouble(), std::abs(double(silent)) / 60, 0.6) << text.toStdString();
              }
            } else if (!saysSilence) {
              EXPECT_FALSE(text.contains(QStringLiteral("DELETE"))) << text.toStdString();
            }
          }
          if (keptForever) {
            EXPECT_EQ(freedAt, -1) << "freed while its program may run";
          } else {
            EXPECT_NE(freedAt, -1) << "never freed";
            EXPECT_LE(freedAt, grace + 1) << "freed later than two minutes after the reader first saw it";
            if (byTimeAlone) {
              EXPECT_GE(freedAt - kLastHeard, grace) << "freed within two minutes of when it was last heard of";
            }
          }
        }
}

// Every function of the lock calls that reads or writes the lock table is a route of the holder's
// judgement above; one that appears fails here until the table above (and this list) covers it.
TEST(PersistLocksRoutes, EveryStatementOnTheLockTableIsARouteOfTheHoldersJudgement) {
  const std::map<QString, const char*> routes{
      {"StaleOnServerSql", "the takes and the cleanup past the grace period (PostgreSQL)"},
      {"HolderOfRow", "the take's answer of another's lock"},
      {"FreeStaleLock", "the take past the grace period"},
      {"TakeLock", "the takes"},
      {"ReleaseStaleLocks", "the cleanup, within and past the grace period"},
      {"LockedRecords", "the release of a key"},
      {"KeepLocks", "keeping"},
      {"ReleaseLocks", "ReleaseLocks"},
      {"GetRecordLock", "the read of the lock"},
      {"HeldLockIsStale", "the read of the lock, within and past the grace period"},
      {"GetLockingUserNames", "names the logins alone, no session"},
      {"SilentHolderNote", "words only: the statement that frees a lock never renewed, of another host or of a "
                           "session seen ended"},
  };
  QFile source(testsupport::SourcePath(QStringLiteral("src/database/PersistLocks.cpp")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
  // A function starts at the first column with its name before '(' and ends with a '}' there.
  static const QRegularExpression start(QStringLiteral("^[A-Za-z][\\w:<>,&* ]*?\\b(\\w+)\\("));
  std::set<QString> found;
  QString function;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.startsWith(QLatin1Char('}'))) {
      function.clear();
      continue;
    }
    if (function.isEmpty()) {
      const QRegularExpressionMatch m = start.match(line);
      if (!m.hasMatch() || line.startsWith(QLatin1String("namespace"))) continue;
      // Its head may take several lines; one written on one line ends there.
      QString head = line.trimmed();
      for (int j = i + 1; j < lines.size() && !head.endsWith(QLatin1Char('{')) && !head.endsWith(QLatin1Char(';')) &&
                          !head.endsWith(QLatin1Char('}'));
           ++j)
        head += lines[j].trimmed();
      if (head.endsWith(QLatin1Char('{'))) function = m.captured(1);
      continue;
    }
    const QString code = line.section(QLatin1String("//"), 0, 0);
    if (code.contains(QLatin1String("Locking"))) found.insert(function);
  }
  for (const QString& f : found)
    EXPECT_TRUE(routes.contains(f)) << "a statement on the lock table in " << f.toStdString();
  for (const auto& [f, how] : routes)
    EXPECT_TRUE(found.contains(f)) << "no statement on the lock table in " << f.toStdString();
}

VARDOLIN_DB_TEST_SUITE(PersistLocksTest);
