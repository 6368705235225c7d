#pragma once
// The lines of the recipe report's "HACCP" section: the recipe's chosen HACCP points grouped
// under the path of their parent points, each group's path on a line and each point under it
// after "    -". The points are read from the database when the recipe's list is stale; without
// a connection the error is shown and the section has no lines.
#include "report/framework/DocumentStringListReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CRecipeHACCPReportHandler : public CDocumentStringListReportHandler {
 public:
  static constexpr const char* kPointPrefix = "    -";

  using CDocumentStringListReportHandler::CDocumentStringListReportHandler;

  // Refills the lines from the recipe of the owner's document.
  void BuildLines();
  const TextListRows& GetLines() const { return m_lines; }

  void BuildColumns(reportframework::IReportGrid& grid) override { BuildTextColumns(grid, m_lines); }
  void FillRows(reportframework::IReportGrid& grid) override { FillTextRecords(grid, m_lines); }

 private:
  TextListRows m_lines;
};
