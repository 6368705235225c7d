/*
 * Turns nested titles and progress texts into one line and handles the user's wish to cancel. Each
 * display has its own titles and cancel request, while the confirmation is shared by the whole
 * process. Long work calls CheckCancel regularly, which shows the text, lets the window handle
 * input and then decides.
 */
#include "app/ProgressDisplayBase.h"

#include "platform/Prompt.h"

namespace {
// Shared by every display of the process.
bool g_cancelConfirmed = false;
}  // namespace

// A new display forgets a confirmation given to an earlier one.
CProgressDisplayBase::CProgressDisplayBase() { g_cancelConfirmed = false; }

bool CProgressDisplayBase::IsCancelConfirmed() { return g_cancelConfirmed; }

void CProgressDisplayBase::ConfirmCancel() { g_cancelConfirmed = true; }

void CProgressDisplayBase::SetProgressText(QString text) {
  // Too deep a text is dropped whole, and GetShownText keeps the last one shown.
  if (GetDepth() >= kMaxTitleDepth) return;
  QString line;
  // An empty title holds a level without a name: it adds no separator of its own.
  for (const QString& title : m_titles)
    if (!title.isEmpty()) line += title + QLatin1Char('\\');
  m_shownText = line + text;
  ShowText(m_shownText);
}

bool CProgressDisplayBase::IsCancelled() {
  ProcessPendingMessage();
  return m_cancelRequested;
}

bool CProgressDisplayBase::CheckCancel(QString text) {
  SetProgressText(std::move(text));
  // Called for its effect: handling the pending message is what lets a click on Cancel reach
  // m_cancelRequested before it is tested.
  IsCancelled();
  if (m_cancelRequested && !g_cancelConfirmed) {
    if (platform::AskYesNo(QStringLiteral("Are you sure you want to cancel?"), platform::PromptAnswer::No) !=
        platform::PromptAnswer::Yes) {
      // Withdraws the request, so work goes on and a later press of Cancel asks again.
      m_cancelRequested = false;
      return false;
    }
    g_cancelConfirmed = true;
    EndAfterCancel();
    return true;
  }
  return m_cancelRequested;
}

void CProgressDisplayBase::SetRange(int lower, int upper, int step) {
  if (!m_rangePending) return;
  ShowRange(static_cast<qint16>(lower), static_cast<qint16>(upper), step);
  m_rangePending = false;
}

void CProgressDisplayBase::StepIt() {
  if (GetDepth() <= 1) StepBar();
}

void CProgressDisplayBase::PushTitle(QString title) { m_titles.append(std::move(title)); }

// The argument is ignored and the innermost title goes, so pushes and pops must pair up in order.
void CProgressDisplayBase::PopTitle(QString) {
  if (!m_titles.isEmpty()) m_titles.removeLast();
}
