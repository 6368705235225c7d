// A path the program writes is followed through a link only where the link cannot have been put
// there by someone else: its folder is writable by its owner alone, or the link is the runner's
// or the folder owner's. Each shape (the folder's mode and owner, the link's owner, the link as
// the file's own name or as a folder on the way, leading to a file or to nothing) is compared with
// that rule written apart from the program. Links of another user need the administrator, who
// can give a link to "nobody"; elsewhere those rows are skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/WritePath.h"
#include "support/FileBytes.h"

namespace {

using platform::OpenForWriting;
using platform::PathLeadsTo;
using platform::ResolveWritePath;

constexpr uid_t kOther = 65534;  // "nobody"

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A link at path to target, owned by owner.
bool Link(const QString& target, const QString& path, uid_t owner) {
  return ::symlink(Native(target).constData(), Native(path).constData()) == 0 &&
         (owner == ::geteuid() || ::lchown(Native(path).constData(), owner, static_cast<gid_t>(-1)) == 0);
}

// The rule, apart from the program: a link is followed unless its folder is writable by others
// than its owner and the link is neither the runner's nor the folder owner's.
bool Followed(mode_t folderMode, uid_t folderOwner, uid_t linkOwner, uid_t runner) {
  const bool othersWrite = (folderMode & (S_IWGRP | S_IWOTH)) != 0;
  return !othersWrite || linkOwner == runner || linkOwner == folderOwner;
}

}  // namespace

// Every combination of the folder's mode and owner, the link's owner and the runner, with the
// link as the file's name or as a folder on the way, leading to a file or to nothing.
TEST(WritePath, ALinkIsFollowedOnlyWhereNoOtherUserCanHavePutIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs the administrator to make";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString own = dir.filePath(QStringLiteral("own"));  // the runner's files, in a folder of theirs
  ASSERT_TRUE(QDir().mkpath(own + QStringLiteral("/folder")));
  const mode_t modes[] = {0755, 0700, 0775, 0770, 0757, 0777, 01777, 02777, 03770};
  int n = 0;
  for (const mode_t mode : modes) {
    for (const uid_t folderOwner : {uid_t(0), kOther}) {
      for (const uid_t linkOwner : {uid_t(0), kOther}) {
        for (const uid_t runner : {uid_t(0), kOther}) {
          for (const bool asFolder : {false, true}) {
            for (const bool dangling : {false, true}) {
              const std::string trace =
                  "mode " + QString::number(mode, 8).toStdString() + ", folder of " + std::to_string(folderOwner) +
                  ", link of " + std::to_string(linkOwner) + ", run by " + std::to_string(runner) +
                  (asFolder ? ", a folder on the way" : ", the file's name") + (dangling ? ", to nothing" : "");
              SCOPED_TRACE(trace);
              const QString shared = dir.filePath(QStringLiteral("shared%1").arg(++n));
              ASSERT_TRUE(QDir().mkdir(shared));
              const QString target = asFolder ? own + (dangling ? QStringLiteral("/gone") : QStringLiteral("/folder"))
                                              : own + (dangling ? QStringLiteral("/new%1.csv").arg(n)
                                                                : QStringLiteral("/file%1.csv").arg(n));
              if (!asFolder && !dangling) {
                ASSERT_TRUE(WriteWhole(target, "the user's\n"));
              }
              const QString link = shared + QStringLiteral("/link");
              ASSERT_TRUE(Link(target, link, linkOwner));
              ASSERT_EQ(::chown(Native(shared).constData(), folderOwner, static_cast<gid_t>(-1)), 0);
              ASSERT_EQ(::chmod(Native(shared).constData(), mode), 0);
              const QString path = asFolder ? link + QStringLiteral("/out.csv") : link;
              QString resolved, why;
              const bool followed = Followed(mode, folderOwner, linkOwner, runner);
              EXPECT_EQ(ResolveWritePath(path, runner, resolved, why), followed) << why.toStdString();
              if (followed) {
                EXPECT_EQ(resolved, asFolder ? target + QStringLiteral("/out.csv") : target);
              } else {
                EXPECT_EQ(why, QStringLiteral("\"%1\" is a link that another user (%2) made in a folder others "
                                              "may write, so it is not followed (it could lead to any file of "
                                              "yours); name the file it should lead to instead.")
                                   .arg(link, linkOwner == 0 ? QStringLiteral("root") : QStringLiteral("nobody")));
              }
            }
          }
        }
      }
    }
  }
}

// The walk itself, for the runner's own links: relative and absolute links, a chain of them, ".."
// after a link (the folder above where the link leads, as the system takes it), a missing part
// with the names after it kept, and a loop.
TEST(WritePath, ThePathComesOutWithoutLinksUpToItsLastPartThatExists) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = QDir(dir.path()).canonicalPath();
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a/b")));
  ASSERT_TRUE(WriteWhole(root + QStringLiteral("/a/b/file.csv"), "x"));
  ASSERT_TRUE(QFile::link(QStringLiteral("a/b"), root + QStringLiteral("/rel")));
  ASSERT_TRUE(QFile::link(root + QStringLiteral("/a/b/file.csv"), root + QStringLiteral("/abs.csv")));
  ASSERT_TRUE(QFile::link(QStringLiteral("abs.csv"), root + QStringLiteral("/chain.csv")));
  ASSERT_TRUE(QFile::link(QStringLiteral("loop2"), root + QStringLiteral("/loop1")));
  ASSERT_TRUE(QFile::link(QStringLiteral("loop1"), root + QStringLiteral("/loop2")));
  const struct {
    const char* path;  // below the folder
    const char* resolved;
  } cases[] = {
      {"a/b/file.csv", "a/b/file.csv"},
      {"rel/file.csv", "a/b/file.csv"},
      {"abs.csv", "a/b/file.csv"},
      {"chain.csv", "a/b/file.csv"},
      {"rel/../b/./file.csv", "a/b/file.csv"},
      {"a//b/new.csv", "a/b/new.csv"},
      {"rel/missing/deeper/new.csv", "a/b/missing/deeper/new.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    QString resolved, why;
    ASSERT_TRUE(ResolveWritePath(root + QLatin1Char('/') + QLatin1String(c.path), resolved, why)) << why.toStdString();
    EXPECT_EQ(resolved, root + QLatin1Char('/') + QLatin1String(c.resolved));
  }
  // A name relative to the current folder.
  const QString current = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root));
  QString resolved, why;
  EXPECT_TRUE(ResolveWritePath(QStringLiteral("rel/file.csv"), resolved, why));
  QDir::setCurrent(current);
  EXPECT_EQ(resolved, root + QStringLiteral("/a/b/file.csv"));
  EXPECT_FALSE(ResolveWritePath(root + QStringLiteral("/loop1"), resolved, why));
  EXPECT_TRUE(why.endsWith(QLatin1String("leads round a loop of links."))) << why.toStdString();
  EXPECT_FALSE(ResolveWritePath(QString(), resolved, why));
}

// Opened for writing: through the runner's own link (one to nothing makes the file where it
// points), never through another user's in a folder others may write, nor anything but a regular
// file, and without waiting for a FIFO's reader. Each mode writes as QFile's own would.
TEST(WritePath, OpenForWritingOpensTheFileTheRuleLeadsTo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("file.csv"));
  ASSERT_TRUE(WriteWhole(file, "before\n"));
  const QString own = dir.filePath(QStringLiteral("own.csv"));
  ASSERT_TRUE(QFile::link(file, own));
  const QString made = dir.filePath(QStringLiteral("made.csv"));
  const QString dangling = dir.filePath(QStringLiteral("dangling.csv"));
  ASSERT_TRUE(QFile::link(made, dangling));
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(Native(fifo).constData(), 0600), 0);

  const struct {
    const char* name;
    QString path;
    QIODevice::OpenMode mode;
    QString at;  // where the bytes land
    QByteArray after;
  } cases[] = {
      {"appended through the runner's own link", own, QIODevice::WriteOnly | QIODevice::Append, file,
       "before\nwritten"},
      {"emptied first", own, QIODevice::WriteOnly, file, "written"},
      {"kept, written over from the start", file, QIODevice::ReadWrite, file, "written longer\n"},
      {"made where the runner's link to nothing points", dangling, QIODevice::WriteOnly | QIODevice::Truncate, made,
       "written"},
  };
  ASSERT_TRUE(WriteWhole(file, "before\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (QLatin1String(c.name).startsWith(QLatin1String("kept"))) {
      ASSERT_TRUE(WriteWhole(file, "before, longer\n"));
    }
    QFile out;
    QString why;
    ASSERT_TRUE(OpenForWriting(out, c.path, c.mode, why)) << why.toStdString();
    EXPECT_TRUE(PathLeadsTo(c.path, out.handle()));
    EXPECT_EQ(out.write("written"), 7);
    out.close();
    EXPECT_EQ(ReadOrMissing(c.at), c.after);
  }
  {
    QFile out;
    QString why;
    EXPECT_FALSE(OpenForWriting(out, fifo, QIODevice::WriteOnly, why));
    EXPECT_EQ(why, QStringLiteral("It is not a regular file."));
    EXPECT_FALSE(OpenForWriting(out, dir.path(), QIODevice::WriteOnly | QIODevice::Append, why));
    EXPECT_FALSE(OpenForWriting(out, made, QIODevice::WriteOnly | QIODevice::NewOnly, why));
    EXPECT_FALSE(
        OpenForWriting(out, dir.filePath(QStringLiteral("none")), QIODevice::ReadWrite | QIODevice::ExistingOnly, why));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none"))));
  }
  if (::geteuid() != 0) return;
  // Another user's links in a sticky folder that everyone may write, to a file and to nothing.
  const QString shared = dir.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkdir(shared));
  ASSERT_EQ(::chmod(Native(shared).constData(), 01777), 0);
  ASSERT_TRUE(Link(file, shared + QStringLiteral("/planted.csv"), kOther));
  ASSERT_TRUE(Link(dir.filePath(QStringLiteral("never.csv")), shared + QStringLiteral("/planted-nothing.csv"), kOther));
  ASSERT_TRUE(WriteWhole(file, "before\n"));
  for (const char* name : {"/planted.csv", "/planted-nothing.csv"}) {
    SCOPED_TRACE(name);
    QFile out;
    QString why;
    EXPECT_FALSE(OpenForWriting(out, shared + QLatin1String(name), QIODevice::WriteOnly | QIODevice::Truncate, why));
    EXPECT_TRUE(
        why.startsWith(QStringLiteral("\"%1\" is a link that another user (nobody)").arg(shared + QLatin1String(name))))
        << why.toStdString();
    EXPECT_FALSE(out.isOpen());
  }
  EXPECT_EQ(ReadOrMissing(file), QByteArray("before\n"));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("never.csv"))));
  // A file held whose path leads through such a link now leads nowhere the rule allows.
  QFile held(file);
  ASSERT_TRUE(held.open(QIODevice::ReadOnly));
  EXPECT_TRUE(PathLeadsTo(file, held.handle()));
  EXPECT_FALSE(PathLeadsTo(shared + QStringLiteral("/planted.csv"), held.handle()));
}
