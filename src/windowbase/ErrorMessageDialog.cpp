/*
 * Lays out an error dialog that sizes itself to its visible parts, and runs one modally for each
 * error given to Display. The texts are read-only edits, so the user can select and copy them. The
 * details start hidden; each Details click flips m_detailsShown, and ResizeToDetails applies it to
 * the widgets.
 */
#include "windowbase/ErrorMessageDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "windowbase/InitialFocus.h"

namespace {
QPlainTextEdit* ReadOnlyText(const QString& text, int lines, QWidget* parent) {
  auto* edit = new QPlainTextEdit(text, parent);
  edit->setReadOnly(true);
  edit->setFrameShape(QFrame::NoFrame);
  // Room for the given number of lines plus 8 pixels: at a line spacing of 16, two lines give 40.
  // Longer text scrolls.
  edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 8);
  edit->setMinimumWidth(420);
  return edit;
}
}  // namespace

CErrorMessageDialog::CErrorMessageDialog(const QString& message, const QString& reason, const QString& details,
                                         QWidget* parent)
    : QDialog(parent),
      m_message(ReadOnlyText(message, 2, this)),
      m_reasonLabel(new QLabel(tr("Reason:"), this)),
      m_reason(ReadOnlyText(reason, 2, this)),
      m_detailsLabel(new QLabel(tr("Details:"), this)),
      m_details(ReadOnlyText(details, 4, this)),
      m_detailsButton(new QPushButton(tr("&Details"), this)) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(CErrorHandler::Caption());
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_detailsButton, &QPushButton::clicked, this, &CErrorMessageDialog::OnDetails);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, Qt::AlignTop);
  grid->addWidget(m_message, 0, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(m_detailsButton);
  buttons->addStretch();
  // The button column spans rows 0 to 2, beside message and reason; the details in row 4 run
  // across both columns.
  grid->addLayout(buttons, 0, 2, 3, 1);
  grid->addWidget(m_reasonLabel, 1, 1);
  grid->addWidget(m_reason, 2, 1);
  grid->addWidget(m_detailsLabel, 3, 1);
  grid->addWidget(m_details, 4, 1, 1, 2);
  // Ties the window to the layout's size hint, so it follows the details as they appear or go, and
  // the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  m_reasonLabel->setVisible(!reason.isEmpty());
  m_reason->setVisible(!reason.isEmpty());
  // With no details text the button is hidden, so the user has no way to expand an empty box.
  m_detailsButton->setVisible(!details.isEmpty());
  m_detailsShown = false;
  // Needed before the first show: child widgets are shown with their parent unless hidden
  // explicitly, so the details would otherwise start open.
  ResizeToDetails();
}

QString CErrorMessageDialog::GetMessage() const { return m_message->toPlainText(); }

void CErrorMessageDialog::OnDetails() {
  m_detailsShown = !m_detailsShown;
  ResizeToDetails();
}

void CErrorMessageDialog::ResizeToDetails() {
  // Collapsed: icon, message, reason and buttons; expanded: the details as well.
  m_detailsLabel->setVisible(m_detailsShown);
  m_details->setVisible(m_detailsShown);
  adjustSize();
}

void CWindowErrorHandler::Display(const QString& message, const QString& reason, const QString& details) {
  // With no active window the parent is null and the dialog stands alone.
  CErrorMessageDialog dialog(message, reason, details, QApplication::activeWindow());
  dialog.exec();
}
