#pragma once
// Section 73, and the costs chosen as 74 in it: per yield its cooked yield, refuse and
// measures (73), and its cost (74, while ShowCost is on). Its title says which parts print.
#include "report/documents/IngredientReportSection.h"
#include "report/framework/YieldsMeasuresCostsReportHandler.h"

namespace reportdocuments {

class CIngredientYieldsMeasuresCostsReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientYieldsMeasuresCostsReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  // Part 1 the yields and measures (73 chosen), 2 the costs (74 chosen), 0 or 3 either.
  bool IsSelected(int part) override { return m_handler.IsShown(part); }
  void Prepare(CTARQDocument* document, int pageWidth) override;
  // "Yields And Measures", "Costs", "Yields, Measures and Costs" or empty, as the parts print.
  void GetTitle(QString& title) override;
  QString ExportText(QChar) override;

 private:
  // The costs print only while the ShowCost preference is on.
  bool PrintsCosts();

  CYieldsMeasuresCostsReportHandler m_handler;
};

}  // namespace reportdocuments
