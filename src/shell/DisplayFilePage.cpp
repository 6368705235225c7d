/*
 * Loads the run's error log into a read-only text box when the page is set up, activated or
 * refreshed. These paths share m_failureTold, which keeps repeated failures from showing the
 * message each time.
 */
#include "shell/DisplayFilePage.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "shell/ErrorLogText.h"

CDisplayFilePage::CDisplayFilePage(CVardolinDoc& document, const QString& caption)
    : CTARQPropertyPage(1707, 0, false, caption), m_document(document), m_edit(new QPlainTextEdit(this)) {
  m_edit->setReadOnly(true);
  m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_edit);
}

void CDisplayFilePage::LoadFile() {
  const std::optional<QByteArray> bytes = ReadErrorLogFile(m_document.ResolvePath(m_document.GetErrorLogFile()));
  if (!bytes) {
    if (!m_failureTold)
      platform::ShowMessage(QStringLiteral("Fatal Error - Failed to open file."), platform::PromptIcon::Error);
    m_failureTold = true;
    // The text from the last successful read stays in the box.
    return;
  }
  m_failureTold = false;
  // The log is written as UTF-8; its CR LF line ends show as plain line breaks.
  QString text = QString::fromUtf8(*bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_edit->setPlainText(text);
  SetInitialized(true);
}

int CDisplayFilePage::RefreshFromData() {
  // Clearing the flag first lets a refresh report a failure again, while returning to the page
  // stays quiet about one already told.
  m_failureTold = false;
  LoadFile();
  m_edit->repaint();
  return 1;
}

void CDisplayFilePage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  LoadFile();
}

bool CDisplayFilePage::OnSetActive() {
  LoadFile();
  return CTARQPropertyPage::OnSetActive();
}
