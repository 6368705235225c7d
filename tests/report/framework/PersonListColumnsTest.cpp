// The exercise-list and clinical-list columns: durations, absent activities, the recorded and
// unrecorded values, the weight in the user's unit and the entry's day as item data.
#include <gtest/gtest.h>

#include "ColumnTestSupport.h"
#include "person/Exercise.h"
#include "person/ExerciseList.h"
#include "report/framework/ClinicalListColumnProperties.h"
#include "report/framework/ExerciseListColumnProperties.h"
#include "support/PersonBuilders.h"
#include "util/DisplayTexts.h"

using namespace columntest;

namespace {

// Checks the captions and cells of two families of list columns by building an entry in memory,
// passing it to a column and reading back the report item that the column filled. The exercise
// test takes its entries from ActivityEntry, with or without a loaded activity. The clinical test
// shares one CPersonTrackingItem that mixes recorded, zero and unrecorded values. The background
// of a present activity and the unit of weight come from Prefs(), so these preferences are set
// before the columns are filled.
class PersonListColumnsTest : public ColumnTest {};

// An activity entry of the minutes; without METs the activity is absent (not loaded).
std::unique_ptr<CExerciseListItem> ActivityEntry(int minutes, double mets) {
  CExerciseDayItemFactory factory;
  ObjectKey key(7, 1, ObjActivity);
  std::unique_ptr<CExerciseListItem> entry = factory.AllocItem(key);
  entry->SetName(QStringLiteral("Walking"));
  // Zero METs would still count as a loaded activity; only a negative number leaves the entry
  // without its object. The name and the minutes are set either way.
  if (mets >= 0) {
    auto activity = std::make_unique<CActivity>(ObjectKey(7, 1, ObjActivity));
    activity->SetName(QStringLiteral("Walking"));
    activity->SetMETs(mets);
    entry->SetObject(std::move(activity));
  }
  entry->SetDuration(minutes);
  return entry;
}

}  // namespace

TEST_F(PersonListColumnsTest, ExerciseDurationsAndAbsentActivities) {
  CExerciseListItemDurationColumnProperties duration;
  // The hours are the whole sixties and the rest is padded to two digits: 90 gives 1 and 30, 5
  // gives 0 and "05". Zero minutes show an empty text, not "0:00".
  const struct {
    int minutes;
    const char* text;
  } cases[] = {{90, "1:30"}, {5, "0:05"}, {9, "0:09"}, {120, "2:00"}, {0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    const auto entry = ActivityEntry(c.minutes, 3.5);
    EXPECT_EQ(Fill(duration, *entry)->GetCaption(), QString::fromLatin1(c.text));
  }

  Prefs().ActivityTextColor = 0x0A0B0C;
  Prefs().ActivityBackgroundColor = 0x0D0E0F;
  const auto present = ActivityEntry(30, 3.5);
  const auto absent = ActivityEntry(30, -1);
  CExerciseListItemNameColumnProperties name;
  CExerciseListItemMetsColumnProperties mets;
  CExerciseListItemTotalCaloriesColumnProperties total(1500.0);
  EXPECT_TRUE(name.IsTreeColumn());
  EXPECT_EQ(name.GetCaption(), QStringLiteral("Item Name"));
  EXPECT_EQ(Fill(mets, *present)->GetCaption(), QStringLiteral("3.50"));
  EXPECT_EQ(Fill(name, *present)->GetBackgroundColor(), 0x0D0E0Fu);
  EXPECT_EQ(Fill(name, *present)->GetItemData(), present->GetItemKey());
  const std::vector<CExerciseListColumnProperties*> columns{&name, &mets, &total};
  // An absent activity ignores the two colours set above and shows black on 0xBEBEDC in these
  // three columns.
  for (CExerciseListColumnProperties* column : columns) {
    const auto item = Fill(*column, *absent);
    EXPECT_EQ(item->GetTextColor(), 0u);
    EXPECT_EQ(item->GetBackgroundColor(), 0xBEBEDCu);
  }
  EXPECT_EQ(Fill(mets, *absent)->GetCaption(), GetNoDataString());
  EXPECT_EQ(Fill(total, *absent)->GetCaption(), GetNoDataString());
  EXPECT_NE(Fill(total, *present)->GetCaption(), GetNoDataString());
}

TEST_F(PersonListColumnsTest, ClinicalValuesWeightsAndTheEntrysDay) {
  CPersonTrackingItem entry;
  entry.SetCreateDate(testsupport::Utc(2009, 3, 1));
  entry.SetWeight(70);
  entry.SetBPSystolic(0);
  entry.SetBPDiastolic(-1);
  entry.SetLab(CPersonTrackingItem::kSodium, 0);
  entry.SetLab(CPersonTrackingItem::kPotassium, -1);
  entry.SetLab(CPersonTrackingItem::kCreatinine, 1.25);

  // Index 21 was never set on the entry and must be as blank as the values set to -1.
  const struct {
    int index;
    const char* caption;
    const char* text;
  } cases[] = {
      {0, "Modify Date", "03/01/2009"},     {4, "BP - Systolic (mmHg)", "0"},  // 0 was recorded
      {5, "BP - Diastolic (mmHg)", ""},                                        // -1 was not
      {17, "Sodium (mEq/l)", "0"},          {18, "Potassium (mEq/l)", ""},
      {21, "Cholesterol - LDL(mg/dl)", ""}, {27, "Creatinine (mg/dl)", "1.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::unique_ptr<CClinicalListColumnProperties> column = CreateClinicalListColumn(c.index);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->GetCaption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(column->GetWidth(), Prefs().ClinicalDisplayColsInfo.GetWidth(c.index));
    EXPECT_EQ(column->GetAlignment(), c.index <= 2 ? 0 : 2);
    reportframework::ReportRecordItem item;
    column->FillRecordItem(entry, item);
    EXPECT_EQ(item.GetCaption(), QString::fromLatin1(c.text));
    // The day's sort value is the item data in whichever column is filled, not just in the date
    // column.
    EXPECT_EQ(item.GetItemData(), GetDateSortValue(entry.GetCreateDate()));
    EXPECT_EQ(item.GetBackgroundColor(), 0xFFFFFFu);
  }
  // Index 27 still gives a column above; a number past either end gives null, so a caller has to
  // test the result.
  EXPECT_FALSE(CreateClinicalListColumn(28));
  EXPECT_FALSE(CreateClinicalListColumn(-1));

  // The weight in the unit of StandardOfMeasure, under the matching caption.
  CClinicalListWeightColumnProperties weight;
  // One column object serves both units, because caption and text follow the preference at the
  // time of the call: 1 is kilograms, 0 is pounds. The stored 70 does not change: 70 x 2.20462 =
  // 154.32.
  Prefs().StandardOfMeasure = 1;
  EXPECT_EQ(weight.GetCaption(), QStringLiteral("Weight (kg)"));
  EXPECT_EQ(Fill(weight, entry)->GetCaption(), QStringLiteral("70.00"));
  Prefs().StandardOfMeasure = 0;
  EXPECT_EQ(weight.GetCaption(), QStringLiteral("Weight (lb)"));
  EXPECT_EQ(Fill(weight, entry)->GetCaption(), QStringLiteral("154.32"));
  // The unrecorded mark is caught before the conversion, or the cell would show about -2.20.
  entry.SetWeight(-1);
  EXPECT_EQ(Fill(weight, entry)->GetCaption(), QString());
}
