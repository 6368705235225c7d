#include <gtest/gtest.h>

#include "settings/SourceOfCalories.h"
#include "support/PrintQString.h"

namespace {

TEST(SourceOfCalories, TextFormFallsBackToTheDefaults) {
  CSourceOfCalories s;
  EXPECT_FALSE(s.IsValid());
  EXPECT_EQ(s.ToText(), "55 28 10 9 9 17");  // an unset record is reset first
  EXPECT_TRUE(s.IsValid());

  s.FromText(QStringLiteral("  50\t30 10 10 10 20"));
  EXPECT_EQ(s.ToText(), "50 30 10 10 10 20");
  s.FromText(QStringLiteral("50 30 10 10 10"));  // five numbers
  EXPECT_EQ(s.ToText(), "55 28 10 9 9 17");
  s.FromText(QStringLiteral("50,30,10,10,10,20"));
  EXPECT_EQ(s.GetCarbohydratePercent(), 55);

  s.Set(60, 20, 10, 5, 5, 10);  // fats add up, the total does not (90)
  EXPECT_FALSE(s.IsValid());
  s.Set(60, 30, 10, 5, 5, 10);  // parts of fat add up to 20, not 30
  EXPECT_FALSE(s.IsValid());

  CSourceOfCalories t;
  EXPECT_FALSE(t.SetFromTexts("50", "30", "10", "10", "x", "20"));
  EXPECT_EQ(t, CSourceOfCalories());
  EXPECT_TRUE(t.SetFromTexts("50", "30", "10", "10", "10", " 20 "));
  EXPECT_EQ(t.ToText(), "50 30 10 10 10 20");
}

}  // namespace
