/*
 * Checks how InitSearchCriteria fills a SearchCriteria from a search kind, a bit mask of item
 * types and a CPreferences object. One test sets each preference to a chosen value and reads it
 * back from the criteria; the other leaves the preferences as constructed, which pins the built-in
 * limits.
 */
#include <gtest/gtest.h>

#include "support/PrintQString.h"

#include "settings/InitSearchCriteria.h"
#include "settings/Preferences.h"
#include "util/SearchCriteria.h"

TEST(InitSearchCriteria, TakesTheKindTheMaskAndThePreferences) {
  CPreferences p;
  p.SearchLimit = 250;
  p.ExcludeGroups = CLongVector(QStringLiteral("7,8"));
  p.PriorityCeiling = 12;
  p.FrequencyFloor = 3;
  p.FrequencyLimit = 5;
  p.PerformFrequencySearch = 0;
  p.CommandTimeout = 45;
  SearchCriteria c;
  c.AddItemType(18);
  // The type 18 added before the call is gone afterwards, and bit 0x20 adds no item type.
  InitSearchCriteria(c, 4, SearchMaskIngredient | SearchMaskPerson | SearchMaskActivity | 0x20, &p);
  EXPECT_EQ(c.GetSearchKind(), 4);
  EXPECT_EQ(c.GetItemTypes().ToString(), QStringLiteral("3,1,6"));
  EXPECT_EQ(c.GetResultLimit(), 250);
  EXPECT_EQ(c.GetExcludedGroups().ToString(), QStringLiteral("7,8"));
  EXPECT_EQ(c.PriorityCeiling, 12);
  EXPECT_EQ(c.FrequencyFloor, 3);
  EXPECT_EQ(c.FrequencyLimit, 5);
  EXPECT_FALSE(c.PerformFrequencySearch);
  EXPECT_EQ(c.GetCommandTimeout(), 45);

  // Reusing c shows that a second call replaces the earlier types; the five low bits give five
  // types in a fixed order, not numeric order.
  InitSearchCriteria(c, 0, 0x1F, &p);
  EXPECT_EQ(c.GetItemTypes().ToString(), QStringLiteral("3,2,1,18,6"));
}

TEST(InitSearchCriteria, DefaultPreferencesGiveTheBuiltInSettings) {
  CPreferences p;
  SearchCriteria c;
  InitSearchCriteria(c, 1, SearchMaskRecipe, &p);
  EXPECT_EQ(c.GetResultLimit(), 400);
  EXPECT_EQ(c.PriorityCeiling, 20);
  EXPECT_EQ(c.FrequencyFloor, 1);
  EXPECT_EQ(c.FrequencyLimit, 8);
  EXPECT_TRUE(c.PerformFrequencySearch);
  EXPECT_EQ(c.GetItemTypes().ToString(), QStringLiteral("2"));
}
