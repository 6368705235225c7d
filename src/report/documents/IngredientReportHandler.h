#pragma once
// The report of an ingredient document: the section factory of ids 71 to 79 (73 and 74 one
// section, made as 73), headless section grids, and the ingredient document as the report's
// document. The ingredient report view owns it.
#include <memory>

#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportIngredientDocumentHandler.h"

namespace reportdocuments {

class CIngredientReportHandler : public CDocumentReportHandler {
 public:
  static constexpr const char* kSectionFailedText = "Failed to add report section because memory allocation failed.";

  // The view that owns the handler (may be null).
  explicit CIngredientReportHandler(IPrintReportView* view);
  ~CIngredientReportHandler() override;

  // The document, and the report's column handler the first time.
  void Initialize(CTARQDocument* document) override;
  // Hands the document to the adaptor, unless it holds one already.
  void AttachDocument(CTARQDocument* document);

  // An ingredient report, whatever view shows it.
  int GetReportKind() override { return 1; }
  // The section of the id; an id outside 71 to 79 shows the failure message and gives none.
  std::unique_ptr<CReportSection> CreateSection(int id) override;
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int id) override;
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &m_document; }
  CTARQDocument* GetDocument() override { return m_document.GetDocument(); }

 private:
  CReportIngredientDocumentHandler m_document;
  bool m_columnsAttached = false;
};

}  // namespace reportdocuments
