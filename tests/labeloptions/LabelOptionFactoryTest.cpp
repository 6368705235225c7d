/*
 * Checks that CreateLabelOption picks the class for a country and label type, and that Clone
 * yields an independent object of the same class. The first test walks a table of pairs, including
 * unknown ones, and compares country, type and nutrient table index. The second changes an option,
 * copies it, and then changes the copy to show that nothing is shared.
 */
#include <gtest/gtest.h>

#include "labeloptions/LabelOptionCanada.h"
#include "labeloptions/LabelOptionUS.h"

namespace {

// The first two fields are the arguments; the other three are what the created option must report,
// which can differ from what was asked for.
struct FactoryCase {
  int country;
  int labelType;
  int expectCountry;
  int expectType;
  int expectTable;
};

TEST(LabelOptionFactory, MakesTheClassOfCountryAndLabelType) {
  // Types 8, 9 and 11 give a United States option even for country 1. An unknown type falls back
  // to type 1 of its country, so 42 gives 0/1 and 99 gives 1/1. An unknown country gives 0/1
  // whatever the type, as 2 with 5 shows.
  const FactoryCase cases[] = {
      {0, 1, 0, 1, 0}, {0, 2, 0, 2, 1}, {0, 3, 0, 3, 2}, {0, 4, 0, 4, 2},   {0, 5, 0, 5, 0},   {0, 6, 0, 6, 0},
      {0, 7, 0, 7, 0}, {1, 8, 0, 8, 0}, {1, 9, 0, 9, 0}, {0, 10, 0, 10, 0}, {1, 11, 0, 11, 0}, {0, 42, 0, 1, 0},
      {1, 3, 1, 1, 3}, {1, 5, 1, 5, 3}, {1, 6, 1, 6, 3}, {1, 99, 1, 1, 3},  {2, 5, 0, 1, 0},   {-1, 1, 0, 1, 0},
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "country " << c.country << " type " << c.labelType);
    auto option = CreateLabelOption(c.country, c.labelType);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetCountry(), c.expectCountry);
    EXPECT_EQ(option->GetLabelType(), c.expectType);
    EXPECT_EQ(option->GetNutrientTableIndex(), c.expectTable);
  }
  // The temporary owner lives until the end of the whole expression, so the raw pointer is still
  // valid while it is cast.
  EXPECT_NE(dynamic_cast<CLabelOptionUSSupplementDualRecommendation*>(CreateLabelOption(1, 8).get()), nullptr);
  EXPECT_NE(dynamic_cast<CLabelOptionCanadaAdult*>(CreateLabelOption(1, 3).get()), nullptr);
  EXPECT_NE(dynamic_cast<CLabelOptionUSAdult*>(CreateLabelOption(2, 5).get()), nullptr);
}

TEST(LabelOptionFactory, CloneKeepsClassAndValues) {
  auto option = CreateLabelOption(0, 3);
  option->SetNutrientSelected(71, true);
  option->SetNutrientComment(17, QStringLiteral("from butter"));
  option->SetServingSizeText(QStringLiteral("1 cup"), 3);
  option->SetSpacingWidth(3.25);
  option->AddInsignificantNutrient(18);

  auto copy = option->Clone();
  ASSERT_NE(dynamic_cast<CLabelOptionUSChildInfants*>(copy.get()), nullptr);
  EXPECT_TRUE(copy->IsNutrientSelected(71));
  QString comment;
  EXPECT_TRUE(copy->GetNutrientComment(17, comment));
  EXPECT_EQ(comment, QStringLiteral("from butter"));
  EXPECT_EQ(copy->GetServingSizeText(3), QStringLiteral("1 cup"));
  EXPECT_DOUBLE_EQ(copy->GetSpacingWidth(), 3.25);
  // The list of insignificant nutrients is not copied: the source had 18 added, and the clone
  // starts with none.
  EXPECT_EQ(copy->GetInsignificantNutrientCount(), 0);
  EXPECT_EQ(copy->GetNutrientLineCount(), option->GetNutrientLineCount());

  // Deep: changing the copy leaves the source alone.
  copy->SetSpacingWidth(4.0);
  copy->SetNutrientSelected(71, false);
  EXPECT_DOUBLE_EQ(option->GetSpacingWidth(), 3.25);
  EXPECT_TRUE(option->IsNutrientSelected(71));
}

}  // namespace
