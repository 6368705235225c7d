#pragma once
// The document adaptor of ingredient reports.
#include "report/framework/ReportDocumentHandler.h"

class CIngredientDoc;

class CReportIngredientDocumentHandler : public CReportDocumentHandler {
 public:
  // The document when it is a CIngredientDoc, else null.
  CIngredientDoc* GetIngredientDocument() const;
  // The document's item, whatever the document's class.
  CBaseFoodInterface* GetIngredient() const { return GetDocumentObject(); }
};
