#pragma once
// The document adaptor of label reports.
#include "report/framework/ReportDocumentHandler.h"

class CLabelDoc;

class CReportLabelDocumentHandler : public CReportDocumentHandler {
 public:
  // The document when it is a CLabelDoc, else null.
  CLabelDoc* GetLabelDocument() const;
  // The document's item, whatever the document's class.
  CBaseFoodInterface* GetLabel() const { return GetDocumentObject(); }
};
