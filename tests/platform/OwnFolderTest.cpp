// The program's own folder and the files it reads back from it are its user's alone: the data
// folder is made 0700 (and one of the user's made looser before is given 0700), and a folder or
// file of the program's that another user owns, that others may write, or that a link another
// user put in a folder others may write leads to, is refused with a line naming it and its owner.
// Each shape is compared with that rule written apart from the program. Files and links of
// another user need the administrator; elsewhere those rows are skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/HeldFile.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/WritePath.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

namespace ownfolder {
namespace {

constexpr uid_t kAnother = 65534;  // "nobody"

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(Encoded(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// XDG_DATA_HOME named for the test's while, and the process's mask.
class DataHome {
 public:
  DataHome(const QString& base, mode_t mask) : Old(qgetenv("XDG_DATA_HOME")), OldMask(::umask(mask)) {
    qputenv("XDG_DATA_HOME", Encoded(base));
  }
  ~DataHome() {
    qputenv("XDG_DATA_HOME", Old);
    ::umask(OldMask);
  }
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;

 private:
  QByteArray Old;
  mode_t OldMask;
};

// The rule, apart from the program: a file or folder of the program's is used when nothing stands
// there, or when it is the runner's and neither its group nor everyone may write it.
bool Usable(bool present, uid_t owner, mode_t mode) {
  return !present || (owner == ::geteuid() && (mode & 022) == 0);
}

}  // namespace

// Under a loose umask too, each folder the program makes on the way to its data folder is the
// user's alone; a data folder of the user's made looser (by a release before, under umask 002) is
// given 0700 on its next use.
TEST(OwnFolder, TheDataFolderIsMadeForItsUserAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString base = dir.filePath(QStringLiteral("share"));
  DataHome home(base, 002);
  const QString folder = platform::UserDataFolder();
  ASSERT_EQ(folder, base + QStringLiteral("/Tarq Research/vardolin/"));
  for (const QString& made : {base, base + QStringLiteral("/Tarq Research"), folder.chopped(1)}) {
    SCOPED_TRACE(made.toStdString());
    EXPECT_EQ(ModeOf(made), mode_t(0700));
  }
  ASSERT_EQ(::chmod(Encoded(folder).constData(), 0775), 0);
  EXPECT_EQ(platform::UserDataFolder(), folder);
  EXPECT_EQ(ModeOf(folder.chopped(1)), mode_t(0700));
}

// The program's folder and the maker's folder above it, of each owner and mode, and reached
// through a link of the runner's or of another user's: the data folder is used only where both
// are the runner's alone (a folder of the runner's that others may write is made so first), and
// refused with a line that names the folder and its owner otherwise.
TEST(OwnFolder, ADataFolderOfAnotherUserOrThroughAnotherUsersLinkIsRefusedNamingIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "a folder of another user needs the administrator to make";
  struct Case {
    const char* name;
    uid_t makerOwner;
    mode_t makerMode;
    uid_t owner;
    mode_t mode;
  };
  const uid_t me = ::geteuid();
  const Case cases[] = {
      {"both the runner's", me, 0700, me, 0700},
      {"the runner's, others may write (tightened)", me, 0777, me, 0775},
      {"the program's folder another user's", me, 0700, kAnother, 0700},
      {"the program's folder another user's, open to all", me, 0755, kAnother, 0777},
      {"the maker's folder another user's", kAnother, 0777, me, 0700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("share"));
    const QString maker = base + QStringLiteral("/Tarq Research");
    const QString program = maker + QStringLiteral("/vardolin");
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_EQ(::chown(Encoded(program).constData(), c.owner, gid_t(-1)), 0);
    ASSERT_EQ(::chmod(Encoded(program).constData(), c.mode), 0);
    ASSERT_EQ(::chown(Encoded(maker).constData(), c.makerOwner, gid_t(-1)), 0);
    ASSERT_EQ(::chmod(Encoded(maker).constData(), c.makerMode), 0);
    DataHome home(base, 022);
    const bool usable = c.makerOwner == me && c.owner == me;
    QString where;
    const QString why = platform::UserDataFolderProblem(where);
    EXPECT_EQ(why.isEmpty(), usable) << why.toStdString();
    EXPECT_EQ(platform::UserDataFolder().isEmpty(), !usable);
    if (usable) {
      EXPECT_EQ(ModeOf(program), mode_t(0700));
      EXPECT_EQ(ModeOf(maker), mode_t(0700));
    } else {
      EXPECT_EQ(where, c.makerOwner != me ? maker : program);
      EXPECT_TRUE(why.contains(QStringLiteral("\"%1\" belongs to another user (nobody)").arg(where)))
          << why.toStdString();
      // Nothing of another user's is changed.
      EXPECT_EQ(ModeOf(c.makerOwner != me ? maker : program), c.makerOwner != me ? c.makerMode : c.mode);
    }
  }
  // XDG_DATA_HOME naming a shared folder where another user put the maker's folder as a link to a
  // folder of theirs, and where the runner's own link leads to a folder of the runner's.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString shared = dir.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(Encoded(shared).constData(), 01777), 0);
  const QString theirs = dir.filePath(QStringLiteral("theirs"));
  ASSERT_TRUE(QDir().mkpath(theirs + QStringLiteral("/vardolin")));
  for (const QString& f : {theirs, theirs + QStringLiteral("/vardolin")})
    ASSERT_EQ(::chown(Encoded(f).constData(), kAnother, gid_t(-1)), 0);
  const QString link = shared + QStringLiteral("/Tarq Research");
  ASSERT_EQ(::symlink(Encoded(theirs).constData(), Encoded(link).constData()), 0);
  ASSERT_EQ(::lchown(Encoded(link).constData(), kAnother, gid_t(-1)), 0);
  {
    DataHome home(shared, 022);
    QString where;
    const QString why = platform::UserDataFolderProblem(where);
    EXPECT_TRUE(why.contains(QStringLiteral("is a link that another user (nobody) made"))) << why.toStdString();
    EXPECT_TRUE(platform::UserDataFolder().isEmpty());
  }
  const QString mine = dir.filePath(QStringLiteral("mine"));
  ASSERT_TRUE(QDir().mkpath(mine + QStringLiteral("/Tarq Research")));
  const QString ownLink = dir.filePath(QStringLiteral("linked-share"));
  ASSERT_EQ(::symlink(Encoded(mine).constData(), Encoded(ownLink).constData()), 0);
  {
    DataHome home(ownLink, 022);
    QString where;
    EXPECT_EQ(platform::UserDataFolderProblem(where), QString());
    EXPECT_EQ(platform::UserDataFolder(), ownLink + QStringLiteral("/Tarq Research/vardolin/"));
  }
}

// A file of the program's own read back (a record, a settings file) of each owner and mode, as a
// link of the runner's in the folder, and missing: compared with the rule apart from the program.
TEST(OwnFolder, AFileOfTheProgramsIsUsedOnlyWhereItIsTheRunnersAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const bool administrator = ::geteuid() == 0;
  int n = 0;
  for (const uid_t owner : {::geteuid(), kAnother}) {
    if (owner != ::geteuid() && !administrator) continue;
    for (const mode_t mode : {0600, 0644, 0664, 0666, 0620}) {
      for (const bool linked : {false, true}) {
        const std::string trace = "owner " + std::to_string(owner) + ", mode " +
                                  QString::number(mode, 8).toStdString() + (linked ? ", through the runner's link" : "");
        SCOPED_TRACE(trace);
        const QString file = dir.filePath(QStringLiteral("file%1").arg(++n));
        ASSERT_TRUE(WriteWhole(file, "[DatabaseConnection]\n"));
        ASSERT_EQ(::chown(Encoded(file).constData(), owner, gid_t(-1)), 0);
        ASSERT_EQ(::chmod(Encoded(file).constData(), mode), 0);
        QString named = file;
        if (linked) {
          named = dir.filePath(QStringLiteral("link%1").arg(n));
          ASSERT_EQ(::symlink(Encoded(file).constData(), Encoded(named).constData()), 0);
        }
        const QString why = platform::OwnFileProblem(named);
        EXPECT_EQ(why.isEmpty(), Usable(true, owner, mode)) << why.toStdString();
        if (owner != ::geteuid()) {
          EXPECT_TRUE(why.contains(QStringLiteral("\"%1\" belongs to another user (nobody)").arg(file)))
              << why.toStdString();
        }
      }
    }
  }
  EXPECT_EQ(platform::OwnFileProblem(dir.filePath(QStringLiteral("missing"))), QString());
  const QString folder = dir.filePath(QStringLiteral("a folder"));
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_FALSE(platform::OwnFileProblem(folder).isEmpty());
}

TEST(OwnFolder, ARecordsFileNamesAreNamesInsideItsFolder) {
  for (const char* name : {"1-2.previous", "a b.new", "..x", "x..", ".hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(platform::IsNameInFolder(QString::fromUtf8(name)));
  }
  for (const char* name : {"", ".", "..", "../x", "a/b", "/etc/passwd", "x/..", "./x"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(platform::IsNameInFolder(QString::fromUtf8(name)));
  }
  EXPECT_FALSE(platform::IsNameInFolder(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
}

// What the program makes in its data folder is the user's alone whatever the umask: under a loose
// one (002) it would otherwise be made 0664 or 0775, and then refused at the next read as a file
// others may write (the settings file, the column layouts, the nutrient files). Elsewhere a new
// file keeps the user's umask. The routes that make a file or folder are found in the sources
// (every O_CREAT, O_TMPFILE, mkdir, mkpath): each file that holds one has a row, which makes a file
// by that route in the data folder and beside it, or says why the route has no mode of its own to
// judge. A route without a row fails.
TEST(OwnFolder, WhatTheProgramMakesInItsDataFolderIsTheUsersAloneWhateverTheUmask) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  DataHome home(dir.filePath(QStringLiteral("share")), 002);
  const QString own = platform::UserDataFolder();
  ASSERT_FALSE(own.isEmpty());
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));

  // Makes the file or folder named; false when the route failed.
  using Make = std::function<bool(const QString&)>;
  struct Row {
    const char* how;
    Make make;
    mode_t inOwn;        // the mode made in the data folder
    mode_t outside;      // and beside it, under umask 002
  };
  const auto whole = [](const QString& path) {
    QString why;
    return platform::WriteWholeFile(path, "x", why);
  };
  const QMap<QString, QList<Row>> rows = {
      {"src/platform/ReplacementFile.cpp",
       {{"a new file", whole, 0600, 0664},
        {"over the runner's old file of 0664",
         [&whole](const QString& path) { return whole(path) && ::chmod(Encoded(path).constData(), 0664) == 0 && whole(path); },
         0600, 0664}}},
      {"src/platform/WritePath.cpp",
       {{"OpenForWriting",
         [](const QString& path) {
           QFile file;
           QString why;
           return platform::OpenForWriting(file, path, QIODevice::WriteOnly, why);
         },
         0600, 0664}}},
      {"src/platform/HeldFile.cpp",
       {{"LockedFile appending",
         [](const QString& path) {
           platform::WritePlace place;
           QString why;
           platform::LockedFile file;
           return place.Reach(path, why) &&
                  file.Open(std::move(place), platform::LockedFile::Access::Append, 0, why);
         },
         0600, 0664},
        {"HeldFile",
         [](const QString& path) {
           bool heldElsewhere = false;
           return platform::HeldFile().Hold(path, heldElsewhere);
         },
         0600, 0600}}},
      {"src/platform/Paths.cpp",
       {{"MakeOwnFolders", [](const QString& path) { return platform::MakeOwnFolders(path); }, 0700, 0700}}},
      {"src/platform/IniFile.cpp",
       {{"a settings file",
         [](const QString& path) { return platform::WriteProfileString(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")); },
         0600, 0600}}},
  };
  // Routes whose mode is given by their caller or lies outside the data folder.
  const QMap<QString, QString> givenModes = {
      {"src/platform/OpenFile.cpp", "the database's note takes the database's mode; a new database is made 0600 in "
                                    "the data folder and below it (its caller's, SqliteFile.cpp: DataFolderDatabaseTest)"},
      {"src/importexport/ExportKeep.cpp", "the folder of unfinished exports, mkdir 0700"},
      {"src/main/Screenshots.cpp", "the screenshot tool's folder of pictures, named by its user"},
  };

  static const QRegularExpression making(QStringLiteral(R"(\bO_CREAT\b|\bO_TMPFILE\b|\bmkdir\s*\(|\bmkpath\s*\()"));
  QSet<QString> seen;
  QDirIterator it(testsupport::SourcePath(QStringLiteral("src")), {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!making.match(testsupport::CodeOfFile(path)).hasMatch()) continue;
    const QString relative = QDir(testsupport::SourcePath(QString())).relativeFilePath(path);
    seen << relative;
    EXPECT_TRUE(rows.contains(relative) || givenModes.contains(relative))
        << relative.toStdString() << " makes a file or folder without a row saying its mode in the data folder";
  }
  for (const QString& file : rows.keys() + givenModes.keys())
    EXPECT_TRUE(seen.contains(file)) << file.toStdString() << ": no such route any more";

  int n = 0;
  for (auto row = rows.begin(); row != rows.end(); ++row) {
    for (const Row& r : row.value()) {
      for (const bool inOwn : {true, false}) {
        const QString path = (inOwn ? own : elsewhere) + QStringLiteral("made%1").arg(++n);
        SCOPED_TRACE(row.key().toStdString() + ": " + r.how + (inOwn ? " in the data folder" : " elsewhere"));
        ASSERT_TRUE(r.make(path));
        EXPECT_EQ(ModeOf(path), inOwn ? r.inOwn : r.outside);
        if (inOwn) {
          EXPECT_EQ(QFileInfo(path).isDir() ? platform::OwnFolderProblem(path) : platform::OwnDataFileProblem(path),
                    QString());
        }
      }
    }
  }

  // The data folder reached through a link of the user's (a home folder that is a link): each
  // writer's walk names the folder by where the link leads, and it is the data folder all the same.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("share")), dir.filePath(QStringLiteral("linked"))));
  qputenv("XDG_DATA_HOME", Encoded(dir.filePath(QStringLiteral("linked"))));
  const QString linked = platform::UserDataFolder();
  ASSERT_FALSE(linked.isEmpty());
  QString why;
  ASSERT_TRUE(platform::WriteWholeFile(linked + QStringLiteral("through-link"), "x", why)) << why.toStdString();
  EXPECT_EQ(ModeOf(linked + QStringLiteral("through-link")), mode_t(0600));
  ASSERT_EQ(::chmod(Encoded(linked + QStringLiteral("through-link")).constData(), 0664), 0);
  EXPECT_NE(platform::OwnDataFileProblem(linked + QStringLiteral("through-link")), QString());
  EXPECT_NE(platform::OwnDataFileProblem(own + QStringLiteral("through-link")), QString());
}

}  // namespace ownfolder
