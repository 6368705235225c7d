/*
 * Turns a nested exercise list into a tree of grid records by mutual recursion: a list adds a row
 * per entry, and an entry that has a list of its own hands its record down as the parent of the
 * next level. One builder object lives for one call and carries the running display order through
 * all levels. Cells are filled before a record joins the grid or its parent, and the sublist is
 * walked afterwards.
 */
#include "report/documents/ExerciseListReport.h"

#include <memory>

#include "person/ExerciseList.h"
#include "report/framework/ExerciseListColumnProperties.h"
#include "report/framework/IReportControlHandlerEx.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"

using reportframework::ReportRecord;
using reportframework::ReportRecordItem;

bool CExerciseListReport::AddExerciseListRows(IReportControlHandlerEx& context, reportframework::ReportModel& grid,
                                              ReportRecord* parent, CExerciseList& list) {
  CExerciseListReport build(context, grid);
  // The result is dropped on purpose: rows added before a failure stay in the grid.
  build.AddExerciseListItemRows(parent, list);
  return true;
}

bool CExerciseListReport::AddExerciseListItemRows(ReportRecord* parent, CExerciseList& list) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    CExerciseListItem* item = list.GetItem(i);
    // A null entry is skipped and uses up no display order.
    if (item && !AddExerciseListItemRow(parent, *item)) return false;
  }
  return true;
}

bool CExerciseListReport::AddExerciseListItemRow(ReportRecord* parent, CExerciseListItem& item) {
  auto made = std::make_unique<ReportRecord>();
  // The name goes in as the first cell, which column 0 then reuses instead of adding another.
  made->AddItem(item.GetName());
  // The number is taken before the sublist is walked, so a parent comes before its children: a day
  // with two activities followed by a second day gets 0, 1, 2 and 3.
  item.SetDisplayOrder(m_nextOrder++);
  ReportRecord* record = nullptr;
  if (parent) {
    FillExerciseRowCells(m_context, *made, item, false);
    record = parent->AddChild(std::move(made));
  } else {
    // The handler's flag counts for top-level rows; child rows pass false.
    FillExerciseRowCells(m_context, *made, item, m_context.GetTopLevelCellFlag() != 0);
    record = m_grid.AddRecord(std::move(made));
  }
  if (item.GetExerciseList()) return AddExerciseSubListRows(*record, item);
  return true;
}

bool CExerciseListReport::AddExerciseSubListRows(ReportRecord& record, CExerciseListItem& item) {
  CExerciseList* list = item.GetExerciseList();
  if (!list) return false;
  return AddExerciseListItemRows(&record, *list);
}

void CExerciseListReport::FillExerciseRowCells(IReportControlHandlerEx& context, ReportRecord& record,
                                               const CExerciseListItem& item, bool flag) {
  for (int i = 0; i < context.GetColumnCount(); ++i)
    FillExerciseRowCell(record, item, context.GetColumnProperties(i), i, flag);
}

void CExerciseListReport::FillExerciseRowCell(ReportRecord& record, const CExerciseListItem& item,
                                              IColumnProperties* column, int columnIndex, bool flag) {
  // Reusing the name cell for column 0 keeps cell and column indexes equal. The cell is added
  // before the column's type is tested, so a column of another type leaves its cell unfilled
  // without shifting the later ones.
  ReportRecordItem* cell = columnIndex == 0 && record.GetItemCount() > 0 ? record.GetItem(0) : record.AddItem();
  if (auto* exerciseColumn = dynamic_cast<CExerciseListColumnProperties*>(column))
    exerciseColumn->FillRecordItem(item, *cell, flag);
}
