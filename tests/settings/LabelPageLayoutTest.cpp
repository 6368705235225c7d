#include <gtest/gtest.h>

#include "settings/LabelPageLayout.h"
#include "support/PrintQString.h"
#include "util/LabelTexts.h"

namespace {

TEST(LabelPageLayout, TextFormsOfRectangleAndFlags) {
  LabelObjectRect r{0.5, 1.5, 2, 4};
  EXPECT_EQ(r.ToText(), "1.5,0.5,2,4");
  LabelObjectRect back;
  back.FromText(r.ToText());
  EXPECT_EQ(back, r);
  LabelObjectRect partial{9, 9, 9, 9};
  partial.FromText("1,2");
  EXPECT_EQ(partial, (LabelObjectRect{2, 1, 9, 9}));
  partial.FromText("1,,3");
  EXPECT_EQ(partial, (LabelObjectRect{3, 1, 9, 9}));
  EXPECT_EQ((LabelObjectRect{0.123456, 1.72, 100.5, 1e-7}).ToText(), "1.72,0.12346,100.5,1e-07");

  CLabelPageLayout label(LabelObjectLabel);
  EXPECT_EQ(label.FlagsToText(), "2,0,1,1,1,\"\"");
  CLabelPageLayout pic(LabelObjectBitmap1);
  pic.SetAutoSizeHeight(false);
  pic.FlagsFromText("7,0,yes");
  EXPECT_EQ(pic.GetObjectType(), 7);
  EXPECT_FALSE(pic.GetHideLabelObject());
  EXPECT_TRUE(pic.GetHideLabelObjectFrame());
  EXPECT_FALSE(pic.GetAutoSizeHeight());
  CLabelPageLayout copy(LabelObjectTypeNone);
  copy.FlagsFromText(label.FlagsToText());
  copy.SetRect(label.GetRect());
  EXPECT_EQ(copy, label);
}

TEST(LabelPageLayout, FontsValidityAndDefaults) {
  CLabelPageLayout title(LabelObjectTitle);
  title.SetFont(QString());
  EXPECT_EQ(title.GetFont(), "Arial,12,400");
  EXPECT_TRUE(title.IsValid());
  title.SetWidth(-2);
  EXPECT_FALSE(title.IsValid());
  title.ResetToDefault();
  EXPECT_EQ(title.GetRect(), GetDefaultLabelObjectRect(6));
  EXPECT_FALSE(CLabelPageLayout(12).IsValid());
  EXPECT_EQ(GetDefaultLabelObjectRect(-1), GetDefaultLabelObjectRect(0));
  EXPECT_TRUE(GetDefaultLabelObjectRect(20).IsUnset());
  EXPECT_EQ(LabelObjectTypeName(11), "Additional Allergen Statement");
  EXPECT_EQ(LabelObjectTypeName(12), "");
}

TEST(LabelPageLayout, ListAddsReplacesAndClones) {
  CLabelPageLayoutList list;
  list.CreateDefaultObjects(1);
  EXPECT_EQ(list.GetCount(), 11);
  CLabelPageLayout* label = list.FindByObjectType(LabelObjectLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetRect(), (LabelObjectRect{0.5, 1.5, 6, 2}));
  EXPECT_FALSE(label->GetHideLabelObjectFrame());

  auto second = std::make_unique<CLabelPageLayout>(LabelObjectBarcode);
  EXPECT_TRUE(list.Add(second, false));
  EXPECT_NE(second, nullptr);  // not taken: the caller keeps it
  EXPECT_TRUE(list.Add(second, true));
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(list.GetCount(), 11);
  EXPECT_TRUE(list.FindByObjectType(LabelObjectBarcode)->GetHideLabelObjectFrame());

  std::unique_ptr<CLabelPageLayoutList> clone(list.Clone());
  EXPECT_EQ(*clone, list);
  clone->FindByObjectType(LabelObjectTitle)->SetTop(3);
  EXPECT_FALSE(*clone == list);
  auto invalid = std::make_unique<CLabelPageLayout>(12);
  EXPECT_FALSE(list.Add(invalid, true));
}

TEST(LabelTexts, HeadingsAndFootnoteOverride) {
  EXPECT_EQ(GetDualRecommendationHeadingText(2), "% Daily Value for Children Under 4 Years of Age");
  EXPECT_EQ(GetDualRecommendationHeadingText(3), "Enum value not supported for Dual Recommendations");
  SetSecondaryFootnoteOverride("x");
  EXPECT_EQ(GetSecondaryFootnoteOverride(), "x");
  SetSecondaryFootnoteOverride(QString());
}

}  // namespace
