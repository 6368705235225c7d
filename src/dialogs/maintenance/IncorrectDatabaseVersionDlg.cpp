/*
 * Asks whether to go on although the database structure version does not fit, and gives the answer
 * as the dialog's result. Ask() shows the whole path: it sets the three public version texts, then
 * Run() copies them to the labels and waits until done() is called. The information address is
 * shared by all instances and must be set before the labels are filled for the link to appear.
 */
#include "dialogs/maintenance/IncorrectDatabaseVersionDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/maintenance/DialogControls.h"
#include "windowbase/InitialFocus.h"

using maintenance::Named;

namespace {
// A static inside a function is built on first use, so the address can be set at any point of the
// start-up. The reference lets the setter assign to it.
QString& Address() {
  static QString address;
  return address;
}
// The results of the dialog. 6 and 7 also serve as the object names of the two buttons.
constexpr int kYes = 6, kNo = 7, kClosed = 2;
}  // namespace

void CIncorrectDatabaseVersion::SetInformationAddress(const QString& address) { Address() = address; }
QString CIncorrectDatabaseVersion::InformationAddress() { return Address(); }

QString CIncorrectDatabaseVersion::FormatMessage(const QString& applicationVersion, const QString& currentVersion) {
  // One pass over both markers, so a version text holding "%2" stays as it is.
  return QStringLiteral(
             "This application version (%1) is not compatible with the current database structure version "
             "(%2). Continuing to open the application may cause errors.")
      .arg(applicationVersion, currentVersion);
}

CIncorrectDatabaseVersion::CIncorrectDatabaseVersion(QWidget* parent) : QDialog(parent) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(QStringLiteral("Incorrect Database Version"));
  auto* layout = new QVBoxLayout(this);
  m_message = Named(new QLabel, kMessageId);
  m_message->setWordWrap(true);
  m_message->setMinimumWidth(420);
  layout->addWidget(m_message);
  auto* application = new QFormLayout;
  m_application = Named(new QLabel, kApplicationVersionId);
  application->addRow(QStringLiteral("Application Version:"), m_application);
  layout->addLayout(application);
  auto* group = new QGroupBox(QStringLiteral("Database Structure Version"));
  auto* versions = new QFormLayout(group);
  m_current = Named(new QLabel, kCurrentVersionId);
  m_expected = Named(new QLabel, kExpectedVersionId);
  versions->addRow(QStringLiteral("Current:"), m_current);
  versions->addRow(QStringLiteral("Expected:"), m_expected);
  layout->addWidget(group);
  m_link = Named(new QLabel, kLinkId);
  // The label opens the address itself, so no handler for the click is connected.
  m_link->setOpenExternalLinks(true);
  m_link->setTextFormat(Qt::RichText);
  layout->addWidget(m_link);
  layout->addWidget(new QLabel(QStringLiteral("Continue opening the application?")));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* yes = Named(new QPushButton(QStringLiteral("Yes")), kYes);
  auto* no = Named(new QPushButton(QStringLiteral("No")), kNo);
  yes->setDefault(true);
  row->addWidget(yes);
  row->addWidget(no);
  layout->addLayout(row);
  // The buttons call done() with their own numbers instead of accept() and reject(), so that No
  // (7) can be told from closing the window (2).
  connect(yes, &QPushButton::clicked, this, [this] { done(kYes); });
  connect(no, &QPushButton::clicked, this, [this] { done(kNo); });
}

// Can run more than once for one dialog, from Run() and again from showEvent(). Every call
// overwrites all the texts, so repeating it does no harm.
void CIncorrectDatabaseVersion::Fill() {
  m_message->setText(FormatMessage(ApplicationVersion, CurrentVersion));
  m_application->setText(ApplicationVersion);
  m_current->setText(CurrentVersion);
  m_expected->setText(ExpectedVersion);
  const QString address = InformationAddress();
  m_link->setVisible(!address.isEmpty());
  m_link->setToolTip(address);
  // Escaping keeps a quote or an ampersand in the address from breaking the link's markup. One
  // arg() call fills both places: with two chained calls, a "%2F" in the address would be read as
  // the second marker.
  m_link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(address.toHtmlEscaped(),
                           QStringLiteral("Click here for more information and steps to correct this issue.")));
}

void CIncorrectDatabaseVersion::showEvent(QShowEvent* event) {
  // Filling here as well covers a dialog that is shown without Run(), and takes up versions set
  // since the last fill.
  Fill();
  QDialog::showEvent(event);
}

// Escape and the window's close button arrive here. Without the override they would give QDialog's
// own 0 instead of 2.
void CIncorrectDatabaseVersion::reject() { done(kClosed); }

int CIncorrectDatabaseVersion::Run() {
  Fill();
  return exec();
}

int CIncorrectDatabaseVersion::Ask(const QString& applicationVersion, const QString& currentVersion,
                                   const QString& expected) {
  // Created without a parent, so the question can be asked before there is a main window.
  CIncorrectDatabaseVersion dialog;
  dialog.ApplicationVersion = applicationVersion;
  dialog.CurrentVersion = currentVersion;
  dialog.ExpectedVersion = expected;
  return dialog.Run();
}
