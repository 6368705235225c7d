#include "windowbase/TARQDialog.h"

#include <QPainter>

#include "platform/Prompt.h"
#include "windowbase/InitialFocus.h"

// The keyboard starts in the field the dialog chose, else in its first field that takes input,
// never on a button: after the dialog's showEvent, and again as it first becomes active.
CTARQDialog::CTARQDialog(QWidget* parent) : QDialog(parent) { windowbase::FocusFirstFieldWhenShown(*this); }

CTARQDialog::CTARQDialog(int dialogId, int bannerBitmapId, QWidget* parent)
    : QDialog(parent), CTARQDialogHandler(dialogId, bannerBitmapId) {
  windowbase::FocusFirstFieldWhenShown(*this);
}

CTARQDialog::CTARQDialog(int dialogId, QWidget* parent) : CTARQDialog(dialogId, 0, parent) {}

void CTARQDialog::OnInitDialog() {
  if (!Initialize(this)) {
    platform::ShowMessage(QStringLiteral("Failed to initialize dialog."), platform::PromptIcon::Error);
    return;
  }
  // The banner is painted at the left; the dialog's controls sit beside it.
  if (IsBannerLoaded()) PlaceBesideBanner(*this);
}

void CTARQDialog::showEvent(QShowEvent* event) {
  if (!m_initDone) {
    m_initDone = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

void CTARQDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  DrawBanner(painter);
}
