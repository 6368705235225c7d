/*
 * Shows a fixed-size start-up window and turns its closing into a cancel request. Create opens it
 * and starts the optional timer; a click, Esc or the timer all end in CloseSplash, which sets the
 * closed flag. CAppSplashDialog pumps events so that such input arrives during long work, then
 * reads that flag.
 */
#include "windowbase/SplashDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ProgressDisplayBase.h"
#include "platform/Prompt.h"
#include "platform/SystemInfo.h"
#include "windowbase/Artwork.h"
#include "windowbase/BusyIndicator.h"

namespace {
constexpr QSize kSplashSize(480, 300);
// The picture ends above the status lines.
constexpr int kPictureHeight = 210;
}  // namespace

CSplashDialog::CSplashDialog(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_status(new QLabel(this)),
      m_version(new QLabel(this)),
      m_indicator(new BusyIndicator(Qt::white, this)) {
  setFixedSize(kSplashSize);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Made 478 by 210, the size paintEvent draws into, so the program's own picture needs no
  // scaling.
  m_picture = windowbase::SplashPicture(QSize(kSplashSize.width() - 2, kPictureHeight), QStringLiteral("Vardolin SQL"));

  auto* layout = new QVBoxLayout(this);
  // The top margin of 216 keeps the rows under the picture and leaves them 76 of the 300 pixels of
  // height.
  layout->setContentsMargins(12, kPictureHeight + 6, 12, 8);
  auto* row = new QHBoxLayout;
  row->addWidget(m_indicator);
  row->addWidget(m_status, 1);
  layout->addLayout(row);
  layout->addWidget(m_version, 0, Qt::AlignRight);
  m_version->setText(platform::GetFileVersionText(3));

  m_displayTimer.setSingleShot(true);
  connect(&m_displayTimer, &QTimer::timeout, this, &CSplashDialog::CloseSplash);
}

void CSplashDialog::LoadPicture(const QString& fileName) {
  QImage picture(fileName);
  if (!picture.isNull()) m_picture = std::move(picture);
}

bool CSplashDialog::Create() {
  if (isVisible()) return true;
  m_status->clear();
  m_closed = false;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  m_indicator->Start();
  // The timer is single-shot and starts anew each time a hidden splash is shown; with 0 it is not
  // started.
  if (m_displayTime != 0) m_displayTimer.start(m_displayTime);
  show();
  // Paints now instead of waiting for the event loop, which start-up work may keep from running.
  repaint();
  return true;
}

void CSplashDialog::SetText(const QString& text) {
  if (m_closed || !isVisible()) return;
  m_status->setText(text);
  m_status->repaint();
}

QString CSplashDialog::GetText() const { return m_status->text(); }

// Handles events for at most about 5 ms, so frequent calls do not hold up the work.
void CSplashDialog::PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

void CSplashDialog::CloseSplash() {
  // The flag makes a second close do nothing until Create or SetClosed(false) clears it.
  if (m_closed) return;
  m_indicator->Stop();
  m_displayTimer.stop();
  if (QWidget* main = parentWidget()) main->setEnabled(true);
  m_closed = true;
  hide();
}

void CSplashDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  const QRect target(0, 0, width() - 2, kPictureHeight);
  // A loaded picture of another size is stretched to the target, without keeping its proportions.
  if (m_picture.size() == target.size())
    painter.drawImage(target.topLeft(), m_picture);
  else
    painter.drawImage(target, m_picture);
}

void CSplashDialog::mousePressEvent(QMouseEvent*) { CloseSplash(); }

void CSplashDialog::keyPressEvent(QKeyEvent* event) {
  // Esc is taken here because QDialog would reject the dialog itself, hiding it without setting
  // the closed flag.
  if (event->key() == Qt::Key_Escape)
    CloseSplash();
  else
    QDialog::keyPressEvent(event);
}

bool CAppSplashDialog::IsCancelled() {
  PumpMessages();
  return IsClosed();
}

bool CAppSplashDialog::CheckCancel(QString text) {
  SetText(text);
  PumpMessages();
  // An open splash gives false; a closed one whose cancel was already confirmed gives true without
  // asking again.
  if (!IsClosed() || CProgressDisplayBase::IsCancelConfirmed()) return IsClosed();
  if (platform::AskYesNo(QStringLiteral("Are you sure you want to cancel?"), platform::PromptAnswer::No) !=
      platform::PromptAnswer::Yes) {
    // The splash stays gone; the operation goes on.
    SetClosed(false);
    // The window is still hidden, so later SetText calls return at once and the operation runs on
    // without status texts.
    return false;
  }
  CProgressDisplayBase::ConfirmCancel();
  return true;
}
