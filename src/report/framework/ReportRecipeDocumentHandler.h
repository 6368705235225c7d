#pragma once
// The document adaptor of recipe reports; its list is the recipe.
#include "report/framework/ReportFoodlistDocumentHandler.h"
#include "report/framework/ReportRecipeDocumentFoodlist.h"

class CRecipeDoc;

class CReportRecipeDocumentHandler : public CReportFoodlistDocumentHandler {
 public:
  // Hands the document to the list yielder too.
  void SetDocument(CTARQDocument* document) override;
  IReportDocumentFoodlist& GetReportDocumentFoodlist() override { return m_foodlist; }
  // The document when it is a CRecipeDoc, else null.
  CRecipeDoc* GetRecipeDocument() const;
  // The document's item, whatever the document's class.
  CBaseFoodInterface* GetRecipe() const { return GetDocumentObject(); }

 private:
  CReportRecipeDocumentFoodlist m_foodlist;
};
