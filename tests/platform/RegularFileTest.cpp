#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/RegularFile.h"
#include "support/PrintQString.h"

using namespace platform;

namespace {

// A failed read says whether nothing is there, which the settings files' reader takes instead of
// asking the file system again; a file that is there but not read is never "missing", nor is a
// link that leads to nothing or round a loop, which says where it leads.
TEST(RegularFile, AFailedReadSaysWhetherNothingIsThere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("file.txt"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("text");
  }
  const QString dangling = dir.filePath(QStringLiteral("dangling"));
  ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(QStringLiteral("gone"))).constData(),
                      QFile::encodeName(dangling).constData()),
            0);
  const QString loop = dir.filePath(QStringLiteral("loop"));
  ASSERT_EQ(::symlink(QFile::encodeName(loop).constData(), QFile::encodeName(loop).constData()), 0);
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  struct Case {
    QString path;
    bool read;
    bool missing;
    QString why;  // when it is said here
  };
  const Case cases[] = {
      {file, true, false, QString()},
      {dir.filePath(QStringLiteral("none.txt")), false, true, QString()},
      {dir.filePath(QStringLiteral("no/folder.txt")), false, true, QString()},
      {file + QStringLiteral("/below.txt"), false, true, QString()},  // a file where a folder should be
      {dangling, false, false,
       QStringLiteral("It is a link to %1, which does not exist.").arg(dir.filePath(QStringLiteral("gone")))},
      {loop, false, false, QStringLiteral("It is a link to %1, which leads round a loop of links.").arg(loop)},
      {dir.path(), false, false, QString()},
      {fifo, false, false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QByteArray bytes;
    QString why;
    bool missing = !c.missing;
    EXPECT_EQ(ReadRegularFile(c.path, 1024, bytes, why, &missing), c.read);
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(why.isEmpty(), c.read);
    if (!c.why.isEmpty()) {
      EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(bytes, c.read ? QByteArray("text") : QByteArray());
  }
}

}  // namespace
