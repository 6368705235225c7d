#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/DaxConnection.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "settings/Preferences.h"
#include "settings/PrefsTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

class AppSettingsTest : public ::testing::Test {
 protected:
  TestAppContext app;
  QTemporaryDir programDir;
  QString programIni = programDir.filePath("VardolinSQL.ini");
  CPreferences prefs;

  void SetUp() override { prefs.SetProgramIniPath(programIni); }
  void PutProgramIni(const QByteArray& bytes) {
    QFile f(programIni);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QString UserIni() const { return app.GetUserDataFolder() + "VardolinSQL.ini"; }
};

TEST_F(AppSettingsTest, WithoutAnIniFileTheDefaultsOpenTheDefaultSqliteDatabase) {
  EXPECT_EQ(prefs.LoadAppSettings(0), 1);
  EXPECT_EQ(prefs.UsesUDLFileConnection, 0);
  EXPECT_EQ(prefs.UDLFilePathString, "");
  EXPECT_EQ(prefs.Provider, "SQLOLEDB.1");
  EXPECT_EQ(prefs.GetCommandTimeout(), 20);
  EXPECT_EQ(prefs.DatabaseName, "TARQDATA");
  EXPECT_EQ(prefs.ServerName, platform::GetUsersComputerName() + "\\TARQ");
  EXPECT_EQ(prefs.CheckForUpdates, 1);
  EXPECT_EQ(prefs.UseGlobalSettings, 0);
  EXPECT_EQ(prefs.GlobalSettingsOwnerName, "");
  EXPECT_EQ(prefs.GlobalSettingsOwnerId, 0);
  EXPECT_EQ(prefs.NutrientFilesFolderPath, "");
  EXPECT_EQ(prefs.NovaPdfPrinterName, "novaPDF");
  EXPECT_EQ(prefs.GetIniFile(), UserIni());  // the per-user file is current after the load

  daxLayer::ConnectionSettings s;
  QString why;
  ASSERT_TRUE(prefs.BuildConnectionSettings(s, why)) << why.toStdString();
  EXPECT_EQ(s.backend, daxLayer::Backend::SQLite);
  EXPECT_EQ(s.database, platform::ResolveSqliteFile("TARQDATA"));
  EXPECT_EQ(s.busyTimeoutMs, 20000);  // the command timeout waits for another writer's lock
  EXPECT_TRUE(s.ToText().startsWith("Driver=QSQLITE;Database="));
}

TEST_F(AppSettingsTest, ReadsTheProgramFileAndStripsTheServersBackslashes) {
  PutProgramIni(
      "[DatabaseConnection]\r\n"
      "Provider=QPSQL\r\n"
      "ServerName=\\\\dbhost\\TARQ\r\n"
      "DatabaseName=vardolin\r\n"
      "CommandTimeout=\r\n"
      "Password=never-read\r\n"
      "[Application]\r\n"
      "UseGlobalSettings=1\r\n"
      "GlobalSettingsOwnerName=shared\r\n"
      "NovaPdfPrinterName=\r\n");
  prefs.LoadAppSettings(0);
  EXPECT_EQ(prefs.ServerName, "dbhost\\TARQ");
  EXPECT_EQ(prefs.GetCommandTimeout(), 20);        // present but empty: the default
  EXPECT_EQ(prefs.NovaPdfPrinterName, "novaPDF");  // likewise for a text
  EXPECT_EQ(prefs.UseGlobalSettings, 1);
  EXPECT_EQ(prefs.GlobalSettingsOwnerName, "shared");

  daxLayer::ConnectionSettings s;
  QString why;
  ASSERT_TRUE(prefs.BuildConnectionSettings(s, why)) << why.toStdString();
  EXPECT_EQ(s.ToText(), "Driver=QPSQL;Database=vardolin;Host=dbhost");
  QString text;
  ASSERT_TRUE(prefs.BuildConnectionText(text, why));
  EXPECT_EQ(daxLayer::SetConnectionString(0, text), 1);
  EXPECT_EQ(daxLayer::GetConnectionString(0), text);
}

TEST_F(AppSettingsTest, ConnectionSettingsRefuseWhatCannotBeOpened) {
  struct Case {
    const char *provider, *database;
    int udl;
    bool ok;
  } cases[] = {
      {"SQLOLEDB.1", "TARQDATA", 0, true}, {"qsqlite", "/tmp/x.db", 0, true}, {"PostgreSQL", "db", 0, true},
      {"MSDASQL", "TARQDATA", 0, false},   {"QSQLITE", "", 0, false},         {"QSQLITE", "TARQDATA", 1, false},
  };
  for (const Case& c : cases) {
    prefs.Provider = c.provider;
    prefs.DatabaseName = c.database;
    prefs.UsesUDLFileConnection = c.udl;
    daxLayer::ConnectionSettings s;
    QString why;
    EXPECT_EQ(prefs.BuildConnectionSettings(s, why), c.ok) << c.provider << " " << c.database;
    EXPECT_EQ(why.isEmpty(), c.ok);
  }
}

TEST_F(AppSettingsTest, SavingWritesThePerUserFileAndNeverTheProgramFolder) {
  PutProgramIni("[DatabaseConnection]\r\nCommandTimeout=45\r\n[Application]\r\nNutrientFilesFolderPath=/srv/n\r\n");
  const QByteArray before = [&] {
    QFile f(programIni);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  prefs.LoadAppSettings(0);
  EXPECT_EQ(prefs.GetCommandTimeout(), 45);
  prefs.ServerName = "otherhost";
  EXPECT_EQ(prefs.SaveAppSettings(), 1);

  QFile f(programIni);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_EQ(prefs.GetIniFile(), UserIni());
  // The one value changed is written; what the defaults or the shared file give is not.
  QFile user(UserIni());
  ASSERT_TRUE(user.open(QIODevice::ReadOnly));
  EXPECT_EQ(user.readAll(), QByteArray("[DatabaseConnection]\r\nServerName=otherhost\r\n"));
}

// Values read from the shared file are not copied into the user's: an administrator's later
// change there still reaches the user, while the user's own changes are kept.
TEST_F(AppSettingsTest, ASaveWritesOnlyWhatTheUserChanged) {
  PutProgramIni(
      "[DatabaseConnection]\r\nProvider=QPSQL\r\nServerName=\\\\dbhost\r\nDatabaseName=shared_db\r\n"
      "[Application]\r\nCheckForUpdates=0\r\nNovaPdfPrinterName=SharedPdf\r\n");
  ASSERT_EQ(prefs.LoadAppSettings(0), 1);
  ASSERT_EQ(prefs.ServerName, "dbhost");
  ASSERT_EQ(prefs.SaveAppSettings(), 1);
  EXPECT_FALSE(QFile::exists(UserIni()));

  PutProgramIni(
      "[DatabaseConnection]\r\nProvider=QPSQL\r\nServerName=newhost\r\nDatabaseName=moved_db\r\n"
      "[Application]\r\nCheckForUpdates=1\r\nNovaPdfPrinterName=SharedPdf\r\n");
  CPreferences next;
  next.SetProgramIniPath(programIni);
  next.LoadAppSettings(0);
  EXPECT_EQ(next.DatabaseName, "moved_db");
  EXPECT_EQ(next.ServerName, "newhost");
  EXPECT_EQ(next.CheckForUpdates, 1);

  // The user's changes: one differs from the shared value, one sets back a default that the
  // shared file overrides.
  next.NovaPdfPrinterName = QStringLiteral("MyPdf");
  next.Provider = QStringLiteral("SQLOLEDB.1");
  ASSERT_EQ(next.SaveAppSettings(), 1);
  QFile user(UserIni());
  ASSERT_TRUE(user.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      user.readAll(),
      QByteArray("[DatabaseConnection]\r\nProvider=SQLOLEDB.1\r\n\r\n[Application]\r\nNovaPdfPrinterName=MyPdf\r\n"));
  CPreferences last;
  last.SetProgramIniPath(programIni);
  last.LoadAppSettings(0);
  EXPECT_EQ(last.Provider, "SQLOLEDB.1");
  EXPECT_EQ(last.NovaPdfPrinterName, "MyPdf");
  EXPECT_EQ(last.DatabaseName, "moved_db");
}

// User over system, key by key: the per-user file's value wins, the shared file fills what it
// lacks (or leaves empty), the default what neither has; a save and a new load give back
// what was saved, and the shared file never changes.
TEST_F(AppSettingsTest, PerUserFileReadsOverTheSharedOneKeyByKey) {
  PutProgramIni(
      "[DatabaseConnection]\r\n"
      "Provider=QPSQL\r\n"
      "DatabaseName=shared_db\r\n"
      "ServerName=dbhost\r\n"
      "CommandTimeout=45\r\n"
      "[Application]\r\n"
      "GlobalSettingsOwnerName=shared owner\r\n"
      "NovaPdfPrinterName=SharedPdf\r\n");
  {
    QFile user(UserIni());
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("[DatabaseConnection]\r\nDatabaseName=my_db\r\nServerName=\r\n[Application]\r\nCheckForUpdates=0\r\n");
  }
  const QByteArray shared = [&] {
    QFile f(programIni);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  ASSERT_EQ(prefs.LoadAppSettings(0), 1);
  struct Case {
    const char* key;
    QString value;
    const char* from;
  };
  const QList<Case> cases{
      {"DatabaseName", prefs.DatabaseName, "my_db"},  // in both: the user's
      {"Provider", prefs.Provider, "QPSQL"},          // shared only
      {"ServerName", prefs.ServerName, "dbhost"},     // empty for the user: the shared one
      {"CommandTimeout", QString::number(prefs.GetCommandTimeout()), "45"},
      {"CheckForUpdates", QString::number(prefs.CheckForUpdates), "0"},  // user only
      {"NovaPdfPrinterName", prefs.NovaPdfPrinterName, "SharedPdf"},
      {"UDLFilePathString", prefs.UDLFilePathString, ""},  // neither: the default
      {"UseGlobalSettings", QString::number(prefs.UseGlobalSettings), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, QString::fromUtf8(c.from)) << c.key;

  prefs.DatabaseName = QStringLiteral("saved_db");
  prefs.NovaPdfPrinterName = QStringLiteral("MyPdf");
  ASSERT_EQ(prefs.SaveAppSettings(), 1);
  CPreferences again;
  again.SetProgramIniPath(programIni);
  again.LoadAppSettings(0);
  EXPECT_EQ(again.DatabaseName, "saved_db");
  EXPECT_EQ(again.NovaPdfPrinterName, "MyPdf");
  EXPECT_EQ(again.Provider, "QPSQL");
  EXPECT_EQ(again.CheckForUpdates, 0);
  EXPECT_EQ(again.GetCommandTimeout(), 45);  // never written, still read from the shared file
  QFile f(programIni);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), shared);
}

// A ';' in a setting stays part of its value: it cannot add or override connection keys.
TEST_F(AppSettingsTest, SettingsValuesCannotAddConnectionKeys) {
  prefs.Provider = "QPSQL";
  prefs.ServerName = "dbhost;User=postgres";
  prefs.DatabaseName = "vardolin;Driver=QSQLITE";
  QString text, why;
  daxLayer::ConnectionSettings s;
  if (prefs.BuildConnectionText(text, why)) {
    ASSERT_TRUE(daxLayer::ParseConnectionText(text, s, why)) << why.toStdString();
    EXPECT_EQ(s.backend, daxLayer::Backend::PostgreSQL);
    EXPECT_EQ(s.database, prefs.DatabaseName);
    EXPECT_EQ(s.host, prefs.ServerName);
    EXPECT_TRUE(s.user.isEmpty());
  }
  prefs.DatabaseName = "vardolin;Password=hunter2";
  prefs.ServerName = "dbhost";
  why.clear();
  EXPECT_FALSE(prefs.BuildConnectionText(text, why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_FALSE(why.contains("hunter2"));

  prefs.Provider = "QSQLITE";
  prefs.DatabaseName = "/tmp/a;Driver=QPSQL;Database=b.db";
  ASSERT_TRUE(prefs.BuildConnectionText(text, why)) << why.toStdString();
  ASSERT_TRUE(daxLayer::ParseConnectionText(text, s, why));
  EXPECT_EQ(s.backend, daxLayer::Backend::SQLite);
  EXPECT_EQ(s.database, prefs.DatabaseName);  // a strange file name, never another backend
}

// A PostgreSQL database or server name in which a password could begin (after a blank, '?', ';',
// '=' or "://", a ':' before an '@', a '%' and two hexadecimal digits) is refused before anything
// is sent: the server repeats a name it cannot find in its
// reason and its log. The reason names the setting, never its text. An SQLite file name is a
// path on this machine, where a blank is an ordinary character.
TEST_F(AppSettingsTest, PostgresNamesWhereAPasswordCouldBeginAreRefusedWithoutRepeatingThem) {
  const struct {
    const char *provider, *server, *database;
    const char* says;  // the start of the reason, or null when the settings are taken
  } cases[] = {
      {"QPSQL", "dbhost", "vardolin hunter2", "The setting DatabaseName holds a blank"},
      {"QPSQL", "dbhost", "vardolin?hunter2", "The setting DatabaseName holds '?'"},
      {"QPSQL", "dbhost", "vardolin;hunter2", "The setting DatabaseName holds ';'"},
      {"QPSQL", "dbhost", "postgres://me:hunter2@dbhost/vardolin", "The setting DatabaseName holds \"://\""},
      {"QPSQL", "dbhost hunter2", "vardolin", "The setting ServerName holds a blank"},
      {"QPSQL", "dbhost\\TARQ;hunter2", "vardolin", "The setting ServerName holds ';'"},
      {"PostgreSQL", "postgresql://me:hunter2@dbhost", "vardolin", "The setting ServerName holds \"://\""},
      {"QPSQL", "dbhost", "me:hunter2@vardolin",
       "The setting DatabaseName holds ':' before an '@' (a login and its password)"},
      {"QPSQL", "me:hunter2@dbhost\\TARQ", "vardolin",
       "The setting ServerName holds ':' before an '@' (a login and its password)"},
      {"QPSQL", "dbhost", "vardolin%20password%3Dhunter2",
       "The setting DatabaseName holds '%' and two hexadecimal digits (an encoded character)"},
      {"QPSQL", "dbhost", "password=hunter2", "The setting DatabaseName holds '='"},
      {"QPSQL", "dbhost\\TARQ", "vardolin", nullptr},
      {"QPSQL", "dbhost:5432", "me@vardolin", nullptr},
      {"QPSQL", "::1", "vardolin%zz", nullptr},
      {"QPSQL", "/run/postgresql", "vardolin-2", nullptr},
      {"QSQLITE", "my pc\\TARQ", "/srv/My Data/vardolin hunter2.db", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " / " + c.database);
    prefs.Provider = c.provider;
    prefs.ServerName = c.server;
    prefs.DatabaseName = c.database;
    daxLayer::ConnectionSettings s;
    QString why;
    EXPECT_EQ(prefs.BuildConnectionSettings(s, why), c.says == nullptr) << why.toStdString();
    if (c.says) {
      EXPECT_TRUE(why.startsWith(QLatin1String(c.says) + QLatin1String(", where a password could begin")))
          << why.toStdString();
      EXPECT_FALSE(why.contains(QLatin1String("hunter2"))) << why.toStdString();
    }
  }
}

TEST_F(AppSettingsTest, RecentFilesAreReadFromEitherFileAndWrittenPerUser) {
  PutProgramIni("[Recent File List]\r\nFile1=/old/a.vdp\r\nFile2=/old/b.vdp\r\n");
  EXPECT_EQ(prefs.LoadRecentFileList(5), (QStringList{"/old/a.vdp", "/old/b.vdp"}));
  ASSERT_TRUE(prefs.SaveRecentFileList({"/new/c.vdp"}));
  EXPECT_EQ(prefs.LoadRecentFileList(5), (QStringList{"/new/c.vdp"}));
  EXPECT_EQ(platform::ReadProfileString(programIni, "Recent File List", "File1", "", 100), "/old/a.vdp");
}

}  // namespace

// The user's settings file names the database every run writes to: one that another user wrote, or
// may write, stops the start with a line naming it and its owner, and its database is never opened.
TEST_F(AppSettingsTest, ASettingsFileNotTheUsersAloneStopsTheStartNamingIt) {
  const QByteArray text = "[DatabaseConnection]\nProvider=QSQLITE\nDatabaseName=/tmp/theirs.db\n";
  struct Case {
    const char* name;
    bool anotherUser;
    mode_t mode;
    const char* said;
  };
  const Case cases[] = {{"the user's, 0600", false, 0600, nullptr},
                        {"the user's, others may write it", false, 0666, "Others may write the file"},
                        {"the user's, its group may write it", false, 0620, "Others may write the file"},
                        {"another user's", true, 0644, "belongs to another user (nobody)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.anotherUser && ::geteuid() != 0) continue;
    {
      QFile user(UserIni());
      ASSERT_TRUE(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
      user.write(text);
    }
    const QByteArray native = QFile::encodeName(UserIni());
    ASSERT_EQ(::chown(native.constData(), c.anotherUser ? 65534 : ::geteuid(), gid_t(-1)), 0);
    ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
    CPreferences loaded;
    loaded.SetProgramIniPath(programIni);
    loaded.LoadAppSettings(0);
    const QString unread = loaded.GetUnreadSettingsText();
    if (!c.said) {
      EXPECT_EQ(unread, QString());
      EXPECT_EQ(loaded.DatabaseName, "/tmp/theirs.db");
    } else {
      EXPECT_TRUE(unread.startsWith(QStringLiteral("The settings file %1 is not read: ").arg(UserIni())))
          << unread.toStdString();
      EXPECT_TRUE(unread.contains(QLatin1String(c.said))) << unread.toStdString();
      // One way out is said once: the judgement's own, then the line's other.
      EXPECT_LE(unread.count(QLatin1String("yours alone")), 1) << unread.toStdString();
    }
    ASSERT_TRUE(QFile::remove(UserIni()));
  }
}

// The settings file the program makes is the user's alone whatever the umask: under a loose one
// (002) it would otherwise be refused, at the next start, as a file others may write.
TEST_F(AppSettingsTest, ASettingsFileTheProgramMakesIsReadAgainUnderALooseUmask) {
  ASSERT_FALSE(QFile::exists(UserIni()));
  const mode_t old = ::umask(002);
  const bool saved = prefs.SaveRecentFileList({"/new/c.vdp"});
  ::umask(old);
  ASSERT_TRUE(saved);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(UserIni()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  CPreferences loaded;
  loaded.SetProgramIniPath(programIni);
  loaded.LoadAppSettings(0);
  EXPECT_EQ(loaded.GetUnreadSettingsText(), QString());
  EXPECT_EQ(loaded.LoadRecentFileList(5), (QStringList{"/new/c.vdp"}));
}
