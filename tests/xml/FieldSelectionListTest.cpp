/*
 * Checks a list of selectable fields that can be reached by position, id or caption, and whose
 * chosen state is copied by value between lists.
 */
#include <gtest/gtest.h>

#include "support/PrintQString.h"
#include "xml/FieldSelectionList.h"

TEST(FieldSelectionList, BaseFoodFieldsComeInTheirOrderNoneChosen) {
  CBaseFoodFieldSelectionList list;
  // An ASSERT, because the loop dereferences GetAt, which gives null past the end.
  ASSERT_EQ(list.GetCount(), 12);
  // Position and id differ: id 11 stands second, so GetAt(1) returns it.
  const int ids[] = {0, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(list.GetAt(i)->GetId(), ids[i]);
    EXPECT_FALSE(list.GetAt(i)->IsChosen());
  }
  EXPECT_EQ(list.GetAt(1)->GetCaption(), QStringLiteral("Common Name"));
  EXPECT_FALSE(list.IsSelected(11));
  EXPECT_EQ(list.GetAt(12), nullptr);
}

TEST(FieldSelectionList, SelectingByIdCaptionAndAll) {
  CBaseFoodFieldSelectionList list;
  EXPECT_EQ(list.SetSelected(42, true), nullptr);
  EXPECT_FALSE(list.IsSelected(42));
  ASSERT_NE(list.SetSelected(FieldNotes, true), nullptr);
  EXPECT_TRUE(list.IsSelectedByCaption(QStringLiteral("Notes")));
  // Captions match case-sensitively.
  EXPECT_FALSE(list.IsSelectedByCaption(QStringLiteral("notes")));
  EXPECT_EQ(list.SelectAll(true), 12);
  EXPECT_TRUE(list.AreAllSelected());
  list.SetSelected(FieldNutrientData, false);
  EXPECT_FALSE(list.AreAllSelected());
}

TEST(FieldSelectionList, CopiesAreIndependent) {
  CBaseFoodFieldSelectionList list;
  list.SetSelected(FieldGroups, true);
  CBaseFoodFieldSelectionList copy;
  // The result counts the fields, not the chosen ones: 12 although only one is selected.
  EXPECT_EQ(copy.CopyFrom(list), 12);
  copy.SetSelected(FieldGroups, false);
  EXPECT_TRUE(list.IsSelected(FieldGroups));
  EXPECT_FALSE(copy.IsSelected(FieldGroups));
}
