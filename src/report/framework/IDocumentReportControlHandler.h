#pragma once
// The grid handler of one section of a document report: it knows the document report handler
// that owns the section.
class CDocumentReportHandler;

class IDocumentReportControlHandler {
 public:
  virtual ~IDocumentReportControlHandler() = default;
  virtual CDocumentReportHandler* GetDocumentReportHandler() = 0;
};
