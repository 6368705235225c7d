#pragma once
// Section 75, "Groups": the names of the ingredient's groups.
#include "report/documents/IngredientReportSection.h"
#include "report/framework/GroupsReportHandler.h"

namespace reportdocuments {

class CIngredientGroupsReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientGroupsReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  bool IsSelected(int) override;
  // The lines are the text wrapped at the page's width.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  QString ExportText(QChar) override;

 private:
  CGroupsReportHandler m_handler;
};

}  // namespace reportdocuments
