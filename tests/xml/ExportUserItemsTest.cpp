// The logic of the export instructions: the criteria that select the user's items to export.
#include "xml/ExportUserItems.h"

#include <gtest/gtest.h>

#include "settings/Preferences.h"
#include "support/PrintQString.h"
#include "util/LongVector.h"

namespace {

// Lookup for the tests to install as GroupName: keys 101 and 102 have names, and any other key
// gives nullopt rather than an empty name.
std::optional<QString> Names(int key) {
  switch (key) {
    case 101:
      return QStringLiteral("Dairy");
    case 102:
      return QStringLiteral("Bread");
    default:
      return std::nullopt;
  }
}

}  // namespace

TEST(ExportUserItems, StartsWithAllTypesOfTheUsersOwnItemsAndAMillionResults) {
  CPreferences preferences;
  preferences.ExcludeGroups = CLongVector(QStringLiteral("7"));
  // The two flags say whether persons and labels are offered. With labels off, type 18 is missing
  // from the starting list below.
  CExportUserItems logic(true, false);
  logic.GroupName = Names;
  // Selection is -1 until StartExport sets it to 0.
  EXPECT_EQ(logic.Selection, -1);
  logic.StartExport(&preferences);
  EXPECT_EQ(logic.Selection, 0);
  const SearchCriteria& criteria = logic.GetSearchCriteria();
  EXPECT_EQ(criteria.GetSearchKind(), 5);
  EXPECT_EQ(criteria.GetResultLimit(), 1000000);
  EXPECT_EQ(criteria.GetItemTypes().ToString(), QStringLiteral("3,2,1"));
  EXPECT_EQ(criteria.GetExcludedGroups().ToString(), QStringLiteral("7"));
  EXPECT_EQ(logic.GroupsText, QString());
  EXPECT_EQ(logic.AnyGroup, 0);
}

TEST(ExportUserItems, OkSetsTheTypesInOrderAndTheGroupMatch) {
  struct Case {
    // With 0 the four flags below are ignored and every offered type is exported; with 1 the flags
    // decide.
    int selection;
    int recipes, ingredients, persons, labels;
    bool hasPersons, hasLabels;
    const char* types;
  };
  // Type 2 follows recipes, 1 ingredients, 3 persons and 18 labels, in that order. In the last row
  // persons is 1 but not offered, so 3 drops out and "2,18" remains.
  const Case cases[] = {
      {0, 0, 0, 0, 0, true, true, "2,1,3,18"},
      {0, 0, 0, 0, 0, false, false, "2,1"},
      {1, 0, 1, 1, 0, true, true, "1,3"},
      {1, 1, 0, 1, 1, false, true, "2,18"},  // persons not offered
  };
  for (const Case& c : cases) {
    CPreferences preferences;
    CExportUserItems logic(c.hasPersons, c.hasLabels);
    logic.StartExport(&preferences);
    // The choices are set after StartExport, which would put Selection back to 0.
    logic.Selection = c.selection;
    logic.Recipes = c.recipes;
    logic.Ingredients = c.ingredients;
    logic.Persons = c.persons;
    logic.Labels = c.labels;
    logic.AnyGroup = 1;
    logic.OkExport();
    EXPECT_EQ(logic.GetSearchCriteria().GetItemTypes().ToString(), QString::fromLatin1(c.types)) << c.types;
    EXPECT_EQ(logic.GetSearchCriteria().IsOrSearch(), 1);
  }
}

TEST(ExportUserItems, ChosenGroupsShowByNameAndClearEmptiesThem) {
  CPreferences preferences;
  CExportUserItems logic(true, true);
  logic.GroupName = Names;
  logic.StartExport(&preferences);
  CLongVector groups;
  groups.Add(101);
  groups.Add(102);
  logic.SetGroups(groups);
  EXPECT_EQ(logic.GroupsText, QStringLiteral("Dairy, Bread"));
  EXPECT_EQ(logic.GetSearchCriteria().GetIncludedGroups(), groups);
  // OkExport carries AnyGroup into the criteria; UpdateGroups goes the other way, so the criteria
  // are changed directly here.
  logic.GetSearchCriteria().SetOrSearch(1);
  logic.UpdateGroups();
  EXPECT_EQ(logic.AnyGroup, 1);
  logic.ClearGroups();
  EXPECT_EQ(logic.GroupsText, QString());
  EXPECT_TRUE(logic.GetSearchCriteria().GetIncludedGroups().IsEmpty());
}
