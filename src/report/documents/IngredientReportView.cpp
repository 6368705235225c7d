/*
 * Connects the ingredient document to its report handler and to the editor form beside the view.
 * Updates reach the base class first and then the form, which reads its document back through this
 * view. The form is held by a QPointer, so each use tests for null and the view keeps working when
 * the form is not attached or has been destroyed.
 */
#include "report/documents/IngredientReportView.h"

#include <QHeaderView>

#include "report/documents/IngredientReportFormView.h"
#include "report/framework/ReportControl.h"
#include "util/LongVector.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"

namespace reportdocuments {

CIngredientReportView::CIngredientReportView(QWidget* parent)
    : CDocumentReportControlView(0, parent), m_handler(this) {
  SetCaptionFormat(QString::fromLatin1(kCaptionFormat));
  m_handler.SetPrintView(this);
  SetReportControl(new CReportControl(nullptr));
  // F1 in the window: the ingredient window's page.
  Commands().On(windowbase::kCommandHelp, [] { windowbase::OpenHelpTopic(CIngredientReportFormView::kFormId); });
}

CIngredientReportView::~CIngredientReportView() = default;

void CIngredientReportView::SetFormView(CIngredientReportFormView* form) { m_form = form; }

QWidget* CIngredientReportView::GetDocumentReportFormView() { return m_form.data(); }

void CIngredientReportView::OnInitialUpdate() {
  // A document attached before stays.
  m_handler.Initialize(GetViewDocument());
  CDocumentReportControlView::OnInitialUpdate();
  if (m_form) m_form->InitialUpdate();
}

void CIngredientReportView::SetupReportControl() {
  CDocumentReportControlView::SetupReportControl();
  if (CReportControl* grid = GetReportControl()) {
    // The header is switched off twice, once in the report model and once in the Qt header widget.
    grid->GetModel().SetHeaderVisible(false);
    grid->header()->hide();
  }
}

void CIngredientReportView::ShowPrintPreview() {
  // A true result means the preview was refused, so the base never opens it.
  if (RefusePreviewWithoutSections()) return;
  CDocumentReportControlView::ShowPrintPreview();
}

// With no form there is no edit in progress, and the answer is true.
bool CIngredientReportView::TakeEditInProgress(bool check) { return !m_form || m_form->TakeEditInProgress(check); }

void CIngredientReportView::OnUpdate(int hint) {
  CDocumentReportControlView::OnUpdate(hint);
  if (m_form) m_form->RefreshView(hint);
}

}  // namespace reportdocuments
