/*
 * Collects the parts of one error message in members, joins them into a single prompt and then
 * empties itself, so nothing of one error carries over to the next.
 */
#include "app/ErrorHandler.h"

#include <QStringList>

#include "platform/ProductName.h"
#include "platform/Prompt.h"

void CErrorHandler::Clear() {
  m_message.clear();
  m_reason.clear();
  m_details.clear();
  m_mode = kIdleMode;
}

void CErrorHandler::SetAction(const QString& action) { m_message = QStringLiteral("Failed to ") + action; }

// Nothing replaces the removed characters: "a", tab, "b" becomes "ab". Repeated calls join without
// a separator.
void CErrorHandler::AddDetails(const QString& text) {
  QString cleaned = text;
  cleaned.remove(QLatin1Char('\t'));
  cleaned.remove(QLatin1Char('\n'));
  m_details += cleaned;
}

void CErrorHandler::Show(int mode) {
  // Set before Display so that an override can read the mode; Clear then puts it back to idle.
  m_mode = mode;
  if (mode != 0 && mode != 4 && mode != kIdleMode) Display(m_message, m_reason, m_details);
  Clear();
}

void CErrorHandler::Report(const ErrorInfo& info) {
  // Drops parts left by earlier step-by-step calls that were not shown, since reason and details
  // are appended.
  Clear();
  SetAction(info.Action);
  AddReason(info.Reason);
  AddDetails(info.Details);
  Show(1);
}

// An empty part leaves no blank line: message and details alone give two lines.
QString CErrorHandler::ComposeText(const QString& message, const QString& reason, const QString& details) {
  QStringList lines;
  if (!message.isEmpty()) lines << message;
  if (!reason.isEmpty()) lines << QStringLiteral("Reason: ") + reason;
  if (!details.isEmpty()) lines << QStringLiteral("Details: ") + details;
  return lines.join(QLatin1Char('\n'));
}

QString CErrorHandler::Caption() { return QLatin1String(platform::kProductName) + QStringLiteral(" Status Message"); }

void CErrorHandler::Display(const QString& message, const QString& reason, const QString& details) {
  platform::ShowMessage(ComposeText(message, reason, details), platform::PromptIcon::Error, Caption());
}
