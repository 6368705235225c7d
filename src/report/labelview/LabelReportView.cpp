/*
 * Supplies the common label window with the label of a label document, or null when the view's
 * document is of another type.
 */
#include "report/labelview/LabelReportView.h"

#include "app/LabelDoc.h"
#include "food/BaseFoodInterface.h"
#include "label/Label.h"

CLabelReportView::CLabelReportView(QWidget* parent) : CLabelViewBase(1, parent) {}

CLabelReportView::~CLabelReportView() = default;

CBaseFoodDocument* CLabelReportView::GetDisplayDocument() {
  return dynamic_cast<CBaseFoodDocument*>(GetViewDocument());
}

CLabelInterface* CLabelReportView::GetLabelData() {
  const auto* document = dynamic_cast<CLabelDoc*>(GetViewDocument());
  return document ? document->GetLabel() : nullptr;
}

IDocumentReportHandler* CLabelReportView::GetDocumentReportHandler() {
  // Set at each request, so that the handler answers for the view's present document.
  m_handler.GetReportDocumentHandler()->SetDocument(GetViewDocument());
  return &m_handler;
}
