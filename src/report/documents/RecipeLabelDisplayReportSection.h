#pragma once
// The recipe report's Label Display (46): the recipe's label page, drawn on a page of its own
// as the label window prints it, taking the rest of that page. The label page's objects are
// made at the first build and kept; every build generates the facts panel and the barcode
// again.
#include "report/framework/ReportSection.h"
#include "report/labelview/LabelDisplayObj.h"
#include "report/labelview/LabelViewBaseReportHandler.h"

class CDocumentReportHandler;

class CRecipeLabelDisplayReportSection : public CReportSection, public ILabelDisplayObj {
 public:
  explicit CRecipeLabelDisplayReportSection(CDocumentReportHandler* owner);
  ~CRecipeLabelDisplayReportSection() override;

  // 46 chosen.
  bool IsSelected(int) override;
  // The base, then the label page of the document: its objects, the facts panel ("Failed to
  // create label" without one, "Failed to update label") and the barcode ("Failed to update
  // barcode").
  void Prepare(CTARQDocument* document, int pageWidth) override;
  // The label page on the print's painter; the section ends with its page.
  int PrintOnPage(reportframework::ReportPrintInfo& info, int pageTop, QRect& rect, bool& done) override;

  CLabelViewBaseReportHandler& GetLabelHandler() { return m_label; }

  // ILabelDisplayObj: the report's document and its recipe's label (null without one).
  CBaseFoodDocument* GetDisplayDocument() override;
  CLabelInterface* GetLabelData() override;

 private:
  CDocumentReportHandler* m_owner;
  CTARQDocument* m_document = nullptr;
  CLabelViewBaseReportHandler m_label;
};
