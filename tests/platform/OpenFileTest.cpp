// A file's stamp tells a file written since, another put over it, another name made for it; the
// record locks another process holds on a range are seen for what they are; a file is moved into
// a name only where nothing stands.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/FileIdentity.h"
#include "platform/OpenFile.h"
#include "support/PrintQString.h"

namespace {

bool Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// What each change does to a file's stamp: whether the file is the same, unchanged, and how many
// names it has.
TEST(FileStamp, TellsAFileWrittenReplacedOrGivenAnotherName) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("db")), other = dir.filePath(QStringLiteral("other"));
  const struct {
    const char* what;
    std::function<void()> change;
    bool sameFile, unchanged;
    quint64 links;
  } cases[] = {
      {"nothing", [] {}, true, true, 1},
      {"its bytes written in place (its inode kept, as cp does)", [&] { ASSERT_TRUE(Put(file, "written")); }, true,
       false, 1},
      {"its permissions changed", [&] { ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0); }, true,
       false, 1},
      {"another name given to it",
       [&] { ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0); }, true,
       false, 2},
      {"another file moved in its place",
       [&] {
         ASSERT_TRUE(Put(other, "moved"));
         ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
       },
       false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(file);
    QFile::remove(other);
    ASSERT_TRUE(Put(file, "first"));
    const platform::FileStamp before = platform::StampOf(file);
    ASSERT_TRUE(before.known());
    EXPECT_TRUE(before.regular);
    c.change();
    const platform::FileStamp after = platform::StampOf(file);
    EXPECT_EQ(after.identity.IsSameFile(before.identity), c.sameFile);
    EXPECT_EQ(after.IsUnchanged(before), c.unchanged);
    EXPECT_EQ(after.links, c.links);
    // The same stamp through an open descriptor.
    const platform::Descriptor fd = platform::Descriptor::Open(file, platform::Descriptor::Access::Read);
    EXPECT_TRUE(platform::StampOf(fd.Fd()).IsUnchanged(after));
  }
  EXPECT_FALSE(platform::StampOf(dir.filePath(QStringLiteral("missing"))).known());
  EXPECT_FALSE(platform::EntryAt(dir.filePath(QStringLiteral("missing"))).present);
  ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), other));
  EXPECT_TRUE(platform::EntryAt(other).link);
  EXPECT_FALSE(platform::EntryAt(other).regular);
  EXPECT_FALSE(platform::StampOf(other).known());
}

// Another process's locks on a range: none, one for reading (several can hold it), one for writing
// (which keeps every other lock off); a lock this process holds is not another's.
TEST(RecordLocks, AnotherProcesssLockOnARangeIsSeenForWhatItIs) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("locked"));
  ASSERT_TRUE(Put(file, QByteArray(4096, 'x')));
  for (const platform::RangeLock held :
       {platform::RangeLock::None, platform::RangeLock::Read, platform::RangeLock::Write}) {
    SCOPED_TRACE(int(held));
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
      struct flock lock {};
      lock.l_type = held == platform::RangeLock::Write ? F_WRLCK : F_RDLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = 100;
      lock.l_len = 10;
      const char said = held == platform::RangeLock::None || ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      if (::write(ready[1], &said, 1) != 1) ::_exit(3);
      char any = 0;
      if (::read(go[0], &any, 1) < 0) ::_exit(4);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ASSERT_EQ(said, 'y');
    const platform::Descriptor fd = platform::Descriptor::Open(file, platform::Descriptor::Access::ReadWrite);
    EXPECT_EQ(platform::LockOn(fd.Fd(), 0, 4096), held);
    EXPECT_EQ(platform::LockOn(fd.Fd(), 200, 10), platform::RangeLock::None) << "a range apart";
    EXPECT_EQ(platform::LockForWriting(fd.Fd(), 0, 4096), held == platform::RangeLock::None);
    ::close(go[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
  }
}

// A move never replaces what stands at the name, and leaves the file one name.
TEST(MoveWithoutReplacing, MovesOnlyWhereNothingStands) {
  QTemporaryDir dir;
  const QString from = dir.filePath(QStringLiteral("built")), to = dir.filePath(QStringLiteral("final"));
  ASSERT_TRUE(Put(from, "new"));
  int error = 0;
  ASSERT_TRUE(platform::MoveWithoutReplacing(from, to, error));
  EXPECT_FALSE(QFile::exists(from));
  EXPECT_EQ(platform::StampOf(to).links, 1u);
  ASSERT_TRUE(Put(from, "another"));
  EXPECT_FALSE(platform::MoveWithoutReplacing(from, to, error));
  EXPECT_EQ(error, EEXIST);
  QFile kept(to);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("new"));
}

}  // namespace
