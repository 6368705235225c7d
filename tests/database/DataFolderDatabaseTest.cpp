// A database the program makes in the user's data folder, or in a folder below it (a settings file
// naming "sub/y"), holds persons' records: it is the user's alone (0600) whatever the umask. One
// named elsewhere takes the user's umask, as any file the user makes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "database/SqliteFile.h"
#include "platform/Paths.h"

TEST(DataFolderDatabase, ADatabaseMadeInOrBelowTheDataFolderIsTheUsersAloneWhateverTheUmask) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("share"))));
  const mode_t oldMask = ::umask(002);
  const QString own = platform::UserDataFolder();
  ASSERT_FALSE(own.isEmpty());
  const struct {
    const char* where;
    QString folder;
    mode_t mode;
  } cases[] = {
      {"in the data folder", own, 0600},
      {"below the data folder", own + QStringLiteral("sub/"), 0600},
      {"elsewhere", dir.filePath(QStringLiteral("elsewhere/")), 0664},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(QDir().mkpath(c.folder));
    QString error;
    const QString path = c.folder + QStringLiteral("x.db");
    ASSERT_TRUE(dbschema::CreateSqliteFile(path, QStringLiteral("test"), error)) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
  }
  ::umask(oldMask);
  qputenv("XDG_DATA_HOME", oldHome);
}
