#include "dialogs/settings/ExportFormatOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "dialogs/settings/SettingsChoices.h"
#include "importexport/VardolinDoc.h"
#include "windowbase/InitialFocus.h"

CExportFormatOptionsPage::CExportFormatOptionsPage(CVardolinDoc* document, bool wizardMode)
    : CFormatOptionsPage(1337, document, wizardMode, settingsdialogs::ExportSeparatorTexts(),
                         QStringLiteral("Write Field Headings to First Row")),
      m_decimals(new QSpinBox(this)) {
  m_decimals->setRange(0, 6);
  Form()->insertRow(0, QStringLiteral("Decimal Places"), m_decimals);
  auto* group = new QGroupBox(QStringLiteral("Write Mode:"), this);
  auto* modes = new QHBoxLayout(group);
  m_overwrite = new QRadioButton(QStringLiteral("Overwrite"), group);
  m_append = new QRadioButton(QStringLiteral("Append"), group);
  modes->addWidget(m_overwrite);
  modes->addWidget(m_append);
  modes->addStretch(1);
  Form()->addRow(group);
  // The decimal places head the form but are made after the fields below them: Tab meets them
  // first all the same, as the eye does. (With the write mode after them, no move wraps the
  // chain round, which Qt would take for the order already set.)
  windowbase::ChainTabOrder({m_decimals, SeparatorBox(), QualifierBox(), HeadingsBox()});
  // The spin's own updates while the page shows the document are not the user's.
  connect(m_decimals, &QSpinBox::valueChanged, this, [this](int places) {
    if (IsInitialized()) m_document.SetDecimalPlaces(places);
  });
  connect(m_overwrite, &QRadioButton::clicked, this, [this] { m_document.SetWriteMode(0); });
  connect(m_append, &QRadioButton::clicked, this, [this] { m_document.SetWriteMode(1); });
}

void CExportFormatOptionsPage::ShowMembers() {
  CFormatOptionsPage::ShowMembers();
  {
    const QSignalBlocker blocker(m_decimals);
    m_decimals->setValue(m_document.GetDecimalPlaces());
  }
  (m_document.GetWriteMode() == 1 ? m_append : m_overwrite)->setChecked(true);
}
