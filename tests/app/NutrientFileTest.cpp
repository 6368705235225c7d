#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/NutrientFile.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "support/EndsWithin.h"

namespace {
class NutrientFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNutrientInfoList();
    // Key 0 (energy) too: a line that is no key must not read as it.
    for (int key : {0, 1, 17, 205, 208, 301}) {
      CNutrientInfo n;
      n.SetNutrientKey(key);
      n.SetName(QStringLiteral("N%1").arg(key));
      StoreNutrientInfo(n);
    }
  }
  void TearDown() override { ClearNutrientInfoList(); }

  QString Write(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("list.nut"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
  }
  QTemporaryDir dir;
};
}  // namespace

TEST_F(NutrientFileTest, ReadsLimitAndKeysInOrder) {
  struct Case {
    const char* bytes;
    QList<int> keys;
    int limit;
  } cases[] = {
      {"[5]\n205\n208\n999\n", {205, 208}, 5},   // an unknown key is skipped
      {"[5]\r\n208\r\n205\r\n", {208, 205}, 5},  // CR LF
      {"205\n[3]\n", {205}, 3},                  // a last limit line adds no key
      {"[5]", {}, 5},                            // a limit alone
      {"205\n[7\n208\n", {205, 208}, 0},         // no ']': limit 0
      {"[2]\n[9]\n301\n", {301}, 2},             // the line after a limit is a key line, "[9]" none
      {"", {}, 0},                               // empty file
      // A whole number, read whole: "301abc" is no key, nor a blank line or one without digits.
      {"  301abc\nxyz\n\n \r\n-\n0\n\u00A0301.0 \n", {0, 301}, 0},
      {"205\n205\n", {205, 205}, 0},  // a key twice is kept twice
  };
  for (const Case& c : cases) {
    CNutrientSelection selection(true);
    selection.AddNutrient(301);
    ASSERT_TRUE(nutrientfile::Read(selection, Write(c.bytes))) << c.bytes;
    const CLongVector& got = selection.GetSelectedKeys();
    EXPECT_EQ(QList<int>(got.begin(), got.end()), c.keys) << c.bytes;
    EXPECT_EQ(selection.GetMaxCount(), c.limit) << c.bytes;
  }
}

TEST_F(NutrientFileTest, AMissingFileLeavesTheSelectionAndWritingKeepsKnownKeys) {
  CNutrientSelection selection(true);
  selection.AddNutrient(208);
  EXPECT_FALSE(nutrientfile::Read(selection, dir.filePath(QStringLiteral("none.nut"))));
  EXPECT_EQ(selection.GetCount(), 1);

  EXPECT_FALSE(nutrientfile::Write(selection, dir.filePath(QStringLiteral("no/such/folder/x.nut"))));
}

TEST_F(NutrientFileTest, WritesTheLimitLineOnlyAboveZeroAndReadsItBack) {
  struct Case {
    QList<int> keys;
    int limit;
    const char* bytes;
  } cases[] = {
      {{1, 17}, 3, "[3]\r\n1\r\n17\r\n"},
      {{301, 205}, 0, "301\r\n205\r\n"},
      {{}, 0, ""},
  };
  const QString path = dir.filePath(QStringLiteral("out.nut"));
  for (const Case& c : cases) {
    CNutrientSelection selection(true);
    for (int key : c.keys) selection.AddNutrient(key);
    selection.SetMaxCount(c.limit);
    ASSERT_TRUE(nutrientfile::Write(selection, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(c.bytes));
    CNutrientSelection back(true);
    ASSERT_TRUE(nutrientfile::Read(back, path));
    EXPECT_EQ(back.GetSelectedKeys(), selection.GetSelectedKeys());
    EXPECT_EQ(back.GetMaxCount(), c.limit);
  }
}

namespace {
// The application's side of the nutrients to view, in a per-user folder of the test's own.
class NutrientsToViewApp : public NutrientFileTest {
 protected:
  void SetUp() override {
    NutrientFileTest::SetUp();
    app.SetPreferences(std::make_unique<CVDPreferences>());
    app.GetNutrientSelection().AddNutrient(301);
  }
  QString Preferred() const { return app.GetPreferences()->GetSelectedNutrientsToViewFileName(); }

  AppFolders folders;
  QuietPrompts prompts;
  CVardolinApp app;
};
}  // namespace

TEST_F(NutrientsToViewApp, OkLoadsTheDialogsFileAndKeepsItUnlessTemporary) {
  const QString path = Write("[1]\r\n205\r\n208\r\n");
  struct Case {
    QString fileText;
    bool temporary;
    QString preferred;
  } cases[] = {
      {path + QStringLiteral("**"), false, path},  // the changed marks go
      {path, true, QStringLiteral("/kept/Preferred.nut")},
  };
  for (const Case& c : cases) {
    app.GetNutrientSelection().Clear();
    app.GetPreferences()->SetSelectedNutrientsToViewFileName(QStringLiteral("/kept/Preferred.nut"));
    app.ApplyNutrientsToView(0, c.fileText, c.temporary);
    EXPECT_EQ(Preferred(), c.preferred);
    EXPECT_EQ(app.GetNutrientSelection().GetKeysText(), QStringLiteral("205,208"));
    EXPECT_EQ(app.GetNutrientSelection().GetMaxCount(), 1);
    EXPECT_EQ(app.GetPreferences()->ShowNutrientCategories, 0);
  }
  EXPECT_EQ(prompts.All(), QString());

  // A file that does not read leaves the nutrients to view and says so.
  app.ApplyNutrientsToView(1, dir.filePath(QStringLiteral("gone.nut")), false);
  EXPECT_EQ(app.GetNutrientSelection().GetKeysText(), QStringLiteral("205,208"));
  EXPECT_EQ(prompts.All(), QStringLiteral("Failed to load nutrients file."));
}

TEST_F(NutrientsToViewApp, AChosenFileIsPreferredAndOneThatDoesNotReadGivesTheDefault) {
  const QString path = Write("208\r\n");
  EXPECT_TRUE(app.SelectNutrientFile(path));
  EXPECT_EQ(Preferred(), path);
  EXPECT_EQ(app.GetNutrientSelection().GetKeysText(), QStringLiteral("208"));

  EXPECT_TRUE(app.SelectNutrientFile(dir.filePath(QStringLiteral("gone.nut"))));
  EXPECT_EQ(Preferred(), folders.UserFolder() + QStringLiteral("NutrientFiles/DefaultNutrients.nut"));
  EXPECT_TRUE(QFile::exists(Preferred()));
}

// The window program read the nutrients to view from the file at start: a FIFO there (the
// preferred file and the default one) waited for a writer for ever. It is refused at once, the
// built-in default nutrients are shown, and the FIFO is left as it is.
TEST_F(NutrientsToViewApp, AFifoForTheNutrientFilesGivesTheDefaultsAtOnce) {
  const QString folder = folders.UserFolder() + QStringLiteral("NutrientFiles/");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString fifo = folder + QStringLiteral("DefaultNutrients.nut");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  CNutrientSelection defaults(true);
  app.SetDefaultNutrients(defaults);
  ASSERT_NE(defaults.GetKeysText(), app.GetNutrientSelection().GetKeysText());
  const std::optional<bool> selected = testsupport::EndsWithin<bool>([&] { return app.SelectNutrientFile(fifo); });
  ASSERT_TRUE(selected.has_value()) << "the start hung on the FIFO";
  EXPECT_TRUE(*selected);
  EXPECT_EQ(app.GetNutrientSelection().GetKeysText(), defaults.GetKeysText());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A list of the user's folder that is not read (others may write it: a release before made it under
// a loose umask, or someone else changed it; or its bytes are damaged) gives the defaults, is left as
// it was for the user to check, never written over by the defaults, and why is said once though the
// start asks for it twice (the chosen list, the default).
TEST_F(NutrientsToViewApp, AListOfTheUsersFolderThatIsNotReadIsSaidOnceAndKept) {
  const QString folder = folders.UserFolder() + QStringLiteral("NutrientFiles/");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString list = folder + QStringLiteral("DefaultNutrients.nut");
  const struct {
    const char* shape;
    QByteArray bytes;
    mode_t mode;
    QString said;
  } cases[] = {
      {"others may write it", "208\r\n", 0664, QStringLiteral("Others may write the file \"%1\"").arg(list)},
      {"a UTF-16 list cut in a character", QByteArray("\xFF\xFE" "2\x00" "0\x00" "\x00\xD8", 8), 0600,
       QStringLiteral("is no UTF-16 text")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    prompts.service.ClearShown();
    {
      QFile f(list);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.bytes);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(list).constData(), c.mode), 0);
    CNutrientSelection defaults(true);
    app.SetDefaultNutrients(defaults);
    EXPECT_TRUE(app.SelectNutrientFile(list));
    EXPECT_EQ(app.GetNutrientSelection().GetKeysText(), defaults.GetKeysText());
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.bytes);
    const QString said = prompts.All();
    EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("is not read")), 1) << said.toStdString();
  }
}
