/*
 * Builds the two message boxes on a shared base that lays out icon, text, check box and an empty
 * button row. Each subclass adds its buttons to that row and routes their clicks through EndWith,
 * which records the check box before closing. The caller then gets the result from exec and the
 * user's choice from DoNotShow.
 */
#include "shell/StopShowDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ProductName.h"
#include "windowbase/InitialFocus.h"

CStopShowDialogBase::CStopShowDialogBase(const QString& text, QWidget* parent) : QDialog(parent) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(QString::fromLatin1(platform::kProductName));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  top->addWidget(icon);
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  top->addWidget(label, 1);
  layout->addLayout(top);
  m_check = new QCheckBox(QStringLiteral("&Don't show this again."), this);
  layout->addWidget(m_check);
  m_buttons = new QHBoxLayout;
  // The stretch comes first, so buttons added later by the subclasses sit at the right edge.
  m_buttons->addStretch(1);
  layout->addLayout(m_buttons);
}

void CStopShowDialogBase::EndWith(int result) {
  // This is the one place that sets m_doNotShow; a box closed by any other way keeps it false.
  m_doNotShow = m_check->isChecked();
  done(result);
}

CStopShowOKInfoMessageDialog::CStopShowOKInfoMessageDialog(const QString& text, QWidget* parent)
    : CStopShowDialogBase(text, parent) {
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  m_buttons->addWidget(ok);
  // Connecting to accept would also return 1, but would skip reading the check box.
  connect(ok, &QPushButton::clicked, this, [this] { EndWith(1); });
}

CStopShowYesNoInfoDialog::CStopShowYesNoInfoDialog(const QString& text, QWidget* parent)
    : CStopShowDialogBase(text, parent) {
  auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
  auto* no = new QPushButton(QStringLiteral("&No"), this);
  yes->setDefault(true);
  m_buttons->addWidget(yes);
  m_buttons->addWidget(no);
  connect(yes, &QPushButton::clicked, this, [this] { EndWith(6); });
  connect(no, &QPushButton::clicked, this, [this] { EndWith(7); });
}
