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
// asking the file system again; a file that is there but not read is never "missing".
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
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  struct Case {
    QString path;
    bool read;
    bool missing;
  };
  const Case cases[] = {
      {file, true, false},
      {dir.filePath(QStringLiteral("none.txt")), false, true},
      {dir.filePath(QStringLiteral("no/folder.txt")), false, true},
      {file + QStringLiteral("/below.txt"), false, true},  // a file where a folder should be
      {dangling, false, true},
      {dir.path(), false, false},
      {fifo, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QByteArray bytes;
    QString why;
    bool missing = !c.missing;
    EXPECT_EQ(ReadRegularFile(c.path, 1024, bytes, why, &missing), c.read);
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(why.isEmpty(), c.read);
    EXPECT_EQ(bytes, c.read ? QByteArray("text") : QByteArray());
  }
}

}  // namespace
