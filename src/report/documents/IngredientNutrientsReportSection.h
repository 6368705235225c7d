#pragma once
// Section 72, "Nutrients": the ingredient's multi-column nutrient list, the columns as the
// preferences choose them. Its printer keeps each group of name and value columns together.
#include "report/analysis/IngredientMultiColumnReportHandler.h"
#include "report/documents/IngredientReportSection.h"

namespace reportdocuments {

class CIngredientNutrientsReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientNutrientsReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  bool IsSelected(int) override { return IsChosen(GetId()); }
  // The printer learns the column groups and the handler gets the grid with the document
  // before the base preparation.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  QString ExportText(QChar separator) override { return Exporter().ExportNutrients(separator); }

 private:
  CIngredientMultiColumnReportHandler m_handler{CMultiColumnReportHandler::kPreferenceColumns};
};

}  // namespace reportdocuments
