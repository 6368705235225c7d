#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ReplacementFile.h"
#include "support/FileSizeLimit.h"
#include "support/PrintQString.h"

namespace {

QByteArray ReplacementBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void PutReplacementBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(ReplacementFile, TheTargetChangesOnlyWhenTheNewFileIsWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  PutReplacementBytes(path, "old");
  const QByteArray big(64 * 1024, 'x');

  // A write past the size limit (as on a full disk): refused with the system's reason, and
  // every later write too; the old file stays and no new file is left beside it.
  {
    platform::ReplacementFile file(path);
    QString why;
    ASSERT_TRUE(file.Begin(why)) << why.toStdString();
    {
      testsupport::ScopedFileSizeLimit limit(4096);
      EXPECT_EQ(file.write(big), -1);
      EXPECT_EQ(file.write("more"), -1);
    }
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.Commit(why));
    EXPECT_EQ(why, QStringLiteral("File too large"));
  }
  EXPECT_EQ(ReplacementBytes(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});

  // Dropped (a cancelled job), and dropped by going away: the old file stays.
  for (const bool discard : {true, false}) {
    platform::ReplacementFile file(path);
    QString why;
    ASSERT_TRUE(file.Begin(why)) << why.toStdString();
    file.write("new");
    if (discard) file.Discard();
  }
  EXPECT_EQ(ReplacementBytes(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  // Whole: it takes the target's place; through a symbolic link the file it names is replaced
  // and the link stays.
  const QString link = dir.filePath(QStringLiteral("link.pdf"));
  ASSERT_TRUE(QFile::link(path, link));
  {
    platform::ReplacementFile file(link);
    QString why;
    ASSERT_TRUE(file.Begin(why)) << why.toStdString();
    EXPECT_EQ(file.write(big), big.size());
    EXPECT_TRUE(file.Commit(why)) << why.toStdString();
  }
  EXPECT_EQ(ReplacementBytes(path), big);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(ReplacementFile, AFolderThatCannotTakeANewFileIsRefusedAtTheStart) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("no such folder/report.pdf"));
  platform::ReplacementFile file(missing);
  QString why;
  EXPECT_FALSE(file.Begin(why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_FALSE(file.Commit(why));
  EXPECT_FALSE(QFileInfo::exists(missing));
}

// A writer that goes back to fill in what it wrote before (an image writer's offsets) finds its
// bytes where it put them; the new file keeps the old one's permissions. A parked file leaves the
// old file as it was until it is put, and nothing behind when it is dropped.
TEST(ReplacementFile, WritesThatGoBackAndAParkedFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("image.tif"));
  PutReplacementBytes(path, "old");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  {
    platform::ReplacementFile file(path);
    QString why;
    ASSERT_TRUE(file.Begin(why)) << why.toStdString();
    EXPECT_EQ(file.write("abcdef"), 6);
    EXPECT_EQ(file.size(), 6);
    ASSERT_TRUE(file.seek(2));
    EXPECT_EQ(file.write("XY"), 2);
    ASSERT_TRUE(file.seek(file.size()));
    EXPECT_EQ(file.write("gh"), 2);
    EXPECT_TRUE(file.Commit(why)) << why.toStdString();
  }
  EXPECT_EQ(ReplacementBytes(path), "abXYefgh");
  struct stat replaced {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 0777, 0640u);

  for (const bool put : {false, true}) {
    SCOPED_TRACE(put ? "put" : "dropped");
    platform::ParkedFile parked;
    {
      platform::ReplacementFile file(path);
      QString why;
      ASSERT_TRUE(file.Begin(why)) << why.toStdString();
      file.write("parked");
      ASSERT_TRUE(file.Park(parked, why)) << why.toStdString();
    }
    EXPECT_EQ(ReplacementBytes(path), "abXYefgh");
    EXPECT_EQ(parked.Path(), QFileInfo(path).canonicalFilePath());
    QString why;
    if (put)
      EXPECT_TRUE(parked.Put(why)) << why.toStdString();
    else
      parked.Drop();
    EXPECT_EQ(ReplacementBytes(path), put ? "parked" : "abXYefgh");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("image.tif")});
  }
}

// The new files a killed process left beside their targets (an export's panel images, parked until
// its file was in place) are removed by the next replacement in that folder; a live process's, and
// names that only look alike, stay.
TEST(ReplacementFile, NewFilesOfADeadProcessAreRemoved) {
  QTemporaryDir dir;
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  QString host = QSysInfo::machineHostName().left(64);
  host.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
  const auto left = [&](const char* target, qint64 pid) {
    return QStringLiteral(".%1.vardolin-%2-%3-aB3dE9").arg(QLatin1String(target), host).arg(pid);
  };
  const QStringList gone{left("Banana bread.png", dead), left("other.png", dead)};
  const QStringList stay{left("Honey oat porridge.png", ::getpid()), QStringLiteral(".notes.vardolin-x"),
                         left("Banana bread.png", dead) + QStringLiteral("x")};
  for (const QString& name : gone + stay) PutReplacementBytes(dir.filePath(name), "left\n");
  platform::ReplacementFile file(dir.filePath(QStringLiteral("Banana bread.png")));
  QString why;
  ASSERT_TRUE(file.Begin(why)) << why.toStdString();
  file.write("new");
  ASSERT_TRUE(file.Commit(why)) << why.toStdString();
  QStringList expected = stay + QStringList{QStringLiteral("Banana bread.png")};
  expected.sort();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

}  // namespace
