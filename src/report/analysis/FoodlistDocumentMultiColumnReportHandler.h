#pragma once
// The multi-column reports of documents that hold a list (a recipe, a person's diet log): the
// adaptor yields the list, and each handler serves one report section.
#include "report/analysis/MultiColumnReportHandler.h"
#include "report/framework/ReportFoodlistDocumentHandler.h"

class CFoodlistDocumentMultiColumnReportHandler : public CMultiColumnReportHandler {
 public:
  using CMultiColumnReportHandler::CMultiColumnReportHandler;

  virtual CReportFoodlistDocumentHandler& GetReportFoodlistDocumentHandler() = 0;
  // The id of the report section the handler serves.
  virtual int GetReportSectionId() const = 0;

  CReportDocumentHandler& GetReportDocumentHandler() override { return GetReportFoodlistDocumentHandler(); }
  CFoodlist* GetFoodlist() override { return GetReportFoodlistDocumentHandler().GetFoodlist(); }
};
