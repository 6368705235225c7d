/*
 * Checks the text forms in which report and display choices are stored: section ids with their
 * captions, lists of section choices, font texts, the flag text of the report list and the column
 * order with its shown flags. Each test feeds a text or a few entries to an object and reads the
 * result through its getters; where a type can write itself, the text is written back and
 * compared. Refused texts stand beside accepted ones, because the readers are strict about case,
 * spaces and counts. The tests share no state and need no order among them.
 */
#include <gtest/gtest.h>

#include "settings/DisplayColsInfo.h"
#include "settings/ReportInfoList.h"
#include "settings/ReportSectionInfo.h"
#include "support/PrintQString.h"
#include "util/LogFontText.h"

namespace {

// The second argument is the kind of object: 1 ingredient, 2 recipe, 3 person, each with an id
// range of its own. An id that the kind does not have, or an unknown kind, gives a message as the
// caption instead of an empty text.
TEST(ReportSections, CaptionsValidityAndDefaults) {
  EXPECT_EQ(ReportSectionId2Text(74, 1), "Costs");
  EXPECT_EQ(ReportSectionId2Text(21, 3), "MyPlate");
  EXPECT_EQ(ReportSectionId2Text(56, 2), "MyPlate");
  EXPECT_EQ(ReportSectionId2Text(22, 3), "missing id = 22 in ReportSectionId2Text");
  EXPECT_EQ(ReportSectionId2Text(2, 4), "missing object type in ReportSectionId2Text");
  // One foreign id spoils the whole text: 31 and 32 are recipe ids, 71 is an ingredient id.
  EXPECT_FALSE(IsReportSectionIdTextValid(2, "31,32,71"));
  EXPECT_TRUE(IsReportSectionIdTextValid(2, ""));

  // Both bounds lie outside the ids they enclose: first 30 and end 57 give 31 to 56.
  struct Case {
    int kind, first, end;
    const char *ordered, *selected;
  } cases[] = {
      {3, 1, 22, "2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", "4,5,6,8,9,10,11"},
      {2, 30, 57, "31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56", "31,32,34,39"},
      {1, 70, 80, "71,72,73,74,75,76,77,78,79", "71,72,73,74,75,76,77,78"},
  };
  for (const Case& c : cases) {
    QString ordered, selected;
    GetDefaultReportSectionTexts(c.kind, c.first, c.end, ordered, selected);
    EXPECT_EQ(ordered, c.ordered);
    EXPECT_EQ(selected, c.selected);
  }
}

TEST(ReportSections, ChoiceListKeepsIdsUniqueAndValidates) {
  CReportSectionChoiceList list(2);
  list.AddReportSectionChoice({31, true, "Recipe Info"});
  list.AddReportSectionChoice({33, false, "Recipe Items"});
  // The second entry for id 31 is dropped and the first one keeps its selected flag, which is why
  // 31 still counts as selected below.
  list.AddReportSectionChoice({31, false, "again"});
  EXPECT_EQ(list.CountReportSectionChoices(), 2);
  CReportSectionChoice c;
  EXPECT_FALSE(list.GetReportSectionChoiceAt(-1, c));
  EXPECT_FALSE(list.GetReportSectionChoiceAt(2, c));
  CLongVector ids;
  // The number picks the ids: 1 the selected ones, 0 all of them. Another number such as 2 empties
  // the vector, even though it held two ids before.
  list.GetReportSectionChoiceIds(1, ids);
  EXPECT_EQ(ids.ToString(), "31");
  list.GetReportSectionChoiceIds(0, ids);
  EXPECT_EQ(ids.ToString(), "31,33");
  list.GetReportSectionChoiceIds(2, ids);
  EXPECT_EQ(ids.GetCount(), 0);
  EXPECT_TRUE(list.IsReportSectionChoiceListValid());

  EXPECT_FALSE(IsReportSectionChoiceValid({5, true, "undefined"}));
  EXPECT_FALSE(IsReportSectionChoiceValid({-1, true, "Client"}));
  list.AddReportSectionChoice({71, true, "Ingredient Info"});  // an ingredient id in a recipe list
  EXPECT_FALSE(list.IsReportSectionChoiceListValid());

  CReportSectionChoiceList copy;
  // The assignment takes the kind along with the entries and does not validate them: the list
  // copied here has just failed its check.
  copy.AssignReportSectionChoiceList(list);
  EXPECT_EQ(copy.GetReportSectionChoiceListKind(), 2);
  EXPECT_EQ(copy, list);
  EXPECT_TRUE(IsReportSectionHiddenInLists({74, true, "Costs"}, false));
  EXPECT_FALSE(IsReportSectionHiddenInLists({74, true, "Costs"}, true));
}

TEST(LogFontText, ReadsDropZeroPiecesAndRoundTrips) {
  LOGFONT f;
  ASSERT_TRUE(ParseLogFontString("Arial,10,700,1", f));
  EXPECT_EQ(GetLogFontFaceName(f), "Arial");
  EXPECT_EQ(GetLogFontPointSize(f), 10);
  EXPECT_EQ(f.lfWeight, 700);
  EXPECT_EQ(f.lfItalic, 1);
  EXPECT_EQ(FormatLogFontString(f), "Arial,10,700,1");

  ASSERT_TRUE(ParseLogFontString("Arial,10,0,1", f));  // the 0 is dropped: weight 1, not italic
  EXPECT_EQ(f.lfWeight, 1);
  EXPECT_EQ(f.lfItalic, 0);
  // Empty pieces do not count towards the limit of four, so this text reads although it has five
  // commas.
  ASSERT_TRUE(ParseLogFontString("Arial,10,,,,", f));
  EXPECT_TRUE(IsLogFontSet(f));
  EXPECT_FALSE(ParseLogFontString("Arial", f));
  EXPECT_FALSE(ParseLogFontString("Arial,10,400,1,5", f));
  EXPECT_FALSE(IsLogFontSet(f));  // a failed read leaves the record zeroed

  // LOGFONT holds a height and not points, so the size is converted on the way in and back; no
  // size from 1 to 72 may be lost to rounding.
  for (int points = 1; points <= 72; ++points) {
    LOGFONT g;
    ASSERT_TRUE(ParseLogFontString(QStringLiteral("Times New Roman,%1,400").arg(points), g));
    EXPECT_EQ(GetLogFontPointSize(g), points);
  }
}

TEST(ReportInfoList, FlagTextRoundTripsAndRefusesBadTexts) {
  CReportInfoList empty(0);
  EXPECT_EQ(empty.ToString(), ";;;");
  EXPECT_TRUE(empty.FromString(";;;"));

  CReportInfoList list;
  list.AddKinds({0, 1});
  EXPECT_EQ(list.GetAt(0).name, "Person");
  EXPECT_EQ(list.GetPersonCommand(0), 10068);
  // The text has one group for each of the three flags, closed by a semicolon, with one letter per
  // entry in each group. The last T is therefore flag 2 of entry 1.
  ASSERT_TRUE(list.FromString(" T, F; F, F; F, T;"));
  EXPECT_EQ(list.ToString(), " T, F; F, F; F, T;");
  EXPECT_EQ(list.GetFlag(1, 2), 1);
  EXPECT_TRUE(list.FromString("T,F;F,F;F,T"));      // may end at the last flag
  EXPECT_FALSE(list.FromString(" T, F; F, F; F"));  // ends early
  // Only capital letters are read, and a space may stand before a letter but not after it.
  EXPECT_FALSE(list.FromString(" t, F; F, F; F, T;"));
  EXPECT_FALSE(list.FromString(" T , F; F, F; F, T;"));

  // The number picks the kinds: 2 gives 13 and 1 gives 11, without kind 8. A search for a kind
  // that is not in the list answers an entry whose kind is -1.
  CReportInfoList all(2), most(1);
  EXPECT_EQ(all.GetCount(), 13);
  EXPECT_EQ(most.GetCount(), 11);
  EXPECT_EQ(most.FindByKind(8).kind, -1);
  all.SetFlagByKind(12, 0, 1);
  CReportInfoList back(2);
  ASSERT_TRUE(back.FromString(all.ToString()));
  EXPECT_EQ(back, all);
  back.ClearFlags();
  EXPECT_EQ(back, CReportInfoList(2));
}

TEST(DisplayCols, DefaultTextReadsAndWritesBack) {
  CDisplayColsSettings s;
  ASSERT_TRUE(s.FromString(QString::fromLatin1(IDS_DEFAULT_COLS_INFO_STRING)));
  EXPECT_EQ(s.primary.GetCount(), 22);
  EXPECT_EQ(s.clinical.GetCount(), 28);
  EXPECT_EQ(s.nutrientKeys.GetCount(), 0);
  EXPECT_EQ(s.primary.GetShownCount(), 4);
  EXPECT_EQ(s.clinical.GetName(6), "Glucose - Venous (mg/dl)");
  EXPECT_EQ(s.clinical.GetWidth(6), 170);
  EXPECT_EQ(s.clinical.GetStringId(27), 58623);

  CDisplayColsSettings back;
  // The nutrient keys are the last part of the text and are empty by default, so keys appended to
  // it are read as that part.
  ASSERT_TRUE(back.FromString(s.ToString() + "203,204"));
  EXPECT_EQ(back.primary, s.primary);
  EXPECT_EQ(back.clinical, s.clinical);
  EXPECT_EQ(back.nutrientKeys.ToString(), "203,204");
}

TEST(DisplayCols, ReadsOrderAndFlagsStrictly) {
  CPrimaryDisplayColsInfo p;
  ASSERT_TRUE(p.FromString("0,2,1: T, F, T;"));
  EXPECT_EQ(p.Order(), (QList<int>{0, 2, 1}));
  EXPECT_TRUE(p.IsShown(0));
  // IsShown goes by position and not by column number: position 1 holds column 2, whose flag is F.
  EXPECT_FALSE(p.IsShown(1));
  EXPECT_TRUE(p.IsShown(2));
  EXPECT_EQ(p.GetName(0), "Item Name");
  EXPECT_EQ(p.GetWidth(0), 192);
  EXPECT_EQ(p.GetName(2), "Measure");
  EXPECT_EQ(p.GetWidth(2), 70);

  p.SetShown(0, false);
  EXPECT_EQ(p.ToString(), "0,2,1: T, F, T;");  // column 0 is always shown

  // In turn: a small letter, a space after a flag, a space after a number, no flags, too few flags
  // without the closing semicolon, a column that is no number, column 22 where 21 is the highest,
  // and a negative column.
  const char* bad[] = {
      "0,2,1: t, F, T;", "0,2,1: T , F, T;", "0 ,2,1: T, F, T;", "0,2,1",
      "0,2,1: T, F",     "0,x: T, F;",       "0,22: T, F;",      "-1: T;",
  };
  for (const char* text : bad) EXPECT_FALSE(CPrimaryDisplayColsInfo().FromString(text)) << text;
  // Builds 23 entries for 22 columns. The remainder keeps each number in range (the last one is 0
  // again), so no single number is out of range.
  QString tooMany;
  for (int i = 0; i < 23; ++i) tooMany += QString::number(i % 22) + (i < 22 ? "," : ":");
  for (int i = 0; i < 23; ++i) tooMany += i < 22 ? " T," : " T;";
  EXPECT_FALSE(CPrimaryDisplayColsInfo().FromString(tooMany));
}

}  // namespace
