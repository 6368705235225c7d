#pragma once
// The base of the foodlist yielders: the document they read (not owned).
#include "report/framework/IReportDocumentFoodlist.h"

class CReportDocumentFoodlist : public IReportDocumentFoodlist {
 public:
  void SetDocument(CTARQDocument* document) { m_document = document; }
  CTARQDocument* GetDocument() const { return m_document; }

 private:
  CTARQDocument* m_document = nullptr;
};
