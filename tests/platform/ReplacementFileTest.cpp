#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

}  // namespace
