#pragma once
// The ingredient statement section (ingredient 77, recipe 42): the alternate name and the
// statement in English and, when those languages are shown, in French and Spanish.
#include "report/framework/ParagraphReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CIngredientStatementReportHandler : public CParagraphReportHandler {
 public:
  using CParagraphReportHandler::CParagraphReportHandler;

  // The application feature of ingredient statements.
  static constexpr int kStatementFeature = 2;

  TextListRows& GetRows() override { return m_rows; }
  // Whether the application offers the statement and the user selected the section of the
  // owner's report kind.
  bool IsShown();
  // Refills the rows, wrapped at the width.
  void BuildText(platform::Canvas& canvas, int width);

 private:
  TextListRows m_rows;
};
