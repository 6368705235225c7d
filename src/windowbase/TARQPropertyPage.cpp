#include "windowbase/TARQPropertyPage.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/Prompt.h"
#include "windowbase/CommandIds.h"
#include "windowbase/TARQPropertySheet.h"

CTARQPropertyPage::CTARQPropertyPage(int templateId, int bannerBitmapId, bool wizardMode, const QString& caption)
    : CTARQDialogHandler(templateId, bannerBitmapId), m_caption(caption), m_wizardMode(wizardMode) {}

void CTARQPropertyPage::SetPageTitle(const QString& title) {
  m_caption = title;
  setWindowTitle(title);
  if (m_sheet) m_sheet->SetPageCaption(m_index, title);
}

bool CTARQPropertyPage::ValidateData(PageValidationInfo&) { return false; }

bool CTARQPropertyPage::Validate(bool showMessage) {
  if (!m_initialized) return true;
  PageValidationInfo info;
  const bool valid = ValidateData(info);
  if (m_wizardMode && m_sheet) m_sheet->UpdateWizardButtons();
  if (!showMessage) return valid;
  // A hook that reports valid and still fills the record gives a warning that does not keep
  // the user on the page.
  if (!info.Message.isEmpty()) platform::ShowMessage(info.Message, info.MessageStyle);
  if (QWidget* control = info.Control) {
    control->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control))
      line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(control))
      text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
      plain->selectAll();
  }
  return valid;
}

void CTARQPropertyPage::OkIfValid() {
  if (Validate(false)) {
    // A wizard's page is done as its default button does it: Finish, which stores the page, or
    // Next while Finish waits for a later page.
    if (!m_sheet || !m_sheet->IsWizard()) {
      OnOK();
      return;
    }
    if (m_sheet->FinishOrNext()) return;
  }
  focusNextChild();
}

bool CTARQPropertyPage::OnDialogCommand(int command) {
  if (command != windowbase::kCommandOkIfValid) return CTARQDialogHandler::OnDialogCommand(command);
  OkIfValid();
  return true;
}

void CTARQPropertyPage::OnInitDialog() {
  if (Initialize(this)) {
    m_initialized = true;
    // A wizard page paints its banner at its left; its controls sit beside it.
    if (m_wizardMode && IsBannerLoaded()) PlaceBesideBanner(*this);
    return;
  }
  platform::ShowMessage(QStringLiteral("Failed to initialize dialog."), platform::PromptIcon::Error);
}

bool CTARQPropertyPage::OnSetActive() {
  if (m_sheet) m_sheet->SetCurrentPage(m_index);
  Validate(false);
  return true;
}

bool CTARQPropertyPage::OnKillActive() { return !m_initialized || Validate(true); }

bool CTARQPropertyPage::OnApply() {
  if (!m_sheet || !m_sheet->ValidateAllPages()) return false;
  OnOK();
  return true;
}

void CTARQPropertyPage::SetPressed(bool back, bool next, bool finish) {
  m_backPressed = back;
  m_nextPressed = next;
  m_finishPressed = finish;
}

void CTARQPropertyPage::OnWizardBack() { SetPressed(true, false, false); }

void CTARQPropertyPage::OnWizardNext() { SetPressed(false, true, false); }

bool CTARQPropertyPage::OnWizardFinish() {
  SetPressed(false, false, true);
  if (!Validate(true)) return false;
  OnOK();
  return true;
}

void CTARQPropertyPage::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // A wizard page shows its own banner; in a tree sheet the sheet shows it under the tree.
  if (m_wizardMode) {
    QPainter painter(this);
    DrawBanner(painter);
  }
}
