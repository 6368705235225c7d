/*
 * Shows the progress of an operation that keeps the window's thread busy, so the window lives on
 * the moments the operation gives it. The constructor shows it and handles events once, ShowText
 * repaints directly, and ProcessPendingMessage lets clicks through. Cancel, Esc and closing all
 * lead to RequestCancel instead of closing the window.
 */
#include "windowbase/ProgressDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "windowbase/InitialFocus.h"

CProgressDlg::CProgressDlg(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_text(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(title);
  setMinimumWidth(360);
  // Room for two lines from the start, so that a text that wraps once does not shift the bar.
  m_text->setMinimumHeight(m_text->fontMetrics().height() * 2);
  m_text->setWordWrap(true);
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  m_bar->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text);
  layout->addWidget(m_bar);
  layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
  // Enter must not reach Cancel as the default button.
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &CProgressDlg::reject);
  show();
  QCoreApplication::processEvents();
}

std::unique_ptr<CIProgressDisplay> CProgressDlg::Create(const QString& title) {
  return std::make_unique<CProgressDlg>(title);
}

void CProgressDlg::ShowCancelButton(bool show) { m_cancel->setVisible(show); }

QString CProgressDlg::GetText() const { return m_text->text(); }

void CProgressDlg::ShowText(const QString& text) {
  m_text->setText(text);
  m_text->repaint();
}

void CProgressDlg::ShowRange(int lower, int upper, int step) {
  m_bar->setRange(lower, upper);
  m_bar->setValue(lower);
  m_step = step;
}

void CProgressDlg::StepBar() {
  // The bar wraps to its start as the window kit's bar does.
  int value = m_bar->value() + m_step;
  // With a range of 0 to 100 and a step of 30, a bar at 90 reaches 120 and goes on at 20. A bar
  // exactly at 100 stays there until the next step.
  if (value > m_bar->maximum()) value = m_bar->minimum() + (value - m_bar->maximum());
  m_bar->setValue(value);
}

// Returns after about 5 ms even when more events wait, so frequent calls cost the operation
// little.
void CProgressDlg::ProcessPendingMessage() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

void CProgressDlg::closeEvent(QCloseEvent* event) {
  // No close box: closing is Cancel.
  RequestCancel();
  event->ignore();
}
