/*
 * Keeps a small window up while the caller works on, with no event loop of its own. Show disables
 * the parent, starts the indicator and returns at once; the caller then changes the text with
 * SetMessage and ends with DestroyWindow. Cancel only hides the window and sets the flag behind
 * IsCancelled, so the caller has to read it, and the parent stays disabled until DestroyWindow.
 */
#include "windowbase/MessageDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "windowbase/BusyIndicator.h"

namespace {
// The light grey of the window.
const QColor kBackground(192, 192, 192);
constexpr int kMessageDialogId = 244;
}  // namespace

CMessageDialog::CMessageDialog(QWidget* parent)
    : CTARQDialog(kMessageDialogId, parent),
      m_message(new QLabel(this)),
      m_indicator(new BusyIndicator(kBackground, this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, kBackground);
  setPalette(grey);
  m_message->setWordWrap(true);
  m_message->setMinimumSize(300, 40);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_message);
  layout->addWidget(m_indicator, 0, Qt::AlignHCenter);
  layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
  m_cancel->hide();
  connect(m_cancel, &QPushButton::clicked, this, &CMessageDialog::reject);
}

bool CMessageDialog::Show(QWidget* parent, const QString& title, bool showCancel) {
  // The text of an earlier showing goes here, so SetMessage has to come after Show, not before.
  m_message->clear();
  if (parent && parent != this) {
    parent->setEnabled(false);
    m_disabledParent = parent;
  }
  m_cancelled = false;
  setWindowTitle(title);
  m_indicator->Start();
  show();
  m_cancel->setVisible(showCancel);
  // Paints at once: the caller may start its work without returning to the event loop, which would
  // leave the window blank.
  repaint();
  return true;
}

void CMessageDialog::SetMessage(const QString& text) {
  m_message->setText(text);
  m_message->repaint();
}

QString CMessageDialog::GetMessage() const { return m_message->text(); }

void CMessageDialog::reject() {
  m_cancelled = true;
  hide();
  if (m_disabledParent) m_disabledParent->activateWindow();
  CTARQDialog::reject();
}

void CMessageDialog::DestroyWindow() {
  m_indicator->Stop();
  if (m_disabledParent) m_disabledParent->setEnabled(true);
  m_disabledParent = nullptr;
  hide();
}
