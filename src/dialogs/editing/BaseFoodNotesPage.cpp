/*
 * Copies the item's memo into a text edit and writes it back on each change that fits the limit,
 * telling the sheet as it does. m_previous holds the last accepted text, ready to be restored when
 * an edit grows too long.
 */
#include "dialogs/editing/BaseFoodNotesPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "food/BaseFoodInterface.h"

CBaseFoodNotesPage::CBaseFoodNotesPage(CBaseFoodInterface& item, bool readOnly, bool wizard, int templateId, int bitmap)
    : CTARQPropertyPage(templateId, bitmap, wizard, QStringLiteral("Notes")), m_item(item), m_readOnly(readOnly) {
  auto* layout = new QVBoxLayout(this);
  if (wizard) {
    m_explanation = new QLabel(QStringLiteral("Enter any information about this item that you may find useful."), this);
    m_explanation->setWordWrap(true);
    layout->addWidget(m_explanation);
  }
  layout->addWidget(new QLabel(QStringLiteral("Optional"), this));
  m_notes = new QPlainTextEdit(this);
  layout->addWidget(m_notes, 1);
  connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { OnNotesChanged(); });
}

void CBaseFoodNotesPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  if (m_readOnly) {
    if (m_explanation) m_explanation->hide();
    m_notes->setEnabled(false);
  }
  // setPlainText fires textChanged; without this flag, opening the page would store the memo again
  // and report a change the user never made.
  m_loading = true;
  m_previous = m_item.GetMemo().left(kMaxNotes);
  m_notes->setPlainText(m_previous);
  m_loading = false;
}

void CBaseFoodNotesPage::OnNotesChanged() {
  if (m_loading) return;
  QString text = m_notes->toPlainText();
  if (text.size() > kMaxNotes) {
    // The edit takes no more: the text goes back to what it was.
    const QSignalBlocker block(m_notes);
    m_notes->setPlainText(m_previous);
    // setPlainText leaves the cursor at the start, so it is moved to where typing would most
    // likely go on.
    m_notes->moveCursor(QTextCursor::End);
    return;
  }
  m_previous = text;
  if (m_readOnly) return;
  m_item.SetMemo(text);
  CBaseFoodPropertySheet::PageChanged(*this);
}
