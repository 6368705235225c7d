#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/FileIdentity.h"
#include "platform/HeldFile.h"
#include "support/PrintQString.h"

using namespace platform;

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray ReadOrMissing(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A file is found by its identity where it stands now: at its path, renamed, in a renamed folder
// (also where a new folder took the old name), moved into a folder beside its own or a few folders
// down; not where it was removed, replaced by a new file of the same name, or moved far away.
TEST(FileIdentity, AFileIsFoundWhereItWasRenamedOrMovedNearby) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.path();
  const QString folder = root + QStringLiteral("/a/b");
  const QString path = folder + QStringLiteral("/export.csv");
  using Change = std::function<QString()>;  // does it; where the file stands after it ("" for nowhere)
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"nothing", [&] { return path; }},
      {"the file renamed",
       [&] {
         const QString to = folder + QStringLiteral("/renamed.csv");
         return QFile::rename(path, to) ? to : QStringLiteral("(rename failed)");
       }},
      {"its folder renamed",
       [&] {
         const QString to = root + QStringLiteral("/a/c");
         return QDir().rename(folder, to) ? to + QStringLiteral("/export.csv") : QStringLiteral("(rename failed)");
       }},
      {"its folder renamed, a new folder of the old name with a new file in it",
       [&] {
         const QString to = root + QStringLiteral("/a/c");
         if (!QDir().rename(folder, to) || !QDir().mkpath(folder) || !WriteWhole(path, "another\r\n"))
           return QStringLiteral("(change failed)");
         return to + QStringLiteral("/export.csv");
       }},
      {"the folder above renamed",
       [&] {
         const QString to = root + QStringLiteral("/z");
         return QDir().rename(root + QStringLiteral("/a"), to) ? to + QStringLiteral("/b/export.csv")
                                                               : QStringLiteral("(rename failed)");
       }},
      {"moved into a folder beside its own",
       [&] {
         const QString to = root + QStringLiteral("/a/side/export.csv");
         return QDir().mkpath(root + QStringLiteral("/a/side")) && QFile::rename(path, to) ? to
                                                                                           : QStringLiteral("(failed)");
       }},
      {"removed", [&] { return QFile::remove(path) ? QString() : QStringLiteral("(remove failed)"); }},
      {"replaced by a new file renamed over it",
       [&] {
         const QString newer = folder + QStringLiteral("/newer");
         return WriteWhole(newer, "new\r\n") &&
                        ::rename(QFile::encodeName(newer).constData(), QFile::encodeName(path).constData()) == 0
                    ? QString()
                    : QStringLiteral("(failed)");
       }},
      {"moved far away",
       [&] {
         const QString far = root + QStringLiteral("/x/y/z/w/v/export.csv");
         return QDir().mkpath(QFileInfo(far).path()) && QFile::rename(path, far) ? QString()
                                                                                 : QStringLiteral("(failed)");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QDir(root).removeRecursively() || !QFileInfo::exists(root));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteWhole(path, "the user's file\r\n"));
    const FileIdentity identity = IdentityOf(path);
    ASSERT_TRUE(identity.known);
    EXPECT_EQ(identity.Key(), QStringLiteral("%1-%2").arg(identity.device).arg(identity.inode));
    EXPECT_TRUE(FileIdentity::FromKey(identity.Key(), identity.birth).IsSameFile(identity));
    const QString where = c.change();
    EXPECT_EQ(FindFile(identity, path), where);
    if (!where.isEmpty()) {
      EXPECT_EQ(ReadOrMissing(where), QByteArray("the user's file\r\n"));
    }
  }
  // A key that does not read names no file.
  EXPECT_FALSE(FileIdentity::FromKey(QStringLiteral("12"), QString()).known);
  EXPECT_FALSE(FileIdentity::FromKey(QStringLiteral("a-1"), QString()).known);
  EXPECT_EQ(FindFile(FileIdentity(), path), QString());
}

// The same device and inode with another birth (a new file that got the number of a removed one)
// is another file.
TEST(FileIdentity, AnotherBirthIsAnotherFile) {
  FileIdentity a;
  a.device = 1;
  a.inode = 2;
  a.known = true;
  FileIdentity b = a;
  EXPECT_TRUE(a.IsSameFile(b));
  a.birth = QStringLiteral("100.000000001");
  EXPECT_TRUE(a.IsSameFile(b)) << "a birth that one of them does not know decides nothing";
  b.birth = QStringLiteral("100.000000002");
  EXPECT_FALSE(a.IsSameFile(b));
  b.inode = 3;
  b.birth = a.birth;
  EXPECT_FALSE(a.IsSameFile(b));
}

// The place of a path as the writers reach it (platform/WritePath.h).
platform::WritePlace HeldPlaceOf(const QString& path) {
  platform::WritePlace place;
  QString why;
  EXPECT_TRUE(place.Reach(path, why)) << why.toStdString();
  return place;
}

// A locked file is the one its path names once it is held: a file put in its place while the
// process waited is opened anew; IsAtPath tells when another is put there after; a FIFO or a
// folder is refused without waiting for a writer; a wait that runs out says so.
TEST(LockedFile, HoldsTheFileThePathNamesOnceHeld) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("export.csv"));
  ASSERT_TRUE(WriteWhole(path, "old\r\n"));
  // Another process's hold: an open file description of its own.
  const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  LockedFile waited;
  QString why;
  bool heldElsewhere = false;
  EXPECT_FALSE(waited.Open(HeldPlaceOf(path), LockedFile::Access::Append, 0, why, &heldElsewhere));
  EXPECT_TRUE(heldElsewhere);
  // The holder puts a new file in place and lets the old one go: the new one is held.
  ASSERT_TRUE(WriteWhole(path + QStringLiteral(".new"), "new\r\n"));
  ASSERT_EQ(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()),
            0);
  ::close(other);
  LockedFile held;
  ASSERT_TRUE(held.Open(HeldPlaceOf(path), LockedFile::Access::ReadWrite, 1, why)) << why.toStdString();
  EXPECT_EQ(ReadAt(held.Descriptor(), 0, 100), QByteArray("new\r\n"));
  EXPECT_TRUE(held.IsAtPath());
  ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".moved")));
  EXPECT_FALSE(held.IsAtPath());
  ASSERT_TRUE(WriteWhole(path, "another\r\n"));
  EXPECT_FALSE(held.IsAtPath());
  held.Close();

  // Append makes a missing file; ReadWrite does not.
  const QString missing = dir.filePath(QStringLiteral("missing.csv"));
  LockedFile none;
  EXPECT_FALSE(none.Open(HeldPlaceOf(missing), LockedFile::Access::ReadWrite, 0, why));
  LockedFile made;
  EXPECT_TRUE(made.Open(HeldPlaceOf(missing), LockedFile::Access::Append, 0, why)) << why.toStdString();
  EXPECT_TRUE(QFileInfo(missing).isFile());

  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  LockedFile pipe;
  EXPECT_FALSE(pipe.Open(HeldPlaceOf(fifo), LockedFile::Access::Append, 0, why));
  EXPECT_EQ(why, QStringLiteral("It is not a regular file."));
}

// The holder of a lock is named by its process where the system tells, and only for the file
// that holds the lock: a file beside it, unlocked, has no holder to name.
TEST(LockedFile, ItsHolderIsNamedByProcess) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("export.csv"));
  const QString beside = dir.filePath(QStringLiteral("other.csv"));
  ASSERT_TRUE(WriteWhole(path, "old\r\n"));
  ASSERT_TRUE(WriteWhole(beside, "old\r\n"));
  int held[2], release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    (void)!::write(held[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  const QString holder = LockHolderOf(path);
  const QString none = LockHolderOf(beside);
  (void)!::write(release[1], &byte, 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
  EXPECT_TRUE(holder.startsWith(QStringLiteral("another program, "))) << holder.toStdString();
  EXPECT_TRUE(holder.endsWith(QStringLiteral("(process %1)").arg(child))) << holder.toStdString();
  EXPECT_EQ(none, QStringLiteral("another program"));
}

// An append in blocks that end at a line end is taken back whole while nothing follows it, and
// left, said, when another writer's bytes came after it.
TEST(LineAppend, IsTakenBackOnlyWhileNothingFollowsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("export.csv"));
  const QString stage = dir.filePath(QStringLiteral("stage"));
  QByteArray lines;
  for (int i = 0; i < 2000; ++i) lines += QByteArray::number(i) + ",a line of the export\r\n";
  ASSERT_TRUE(WriteWhole(stage, lines));
  for (const bool othersFollow : {false, true}) {
    SCOPED_TRACE(othersFollow ? "another writer after it" : "alone");
    ASSERT_TRUE(WriteWhole(path, "note"));
    LockedFile target;
    QString why;
    ASSERT_TRUE(target.Open(HeldPlaceOf(path), LockedFile::Access::Append, 0, why)) << why.toStdString();
    QFile in(stage);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    LineAppend append(target.Descriptor(), 4);
    ASSERT_TRUE(append.Append("\r\n", in.handle(), lines.size(), 4096, why)) << why.toStdString();
    EXPECT_EQ(ReadOrMissing(path), "note\r\n" + lines);
    EXPECT_EQ(append.Written(), lines.size() + 2);
    if (othersFollow) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
      f.write("x,y\r\n");
    }
    bool others = false;
    EXPECT_EQ(append.TakeBack(others, why), !othersFollow);
    EXPECT_EQ(others, othersFollow);
    EXPECT_EQ(ReadOrMissing(path), othersFollow ? "note\r\n" + lines + "x,y\r\n" : QByteArray("note"));
  }
}

}  // namespace
