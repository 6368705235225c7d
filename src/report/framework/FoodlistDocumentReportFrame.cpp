/*
 * Docks a notes pane and a function keys pane at the bottom of a foodlist document's report view.
 * Panes start out empty, and AttachPane later builds the form window that goes inside. Each pane
 * pointer is paired with a form pointer, and closing a pane clears both so that the pane can be
 * made again.
 */
#include "report/framework/FoodlistDocumentReportFrame.h"

#include <QDockWidget>
#include <QTimer>

#include "report/framework/FoodlistDocumentFKeysFormView.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "report/framework/ReportControlView.h"

CFoodlistDocumentReportFrame::CFoodlistDocumentReportFrame(QWidget* parent) : CReportChildFrame(parent) {}

CFoodlistDocumentReportFrame::~CFoodlistDocumentReportFrame() = default;

CFoodlistDocumentReportView* CFoodlistDocumentReportFrame::FoodlistView() const {
  return dynamic_cast<CFoodlistDocumentReportView*>(GetReportView());
}

void CFoodlistDocumentReportFrame::CreatePanes() {
  m_notesPane = AddPane(QLatin1String(kNotesTitle), Qt::BottomDockWidgetArea);
  m_fkeysPane = AddPane(QLatin1String(kFKeysTitle), Qt::BottomDockWidgetArea);
}

// Answers true only when it built a window here; a pane that already has its form, or a foreign
// pane, gets false.
bool CFoodlistDocumentReportFrame::AttachPane(QDockWidget* pane) {
  if (pane == m_notesPane && !m_notes) {
    m_notes = new CFoodlistDocumentNotesFormView(pane);
    m_notes->SetReportView(FoodlistView());
    pane->setWidget(m_notes);
    // The initial update runs last, when the form already has its report view and its place in the
    // pane.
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

// Takes the pointer by reference so the member itself becomes null. Deleting the dock also deletes
// the form inside it, so the callers must drop their form pointer too.
void CFoodlistDocumentReportFrame::ClosePane(QDockWidget*& pane) {
  if (!pane) return;
  if (CReportControlView* view = GetReportView()) view->removeDockWidget(pane);
  delete pane;
  pane = nullptr;
}

void CFoodlistDocumentReportFrame::CloseNotesPane() {
  ClosePane(m_notesPane);
  m_notes = nullptr;
}

void CFoodlistDocumentReportFrame::CloseFKeysPane() {
  ClosePane(m_fkeysPane);
  m_fkeys = nullptr;
}

QDockWidget* CFoodlistDocumentReportFrame::CreateBottomPane(const char* title, int height) {
  QDockWidget* pane = AddPane(QLatin1String(title), Qt::BottomDockWidgetArea);
  if (!pane) return nullptr;
  // The height holds once the view is laid out: now when it shows, else when it first does.
  if (CReportControlView* view = GetReportView()) {
    view->resizeDocks({pane}, {height}, Qt::Vertical);
    // The pane is the timer's context, so deleting it first cancels the delayed resize.
    QTimer::singleShot(0, pane, [view, pane, height] { view->resizeDocks({pane}, {height}, Qt::Vertical); });
  }
  return pane;
}

void CFoodlistDocumentReportFrame::CreateNotesPane(int height) {
  // An open pane is left as it is, its height included.
  if (m_notesPane) return;
  m_notesPane = CreateBottomPane(kNotesTitle, height);
  if (m_notesPane) AttachPane(m_notesPane);
}

void CFoodlistDocumentReportFrame::CreateFKeysPane(int height) {
  if (m_fkeysPane) return;
  m_fkeysPane = CreateBottomPane(kFKeysTitle, height);
  if (m_fkeysPane) AttachPane(m_fkeysPane);
}
