#pragma once
// Builds the records of an exercise grid: one record per entry of an exercise list, walked
// depth first (an exercise day, then the activities of that day as its child records), its
// cells filled by the grid's exercise-list columns. Every entry that gets a record takes the
// record's position among the build's records as its display order: the count belongs to one
// build, so every AddExerciseListRows numbers from 0 again.
//   CExerciseListReport::AddExerciseListRows(handler, grid, nullptr, *person.GetExerciseLog());
class CExerciseList;
class CExerciseListItem;
class IColumnProperties;
class IReportControlHandlerEx;

namespace reportframework {
class ReportModel;
class ReportRecord;
}  // namespace reportframework

class CExerciseListReport {
 public:
  // Adds the rows of the list's entries below the parent record (at the grid's top level
  // without one). Always true: an entry's record stays even when the rows below it fail.
  static bool AddExerciseListRows(IReportControlHandlerEx& context, reportframework::ReportModel& grid,
                                  reportframework::ReportRecord* parent, CExerciseList& list);

  // One cell per column of the handler; the flag keeps a cell's caption once it has one.
  static void FillExerciseRowCells(IReportControlHandlerEx& context, reportframework::ReportRecord& record,
                                   const CExerciseListItem& item, bool flag);
  // Column 0 fills the record's first cell (the name), any other column a new cell after the
  // cells already there.
  static void FillExerciseRowCell(reportframework::ReportRecord& record, const CExerciseListItem& item,
                                  IColumnProperties* column, int columnIndex, bool flag);

 private:
  CExerciseListReport(IReportControlHandlerEx& context, reportframework::ReportModel& grid)
      : m_context(context), m_grid(grid) {}

  // The rows of each entry in list order; false at the first entry whose rows failed.
  bool AddExerciseListItemRows(reportframework::ReportRecord* parent, CExerciseList& list);
  // The entry's record and, below it, the rows of the list the entry refers to.
  bool AddExerciseListItemRow(reportframework::ReportRecord* parent, CExerciseListItem& item);
  // False when the entry refers to no list.
  bool AddExerciseSubListRows(reportframework::ReportRecord& record, CExerciseListItem& item);

  IReportControlHandlerEx& m_context;
  reportframework::ReportModel& m_grid;
  // The display order of the next entry that gets a record.
  int m_nextOrder = 0;
};
