#pragma once
// Section 71, the ingredient's identity: name, codes, source and date in three columns of
// lines (CIngredientInfoReportHandler), without a title or frame.
#include "report/documents/IngredientInfoReportHandler.h"
#include "report/documents/IngredientReportSection.h"

namespace reportdocuments {

class CIngredientInfoReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientInfoReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  bool IsSelected(int) override { return IsChosen(GetId()); }
  // The lines are built again on every build of the report.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  QString ExportText(QChar) override { return Exporter().ExportIngredientInfo(); }

 private:
  CIngredientInfoReportHandler m_handler;
};

}  // namespace reportdocuments
