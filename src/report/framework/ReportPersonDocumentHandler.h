#pragma once
// The document adaptor of person reports; its list is the person's diet log.
#include "report/framework/ReportFoodlistDocumentHandler.h"
#include "report/framework/ReportPersonDocumentFoodlist.h"

class CPersonDoc;

class CReportPersonDocumentHandler : public CReportFoodlistDocumentHandler {
 public:
  // Hands the document to the list yielder too.
  void SetDocument(CTARQDocument* document) override;
  IReportDocumentFoodlist& GetReportDocumentFoodlist() override { return m_foodlist; }
  // The document when it is a CPersonDoc, else null.
  CPersonDoc* GetPersonDocument() const;
  // The document's item, whatever the document's class.
  CBaseFoodInterface* GetPerson() const { return GetDocumentObject(); }

 private:
  CReportPersonDocumentFoodlist m_foodlist;
};
