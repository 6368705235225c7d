#pragma once
// The document adaptor that a report handler embeds: it holds the document the report reads
// from (not owned) and answers the document's business object. The kinds below answer typed
// questions about it.
class CBaseFoodInterface;
class CTARQDocument;

class CReportDocumentHandler {
 public:
  CReportDocumentHandler() = default;
  CReportDocumentHandler(const CReportDocumentHandler&) = delete;
  CReportDocumentHandler& operator=(const CReportDocumentHandler&) = delete;
  virtual ~CReportDocumentHandler() = default;

  virtual void SetDocument(CTARQDocument* document) { m_document = document; }
  bool HasDocument() const { return m_document != nullptr; }
  CTARQDocument* GetDocument() const { return m_document; }
  // The item the attached document edits (ingredient, recipe, person or label); null without
  // an item document.
  CBaseFoodInterface* GetDocumentObject() const;

 private:
  CTARQDocument* m_document = nullptr;
};
