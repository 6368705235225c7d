// vardolin-db as its users run it: processes started with the options a user types.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include "database/DaxLayer.h"
#include "support/DbTest.h"
#include "support/EventWait.h"

namespace {

struct Result {
  int exitCode = -1;
  QString out, err;
};

class VardolinDbTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString home = dir.filePath(QStringLiteral("home"));

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    return env;
  }

  void Start(QProcess& p, const QStringList& args) const {
    p.setProcessEnvironment(Environment());
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(VARDOLIN_DB_EXE), args);
  }

  static Result Finish(QProcess& p) {
    Result r;
    if (!p.waitForFinished(testsupport::kEventWaitMs)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << "vardolin-db did not finish";
      return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
  }

  Result Run(const QStringList& args) const {
    QProcess p;
    Start(p, args);
    return Finish(p);
  }

  QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // What a folder holds besides the test's own home folder.
  QStringList Entries(const QString& folder) const {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("home"));
    return names;
  }

  static QByteArray Digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
  }
};

// Two runs creating one new file at the same moment: one makes it, the other refuses, and the
// file that is left is a working database; no half-made file stays behind.
TEST_F(VardolinDbTest, TwoCreatesRacingForOneFileLeaveOneWorkingDatabase) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const QString file = dir.filePath(QStringLiteral("race%1.db").arg(round));
    QProcess a, b;
    Start(a, {"create", "--sqlite", file});
    Start(b, {"create", "--sqlite", file});
    const Result ra = Finish(a), rb = Finish(b);
    EXPECT_EQ((ra.exitCode == 0) + (rb.exitCode == 0), 1) << ra.err.toStdString() << rb.err.toStdString();
    const Result& loser = ra.exitCode == 0 ? rb : ra;
    EXPECT_EQ(loser.exitCode, 1);
    EXPECT_TRUE(loser.err.contains(QStringLiteral("already holds a Vardolin database"))) << loser.err.toStdString();
    const Result version = Run({"version", "--sqlite", file});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.contains(QStringLiteral("Structure version:")));
  }
  // The made database's log may stay beside it: a read (the other create's look at what is there)
  // that closes after the maker writes nothing into the file, and the next run takes the log in.
  QStringList left = Entries(dir.path());
  left.removeIf([&](const QString& n) {
    const QString database = n.endsWith(QStringLiteral("-wal")) || n.endsWith(QStringLiteral("-shm")) ? n.chopped(4) : n;
    return database.startsWith(QStringLiteral("race")) && database.endsWith(QStringLiteral(".db")) &&
           QFile::exists(dir.filePath(database));
  });
  EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

// A file already there is never opened for writing, truncated or removed: create says what it
// is and what to do.
TEST_F(VardolinDbTest, CreateRefusesWhatIsThereAndLeavesItUntouched) {
  const QString fifo = File("pipe"), empty = File("empty.db"), text = File("notes.txt"), shell = File("shell.db"),
                done = File("done.db"), node = File("null-device");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QFile(empty).open(QIODevice::WriteOnly);
  {
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write("not a database\n");
  }
  {  // an SQLite file without the schema, as an interrupted create of older versions left it
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shell"));
    db.setDatabaseName(shell);
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Other (x INTEGER)"));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("shell"));
  ASSERT_EQ(Run({"create", "--sqlite", done}).exitCode, 0);
  // A device node of our own where we may make one (root); else the system's, which a
  // non-root run cannot remove anyway.
  const QString device = mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
                             ? node
                             : QStringLiteral("/dev/null");

  struct Case {
    QString path;
    QString says;
  };
  const QList<Case> cases{{device, "is not a regular file"},      {fifo, "is not a regular file"},
                          {empty, "exists and is empty"},         {text, "is not an SQLite database"},
                          {shell, "without the Vardolin schema"}, {done, "already holds a Vardolin database"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(c.path).constData(), &before), 0);
    const QByteArray digest = QFileInfo(c.path).isFile() ? Digest(c.path) : QByteArray();
    const Result r = Run({"create", "--sqlite", c.path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nothing was changed"))) << r.err.toStdString();
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(c.path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (!digest.isEmpty()) {
      EXPECT_EQ(Digest(c.path), digest);
    }
  }
  for (const char* companion : {"-journal", "-wal", "-shm"})
    for (const QString& p : {empty, text, shell, done})
      EXPECT_FALSE(QFile::exists(p + companion)) << p.toStdString() << companion;
}

// A create killed half-way leaves no file under the database's name; the next create works and
// clears what the dead run left (its build, in a folder of its own in the temporary folder).
TEST_F(VardolinDbTest, KilledCreateLeavesNothingThatBlocksTheNextOne) {
  const QString file = File("killed.db");
  QProcess p;
  Start(p, {"create", "--sqlite", file});
  ASSERT_TRUE(p.waitForStarted(testsupport::kEventWaitMs));
  const QString builds = QDir::tempPath();
  const QString prefix = QStringLiteral("vardolin-create-%1-").arg(p.processId());
  // Kill it once it has written its first bytes.
  bool writing = false;
  for (int i = 0; i < 6000 && !writing && p.state() != QProcess::NotRunning; ++i) {
    for (const QString& name : QDir(builds).entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot))
      if (QFileInfo(builds + QLatin1Char('/') + name + QStringLiteral("/new.db")).size() > 0) writing = true;
    if (!writing) QThread::msleep(5);
  }
  ASSERT_TRUE(writing) << "the create finished before it could be killed";
  p.kill();
  p.waitForFinished();
  EXPECT_FALSE(QFile::exists(file));

  const Result again = Run({"create", "--sqlite", file});
  EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("killed.db")});
  EXPECT_EQ(QDir(builds).entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

// Reading never writes: version leaves another program's database, an empty file and our own
// database byte for byte as they were.
TEST_F(VardolinDbTest, ReadingLeavesFilesByteIdentical) {
  const QString other = File("other.sqlite"), empty = File("empty.db"), ours = File("ours.db");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db.setDatabaseName(other);
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Notes (x TEXT)"));
    QSqlQuery(db).exec(QStringLiteral("INSERT INTO Notes VALUES ('kept')"));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
  QFile(empty).open(QIODevice::WriteOnly);
  ASSERT_EQ(Run({"create", "--sqlite", ours}).exitCode, 0);

  for (const QString& path : {other, empty, ours}) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray digest = Digest(path);
    for (const char* command : {"version", "lists", "check"}) {
      const Result r = Run({command, "--sqlite", path});
      if (path == ours) {
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
      } else {
        // A check that does not pass ends with status 1, whatever it found.
        EXPECT_EQ(r.exitCode, path == empty && command != std::string("check") ? 3 : 1);
        EXPECT_TRUE(
            r.err.contains(path == empty ? QStringLiteral("is empty") : QStringLiteral("holds no Vardolin database")))
            << r.err.toStdString();
      }
    }
    EXPECT_EQ(Digest(path), digest);
    for (const char* companion : {"-journal", "-wal", "-shm"})
      EXPECT_FALSE(QFile::exists(path + companion)) << companion;
  }
  EXPECT_EQ(QFileInfo(empty).size(), 0);
}

// Whatever lies beside a database file, a command that only reads never writes it into the file and
// leaves nothing beside it, the file named directly or through a symbolic link (whose target SQLite
// opens, its log and journal beside the target): version and lists read the file with a log
// through an open that cannot write the file and keeps the log's index in its own memory, and say
// that the log lies there; they refuse a journal that SQLite would roll back into the file. check
// refuses the file, which the program would open with the log written into it, saying what it found.
TEST_F(VardolinDbTest, ALogBesideTheFileIsNeverWrittenIntoIt) {
  const QString ours = File("dated/ours.db"), other = File("other.db"), earlier = File("earlier.db");
  const QString link = File("latest.db");
  ASSERT_TRUE(QDir().mkpath(File("dated")));
  ASSERT_EQ(Run({"create", "--sqlite", ours}).exitCode, 0);
  ASSERT_EQ(Run({"create", "--sqlite", other}).exitCode, 0);
  ASSERT_TRUE(QFile::copy(ours, earlier));
  ASSERT_TRUE(QFile::link(QStringLiteral("dated/ours.db"), link));
  // The log of a database whose connection is still open, with pages the file does not hold yet.
  const auto logOf = [](const QString& file, const QString& change, QByteArray& log, QByteArray& shm) {
    const QString name = QStringLiteral("writer-") + file;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(file);
      ASSERT_TRUE(db.open());
      QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
      ASSERT_TRUE(QSqlQuery(db).exec(change));
      QFile wal(file + "-wal"), memory(file + "-shm");
      ASSERT_TRUE(wal.open(QIODevice::ReadOnly) && memory.open(QIODevice::ReadOnly));
      log = wal.readAll();
      shm = memory.readAll();
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_FALSE(log.isEmpty());
  };
  QByteArray earlierLog, earlierShm, otherLog, otherShm;
  logOf(earlier, QStringLiteral("DELETE FROM UApplicationText"), earlierLog, earlierShm);
  logOf(other, QStringLiteral("UPDATE UMeasureInfo SET ConversionFactor = 7"), otherLog, otherShm);
  // A rollback journal that another database's writer left as it was killed: a header and a page.
  const QByteArray journal = QByteArray::fromHex("d9d505f920a163d7") + QByteArray(4096 + 512, '\x2a');
  const struct {
    const char* what;
    QByteArray log, shm, journal;  // what lies beside the file; a null array: no such file
  } cases[] = {
      {"this database's log of an earlier state, with its shared memory", earlierLog, earlierShm, QByteArray()},
      {"this database's log of an earlier state alone", earlierLog, QByteArray(), QByteArray()},
      {"another database's log", otherLog, QByteArray(), QByteArray()},
      {"an empty log", QByteArray(""), QByteArray(), QByteArray()},
      {"shared memory alone", QByteArray(), QByteArray(32768, 0), QByteArray()},
      {"another database's rollback journal", QByteArray(), QByteArray(), journal},
      {"another database's rollback journal and log", otherLog, QByteArray(), journal},
  };
  const QByteArray digest = Digest(ours);
  for (const auto& c : cases) {
    for (const QString& named : {ours, link}) {
      SCOPED_TRACE(testing::Message() << c.what << (named == link ? ", named through a link" : ""));
      for (const char* companion : {"-wal", "-shm", "-journal"}) QFile::remove(ours + companion);
      const auto put = [&](const char* suffix, const QByteArray& bytes) {
        if (bytes.isNull()) return;
        QFile f(ours + suffix);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
      };
      put("-wal", c.log);
      put("-shm", c.shm);
      put("-journal", c.journal);
      const QStringList beside = Entries(File("dated"));
      const Result check = Run({"check", "--sqlite", named});
      EXPECT_EQ(check.exitCode, 1);
      EXPECT_TRUE(check.err.contains(QStringLiteral("\"%1-").arg(QFileInfo(ours).canonicalFilePath())))
          << "names what lies beside the file itself: " << check.err.toStdString();
      EXPECT_TRUE(check.err.contains(QLatin1String("beside the file, so it is not checked")))
          << check.err.toStdString();
      // None of these is the file's own log: the check names what it found, and never gives .backup,
      // which would write it into the copy it makes.
      EXPECT_FALSE(check.err.contains(QLatin1String(".backup COPY"))) << check.err.toStdString();
      for (const char* command : {"version", "lists"}) {
        const Result r = Run({command, "--sqlite", named});
        if (!c.journal.isNull()) {
          EXPECT_EQ(r.exitCode, 3) << command;
          EXPECT_TRUE(r.err.contains(QLatin1String("and nothing was changed: a rollback journal")))
              << command << ": " << r.err.toStdString();
          EXPECT_TRUE(r.err.contains(QLatin1String("This command only reads, so it did not open the database")))
              << command << ": " << r.err.toStdString();
        } else {
          EXPECT_EQ(r.err.contains(QLatin1String("Note: a write-ahead log with changes lies beside the database")),
                    !c.log.isEmpty())
              << command << ": " << r.err.toStdString();
        }
        EXPECT_EQ(Digest(ours), digest) << command;
        if (!c.log.isNull()) {
          EXPECT_EQ(Digest(ours + "-wal"), QCryptographicHash::hash(c.log, QCryptographicHash::Sha256)) << command;
        }
        // Nothing made beside it, and nothing that lay there removed (shared memory a killed run left
        // too).
        EXPECT_EQ(Entries(File("dated")), beside) << command;
      }
      EXPECT_EQ(Digest(ours), digest);
    }
  }
  // The file alone is sound.
  for (const char* companion : {"-wal", "-shm", "-journal"}) QFile::remove(ours + companion);
  EXPECT_EQ(Run({"check", "--sqlite", ours}).exitCode, 0);
  EXPECT_EQ(Run({"check", "--sqlite", link}).exitCode, 0);
  // check reads SQLite files alone: another option is a wrong command line.
  const Result postgres = Run({"check", "--postgres", "vardolin"});
  EXPECT_EQ(postgres.exitCode, 2);
  EXPECT_TRUE(postgres.err.startsWith(QStringLiteral("check reads SQLite files only"))) << postgres.err.toStdString();
}

// Root writes into read-only folders; its child runs without the capabilities that let it (the
// bounding set loses them, so the program it starts never has them), as any other user would.
void WithoutFileOverride() {
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

// A database in a folder that cannot be written: SQLite cannot keep the shared memory of its
// write-ahead log there, and the read says so in plain words.
TEST_F(VardolinDbTest, DatabaseInAReadOnlyFolderGetsAClearAnswer) {
  const QString folder = File("readonly");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = folder + "/db.db";
  ASSERT_EQ(Run({"create", "--sqlite", file}).exitCode, 0);
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  // The folder must really be read-only for the child: a probe tries to write there first.
  QProcess probe;
  probe.setChildProcessModifier(WithoutFileOverride);
  probe.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral(": > \"$0\""), folder + "/probe"});
  ASSERT_TRUE(probe.waitForFinished(testsupport::kEventWaitMs));
  if (QFile::exists(folder + "/probe")) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GTEST_SKIP() << "the folder cannot be made read-only for a child process here";
  }
  QProcess p;
  p.setChildProcessModifier(WithoutFileOverride);
  Start(p, {"version", "--sqlite", file});
  const Result r = Finish(p);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(r.exitCode == 0 || r.err.contains(QStringLiteral("its folder cannot be written"))) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QStringLiteral("readonly database")));
}

// With no per-user data folder to be had, the default database has no place: create says so
// and makes nothing in the working folder.
TEST_F(VardolinDbTest, NoDefaultDatabaseWithoutTheDataFolder) {
  QFile blocker(File("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QProcess p;
  QProcessEnvironment env = Environment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), File("blocker") + "/below");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(dir.path());
  p.start(QStringLiteral(VARDOLIN_DB_EXE), {"create"});
  const Result r = Finish(p);
  // The settings name no place for a database: a settings problem, said without the usage.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be made"))) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QStringLiteral("Usage:"))) << r.err.toStdString();
  EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("blocker")});
}

// Settings that name no database the tool may open get status 3 and the reason alone, as the
// program gives them: a refused database name, a missing default database (with the line that
// makes it). Only a wrong command line gets the usage, with status 2.
TEST_F(VardolinDbTest, ASettingsProblemIsStatusThreeWithoutTheUsage) {
  const QString folder = home + "/Tarq Research/vardolin";
  ASSERT_TRUE(QDir().mkpath(folder));
  const Result missing = Run({"version"});
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_EQ(missing.err.trimmed(), QStringLiteral("The database file \"%1\" does not exist. Create it with: "
                                                  "vardolin-db create --sqlite \"%1\"")
                                       .arg(folder + "/TARQDATA.db"));
  {
    QFile ini(folder + "/VardolinSQL.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DatabaseConnection]\r\nProvider=QPSQL\r\nServerName=dbhost\r\nDatabaseName=me:s3cret@db\r\n");
  }
  for (const char* command : {"create", "version", "lists"}) {
    SCOPED_TRACE(command);
    const Result refused = Run({command});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("The setting DatabaseName holds ':' before an '@'")))
        << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(QStringLiteral("Usage:")));
    EXPECT_FALSE(refused.err.contains(QStringLiteral("s3cret")));
  }
  const Result wrong = Run({"version", "--sqlite"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_TRUE(wrong.err.contains(QStringLiteral("Usage:")));
}

// With no option, vardolin-db takes the database of the settings, as the program does: a
// per-user INI file naming an SQLite file elsewhere makes create make that file and version
// read it.
TEST_F(VardolinDbTest, WithoutAnOptionTheUsersSettingsNameTheDatabase) {
  const QString folder = home + "/Tarq Research/vardolin";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString elsewhere = File("elsewhere/mine.db");
  ASSERT_TRUE(QDir().mkpath(File("elsewhere")));
  {
    QFile ini(folder + "/VardolinSQL.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[DatabaseConnection]\r\nProvider=QSQLITE\r\nDatabaseName=" + elsewhere + "\r\n").toUtf8());
  }
  const Result created = Run({"create"});
  EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
  EXPECT_TRUE(created.out.contains(elsewhere)) << created.out.toStdString();
  EXPECT_TRUE(QFileInfo(elsewhere).size() > 0);
  EXPECT_FALSE(QFile::exists(folder + "/TARQDATA.db"));
  const Result version = Run({"version"});
  EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
  EXPECT_TRUE(version.out.contains(QStringLiteral("Structure version:")));
  const Result again = Run({"create"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(again.err.contains(QStringLiteral("already holds a Vardolin database")));
}

// Connection texts that try to carry a password, another host or the other backend are
// refused before anything connects, and the refusal never repeats the secret.
TEST_F(VardolinDbTest, HostileConnectionOptionsAreRefusedWithoutEchoingSecrets) {
  const QList<QStringList> cases{
      {"version", "--postgres", "Database=v;Options=password=s3cret"},
      {"version", "--postgres", "Database=v;Options=host=s3cret.example"},
      {"version", "--postgres", "postgresql://alice:s3cret@localhost/v"},
      {"version", "--postgres", "Database=postgres://alice:s3cret@localhost/v"},
      {"version", "--postgres", "host=localhost password=s3cret"},
      {"version", "--postgres", "Database=v;Driver=QSQLITE"},
      {"version", "--postgres", "Database=v;s3cret"},
      {"create", "--sqlite", "file:s3cret.db?mode=rwc"},
      // Where a password could begin in a name of its own: never sent to the server, which
      // repeats a database, host or login it cannot find in its reason and its log.
      {"version", "--postgres", "vardolin s3cret"},
      {"create", "--postgres", "me:s3cret@vardolin"},
      {"version", "--postgres", "vardolin%20password%3Ds3cret"},
      {"version", "--postgres", "Database=v;Host=me:s3cret@dbhost"},
      // A login is a name as well: the server names a login it does not know in its log.
      {"version", "--postgres", "Database=v;User=name:s3cret@x"},
      {"version", "--postgres", "Database=v;User=me password=s3cret"},
  };
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Result r = Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.contains(QStringLiteral("s3cret"))) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("s3cret")));
  }
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

// Two creates in one PostgreSQL database at once: one makes the schema, the other is told the
// database holds one, in plain words.
TEST_F(VardolinDbTest, PostgresCreateRaceLoserGetsAClearText) {
  daxLayer::ConnectionSettings server;
  if (!PostgresTestServer(server)) {
    if (!qEnvironmentVariableIsEmpty("VARDOLIN_REQUIRE_PG")) FAIL() << "VARDOLIN_TEST_PG names no server";
    GTEST_SKIP() << "set VARDOLIN_TEST_PG to run the PostgreSQL half";
  }
  const QString name = QStringLiteral("vcreate_%1").arg(getpid());
  auto admin = daxLayer::OpenConnection(server);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    daxLayer::ExecuteSQLnoResults(admin,
                                  QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name));
    daxLayer::ConnectionSettings target = server;
    target.database = name;
    const QString text = target.ToText().section(QLatin1Char(';'), 1, -1);  // without the driver
    QProcess a, b;
    Start(a, {"create", "--postgres", text});
    Start(b, {"create", "--postgres", text});
    const Result ra = Finish(a), rb = Finish(b);
    ASSERT_EQ((ra.exitCode == 0) + (rb.exitCode == 0), 1) << ra.err.toStdString() << rb.err.toStdString();
    const Result& loser = ra.exitCode == 0 ? rb : ra;
    EXPECT_EQ(loser.exitCode, 1);
    EXPECT_TRUE(loser.err.contains(QStringLiteral("already holds a Vardolin schema"))) << loser.err.toStdString();
  }
  daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

}  // namespace
