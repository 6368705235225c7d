/*
 * Tests CPreferences as an object in memory: its built-in values, the rules its accessors apply,
 * the report section lists it builds and what a clone carries over. Each test first creates a
 * TestAppContext, whose label switch, feature flags and allergen tree change what the preferences
 * return. Several accessors correct or ignore values outside their range, so reading a field
 * directly and through its getter can differ.
 */
#include <gtest/gtest.h>

#include "settings/Preferences.h"
#include "settings/PrefsTestSupport.h"
#include "util/LogFontText.h"

namespace {

TEST(PreferencesObject, ANewObjectHoldsItsBuiltInValues) {
  TestAppContext app;
  CPreferences p;
  EXPECT_EQ(p.GetLabelRule(), 1);
  EXPECT_EQ(p.GetLabelPrimaryRule(), 0);
  EXPECT_EQ(p.PrintLeftMargin, 0.5);
  EXPECT_EQ(p.PrintRightMargin, 0.25);
  EXPECT_EQ(p.PrintTopMargin, 0.75);
  EXPECT_EQ(p.PrintBottomMargin, 0.75);
  EXPECT_EQ(p.GetLabelLanguage(1, 0), 1);
  // The first argument is the language slot and the second the label rule: the second language is
  // 3 under rule 0 but 2 under rule 1. Slot 3 does not exist and gives 1.
  EXPECT_EQ(p.GetLabelLanguage(2, 0), 3);
  EXPECT_EQ(p.GetLabelLanguage(1, 1), 1);
  EXPECT_EQ(p.GetLabelLanguage(2, 1), 2);
  EXPECT_EQ(p.GetLabelLanguage(3, 0), 1);
  EXPECT_EQ(p.GetLabelPageLayouts(), nullptr);
  EXPECT_EQ(p.PrimaryDisplayColsInfo.GetCount(), 22);  // the column choices start as the default layout
  EXPECT_EQ(p.GetDefaultDatabaseName(), "TARQDATA");
  EXPECT_EQ(p.GetNoDataString(), "");  // until the stored preference fills it
  EXPECT_EQ(CPreferences::GetDefaultCommandList(), "10032,10055,10061,10059,10057,10064,10066,10072,10033");
}

TEST(PreferencesObject, AccessorsApplyTheirRules) {
  TestAppContext app;
  CPreferences p;
  // A type outside the range is not stored; the label type stays at 0.
  p.SetLabelType(5);
  EXPECT_EQ(p.GetLabelType(), 0);
  p.SetLabelType(2);
  EXPECT_EQ(p.GetLabelType(), 2);
  // Language 0 never sticks in the second slot: the field ends at 2 for rule 1 and at 3 for rule
  // 0, the same values a new object has.
  p.SetLabelLanguage(0, 2, 1);
  EXPECT_EQ(p.LabelSecondaryLanguageCanada, 2);
  p.SetLabelLanguage(0, 2, 0);
  EXPECT_EQ(p.LabelSecondaryLanguage, 3);
  p.SetLabelLanguage(2, 3, 0);  // no such language slot: nothing changes
  EXPECT_EQ(p.LabelPrimaryLanguage, 1);

  p.DatePos = "Top Left";
  EXPECT_EQ(p.GetDatePosIndex(), 4);
  // Position names are matched with case, so a differently written name gives -1 and not an index.
  p.DatePos = "top left";
  EXPECT_EQ(p.GetDatePosIndex(), -1);
  p.SetPageNumbersPosIndex(6);
  EXPECT_EQ(p.PageNumbersPos, "Bottom Right");
  p.SetPageNumbersPosIndex(3);
  EXPECT_EQ(p.PageNumbersPos, "Top Center");

  p.SetDisplayMeasure(0);
  EXPECT_EQ(p.GetDisplayMeasure(), 8);
  p.SetLabelBitmapPath(LabelObjectBitmap2, "/img/b.png");
  // The title is not a bitmap object, so its path is dropped and reads back empty.
  p.SetLabelBitmapPath(LabelObjectTitle, "/img/x.png");
  EXPECT_EQ(p.GetLabelBitmapPath(LabelObjectBitmap2), "/img/b.png");
  EXPECT_EQ(p.GetLabelBitmapPath(LabelObjectTitle), "");
  // Index 7 is outside the documents: writing to it has no effect, and reading it gives document
  // 0.
  p.SetDocument(7, "x");
  p.SetDocument(2, "two");
  EXPECT_EQ(p.GetDocument(2), "two");
  EXPECT_EQ(p.GetDocument(7), p.GetDocument(0));
  // Setting with 1 stores nothing, while a list set with 23 is what the getter returns for 1, so
  // setter and getter don't take the same number here.
  p.SetSelectedAllergens(1, CLongVector(QStringLiteral("5")));
  EXPECT_EQ(p.GetSelectedAllergens(1).GetCount(), 0);
  p.SetSelectedAllergens(23, CLongVector(QStringLiteral("5")));
  EXPECT_EQ(p.GetSelectedAllergens(1).ToString(), "5");
  p.SetDefaultNewGroups(18, CLongVector(QStringLiteral("9")));
  EXPECT_EQ(p.GetDefaultNewGroups(18).ToString(), "9");
  // A type without default groups of its own falls back to the ingredient groups.
  EXPECT_EQ(p.GetDefaultNewGroups(7).ToString(), p.DefaultNewIngredientGroups.ToString());

  // With labels switched off in the context, the getters answer 0 whatever the fields hold.
  // Reading the label type also changes the object, as the 2 set earlier is overwritten.
  app.hasLabels = false;
  p.LabelFormat = 3;
  p.ShowAdvancedLabel = 1;
  EXPECT_EQ(p.GetLabelFormat(), 0);
  EXPECT_EQ(p.GetShowAdvancedLabel(), 0);
  EXPECT_EQ(p.GetLabelType(), 0);
  EXPECT_EQ(p.LabelType, 0);  // the getter clears it
}

TEST(PreferencesObject, BuildReportInfoListUsesTheDefaultsForForeignIds) {
  TestAppContext app;
  app.featureFlags = 3;
  CPreferences p;
  CReportSectionChoiceList list(2);
  QString selected = "31,99";
  // Since 99 is not among the offered sections, the whole selection "31,99" is discarded for the
  // default "32", and the caller's string is updated to match.
  EXPECT_TRUE(p.BuildReportInfoList(list, "39,31,39,71,32", selected, "32"));
  EXPECT_EQ(selected, "32");
  CLongVector ids;
  list.GetReportSectionChoiceIds(0, ids);
  // List 0 holds the offered sections in the given order, and list 1 the selected ones.
  EXPECT_EQ(ids.ToString(), "39,31,32");  // 39 once, 71 is no recipe section
  list.GetReportSectionChoiceIds(1, ids);
  EXPECT_EQ(ids.ToString(), "32");
  EXPECT_EQ(list.Choices()[0].name, "Notes");

  app.featureFlags = 4;  // sections of features the build does not offer are left out
  QString none = "";
  p.BuildReportInfoList(list, "41,42,43,44,45,48", none, "");
  list.GetReportSectionChoiceIds(0, ids);
  EXPECT_EQ(ids.ToString(), "41");
  CReportSectionChoiceList person(3);
  p.BuildReportInfoList(person, "2,3,4", none, "");
  // For the person kind, the same ids give nothing until DocumentKindFlags includes the person
  // documents; the later call on the same list then finds all three.
  EXPECT_EQ(person.CountReportSectionChoices(), 0);
  p.DocumentKindFlags = CPreferences::kPersonDocuments;  // the person window offers them
  p.BuildReportInfoList(person, "2,3,4", none, "");
  EXPECT_EQ(person.CountReportSectionChoices(), 3);
  // The order of the ids doesn't matter for completeness, but a missing id does.
  EXPECT_TRUE(IsReportSectionOrderComplete("1,2,3", "3,2,1"));
  EXPECT_FALSE(IsReportSectionOrderComplete("1,2,3", "3,2"));
}

TEST(PreferencesObject, CopyKeepsItsOwnFewAndClonesTheLayouts) {
  TestAppContext app;
  CPreferences source;
  source.NutritionFactsFontSize = 24;
  source.SearchLimit = 50;
  source.SupplementDualRecommendationsAdultsHeading = "theirs";
  source.SearchChoices.nutrientSearchText = "theirs";
  source.SearchChoices.nutrientSearchLimit = 5;
  CReportSectionChoiceList recipe(2);
  recipe.AddReportSectionChoice({39, true, "Notes"});
  source.SetReportInfoList(2, false, recipe);

  std::unique_ptr<CPreferences> clone = source.Clone();
  EXPECT_EQ(clone->SearchLimit, 50);
  // The clone has its own font size of 18 instead of the source's 24, so not each field is carried
  // over.
  EXPECT_EQ(clone->NutritionFactsFontSize, 18);
  EXPECT_EQ(clone->SupplementDualRecommendationsAdultsHeading, "");
  // Within the search choices, the text is left behind while the limit is copied.
  EXPECT_EQ(clone->SearchChoices.nutrientSearchText, "");
  EXPECT_EQ(clone->SearchChoices.nutrientSearchLimit, 5);
  CReportSectionChoiceList back(2);
  clone->GetReportInfoList(false, back);
  EXPECT_EQ(back, recipe);
  EXPECT_EQ(clone->GetLabelPageLayouts(), nullptr);
}

TEST(PreferencesObject, LabelObjectFontsAndAllergenKeys) {
  TestAppContext app;
  // Builds a root with two groups below it; the flag marks a group. The expected text holds just
  // the keys of the three entries, in tree order, without those of the groups.
  app.allergens = std::make_unique<TestAllergenNode>(600000, true);
  TestAllergenNode* group = app.allergens->Add(610000, true);
  for (int key : {21, 22, 23}) group->Add(key, false);
  app.allergens->Add(620000, true);  // an empty group adds nothing
  CPreferences p;
  QString text;
  p.GetAllAllergenKeysText(text, nullptr);
  EXPECT_EQ(text, "21,22,23");
  // With no allergen tree at all, the text must be cleared, not left at "21,22,23" from the call
  // before.
  app.allergens.reset();
  p.GetAllAllergenKeysText(text, nullptr);
  EXPECT_EQ(text, "");

  EXPECT_EQ(p.FindLabelPageLayout(LabelObjectTitle), nullptr);
  // Without a layout for the title there is no font to convert, so the result is an unset LOGFONT
  // that callers can recognise through IsLogFontSet.
  LOGFONT none = p.GetLabelObjectFont(LabelObjectTitle);
  EXPECT_FALSE(IsLogFontSet(none));
}

}  // namespace
