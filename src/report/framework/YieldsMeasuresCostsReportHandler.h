#pragma once
// The "Yields and Measures" section (ingredient 73, recipe 35) and the ingredient's "Costs"
// (74, printed inside 73): per yield of the item its name, then its cooked yield, refuse and
// measures, then its cost, as lines of a text list.
#include "report/framework/DocumentStringListReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CYieldsMeasuresCostsReportHandler : public CDocumentStringListReportHandler {
 public:
  using CDocumentStringListReportHandler::CDocumentStringListReportHandler;

  // Part 1 the yields, 2 the costs, 0 or 3 either; false for any other part.
  bool IsShown(int part);
  // Refills the rows from the document's item.
  void BuildText();
  const TextListRows& GetRows() const { return m_rows; }

  // With exactly the rebuild flag, the columns; then, always, the rows.
  void Refresh(int flags) override;
  void BuildColumns(reportframework::IReportGrid& grid) override;
  void FillRows(reportframework::IReportGrid& grid) override;

 private:
  TextListRows m_rows;
};
