#pragma once
// The handler of a document report (ingredient, recipe or person): its kind, its section and
// grid factories, and its document.
#include <memory>

class CReportControlHandler;
class CReportDocumentHandler;
class CReportSection;
class CTARQDocument;

namespace reportframework {
class IReportGrid;
}

class IDocumentReportHandler {
 public:
  virtual ~IDocumentReportHandler() = default;
  // 1 ingredient, 2 recipe, 3 person; 0 for views without a kind.
  virtual int GetReportKind() = 0;
  // A new section of the id, or null (the handler's section factory).
  virtual std::unique_ptr<CReportSection> CreateSection(int id) = 0;
  // A new grid for the section of the id, or null.
  virtual std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int id) = 0;
  // The handler itself as a grid handler.
  virtual CReportControlHandler* GetReportControlHandler() = 0;
  virtual CReportDocumentHandler* GetReportDocumentHandler() = 0;
  // The document of the handler's adaptor.
  virtual CTARQDocument* GetDocument() = 0;
};
