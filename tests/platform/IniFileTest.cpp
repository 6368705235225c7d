#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "platform/IniFile.h"
#include "support/EndsWithin.h"
#include "support/PrintQString.h"

using namespace platform;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("Test.ini"));

  void Put(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Bytes() {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Read(const char* section, const char* key, const char* def = "dflt", int buffer = 4096) {
    return ReadProfileString(path, section, key, def, buffer);
  }
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGiveTheDefault) {
  EXPECT_EQ(Read("S", "K"), "dflt");
  Put("[S]\r\nOther=1\r\n");
  EXPECT_EQ(Read("S", "K"), "dflt");
  EXPECT_EQ(Read("T", "Other"), "dflt");
  EXPECT_EQ(Read("S", "Other"), "1");
}

TEST_F(IniFileTest, NamesAreCaseInsensitiveAndValuesRaw) {
  Put("; a comment\n"
      "[DatabaseConnection]\n"
      "  Provider =  SQLOLEDB.1  \n"
      "ServerName=\"\\\\host\\inst\"\n"
      "Empty=\n"
      "List=10000,10001,1001\n"
      "Eq=a=b\n"
      "[Application]\n"
      "Provider=other\n");
  EXPECT_EQ(Read("databaseconnection", "PROVIDER"), "SQLOLEDB.1");
  EXPECT_EQ(Read("DatabaseConnection", "ServerName"), "\"\\\\host\\inst\"");  // no unquoting
  EXPECT_EQ(Read("DatabaseConnection", "Empty"), "");                         // present and empty
  EXPECT_EQ(Read("DatabaseConnection", "List"), "10000,10001,1001");
  EXPECT_EQ(Read("DatabaseConnection", "Eq"), "a=b");
  EXPECT_EQ(Read("Application", "Provider"), "other");
  EXPECT_EQ(Read("DatabaseConnection", "; a comment"), "dflt");
}

TEST_F(IniFileTest, FirstOfTwoSectionsOrKeysWins) {
  Put("[S]\r\nK=1\r\nk=2\r\n[s]\r\nK=3\r\nL=4\r\n");
  EXPECT_EQ(Read("S", "K"), "1");
  EXPECT_EQ(Read("S", "L"), "dflt");  // only the first section of a name is looked at
}

TEST_F(IniFileTest, ValuesAndDefaultsAreCutToTheBuffer) {
  Put("[S]\nK=123456789\n");
  EXPECT_EQ(Read("S", "K", "", 5), "1234");
  EXPECT_EQ(Read("S", "X", "abcdefgh", 4), "abc");
}

TEST_F(IniFileTest, WritesMakeAWindowsStyleFile) {
  ASSERT_TRUE(WriteProfileString(path, "First", "A", "1"));
  ASSERT_TRUE(WriteProfileString(path, "Second", "B", "two words"));
  ASSERT_TRUE(WriteProfileString(path, "first", "C", "3"));    // joins the existing section
  ASSERT_TRUE(WriteProfileString(path, "FIRST", "a", "one"));  // replaces, keeps the file's spelling
  EXPECT_EQ(Bytes(), QByteArray("[First]\r\nA=one\r\nC=3\r\n\r\n[Second]\r\nB=two words\r\n"));
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
  Put("; settings\n[S]\nK=old\n\n; keep me\n[T]\nX=1\n");
  ASSERT_TRUE(WriteProfileString(path, "S", "K", "new"));
  ASSERT_TRUE(WriteProfileString(path, "S", "L", "added"));
  EXPECT_EQ(Bytes(), QByteArray("; settings\r\n[S]\r\nK=new\r\n\r\n; keep me\r\nL=added\r\n[T]\r\nX=1\r\n"));
}

TEST_F(IniFileTest, RefusesWhatCannotBeStoredAndUnwritablePlaces) {
  EXPECT_FALSE(WriteProfileString(path, "S", "K", "two\nlines"));
  EXPECT_FALSE(WriteProfileString(path, "S", "K=1", "v"));
  EXPECT_FALSE(WriteProfileString(path, "S]", "K", "v"));
  EXPECT_FALSE(WriteProfileString(QString(), "S", "K", "v"));
  EXPECT_FALSE(WriteProfileString(dir.filePath("missing/folder/x.ini"), "S", "K", "v"));
  EXPECT_FALSE(QFile::exists(path));
}

// A settings file that was a FIFO held up the program's start for ever, and /dev/zero was read
// until memory ran out. A file that is not read gives the defaults at once, and a write never
// replaces it: neither a FIFO nor a file above the bound, whose other keys it would lose.
TEST_F(IniFileTest, FilesThatAreNotReadGiveTheDefaultsAndAreNeverReplaced) {
  const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& special : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
    SCOPED_TRACE(special.toStdString());
    const std::optional<QString> read = testsupport::EndsWithin<QString>(
        [special] { return ReadProfileString(special, QStringLiteral("S"), QStringLiteral("K"), "dflt", 4096); });
    ASSERT_TRUE(read.has_value()) << "the read hung";
    EXPECT_EQ(*read, "dflt");
  }
  EXPECT_FALSE(WriteProfileString(fifo, "S", "K", "v"));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  const QByteArray large = "[S]\r\nK=1\r\n" + QByteArray(5 * 1024 * 1024, ';') + "\r\n";
  Put(large);
  EXPECT_EQ(Read("S", "K"), "dflt");
  EXPECT_FALSE(WriteProfileString(path, "S", "L", "2"));
  EXPECT_EQ(Bytes(), large);

  // Which of them is not read, and why: the start-up names such a file rather than let the
  // defaults stand for it without a word.
  const struct {
    QString path;
    bool read;
    const char* why;
  } files[] = {
      {fifo, false, "It is not a regular file."},
      {dir.path(), false, "It is a folder, not a file."},
      {path, false, "The file is larger than 4194304 bytes."},
      {dir.filePath(QStringLiteral("missing.ini")), true, ""},
  };
  for (const auto& file : files) {
    using Answer = std::pair<bool, QString>;
    const std::optional<Answer> answer = testsupport::EndsWithin<Answer>([path = file.path] {
      QString why;
      const bool read = IsProfileFileRead(path, why);
      return Answer(read, why);
    });
    ASSERT_TRUE(answer.has_value()) << "the check hung on " << file.path.toStdString();
    EXPECT_EQ(answer->first, file.read) << file.path.toStdString();
    EXPECT_EQ(answer->second, QLatin1String(file.why)) << file.path.toStdString();
  }
  Put("[S]\r\nK=1\r\n");
  QString why;
  EXPECT_TRUE(IsProfileFileRead(path, why));
}

// A file whose keys would all read as their defaults without a word is not read, and says why:
// one holding a NUL (a file of another encoding, or a damaged one), one whose text stands in no
// section. A file of blank lines and comments alone is read (it sets nothing).
TEST_F(IniFileTest, FilesWhoseKeysWouldAllReadAsDefaultsAreNotRead) {
  const struct {
    QByteArray bytes;
    bool read;
    const char* why;
  } cases[] = {
      {"[DatabaseConnection]\r\nDatabaseName=a" + QByteArray(1, '\0') + "b.db\r\n", false,
       "its line 2 holds a NUL character, which no settings file holds"},
      {QByteArray("\0", 1), false, "its line 1 holds a NUL character, which no settings file holds"},
      {"DatabaseName=/srv/u.db\r\n", false,
       "it holds text but no [section] line, so none of its settings would be read"},
      {"; only a comment\r\n\r\n", true, ""},
      {"", true, ""},
      {"[DatabaseConnection]\r\nDatabaseName=/srv/u.db\r\n", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    Put(c.bytes);
    QString why;
    EXPECT_EQ(IsProfileFileRead(path, why), c.read);
    EXPECT_EQ(why, QLatin1String(c.why));
    if (c.read) continue;
    EXPECT_EQ(Read("DatabaseConnection", "DatabaseName"), "dflt");
    EXPECT_FALSE(WriteProfileString(path, "DatabaseConnection", "Provider", "QSQLITE"));
    EXPECT_EQ(Bytes(), c.bytes);
  }
}

// Keys of a section set under another section's name (a misspelt header) are found with their
// line, where the section itself is not there; a file that holds the section is read as it is.
TEST_F(IniFileTest, KeysUnderAnotherSectionAreFoundWithTheirLine) {
  const QStringList keys = {QStringLiteral("DatabaseName"), QStringLiteral("Provider")};
  const struct {
    QByteArray bytes;
    int line;
    const char* where;
  } cases[] = {
      {"[DatabaseConection]\r\nDatabaseName=/srv/u.db\r\n", 2, "DatabaseConection"},
      {"; x\r\n[Application]\r\nA=1\r\n[Db]\r\n provider = QPSQL\r\n", 5, "Db"},
      {"[Other]\r\nDatabaseNames=1\r\n", 0, ""},
      {"[Db]\r\nDatabaseName=/srv/u.db\r\n[databaseconnection]\r\n", 0, ""},
      {"[Application]\r\nA=1\r\n", 0, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    Put(c.bytes);
    QString where;
    EXPECT_EQ(ProfileKeyElsewhere(path, QStringLiteral("DatabaseConnection"), keys, where), c.line);
    EXPECT_EQ(where, QLatin1String(c.where));
  }
}

// What stands at a settings path but cannot be followed to a file to read is no missing file: a
// link to nothing (a share not mounted), a loop of links, a file in a folder this user may not
// search. Each was taken for no file, and the defaults named another database; now each is said
// with why, and a write leaves it as it is. A link to a file reads as the file.
TEST_F(IniFileTest, WhatCannotBeFollowedToAFileIsNotAMissingFile) {
  Put("[S]\r\nK=1\r\n");
  const QString dangling = dir.filePath(QStringLiteral("dangling.ini"));
  const QString unmounted = dir.filePath(QStringLiteral("unmounted/VardolinSQL.ini"));
  const QString loop = dir.filePath(QStringLiteral("loop.ini"));
  const QString linked = dir.filePath(QStringLiteral("linked.ini"));
  ASSERT_EQ(::symlink(QFile::encodeName(unmounted).constData(), QFile::encodeName(dangling).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(loop).constData(), QFile::encodeName(loop).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(path).constData(), QFile::encodeName(linked).constData()), 0);
  const struct {
    QString path;
    bool read;
    QString why;
  } files[] = {
      {dangling, false, QStringLiteral("It is a link to %1, which does not exist.").arg(unmounted)},
      {loop, false, QStringLiteral("It is a link to %1, which leads round a loop of links.").arg(loop)},
      {linked, true, QString()},
      {dir.filePath(QStringLiteral("none/VardolinSQL.ini")), true, QString()},
      {path + QStringLiteral("/below.ini"), true, QString()},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.path.toStdString());
    QString why;
    EXPECT_EQ(IsProfileFileRead(file.path, why), file.read);
    EXPECT_EQ(why, file.why);
    EXPECT_EQ(ReadProfileString(file.path, "S", "K", "dflt", 10), file.path == linked ? "1" : "dflt");
  }
  EXPECT_FALSE(WriteProfileString(dangling, "S", "K", "2"));
  EXPECT_TRUE(QFileInfo(dangling).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(unmounted));

  // A folder this user may not search: asked in a process of its own, which is nobody's when
  // the test runs as root (root searches every folder).
  const QString locked = dir.filePath(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkpath(locked));
  const QString inside = locked + QStringLiteral("/VardolinSQL.ini");
  {
    QFile f(inside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\r\nK=1\r\n");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
    QString reason;
    const bool read = IsProfileFileRead(inside, reason);
    _exit(!read && reason == QStringLiteral("A folder on its path may not be searched by this user: Permission "
                                            "denied.")
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ::chmod(QFile::encodeName(locked).constData(), 0700);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A run reads its settings files some forty times: a read takes what an earlier one found only
// while the file is as it was. The program's own write and a change by another program (the
// user editing the settings while the window program runs) are seen at the next read, whether
// the file was old or new.
TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow) {
  // Changed in place by another program: the same size and file, new times. A read at once
  // after a change reads the file again; once the change is older than a clock tick, a read
  // takes what the last one found while the file keeps its times.
  const auto changeInPlace = [this](char value) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(f.size() - 3));
    ASSERT_EQ(f.write(&value, 1), 1);
  };
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };
  Put("[S]\r\nK=1\r\n");
  EXPECT_EQ(Read("S", "K"), "1");
  changeInPlace('2');
  EXPECT_EQ(Read("S", "K"), "2");
  settle();
  EXPECT_EQ(Read("S", "K"), "2");
  EXPECT_EQ(Read("s", "k"), "2");
  changeInPlace('3');
  EXPECT_EQ(Read("S", "K"), "3");
  // The program's own write.
  settle();
  EXPECT_EQ(Read("S", "K"), "3");
  ASSERT_TRUE(WriteProfileString(path, "S", "K", "4"));
  EXPECT_EQ(Read("S", "K"), "4");
  // Its modification time set back an hour (a copy that keeps times): still seen.
  settle();
  EXPECT_EQ(Read("S", "K"), "4");
  changeInPlace('5');
  const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0), 0);
  EXPECT_EQ(Read("S", "K"), "5");
  // Replaced by a link to nothing: said at once.
  settle();
  EXPECT_EQ(Read("S", "K"), "5");
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_EQ(::symlink("nowhere.ini", QFile::encodeName(path).constData()), 0);
  EXPECT_EQ(Read("S", "K"), "dflt");
  QString why;
  EXPECT_FALSE(IsProfileFileRead(path, why));
}

TEST_F(IniFileTest, NonAsciiTextRoundTripsAndOldCodePageFilesRead) {
  ASSERT_TRUE(WriteProfileString(path, "S", "Name", QStringLiteral("Caf\u00E9 \u20AC")));
  EXPECT_EQ(Read("S", "Name"), QStringLiteral("Caf\u00E9 \u20AC"));
  Put("[S]\r\nName=Caf\xE9\r\n");  // a file written in the old single-byte code page
  EXPECT_EQ(Read("S", "Name"), QStringLiteral("Caf\u00E9"));
}

// Files as other programs and hands leave them. Each is read, then written once (a key the
// file does not hold), and read again: every line means the same after the write, and the
// lines the write did not touch keep their bytes.
TEST_F(IniFileTest, FilesOfEveryShapeKeepTheirMeaningThroughAWrite) {
  auto utf16 = [](QStringEncoder::Encoding order, const QString& text) {
    QStringEncoder enc(order, QStringEncoder::Flag::WriteBom);
    return QByteArray(enc.encode(text));
  };
  struct Value {
    const char* section;
    const char* key;
    QString value;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
    QList<Value> reads;
    QByteArray keptBytes;  // must still stand in the file after the write
  };
  const QString cafe = QStringLiteral("Caf\u00E9");
  const QList<Case> cases{
      {"lone CR line ends",
       "[S]\rA=1\rB=two\r[T]\rC=3",
       {{"S", "A", "1"}, {"S", "B", "two"}, {"T", "C", "3"}},
       "A=1\r\nB=two\r\n"},
      {"mixed line ends", "[S]\r\nA=1\nB=2\rC=3\r\n", {{"S", "A", "1"}, {"S", "B", "2"}, {"S", "C", "3"}}, "C=3\r\n"},
      {"one stray byte among UTF-8 lines",
       "[S]\r\nGood=Caf\xC3\xA9\r\nOld=Caf\xE9\r\n",
       {{"S", "Good", cafe}, {"S", "Old", cafe}},
       "Good=Caf\xC3\xA9\r\nOld=Caf\xE9\r\n"},
      {"UTF-16 little-endian",
       utf16(QStringEncoder::Utf16LE, QStringLiteral("[S]\r\nName=Caf\u00E9\r\n")),
       {{"S", "Name", cafe}},
       QByteArray("\xFF\xFE", 2)},
      {"UTF-16 big-endian",
       utf16(QStringEncoder::Utf16BE, QStringLiteral("[S]\nName=Caf\u00E9\n")),
       {{"S", "Name", cafe}},
       QByteArray("\xFE\xFF", 2)},
      {"UTF-16 little-endian without its mark",
       QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("[S]\r\nName=Caf\u00E9\r\n")),
       {{"S", "Name", cafe}},
       QByteArray("[\0S\0]\0", 6)},
      {"UTF-16 big-endian without its mark",
       QStringEncoder(QStringEncoder::Utf16BE).encode(QStringLiteral("[DatabaseConnection]\nName=Caf\u00E9\n")),
       {{"DatabaseConnection", "Name", cafe}},
       QByteArray("\0[\0D", 4)},
      {"byte-order marks of two joined files",
       "\xEF\xBB\xBF[A]\r\nK=1\r\n\xEF\xBB\xBF[B]\r\nK=Caf\xC3\xA9\r\n",
       {{"A", "K", "1"}, {"B", "K", cafe}},
       "\xEF\xBB\xBF[B]\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.bytes);
    for (const Value& r : c.reads) EXPECT_EQ(Read(r.section, r.key), r.value) << r.section << "/" << r.key;
    ASSERT_TRUE(WriteProfileString(path, "S", "Added", QStringLiteral("\u20AC")));
    for (const Value& r : c.reads) EXPECT_EQ(Read(r.section, r.key), r.value) << r.section << "/" << r.key;
    EXPECT_EQ(Read("S", "Added"), QStringLiteral("\u20AC"));
    EXPECT_TRUE(Bytes().contains(c.keptBytes));
    // A UTF-16 file gets no mark it did not have.
    EXPECT_EQ(Bytes().startsWith("\xFF\xFE") || Bytes().startsWith("\xFE\xFF"),
              c.bytes.startsWith("\xFF\xFE") || c.bytes.startsWith("\xFE\xFF"));
  }
  // A value with a lone CR cannot be stored as one line: refused, and the file stays.
  Put("[S]\r\nK=1\r\n");
  EXPECT_FALSE(WriteProfileString(path, "S", "K", "a\rb"));
  EXPECT_EQ(Bytes(), QByteArray("[S]\r\nK=1\r\n"));
}

// The writers' lock lies in the user's runtime folder (else a private folder of the temporary
// one): the settings folder holds the settings alone.
TEST_F(IniFileTest, TheWritersLockStaysOutOfTheSettingsFolder) {
  const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir runtime;
  for (const bool withRuntime : {true, false}) {
    if (withRuntime)
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    else
      qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(WriteProfileString(path, "S", "K", withRuntime ? "1" : "2"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Test.ini")});
  }
  if (had)
    qputenv("XDG_RUNTIME_DIR", saved);
  else
    qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(QDir(runtime.filePath(QStringLiteral("vardolin"))).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(Read("S", "K"), QStringLiteral("2"));
}

// Two processes write 300 keys each into one file at the same time: all 600 land.
TEST_F(IniFileTest, TwoProcessesWritingAtOnceLoseNoKey) {
  constexpr int kKeys = 300;
  pid_t children[2];
  for (int side = 0; side < 2; ++side) {
    children[side] = fork();
    ASSERT_GE(children[side], 0);
    if (children[side] == 0) {
      int failed = 0;
      for (int i = 0; i < kKeys; ++i)
        if (!WriteProfileString(path, "S", QStringLiteral("%1%2").arg(side ? 'b' : 'a').arg(i), QString::number(i)))
          ++failed;
      _exit(failed == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int found = 0;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < kKeys; ++i)
      if (ReadProfileString(path, "S", QStringLiteral("%1%2").arg(side ? 'b' : 'a').arg(i), "missing", 64) ==
          QString::number(i))
        ++found;
  EXPECT_EQ(found, 2 * kKeys);
}

}  // namespace
