#pragma once
// The page handler of a label document's window, which is also the document report handler
// of the label report: a label report has no sections, only the page.
#include "report/framework/IDocumentReportHandler.h"
#include "report/framework/ReportLabelDocumentHandler.h"
#include "report/labelview/LabelViewBaseReportHandler.h"

class CLabelReportHandler : public CLabelViewBaseReportHandler, public IDocumentReportHandler {
 public:
  static constexpr int kLabelReportKind = 18;

  CLabelReportHandler();
  ~CLabelReportHandler() override;

  // CReportHandler and IDocumentReportHandler: no sections for any id.
  std::unique_ptr<CReportSection> CreateSection(int id) override;

  // IDocumentReportHandler
  int GetReportKind() override { return kLabelReportKind; }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int id) override;
  // It has no grid part.
  CReportControlHandler* GetReportControlHandler() override { return nullptr; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &m_document; }
  CTARQDocument* GetDocument() override { return m_document.GetDocument(); }

 private:
  CReportLabelDocumentHandler m_document;
};
