/*
 * Checks the settings of a search and the list of nutrient conditions that can be written as text.
 * One condition is a key, an operator and a value parted by commas; a list joins conditions with
 * ':' and closes with ';'. Reading is lenient, so the cases pin what malformed fields turn into as
 * well as what survives a round trip. The copy tests change one object and then look at the other,
 * to show that they share no list.
 */
#include <gtest/gtest.h>

#include "support/PrintQString.h"

#include "util/NutrientSearchCriteria.h"
#include "util/SearchCriteria.h"

namespace {

// States the defaults once, for a new object and for one after Reset. A new setting needs a line
// here and a changed value in the test below, or a Reset that forgets it goes unnoticed.
void ExpectDefaults(const SearchCriteria& c) {
  EXPECT_EQ(c.GetResultLimit(), 500);
  EXPECT_EQ(c.GetSearchKind(), 0);
  EXPECT_TRUE(c.GetItemTypes().IsEmpty());
  EXPECT_TRUE(c.GetIncludedGroups().IsEmpty());
  EXPECT_TRUE(c.GetExcludedGroups().IsEmpty());
  EXPECT_TRUE(c.GetCreateStart().isEmpty() && c.GetCreateEnd().isEmpty());
  EXPECT_TRUE(c.GetModifiedStart().isEmpty() && c.GetModifiedEnd().isEmpty());
  EXPECT_EQ(c.IsOrSearch(), 0);
  EXPECT_FALSE(c.UsesItemSearch());
  EXPECT_EQ(c.GetCommandTimeout(), -1);
  EXPECT_EQ(c.FrequencyFloor, 1);
  EXPECT_EQ(c.PriorityCeiling, 20);
  EXPECT_EQ(c.FrequencyLimit, 8);
  EXPECT_TRUE(c.PerformFrequencySearch);
}

}  // namespace

TEST(SearchCriteria, NewAndResetCriteriaHoldTheDefaults) {
  SearchCriteria c;
  ExpectDefaults(c);
  c.SetResultLimit(10);
  c.SetSearchKind(7);
  c.AddItemType(1);
  c.SetIncludedGroups(CLongVector(QStringLiteral("5,6")));
  c.SetExcludedGroups(CLongVector(QStringLiteral("9")));
  c.SetCreateStart(QStringLiteral("2024-01-01"));
  c.SetModifiedEnd(QStringLiteral("2024-02-01"));
  c.SetOrSearch(1);
  c.SetUseItemSearch(true);
  c.SetCommandTimeout(30);
  c.FrequencyFloor = 3;
  c.PriorityCeiling = 4;
  c.FrequencyLimit = 2;
  c.PerformFrequencySearch = false;
  c.Reset();
  ExpectDefaults(c);
}

TEST(SearchCriteria, ItemTypesAreAddedOnceAndCopiesOwnTheirLists) {
  SearchCriteria c;
  EXPECT_TRUE(c.AddItemType(2));
  EXPECT_FALSE(c.AddItemType(2));
  EXPECT_EQ(c.GetItemTypes().ToString(), QStringLiteral("2"));
  SearchCriteria copy(c);
  // The copies are changed in different ways, by adding and by clearing; a list shared with c
  // would show either change in its "2".
  copy.AddItemType(1);
  SearchCriteria assigned;
  assigned = c;
  assigned.ClearItemTypes();
  EXPECT_EQ(c.GetItemTypes().ToString(), QStringLiteral("2"));
  EXPECT_EQ(copy.GetItemTypes().ToString(), QStringLiteral("2,1"));
}

TEST(NutrientSearchCriterion, TextFormsRoundTrip) {
  struct Case {
    // The operator codes run 0 for =, 1 for >, 2 for <, 3 for >= and 4 for <=. An unknown code
    // such as 7 is written as an empty field, which reads back as 0.
    int key, op;
    double value;
    const char* text;
  } cases[] = {{204, 3, 2.5, "204,>=,2.5"}, {1, 0, 10, "1,=,10"},       {1, 7, 10, "1,,10"},
               {204, 3, -1, "204,>=,"},     {203, 2, 0.5, "203,<,0.5"}, {203, 4, 1234.5678, "203,<=,1234.57"}};
  for (const Case& k : cases) {
    const CNutrientSearchCriterion c(k.key, k.op, k.value);
    // Text does not keep the value exactly: 1234.5678 is written as 1234.57, and -1 as an empty
    // field. That is why only the key and the operator are compared after reading back.
    EXPECT_EQ(c.ToText(), QString::fromUtf8(k.text));
    const CNutrientSearchCriterion back(c.ToText());
    EXPECT_EQ(back.GetKey(), k.key);
    EXPECT_EQ(back.GetOperator(), k.op == 7 ? 0 : k.op) << k.text;
  }
}

TEST(NutrientSearchCriterion, FieldsReadAsTheyStand) {
  // The operator field is all that lies between the first and the last comma and must match
  // exactly: " >=" with its blank, or "a,b" from "9,a,b,4", falls back to 0. The key takes its
  // leading digits, so " -12x" is -12 and "abc" is 0. A value may be a fraction, and an unreadable
  // one becomes -1.
  struct Case {
    const char* text;
    int key, op;
    double value;
  } cases[] = {
      {"203,<=,1/2", 203, 4, 0.5}, {"203,<=,abc", 203, 4, -1.0},
      {" -12x,>,3", -12, 1, 3.0},  {"abc,<,2", 0, 2, 2.0},
      {"5,=,1", 5, 0, 1.0},        {"5, >=,1", 5, 0, 1.0},
      {"9,a,b,4", 9, 0, 4.0},      {"99999999999,>,1", 2147483647, 1, 1.0},
      // One comma: the operator field between the commas is empty, so equal to.
      {"204,2.5", 204, 0, 2.5},    {"204,", 204, 0, -1.0},
      {",3", 0, 0, 3.0},
  };
  for (const Case& k : cases) {
    const CNutrientSearchCriterion c{QString::fromUtf8(k.text)};
    EXPECT_EQ(c.GetKey(), k.key) << k.text;
    EXPECT_EQ(c.GetOperator(), k.op) << k.text;
    EXPECT_DOUBLE_EQ(c.GetValue(), k.value) << k.text;
  }
  // No comma, or nothing at all: the criterion keeps its values.
  for (const char* text : {"", "204", "2.5>="}) {
    CNutrientSearchCriterion c(7, 2, 3.0);
    c.FromText(QString::fromUtf8(text));
    EXPECT_EQ(c.GetKey(), 7) << text;
    EXPECT_EQ(c.GetOperator(), 2) << text;
    EXPECT_DOUBLE_EQ(c.GetValue(), 3.0) << text;
  }
}

TEST(NutrientSearchCriteria, TheFirstCriterionOfANutrientWins) {
  CNutrientSearchCriteria list;
  EXPECT_TRUE(list.Add(204, 3, 2.5));
  // Add returns true for a nutrient already in the list although nothing is stored, so its result
  // does not tell whether the list grew; the count of 2 after three calls does.
  EXPECT_TRUE(list.Add(204, 1, 9.0));
  CNutrientSearchCriterion other(203, 2, 10);
  EXPECT_TRUE(list.Add(other));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.FindByKey(204)->GetOperator(), 3);
  EXPECT_DOUBLE_EQ(list.FindByKey(204)->GetValue(), 2.5);
  EXPECT_EQ(list.GetKeyAt(1), 203);
  // One past the end gives -1 as the key, while GetAt and FindByKey give a null pointer, which
  // callers must check before use.
  EXPECT_EQ(list.GetKeyAt(2), -1);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.FindByKey(1), nullptr);
  EXPECT_EQ(list.ToText(), QStringLiteral("204,>=,2.5:203,<,10;"));
  CNutrientSearchCriteria copy;
  copy.Add(1, 0, 1);
  // Copy replaces what the target held, so the criterion for nutrient 1 added just above is gone.
  EXPECT_TRUE(copy.Copy(list));
  EXPECT_EQ(copy.ToText(), list.ToText());
}

TEST(NutrientSearchCriteria, ListTextsAreReadWithinTheirBounds) {
  // The first ';' ends the list and later text is ignored. An empty item between ':' and ';' still
  // becomes a criterion with default values, written -1,=,0, but a ':' that ends the text adds
  // none.
  struct Case {
    const char* text;
    const char* readBack;
  } cases[] = {
      {" 204,>=,2.5: 203,<,10;", "204,>=,2.5:203,<,10;"},
      {"204,>=,2.5:;", "204,>=,2.5:-1,=,0;"},
      {"204,>=,2.5;203,<,10;", "204,>=,2.5;"},
      // No closing ';': read to the end, never past it, the last item taken.
      {"204,>=,2.5:203,<,10", "204,>=,2.5:203,<,10;"},
      {"204,>=,2.5:", "204,>=,2.5;"},
      {"   ", ""},
  };
  for (const Case& k : cases) {
    CNutrientSearchCriteria list;
    EXPECT_TRUE(list.FromText(QString::fromUtf8(k.text)));
    EXPECT_EQ(list.ToText(), QString::fromUtf8(k.readBack)) << k.text;
  }
  CNutrientSearchCriteria kept;
  kept.Add(1, 0, 2);
  // A null text counts as success and leaves the list as it was, so it cannot be used to clear
  // one.
  EXPECT_TRUE(kept.FromText(QString()));
  EXPECT_EQ(kept.GetCount(), 1);
  EXPECT_EQ(CNutrientSearchCriteria().ToText(), QString());
}
