// The measure pop-up's type-ahead: letters by name or abbreviation (wrapping, two letters
// narrowing, a third starting again), digits by key (one digit, then two), refusals, the mouse
// and the list's place beside the edit.
#include <gtest/gtest.h>

#include <vector>

#include "app/MeasureTypeAhead.h"
#include "support/PrintQString.h"

namespace {

std::vector<CMeasureInfo> Measures() {
  return {CMeasureInfo(2, 2, 15, QStringLiteral("tablespoon"), QStringLiteral("Tbsp")),
          CMeasureInfo(3, 2, 240, QStringLiteral("cup"), QStringLiteral("c")),
          CMeasureInfo(10, 2, 200, QStringLiteral("Coffee mug"), QStringLiteral("tc")),
          CMeasureInfo(12, 2, 1000, QStringLiteral("litre"), QStringLiteral("l")),
          CMeasureInfo(16, 1, 1, QStringLiteral("gram"), QStringLiteral("g")),
          CMeasureInfo(31, 3, 1, QStringLiteral("serving"), QStringLiteral("svg"))};
}

struct TypeCase {
  const char* what;
  int startKey;  // 0: nothing selected
  std::vector<const char*> typed;
  std::vector<int> keys;  // the selected key after each text (0: none)
  bool lastBeeps;
};

TEST(MeasureTypeAheadTest, TypedTextsSelectMeasures) {
  const std::vector<TypeCase> cases = {
      {"T after cup: the next whose abbreviation starts with t", 3, {"T"}, {10}, false},
      {"T wraps round to the first row", 10, {"T"}, {2}, false},
      {"t without a selection starts at row 0", 0, {"t"}, {2}, false},
      {"two letters narrow, a third starts again", 0, {"t", "c", "g"}, {2, 10, 16}, false},
      {"a second letter without a match searches it alone", 0, {"t", "s"}, {2, 31}, false},
      {"1 without key 1 takes the first of 10 to 19, then 2 gives 12", 0, {"1", "2"}, {10, 12}, false},
      {"1 then 5: no 15, no 5 nor 50 to 59: refused with a beep", 3, {"1", "5"}, {10, 10}, true},
      {"2 is key 2; 2 again has no 22 and takes key 2 alone", 0, {"2", "2"}, {2, 2}, false},
      {"3 then 1: key 31", 0, {"3", "1"}, {3, 31}, false},
      {"a whole name selects its measure", 0, {"litre"}, {12}, false},
      {"a whole name is matched with its case", 3, {"Litre"}, {3}, true},
      {"a letter no measure starts with beeps and keeps the selection", 16, {"z"}, {16}, true},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CMeasureTypeAhead list;
    list.SetMeasures(Measures());
    if (c.startKey) list.SelectKey(c.startKey);
    CMeasureTypeAhead::TextOutcome outcome;
    for (size_t i = 0; i < c.typed.size(); ++i) {
      outcome = list.TextChanged(QString::fromLatin1(c.typed[i]));
      EXPECT_EQ(list.GetSelectedKey(), c.keys[i]) << "after " << c.typed[i];
    }
    EXPECT_EQ(outcome.beep, c.lastBeeps);
    if (c.lastBeeps) {
      EXPECT_TRUE(outcome.restore);
      EXPECT_EQ(outcome.restoredText, list.GetAt(list.GetSelection()).GetName());
    }
  }
}

TEST(MeasureTypeAheadTest, KeyOneIsTakenWhenOffered) {
  CMeasureTypeAhead list;
  std::vector<CMeasureInfo> measures = Measures();
  measures.insert(measures.begin(), CMeasureInfo(1, 2, 5, QStringLiteral("teaspoon"), QStringLiteral("tsp")));
  list.SetMeasures(measures);
  list.TextChanged(QStringLiteral("1"));
  EXPECT_EQ(list.GetSelectedKey(), 1);
  list.TextChanged(QStringLiteral("2"));
  EXPECT_EQ(list.GetSelectedKey(), 12);
}

TEST(MeasureTypeAheadTest, AnEmptyListBeepsAndStaysEmpty) {
  CMeasureTypeAhead list;
  int told = 0;
  list.SetNotify([&](bool) { ++told; });
  for (const char* text : {"T", "1"}) {
    const CMeasureTypeAhead::TextOutcome outcome = list.TextChanged(QString::fromLatin1(text));
    EXPECT_TRUE(outcome.beep) << text;
    EXPECT_TRUE(outcome.restore);
    EXPECT_TRUE(outcome.restoredText.isEmpty());
  }
  EXPECT_EQ(list.GetSelection(), -1);
  EXPECT_EQ(told, 0);
}

TEST(MeasureTypeAheadTest, MouseAndArrowsMoveTheSelectionAndTellTheOwner) {
  CMeasureTypeAhead list;
  list.SetMeasures(Measures());
  std::vector<bool> told;
  list.SetNotify([&](bool mouse) { told.push_back(mouse); });

  list.MouseAt(1, true);
  EXPECT_EQ(list.GetSelectedKey(), 3);
  list.MouseAt(1, true);                // no change: nothing told
  list.MouseAt(list.GetCount(), true);  // below the last row
  EXPECT_EQ(list.GetSelection(), -1);
  EXPECT_EQ(list.GetSelectedKey(), 0);
  EXPECT_EQ(told, (std::vector<bool>{true, true}));

  QString text;
  EXPECT_TRUE(list.ArrowKey(false, text));  // up with nothing selected stays
  EXPECT_EQ(list.GetSelection(), -1);
  EXPECT_TRUE(list.ArrowKey(true, text));
  EXPECT_EQ(text, QStringLiteral("tablespoon"));
  list.SelectKey(31);
  EXPECT_TRUE(list.ArrowKey(true, text));  // the last row stays
  EXPECT_EQ(list.GetSelectedKey(), 31);
  EXPECT_EQ(text, QStringLiteral("serving"));
}

TEST(MeasureTypeAheadTest, TheListStandsBesideTheEditOnTheScreen) {
  const QRect desktop(0, 0, 1024, 768);
  // Room below: top-aligned with the edit, 2 pixels right of it.
  EXPECT_EQ(CMeasureTypeAhead::Place(QRect(100, 100, 80, 20), 50, desktop), QPoint(182, 100));
  // No room below: its bottom lines up with the edit's.
  EXPECT_EQ(CMeasureTypeAhead::Place(QRect(100, 720, 80, 20), 50, desktop), QPoint(182, 690));
  CMeasureTypeAhead list;
  list.SetMeasures(Measures());
  EXPECT_EQ(list.ListHeight(13), 6 * 13 + 2);
}

}  // namespace
