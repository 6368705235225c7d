#pragma once
// A view that takes part in document reports: it answers the document report handler whose
// sections it prints.
class IDocumentReportHandler;

class IDocumentReportView {
 public:
  virtual ~IDocumentReportView() = default;
  virtual IDocumentReportHandler* GetDocumentReportHandler() = 0;
};
