// The measure pop-up's type-ahead: a letter by name or abbreviation (wrapping), more letters
// completing to a name, digits by key (one digit, then two), texts that match none, the mouse,
// the list's width and its place beside the edit.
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

// One change of the edit's text and what the edit then shows.
struct TypedStep {
  const char* typed;  // the edit's text after the user's change
  int key;            // the selected key after it (0: none)
  const char* shown;  // what the edit shows
  int selectFrom;     // the selection of the shown text starts here (-1: none)
  bool noMatch = false;
  bool deleting = false;
};

struct TypeCase {
  const char* what;
  int startKey;  // 0: nothing selected
  std::vector<TypedStep> steps;
};

TEST(MeasureTypeAheadTest, TypedTextsCompleteToTheMeasureTheyPick) {
  const std::vector<TypeCase> cases = {
      {"T after cup: the next whose abbreviation starts with t", 3, {{"T", 10, "T", -1}}},
      {"T wraps round to the first row", 10, {{"T", 2, "Tablespoon", 1}}},
      {"t without a selection starts at row 0", 0, {{"t", 2, "tablespoon", 1}}},
      {"Each is typed whole: every letter keeps it, none goes elsewhere",
       3,
       {{"E", 40, "Each", 1}, {"Ea", 40, "Each", 2}, {"Eac", 40, "Each", 3}, {"Each", 40, "Each", -1}}},
      {"letters that leave the selected measure take the first name that fits",
       0,
       {{"c", 3, "cup", 1}, {"co", 10, "coffee mug", 2}, {"cof", 10, "coffee mug", 3}}},
      {"letters may start an abbreviation: the measure is picked, the letters stay",
       0,
       {{"t", 2, "tablespoon", 1}, {"tb", 2, "tb", -1}, {"tbs", 2, "tbs", -1}}},
      {"a whole name in another case picks it", 3, {{"Litre", 12, "Litre", -1}}},
      {"a letter no measure starts with picks nothing and says so", 16, {{"z", 0, "z", -1, true}}},
      {"letters that stop fitting pick nothing and say so",
       0,
       {{"E", 40, "Each", 1}, {"Ez", 0, "Ez", -1, true}, {"E", 40, "E", -1, false, true}}},
      {"a deletion is not completed again", 0, {{"Ea", 40, "Each", 2}, {"E", 40, "E", -1, false, true}}},
      {"1 without key 1 takes the first of 10 to 19, then 2 gives 12",
       0,
       {{"1", 10, "Coffee mug", 0}, {"2", 12, "litre", 0}}},
      {"1 then 5: no 15, no 5 nor 50 to 59", 3, {{"1", 10, "Coffee mug", 0}, {"5", 0, "5", -1, true}}},
      {"2 is key 2; 2 again has no 22 and takes key 2 alone",
       0,
       {{"2", 2, "tablespoon", 0}, {"2", 2, "tablespoon", 0}}},
      {"3 then 1: key 31", 0, {{"3", 3, "cup", 0}, {"1", 31, "serving", 0}}},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CMeasureTypeAhead list;
    std::vector<CMeasureInfo> measures = Measures();
    measures.push_back(CMeasureInfo(40, 3, 1, QStringLiteral("Each"), QStringLiteral("ea")));
    list.SetMeasures(measures);
    if (c.startKey) list.SelectKey(c.startKey);
    for (const TypedStep& step : c.steps) {
      SCOPED_TRACE(step.typed);
      const QString typed = QString::fromLatin1(step.typed);
      const CMeasureTypeAhead::TextOutcome outcome = list.TextChanged(typed, step.deleting);
      EXPECT_EQ(list.GetSelectedKey(), step.key);
      EXPECT_EQ(outcome.rewrite ? outcome.text : typed, QString::fromLatin1(step.shown));
      EXPECT_EQ(outcome.rewrite ? outcome.selectFrom : -1, step.selectFrom);
      EXPECT_EQ(outcome.noMatch, step.noMatch);
      EXPECT_EQ(outcome.beep, step.noMatch);
    }
  }
  EXPECT_EQ(CMeasureTypeAhead::NoMatchText(QStringLiteral("Ez")), QStringLiteral("No measure matches \"Ez\"."));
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

TEST(MeasureTypeAheadTest, AnEmptyListMatchesNothing) {
  CMeasureTypeAhead list;
  for (const char* text : {"T", "1", "cup"}) {
    const CMeasureTypeAhead::TextOutcome outcome = list.TextChanged(QString::fromLatin1(text));
    EXPECT_TRUE(outcome.beep) << text;
    EXPECT_TRUE(outcome.noMatch);
    EXPECT_FALSE(outcome.rewrite);
  }
  EXPECT_EQ(list.GetSelection(), -1);
}

TEST(MeasureTypeAheadTest, TheListIsAsWideAsItsWidestRow) {
  CMeasureTypeAhead list;
  list.SetMeasures(Measures());
  const auto perLetter = [](int pixels) {
    return [pixels](const QString& text) { return pixels * static_cast<int>(text.size()); };
  };
  // Narrow rows keep the list's own width.
  EXPECT_EQ(list.ListWidth(perLetter(5), perLetter(5)), CMeasureTypeAhead::kWidth);
  // "tablespoon" at 12 a letter beside "31" at 12: border, margin, name, gap, key, margin.
  EXPECT_EQ(list.ListWidth(perLetter(12), perLetter(12)), 2 + 5 + 120 + 10 + 24 + 5);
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
