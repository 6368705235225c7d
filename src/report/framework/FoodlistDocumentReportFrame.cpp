#include "report/framework/FoodlistDocumentReportFrame.h"

#include <QDockWidget>

#include "report/framework/FoodlistDocumentFKeysFormView.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/FoodlistDocumentReportView.h"

CFoodlistDocumentReportFrame::CFoodlistDocumentReportFrame(QWidget* parent) : CReportChildFrame(parent) {}

CFoodlistDocumentReportFrame::~CFoodlistDocumentReportFrame() = default;

CFoodlistDocumentReportView* CFoodlistDocumentReportFrame::FoodlistView() const {
  return dynamic_cast<CFoodlistDocumentReportView*>(GetReportView());
}

void CFoodlistDocumentReportFrame::CreatePanes() {
  m_notesPane = AddPane(QLatin1String(kNotesTitle), Qt::BottomDockWidgetArea);
  m_fkeysPane = AddPane(QLatin1String(kFKeysTitle), Qt::BottomDockWidgetArea);
}

bool CFoodlistDocumentReportFrame::AttachPane(QDockWidget* pane) {
  if (pane == m_notesPane && !m_notes) {
    m_notes = new CFoodlistDocumentNotesFormView(pane);
    m_notes->SetReportView(FoodlistView());
    pane->setWidget(m_notes);
    m_notes->OnInitialUpdate();
    return true;
  }
  if (pane == m_fkeysPane && !m_fkeys) {
    m_fkeys = new CFoodlistDocumentFKeysFormView(pane);
    m_fkeys->SetReportView(FoodlistView());
    pane->setWidget(m_fkeys);
    m_fkeys->OnInitialUpdate();
    return true;
  }
  return false;
}
