/*
 * Asks for the comment of a new audit entry, starting from the draft that PrepareAuditEntry builds
 * from the item. Each edit is measured against the limit, and m_previous keeps the last text that
 * fitted. m_comment is taken from the edit on OK only, so after Cancel it still holds the initial
 * text.
 */
#include "dialogs/editing/AuditTrailDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/editing/AuditTrailEntry.h"
#include "platform/SystemTime.h"
#include "windowbase/InitialFocus.h"

CAuditTrailDialog::CAuditTrailDialog(CBaseFoodInterface& item, const QString& owner, QWidget* parent)
    : QDialog(parent) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(QStringLiteral("New Audit Entry"));
  const editing::AuditEntryDraft draft = editing::PrepareAuditEntry(item, owner, platform::NowUtc());
  auto* layout = new QVBoxLayout(this);
  m_header = new QLabel(QStringLiteral("Saved by") + draft.header, this);
  layout->addWidget(m_header);
  layout->addWidget(new QLabel(QStringLiteral("New Comment:"), this));
  m_edit = new QPlainTextEdit(this);
  m_comment = m_previous = draft.comment.left(kMaxComment);
  m_edit->setPlainText(m_comment);
  layout->addWidget(m_edit, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAuditTrailDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CAuditTrailDialog::reject);
  connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
    if (m_edit->toPlainText().size() <= kMaxComment) {
      m_previous = m_edit->toPlainText();
      return;
    }
    // Restoring the text would fire textChanged and run this handler again, hence the blocker. An
    // edit is refused whole, not cut: a paste taking 390 characters to 410 brings back the 390.
    const QSignalBlocker block(m_edit);
    m_edit->setPlainText(m_previous);
    m_edit->moveCursor(QTextCursor::End);
  });
  resize(560, 220);
}

QString CAuditTrailDialog::GetHeader() const { return m_header->text(); }

void CAuditTrailDialog::accept() {
  m_comment = m_edit->toPlainText();
  QDialog::accept();
}
