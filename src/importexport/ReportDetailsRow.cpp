/*
 * Copies the collected row into a database record, inserts it under the row's keys and empties the
 * row.
 */
#include "importexport/ReportDetailsRow.h"

void ReportDetailsRow::Write(const daxLayer::ConnectionPtr& conn) {
  CPersist::ReportDetailsRecord record;
  record.rowType = RowType;
  record.rowOrder = RowOrder;
  record.person = Person;
  record.dayName = DayName;
  record.meal = Meal;
  record.item = Item;
  record.component = Component;
  for (const ReportCell& cell : Cells) record.cells << cell.GetText();
  CPersist::InsertReportRow(conn, Keys, record);
  // The object can then take the next row without carrying over this one's texts or cells.
  Clear();
}

void ReportDetailsRow::Clear() {
  RowType.reset();
  RowOrder.reset();
  Person.reset();
  DayName.reset();
  Meal.reset();
  Item.reset();
  Component.reset();
  Cells.clear();
}
