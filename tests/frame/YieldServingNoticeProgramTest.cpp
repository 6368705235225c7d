// The window program's first start on a database of the release before, on both backends: it
// shows which recipes' further yields hold a serving of 1 that the release before stored as the
// program's own, and what to do about it, before its main window; the database notes it.
#include <gtest/gtest.h>

#include "ItemProgramSupport.h"
#include "app/YieldServingNotice.h"
#include "database/DaxLayer.h"
#include "settings/PersistPreferences.h"

// Named: the folder's test files build as one unit.
namespace yieldservingnoticeprogramtest {

class YieldServingNoticeProgramTest : public ItemProgramDbTest {};

TEST_P(YieldServingNoticeProgramTest, TheFirstStartShowsTheRecipesAndYieldsOfBefore) {
  {
    auto conn = Connect();
    daxLayer::ExecuteSQLnoResults(conn, "INSERT INTO BaseFoodName (PrimaryKey, Description, Type) VALUES (?, ?, 2)",
                                  {2000601, QStringLiteral("Chili")});
    daxLayer::ExecuteSQLnoResults(conn,
                                  "INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, Weight, "
                                  "UserAdded) VALUES (?, 3, 1, 31, -1, 1)",
                                  {2000601});
  }
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  const QStringList shown = prompts.Texts().filter(QStringLiteral("Chili: yield 3, Cooked"));
  ASSERT_EQ(shown.size(), 1) << prompts.All().toStdString();
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("These recipes hold a serving of 1 at a further yield")));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("type 1 again if one serving is the whole yield")));
  QString noted;
  QString error;
  EXPECT_EQ(
      CPersist::LoadPreference(Connect(), 0, yieldservings::kYieldServingsNamedPreference, noted, error, QString()), 0);
  EXPECT_FALSE(noted.isEmpty());
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(YieldServingNoticeProgramTest);

}  // namespace yieldservingnoticeprogramtest
