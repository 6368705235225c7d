/*
 * Turns entries of an exercise list into grid cells. A column makes a cell for the row, the cell
 * supplies text and colours, and the fill applies them to the record item and stores the row's key
 * there. Cells refer to the row and read it, and the colour preferences, on each call, so the row
 * must outlive them.
 */
#include "report/framework/ExerciseListColumnProperties.h"

#include "person/ExerciseList.h"
#include "report/framework/FoodRowColors.h"
#include "report/framework/ReportRecordItem.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"

namespace {
reportframework::RowColors ColorsOf(const CExerciseListItem& row) {
  // Tested before the type, so a row that could not be loaded gets the unloaded colours even if it
  // is an activity or a day.
  if (!row.IsLoaded()) return reportframework::kUnloadedRowColors;
  const CPreferences& p = util::Preferences();
  switch (row.GetObjectKey().GetType()) {
    case ObjActivity:
      return {p.ActivityTextColor, p.ActivityBackgroundColor};
    case ObjExerciseDay:
      return {p.ExerciseDayTextColor, p.ExerciseDayBackgroundColor};
    default:
      return {};
  }
}
}  // namespace

COLORREF CExerciseListColumnItemProperties::GetTextColor() const { return ColorsOf(m_row).text; }
COLORREF CExerciseListColumnItemProperties::GetBackgroundColor() const { return ColorsOf(m_row).background; }

void CExerciseListColumnProperties::FillRecordItem(const CExerciseListItem& row,
                                                   reportframework::ReportRecordItem& item, bool keepCaption) {
  std::unique_ptr<IColumnItemProperties> cell = CreateItemProperties(row);
  // Without a cell the item keeps its earlier text, colours and item data.
  if (!cell) return;
  ApplyItemProperties(item, *cell, keepCaption);
  item.SetItemData(row.GetItemKey());
}

QString CExerciseListItemNameColumnItemProperties::GetText() const { return GetRow().GetName(); }

QString CExerciseListItemMetsColumnItemProperties::GetText() const {
  const int type = GetRow().GetObjectKey().GetType();
  if (type != ObjActivity && type != ObjExerciseDay) return {};
  return FormatNumberOrNoData(GetRow().GetMETs(), -1, false);
}

QString CExerciseListItemDurationColumnItemProperties::GetText() const {
  // The duration is in minutes, and the formatter splits by 60: 90 gives 1 and 30. Zero and
  // negative values both give an empty text.
  const int minutes = GetRow().GetDuration();
  // Hours and minutes read like minutes and seconds: "1:30", "0:05".
  return minutes > 0 ? FormatMinutesSeconds(minutes) : QString();
}

QString CExerciseListCaloriesColumnItemProperties::GetText() const {
  // Stays -1 unless a kind below matches; each kind asks the row for a different figure based on
  // the same REE.
  double calories = -1.0;
  switch (m_kind) {
    case kREE:
      calories = GetRow().GetREECalories(m_ree);
      break;
    case kActivity:
      calories = GetRow().GetActivityCalories(m_ree);
      break;
    case kTotal:
      calories = GetRow().GetTotalCalories(m_ree);
      break;
  }
  return FormatNumberOrNoData(calories, -1, false);
}
