#pragma once
// The lines of the recipe report's "Recipe Info" section: the recipe's name, its servings and
// weight texts, the cost text when costs are shown, and the yield adjustments when the
// application handles labels, one line each.
#include "report/framework/DocumentStringListReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CRecipeInfoReportHandler : public CDocumentStringListReportHandler {
 public:
  using CDocumentStringListReportHandler::CDocumentStringListReportHandler;

  // Refills the lines from the recipe of the owner's document; none without a recipe.
  void BuildLines();
  const TextListRows& GetLines() const { return m_lines; }

  // One text column, one row per line; nothing without lines.
  void BuildColumns(reportframework::IReportGrid& grid) override { BuildTextColumns(grid, m_lines); }
  void FillRows(reportframework::IReportGrid& grid) override { FillTextRecords(grid, m_lines); }

 private:
  TextListRows m_lines;
};
