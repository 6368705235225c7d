/*
 * Shows a food's memo in an edit box and writes what the user types back to the document. The
 * document is looked up through the report view on every call, so no pointer to it is kept here.
 * Text loaded by the pane goes through ShowNotes, which keeps it from counting as an edit.
 */
#include "report/framework/FoodlistDocumentNotesFormView.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "report/framework/ReportDocumentHandler.h"

namespace {

// The document of the view's foodlist handler; null when there is none.
CBaseFoodDocument* DocumentOf(CFoodlistDocumentReportView* view) {
  CFoodlistDocumentReportHandler* handler = view ? view->GetFoodlistDocumentReportHandler() : nullptr;
  CReportDocumentHandler* adaptor = handler ? handler->GetReportDocumentHandler() : nullptr;
  // A document of another kind gives null, just as a missing one does.
  return adaptor ? dynamic_cast<CBaseFoodDocument*>(adaptor->GetDocument()) : nullptr;
}

}  // namespace

CFoodlistDocumentNotesFormView::CFoodlistDocumentNotesFormView(QWidget* parent)
    : QWidget(parent), m_edit(new QPlainTextEdit(this)) {
  m_edit->setObjectName(QStringLiteral("1117"));
  m_edit->setGeometry(kMargin, kMargin, 468, 24);
  // Room for two lines of text inside the margins when docked.
  setMinimumHeight(kMinimumHeight);
  connect(m_edit, &QPlainTextEdit::textChanged, this, &CFoodlistDocumentNotesFormView::OnEditChange);
}

CFoodlistDocumentNotesFormView::~CFoodlistDocumentNotesFormView() = default;

void CFoodlistDocumentNotesFormView::ShowNotes(const QString& text) {
  m_notesText = text;
  // Without the blocker, setPlainText would emit textChanged and OnEditChange would mark the
  // document modified merely for being shown.
  const QSignalBlocker block(m_edit);
  m_edit->setPlainText(text);
}

void CFoodlistDocumentNotesFormView::OnInitialUpdate() {
  CBaseFoodDocument* document = DocumentOf(m_reportView);
  // With no food the box keeps its text, whereas RefreshNotes empties it.
  if (document && document->GetBaseFood()) ShowNotes(document->GetBaseFood()->GetMemo());
}

void CFoodlistDocumentNotesFormView::RefreshNotes() {
  CBaseFoodDocument* document = DocumentOf(m_reportView);
  ShowNotes(document && document->GetBaseFood() ? document->GetBaseFood()->GetMemo() : QString());
}

void CFoodlistDocumentNotesFormView::OnEditChange() {
  // Taken before the document is looked up, so GetNotesText follows the box even with no document.
  m_notesText = m_edit->toPlainText();
  CBaseFoodDocument* document = DocumentOf(m_reportView);
  if (!document) return;
  document->SetMemo(m_notesText);
  document->SetModifiedFlag(true);
}

void CFoodlistDocumentNotesFormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // There is a margin below as well here: a height of 64 leaves 44 for the box.
  m_edit->setGeometry(kMargin, kMargin, qMax(0, width() - 2 * kMargin), qMax(0, height() - 2 * kMargin));
}
