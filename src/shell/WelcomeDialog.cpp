/*
 * Stacks a picture over a row of four buttons and passes clicks, and a close without a choice, on
 * as signals, leaving the action to the receiver.
 */
#include "shell/WelcomeDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/WelcomePicture.h"

CWelcomeDialog::CWelcomeDialog(QWidget* parent) : CTARQDialog(193, parent) {
  setWindowTitle(QStringLiteral("Welcome to Vardolin SQL"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(QPixmap::fromImage(WelcomePicture()));
  layout->addWidget(picture);
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  m_newExport = button(QStringLiteral("New &Export"));
  m_newImport = button(QStringLiteral("New &Import"));
  m_open = button(QStringLiteral("&Open"));
  m_exit = button(QStringLiteral("E&xit"));
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(m_newExport, &QPushButton::clicked, this, &CWelcomeDialog::newExport);
  connect(m_newImport, &QPushButton::clicked, this, &CWelcomeDialog::newImport);
  connect(m_open, &QPushButton::clicked, this, &CWelcomeDialog::openDocument);
  connect(m_exit, &QPushButton::clicked, this, &CWelcomeDialog::exitProgram);
}

// QDialog's own handler calls reject() and ignores the event if the dialog is still visible
// afterwards, as it would be with the reject() below, so it is not called.
void CWelcomeDialog::closeEvent(QCloseEvent* event) {
  event->accept();
  Q_EMIT closed();
}

// Escape ends here too; the dialog is not hidden, which is left to the receiver of closed().
void CWelcomeDialog::reject() { Q_EMIT closed(); }
