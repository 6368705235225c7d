#pragma once
// The recipe's preparation data, which print as two sections that always come together:
// "Preparation Method" (37), one row of the preparation time, cook time, cook temperature, cook
// method and pan size under their captions, and "Preparation Method Instructions" (38), the
// preparation instructions as a paragraph.
#include <QString>

#include "report/framework/DocumentReportControlHandler.h"
#include "report/framework/ParagraphReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CRecipe;

class CPreparationMethodReportHandler : public CDocumentReportControlHandler {
 public:
  // The columns' captions and widths, in order.
  struct Column {
    const char* caption;
    int width;
  };
  static const Column kColumns[5];
  // The application feature of the preparation sections.
  static constexpr int kPreparationFeature = 5;

  using CDocumentReportControlHandler::CDocumentReportControlHandler;

  // The content test of both preparation sections: the application offers them and the
  // Preparation Method (37) is among the chosen recipe sections.
  static bool IsShown();

  // The five columns: not sized to the grid, not sortable, no icon.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // One row of the recipe's five texts, one cell per column of the grid, on white.
  void FillRows(reportframework::IReportGrid& grid) override;
};

class CPreparationMethodInstructionsReportHandler : public CParagraphReportHandler {
 public:
  using CParagraphReportHandler::CParagraphReportHandler;

  TextListRows& GetRows() override { return m_rows; }
  // Refills the rows with the recipe's instructions laid out at the width.
  void BuildText(platform::Canvas& canvas, int width);

 private:
  TextListRows m_rows;
};
