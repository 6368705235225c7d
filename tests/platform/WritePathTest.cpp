// A path the program writes is followed through a link only where the link cannot have been put
// there by someone else: the link is the runner's or the administrator's, or nobody but the runner
// and the administrator may write its folder (a folder another user owns is one that user may
// write). Each shape (the folder's mode and owner, the link's owner, the runner, the link as the
// file's own name or as a folder on the way, leading to a file or to nothing) is compared with
// that rule written apart from the program. Links of other users need the administrator, who can
// give a link to "nobody" and to a user without a name; elsewhere those rows are skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/HeldFile.h"
#include "platform/ImageFile.h"
#include "platform/ReplacementFile.h"
#include "platform/WritePath.h"
#include "support/FileBytes.h"

namespace {

using platform::OpenForWriting;
using platform::PathLeadsTo;
using platform::ResolveWritePath;
using platform::WritePlace;

constexpr uid_t kOther = 65534;  // "nobody"
constexpr uid_t kThird = 65533;  // a user without a name, beside "nobody"

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A link at path to target, owned by owner.
bool Link(const QString& target, const QString& path, uid_t owner) {
  return ::symlink(Native(target).constData(), Native(path).constData()) == 0 &&
         (owner == ::geteuid() || ::lchown(Native(path).constData(), owner, static_cast<gid_t>(-1)) == 0);
}

// How a refusal names the link's owner.
QString OwnerName(uid_t uid) {
  const struct passwd* entry = ::getpwuid(uid);
  return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("user %1").arg(uid);
}

// The rule, apart from the program: a link is followed when it is the runner's or the
// administrator's, or when its folder is the runner's or the administrator's and neither its
// group nor everyone may write it.
bool Followed(mode_t folderMode, uid_t folderOwner, uid_t linkOwner, uid_t runner) {
  if (linkOwner == runner || linkOwner == 0) return true;
  const bool ownersFolder = folderOwner == runner || folderOwner == 0;
  return ownersFolder && (folderMode & 022) == 0;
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
    for (const uid_t folderOwner : {uid_t(0), kOther, kThird}) {
      for (const uid_t linkOwner : {uid_t(0), kOther, kThird}) {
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
              WritePlace place;
              QString placeWhy;
              // A folder on the way that leads to nothing is a missing folder for a place.
              const bool reaches = followed && !(asFolder && dangling);
              EXPECT_EQ(place.Reach(path, runner, placeWhy), reaches) << placeWhy.toStdString();
              EXPECT_EQ(place.LinkRefused(), !followed);
              if (followed) {
                EXPECT_EQ(resolved, asFolder ? target + QStringLiteral("/out.csv") : target);
                if (reaches) {
                  EXPECT_EQ(place.Path(), asFolder ? target + QStringLiteral("/out.csv") : target);
                }
              } else {
                const QString refusal = QStringLiteral(
                                            "\"%1\" is a link that another user (%2) made in a folder others may "
                                            "write, so it is not followed (it could lead to any file of yours); name "
                                            "the file it should lead to instead.")
                                            .arg(link, OwnerName(linkOwner));
                EXPECT_EQ(why, refusal);
                EXPECT_EQ(placeWhy, refusal);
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

namespace {

// Something put on the path while a writer writes: at the file's own name, or a folder on the way.
enum class Swap { Name, Folder };
// When: after the walk that judged the path, or before the new file is renamed over the name.
using platform::WriteStep;
// What the writer does with the file.
enum class Writer { Replacement, Whole, Image, Parked, Emptied, Appended, Locked };
// Where the writer's bytes land: at the name given (a new file in place of whatever stood
// there), in the folder the walk held (moved away and replaced by a link since), or nowhere.
enum class Lands { AtName, InHeldFolder, Nowhere };

const char* WriterName(Writer w) {
  static const char* const names[] = {"ReplacementFile", "WriteWholeFile",          "WriteImageFile",
                                      "ParkedFile",      "OpenForWriting, emptied", "OpenForWriting, appended",
                                      "LockedFile"};
  return names[static_cast<int>(w)];
}

bool Replaces(Writer w) {
  return w == Writer::Replacement || w == Writer::Whole || w == Writer::Image || w == Writer::Parked;
}

// The rule, apart from the program: a folder swapped after the walk changes nothing, the folder
// being held; a link at the name is replaced by a new file renamed over it, and refused by a
// writer in place (never followed).
Lands Model(Writer w, Swap s) {
  if (s == Swap::Folder) return Lands::InHeldFolder;
  return Replaces(w) ? Lands::AtName : Lands::Nowhere;
}

// Writes "written" (an image for the image writer) by the writer at path; false with why.
bool WriteBy(Writer w, const QString& path, QString& why) {
  switch (w) {
    case Writer::Replacement: {
      platform::ReplacementFile file(path);
      return file.Begin(why) && file.write("written") == 7 && file.Commit(why);
    }
    case Writer::Whole:
      return platform::WriteWholeFile(path, "written", why);
    case Writer::Image: {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::white);
      return platform::WriteImageFile(image, path, platform::kImagePng, 96, 96, why);
    }
    case Writer::Parked: {
      platform::ReplacementFile file(path);
      platform::ParkedFile parked;
      return file.Begin(why) && file.write("written") == 7 && file.Park(parked, why) && parked.Put(why);
    }
    case Writer::Emptied:
    case Writer::Appended: {
      QFile file;
      const QIODevice::OpenMode mode =
          w == Writer::Emptied ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append;
      return platform::OpenForWriting(file, path, mode, why) && file.write("written") == 7;
    }
    case Writer::Locked: {
      WritePlace place;
      platform::LockedFile file;
      return place.Reach(path, why) && file.Open(std::move(place), platform::LockedFile::Access::Append, 0, why) &&
             ::write(file.Descriptor(), "written", 7) == 7;
    }
  }
  return false;
}

}  // namespace

// A link put at the file's name, or a folder on the way swapped for a link to another folder of
// the user's, by another user in a folder others may write, after the walk that judged the path
// or just before a new file takes the name: no writer of platform/ writes where that link leads.
// Each writer against each swap at each moment, compared with the rule written apart from them.
TEST(WritePath, ALinkPutOnThePathAfterTheJudgementLeadsNoWriterElsewhere) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs the administrator to make";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString victim = dir.filePath(QStringLiteral("victim"));  // a folder of the user's elsewhere
  const QString shared = dir.filePath(QStringLiteral("shared"));  // a folder everyone may write
  for (const Writer writer : {Writer::Replacement, Writer::Whole, Writer::Image, Writer::Parked, Writer::Emptied,
                              Writer::Appended, Writer::Locked}) {
    for (const Swap swap : {Swap::Name, Swap::Folder}) {
      for (const WriteStep step : {WriteStep::Reached, WriteStep::Replacing}) {
        if (step == WriteStep::Replacing && !Replaces(writer)) continue;
        SCOPED_TRACE(std::string(WriterName(writer)) + (swap == Swap::Name ? ", a link at the name" : ", a folder") +
                     (step == WriteStep::Reached ? ", after the walk" : ", before the rename"));
        QDir(victim).removeRecursively();
        QDir(shared).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(victim));
        ASSERT_TRUE(QDir().mkpath(shared + QStringLiteral("/work")));
        ASSERT_EQ(::chmod(Native(shared).constData(), 0777), 0);
        const QString leaf = writer == Writer::Image ? QStringLiteral("out.png") : QStringLiteral("out.csv");
        // The name in the shared folder itself, or below a folder of the user's there.
        const QString folder = swap == Swap::Name ? shared : shared + QStringLiteral("/work");
        const QString path = folder + QLatin1Char('/') + leaf;
        const QString precious = victim + QLatin1Char('/') + leaf;
        ASSERT_TRUE(WriteWhole(path, "old\n"));
        ASSERT_TRUE(WriteWhole(precious, "precious\n"));
        bool swapped = false;
        platform::SetWriteStepHookForTesting([&](WriteStep at, const QString&) {
          if (at != step || swapped) return;
          swapped = true;
          if (swap == Swap::Name) {
            ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".old")));
            ASSERT_TRUE(Link(precious, path, kOther));
          } else {
            ASSERT_TRUE(QFile::rename(folder, folder + QStringLiteral(".old")));
            ASSERT_TRUE(Link(victim, folder, kOther));
          }
        });
        QString why;
        const bool written = WriteBy(writer, path, why);
        platform::SetWriteStepHookForTesting({});
        ASSERT_TRUE(swapped) << "the hook never ran";
        EXPECT_EQ(ReadOrMissing(precious), QByteArray("precious\n")) << "written through the link";
        const QString held = folder + QStringLiteral(".old/") + leaf;
        switch (Model(writer, swap)) {
          case Lands::AtName:
            EXPECT_TRUE(written) << why.toStdString();
            EXPECT_FALSE(QFileInfo(path).isSymLink());
            EXPECT_TRUE(writer == Writer::Image ? ReadOrMissing(path).startsWith("\x89PNG")
                                                : ReadOrMissing(path) == "written");
            break;
          case Lands::InHeldFolder: {
            EXPECT_TRUE(written) << why.toStdString();
            const QByteArray there = ReadOrMissing(held);
            EXPECT_TRUE(writer == Writer::Image                                  ? there.startsWith("\x89PNG")
                        : writer == Writer::Appended || writer == Writer::Locked ? there == "old\nwritten"
                                                                                 : there == "written")
                << there.toStdString();
            break;
          }
          case Lands::Nowhere:
            EXPECT_FALSE(written);
            EXPECT_TRUE(QFileInfo(path).isSymLink());
            EXPECT_EQ(ReadOrMissing(path + QStringLiteral(".old")), QByteArray("old\n"));
            break;
        }
        // Nothing of the writer's is left beside the file (a new file that lost its name).
        for (const QString& in : {folder, folder + QStringLiteral(".old"), victim})
          for (const QString& name : QDir(in).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(name == leaf || name == leaf + QStringLiteral(".old"))
                << (in + QLatin1Char('/') + name).toStdString();
      }
    }
  }
}

// A plain file of another user at the name the user gives, in folders of each mode and owner, by
// every writer: refused with a line naming the file and its owner where that user could have put it
// there (a folder others may write), and the file left as it was; written where nobody else could
// have (the folder the runner's or the administrator's alone). A replacing writer's new file takes
// the runner's umask over another user's file, and the old file's mode over the runner's own.
TEST(WritePath, AFileOfAnotherUserInAFolderOthersMayWriteIsNotWrittenIntoNorLendsItsMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs the administrator to make";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const mode_t mask = ::umask(077);
  const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
  struct Folder {
    const char* name;
    mode_t mode;
    uid_t owner;
  };
  const Folder folders[] = {{"1777 of the administrator", 01777, 0},
                            {"2775 of the administrator", 02775, 0},
                            {"0755 of another user", 0755, kOther},
                            {"0755 of the administrator", 0755, 0},
                            {"0700 of the runner", 0700, ::geteuid()}};
  int n = 0;
  for (const Writer writer : {Writer::Replacement, Writer::Whole, Writer::Image, Writer::Parked, Writer::Emptied,
                              Writer::Appended, Writer::Locked}) {
    for (const Folder& folder : folders) {
      for (const uid_t fileOwner : {kOther, ::geteuid()}) {
        SCOPED_TRACE(std::string(WriterName(writer)) + ", a folder " + folder.name + ", a file of " +
                     std::to_string(fileOwner));
        const QString shared = dir.filePath(QStringLiteral("folder%1").arg(++n));
        ASSERT_TRUE(QDir().mkdir(shared));
        const QString path =
            shared + (writer == Writer::Image ? QStringLiteral("/app.png") : QStringLiteral("/app.csv"));
        ASSERT_TRUE(WriteWhole(path, "ATTACKER\n"));
        ASSERT_EQ(::chown(Native(path).constData(), fileOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(Native(path).constData(), fileOwner == ::geteuid() ? 0640 : 0666), 0);
        ASSERT_EQ(::chown(Native(shared).constData(), folder.owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(Native(shared).constData(), folder.mode), 0);
        // The rule, apart from the program.
        const bool othersMayWrite = (folder.owner != ::geteuid() && folder.owner != 0) || (folder.mode & 022) != 0;
        const bool refused = fileOwner != ::geteuid() && fileOwner != 0 && othersMayWrite;
        QString why;
        const bool written = WriteBy(writer, path, why);
        struct stat after {};
        ASSERT_EQ(::stat(Native(path).constData(), &after), 0);
        if (refused) {
          EXPECT_FALSE(written);
          EXPECT_TRUE(why.startsWith(QStringLiteral("The file \"%1\" belongs to another user (%2)")
                                         .arg(path, OwnerName(fileOwner))))
              << why.toStdString();
          EXPECT_EQ(ReadOrMissing(path), QByteArray("ATTACKER\n"));
          EXPECT_EQ(after.st_uid, fileOwner);
          continue;
        }
        EXPECT_TRUE(written) << why.toStdString();
        if (Replaces(writer)) {
          // A new file of the runner's: the old one's mode where the old one was the runner's,
          // else the runner's umask, never another user's 0666.
          EXPECT_EQ(after.st_uid, ::geteuid());
          EXPECT_EQ(after.st_mode & 0777, fileOwner == ::geteuid() ? mode_t(0640) : mode_t(0600));
        } else {
          EXPECT_EQ(after.st_uid, fileOwner);
          EXPECT_NE(ReadOrMissing(path), QByteArray("ATTACKER\n"));
        }
      }
    }
  }
}
