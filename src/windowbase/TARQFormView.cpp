/*
 * Sets up the handler's keys at the form's first show and, when a print preview ends, has the
 * document ignore its next close.
 */
#include "windowbase/TARQFormView.h"

#include "app/TARQDocument.h"

CTARQFormView::CTARQFormView(int formId, QWidget* parent)
    : QWidget(parent), CTARQDialogHandler(formId, 0), m_formId(formId) {}

CTARQFormView::CTARQFormView() : CTARQDialogHandler(0, 0), m_formId(-1) {}

void CTARQFormView::OnEndPrintPreview() {
  if (CTARQDocument* document = GetFormDocument()) document->SetIgnoreNextClose();
}

void CTARQFormView::showEvent(QShowEvent* event) {
  // Later shows skip this, so the setup runs once.
  if (!m_handlerReady) {
    m_handlerReady = true;
    Initialize(this);  // accelerators and F1; a form view has no banner
  }
  QWidget::showEvent(event);
}
