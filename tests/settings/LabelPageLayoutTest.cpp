/*
 * Exercises the layout objects of a label page: their text forms, defaults and validity rules, and
 * the list that owns one object per type. Rectangles and flags are written to comma-separated text
 * and read back, and the number format is compared with Qt's own over many values. The last test
 * covers heading texts and a footnote override that lives outside the objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "settings/LabelPageLayout.h"
#include "support/PrintQString.h"
#include "util/LabelTexts.h"

namespace {

TEST(LabelPageLayout, TextFormsOfRectangleAndFlags) {
  LabelObjectRect r{0.5, 1.5, 2, 4};
  // The text puts top before left, while the braces list left first: {0.5, 1.5, 2, 4} is written
  // "1.5,0.5,2,4".
  EXPECT_EQ(r.ToText(), "1.5,0.5,2,4");
  LabelObjectRect back;
  back.FromText(r.ToText());
  EXPECT_EQ(back, r);
  // A short text sets the leading fields and leaves the others as they were, here width and height
  // at 9.
  LabelObjectRect partial{9, 9, 9, 9};
  partial.FromText("1,2");
  EXPECT_EQ(partial, (LabelObjectRect{2, 1, 9, 9}));
  // An empty piece is skipped rather than counted as a field, so 3 lands in left, the second
  // field, and not in width.
  partial.FromText("1,,3");
  EXPECT_EQ(partial, (LabelObjectRect{3, 1, 9, 9}));
  EXPECT_EQ((LabelObjectRect{0.123456, 1.72, 100.5, 1e-7}).ToText(), "1.72,0.12346,100.5,1e-07");

  CLabelPageLayout label(LabelObjectLabel);
  EXPECT_EQ(label.FlagsToText(), "2,0,1,1,1,\"\"");
  CLabelPageLayout pic(LabelObjectBitmap1);
  pic.SetAutoSizeHeight(false);
  // Fields are type, hide object, hide frame; the text stops there, so the auto-size height set to
  // false above must survive.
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

// The rectangle's text writes each number as Qt's "%.5g" does, whichever way it is made: every
// hundredth from -1,000 to 1,000 (a step of 7 through the middle), the edges of that range, and
// numbers beside it.
TEST(LabelPageLayout, RectangleTextWritesNumbersAsQtsFormatDoes) {
  std::vector<double> values = {0.0,  -0.0,   0.07,  1.005,     2117.25, 999.995, 999.99,   -999.99, 1000,
                                1e3,  1e-7,   0.001, 0.005,     0.015,   123456,  99999.5,  1e300,   -1e-300,
                                0.1 + 0.2, 1.0 / 3, 2.0 / 3, 100.05, std::nextafter(0.5, 1.0), std::nextafter(1.72, 0.0)};
  for (int n = -100001; n <= 100001; n += (n > -2000 && n < 2000) ? 1 : 7) values.push_back(n / 100.0);
  for (int n : {-100001, -100000, -99999, 99999, 100000, 100001}) values.push_back(n / 100.0);
  std::uint64_t state = 88172645463325252ULL;  // a fixed sequence of doubles of every size
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Gives values from -10000000 to 9999999 divided by 1 up to 10^8, so both large whole numbers
    // and long fractions occur.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(state % 20000000) - 10000000) /
                     std::pow(10.0, static_cast<double>(state % 9)));
  }
  while (values.size() % 4 != 0) values.push_back(0.5);
  // Each rectangle takes four neighbouring values; the padding above makes the count a multiple of
  // four, which keeps i + 3 inside the vector.
  for (size_t i = 0; i < values.size(); i += 4) {
    const LabelObjectRect r{values[i], values[i + 1], values[i + 2], values[i + 3]};
    const QString expected = QString::asprintf("%.5g,%.5g,%.5g,%.5g", r.top, r.left, r.width, r.height);
    ASSERT_EQ(r.ToText(), expected) << i;
  }
}

TEST(LabelPageLayout, FontsValidityAndDefaults) {
  CLabelPageLayout title(LabelObjectTitle);
  // An empty font text is replaced by the default font, so the object stays valid.
  title.SetFont(QString());
  EXPECT_EQ(title.GetFont(), "Arial,12,400");
  EXPECT_TRUE(title.IsValid());
  title.SetWidth(-2);
  EXPECT_FALSE(title.IsValid());
  title.ResetToDefault();
  EXPECT_EQ(title.GetRect(), GetDefaultLabelObjectRect(6));
  EXPECT_FALSE(CLabelPageLayout(12).IsValid());
  // A negative type gets the rectangle of type 0, but a type that is too large gets an unset one.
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
  // A freshly constructed label object hides its frame (the third field of "2,0,1,1,1"), whereas
  // the list's default object shows it.
  EXPECT_FALSE(label->GetHideLabelObjectFrame());

  auto second = std::make_unique<CLabelPageLayout>(LabelObjectBarcode);
  // Add returns true even when it keeps the existing barcode object; whether the new one was taken
  // shows in the pointer, which is emptied on transfer of ownership.
  EXPECT_TRUE(list.Add(second, false));
  EXPECT_NE(second, nullptr);  // not taken: the caller keeps it
  EXPECT_TRUE(list.Add(second, true));
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(list.GetCount(), 11);
  EXPECT_TRUE(list.FindByObjectType(LabelObjectBarcode)->GetHideLabelObjectFrame());

  std::unique_ptr<CLabelPageLayoutList> clone(list.Clone());
  EXPECT_EQ(*clone, list);
  // Changing the clone must leave the list alone, which proves that the objects are copied and not
  // shared.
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
  // The override outlives the test body, so it is set back to empty for whatever runs later in the
  // process.
  SetSecondaryFootnoteOverride(QString());
}

}  // namespace
