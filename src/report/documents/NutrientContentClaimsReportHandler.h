#pragma once
// The paragraph of the recipe report's "Nutrient Content Claims" section: the disclosure
// statement the recipe's claims need (none when none does), an empty line, then a line per
// claim the recipe qualifies for; for a label that takes no claims, the reason alone.
#include "report/framework/ParagraphReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CNutrientContentClaimsReportHandler : public CParagraphReportHandler {
 public:
  // The application feature of nutrient content claims.
  static constexpr int kClaimsFeature = 6;

  using CParagraphReportHandler::CParagraphReportHandler;

  TextListRows& GetRows() override { return m_rows; }
  // Refills the rows with the recipe's disclosure and claims laid out at the width.
  void BuildText(platform::Canvas& canvas, int width);

 private:
  TextListRows m_rows;
};
