// The activity search through the application's service on both backends, as the Select
// Activity dialog runs it: the rows with their METs in the grid's decimals, the buttons they
// allow, the key chosen and the exported list.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/SelectActivityPresenter.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "food/ProxyActivity.h"
#include "platform/FileChoice.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"

namespace {

// Fixture that puts two activities into the database of the test and connects an application to
// it; DbTest supplies the backend. The names begin with an unusual word, so a search for it finds
// these two rows and no others.
class ActivitySearchServiceTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure inside DbTest::SetUp only leaves that function, so it is asked for
    // here; without this the set-up would go on without a usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    conn = Connect();
    const struct {
      int key;
      const char* name;
      double mets;
    } rows[] = {{900101, "Zzyzx paddling", 4.5}, {900102, "Zzyzx rowing", 7.0}};
    // The rows are in the table before the application is connected. The values are bound as
    // parameters, so the same statement serves both backends.
    for (const auto& row : rows)
      daxLayer::ExecuteSQLnoResults(conn, "INSERT INTO UActivityInfo (ActivityKey, Name, METs) VALUES (?, ?, ?)",
                                    {row.key, QString::fromLatin1(row.name), row.mets});
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
  }
  void TearDown() override {
    // The connection is given back before the base class tears the database down; as a member it
    // would otherwise live until the fixture is destroyed, which comes after TearDown.
    conn.reset();
    DbTest::TearDown();
  }

  daxLayer::ConnectionPtr conn;
  CVardolinApp app;
  QStringList titles;
  CVDPreferences* prefs = nullptr;
};

TEST_P(ActivitySearchServiceTest, TwoActivitiesAreListedAndExported) {
  CProxyActivityList found;
  QString error;
  // The search text is in lower case and the stored names begin with a capital, so this also holds
  // the search to ignoring case.
  ASSERT_TRUE(app.SearchActivities(QStringLiteral("zzyzx"), found, error)) << error.toStdString();
  EXPECT_EQ(found.GetCount(), 2);

  CSelectActivityPresenter dialog(QStringLiteral("Zzyzx"));
  ASSERT_TRUE(dialog.RunSearch(error)) << error.toStdString();
  ASSERT_EQ(dialog.GetRowCount(), 2);
  EXPECT_EQ(dialog.GetStatusText(), QStringLiteral("Total Items = 2"));
  EXPECT_TRUE(dialog.CanSelect());
  EXPECT_TRUE(dialog.CanPrint());
  EXPECT_TRUE(dialog.IsSelectDefault());
  // The export has a heading line, a tab between columns and CR LF after each line, the last one
  // included. METs take two decimals: 4.5 becomes 4.50.
  const QString expected = QStringLiteral("Name\tMETs\r\nZzyzx paddling\t4.50\r\nZzyzx rowing\t7.00\r\n");
  EXPECT_EQ(dialog.ExportText(), expected);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("activities.txt"));
  platform::HeadlessFileChoiceService choices;
  // Declared after the service it installs, so it is destroyed first and the installed service
  // outlives its use.
  platform::ScopedFileChoiceService installed(&choices);
  choices.QueueAnswer(path);
  ASSERT_TRUE(dialog.ExportList());
  ASSERT_EQ(choices.Shown().size(), 1u);
  EXPECT_EQ(choices.Shown()[0].defaultExtension, QStringLiteral("txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), expected.toUtf8());

  // Rows count from 0, so row 1 is the rowing activity, key 900102.
  ASSERT_TRUE(dialog.Select(1));
  EXPECT_EQ(dialog.GetSelectedKey().GetKey(), 900102);
  EXPECT_EQ(dialog.GetSelectedKey().GetType(), ObjActivity);
  EXPECT_EQ(dialog.GetSelectedKey().GetYieldKey(), 1);
}

TEST_P(ActivitySearchServiceTest, ASearchWithoutResultsAllowsNeitherSelectNorPrint) {
  CSelectActivityPresenter dialog(QStringLiteral("qqqxqq"));
  QString error;
  ASSERT_TRUE(dialog.RunSearch(error)) << error.toStdString();
  EXPECT_EQ(dialog.GetRowCount(), 0);
  EXPECT_EQ(dialog.GetStatusText(), QStringLiteral("Total Items = 0"));
  EXPECT_FALSE(dialog.CanSelect());
  EXPECT_FALSE(dialog.CanPrint());
  EXPECT_FALSE(dialog.IsSelectDefault());
  // Row 0 does not exist in an empty list: the choice is refused and the key stays at -1, that of
  // no selection.
  EXPECT_FALSE(dialog.Select(0));
  EXPECT_EQ(dialog.GetSelectedKey().GetKey(), -1);
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService installed(&choices);
  EXPECT_FALSE(dialog.ExportList());  // nothing asked without rows
  EXPECT_TRUE(choices.Shown().empty());
}

VARDOLIN_DB_TEST_SUITE(ActivitySearchServiceTest);

}  // namespace
