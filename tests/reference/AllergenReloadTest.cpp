/*
 * Runs ReloadAllergenGroups against the process-wide allergen tree, once with no usable connection
 * and once against a test database. Each test sets or clears the data access override, reloads,
 * then inspects the tree through its lookups. A stray group planted beforehand shows whether the
 * tree was replaced or left alone. Override and tree outlive a test, so both fixtures reset them
 * in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RefTestSupport.h"
#include "platform/Prompt.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/AnswerOverrides.h"
#include "support/DbTest.h"

namespace {

// The application as the reload sees it: a connection, or none.
class ConnectionApp : public DataAccessOverride {
 public:
  daxLayer::ConnectionPtr OpenDatabaseConnection() override {
    // Counting the calls lets a test tell a reload that asked and got nothing from one that never
    // asked.
    ++opened;
    return conn;
  }
  daxLayer::ConnectionPtr conn;
  int opened = 0;
};

// A stray group that a reload must replace (or, without a connection, leave alone).
void AddStrayAllergenGroup() {
  ClearAllergenGroupTree();
  // Key 4242 is neither the folder 600000 nor one of the expected 401 to 409, so finding it can
  // only mean the old tree survived.
  AddAllergenGroup(std::make_unique<CBaseFoodGroupInfo>(4242, QStringLiteral("Stray"), true, 5));
}

std::vector<int> AllergenKeys() {
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, 600000);
  std::vector<int> keys;
  for (auto* g : groups) keys.push_back(g->GetKey());
  // Sorted so that the comparison does not depend on the order in which the groups are collected.
  std::sort(keys.begin(), keys.end());
  return keys;
}

class AllergenReloadFixture {
 protected:
  // The override is given this member's address, so it has to be withdrawn before the fixture is
  // destroyed.
  ConnectionApp app;
  platform::HeadlessPromptService prompts{nullptr};
  // Declared after the service it points to, so it is destroyed first.
  platform::ScopedPromptService scopedPrompts{&prompts};
};

}  // namespace

class AllergenReloadTest : public ::testing::Test, protected AllergenReloadFixture {
 protected:
  void TearDown() override {
    util::SetDataAccess(nullptr);
    ClearAllergenGroupTree();
  }
};

TEST_F(AllergenReloadTest, WithoutAConnectionTheTreeStays) {
  AddStrayAllergenGroup();
  util::SetDataAccess(&app);
  EXPECT_EQ(ReloadAllergenGroups(), 0);
  EXPECT_EQ(app.opened, 1);
  EXPECT_NE(FindRootAllergenGroup(4242), nullptr);

  // The default application connects through slot 0; a database that cannot be opened is
  // reported and counts as no connection.
  util::SetDataAccess(nullptr);
  ASSERT_EQ(daxLayer::SetConnectionString(0, QStringLiteral("Driver=QSQLITE;Database=/nonexistent/none.vdb")), 1);
  EXPECT_EQ(ReloadAllergenGroups(), 0);
  // One prompt after two reloads: the null connection from the override was silent, and only the
  // failed opening was reported.
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Error);
  EXPECT_TRUE(prompts.Shown()[0].text.contains(QStringLiteral("none.vdb"))) << prompts.Shown()[0].text.toStdString();
  EXPECT_NE(FindRootAllergenGroup(4242), nullptr);
}

class AllergenReloadDbTest : public DbTest, protected AllergenReloadFixture {
 protected:
  void TearDown() override {
    util::SetDataAccess(nullptr);
    ClearAllergenGroupTree();
    DbTest::TearDown();
  }
};

TEST_P(AllergenReloadDbTest, ReloadsTheMajorAllergensUnderTheirFolder) {
  AddStrayAllergenGroup();
  app.conn = Connect();
  util::SetDataAccess(&app);
  EXPECT_EQ(ReloadAllergenGroups(), 1);
  EXPECT_EQ(FindRootAllergenGroup(4242), nullptr);
  ASSERT_EQ(GetAllergenGroupCount(), 1);
  ASSERT_NE(FindRootAllergenGroup(600000), nullptr);
  // The folder's own key is not among those collected, only the groups below it.
  EXPECT_EQ(AllergenKeys(), (std::vector<int>{401, 402, 403, 404, 405, 406, 407, 408, 409}));

  // A second reload replaces the tree instead of doubling it.
  EXPECT_EQ(ReloadAllergenGroups(), 1);
  EXPECT_EQ(GetAllergenGroupCount(), 1);
  EXPECT_EQ(AllergenKeys().size(), 9u);
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_P(AllergenReloadDbTest, TheDefaultApplicationConnectsThroughSlotZero) {
  util::SetDataAccess(nullptr);
  ASSERT_EQ(daxLayer::SetConnectionString(0, Settings().ToText()), 1)
      << daxLayer::LastConnectionStringError().toStdString();
  EXPECT_EQ(ReloadAllergenGroups(), 1);
  EXPECT_EQ(AllergenKeys().size(), 9u);
}

VARDOLIN_DB_TEST_SUITE(AllergenReloadDbTest);
