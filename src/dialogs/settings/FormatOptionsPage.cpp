/*
 * Keeps the separator, qualifier and heading row of a document in step with their widgets. User
 * changes go straight into the document through the connections, while ShowMembers carries values
 * the other way with the combo boxes silenced. Derived pages add rows through Form() and extend
 * ShowMembers, which runs from OnInitDialog when the whole object exists.
 */
#include "dialogs/settings/FormatOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

#include "dialogs/settings/SettingsChoices.h"
#include "importexport/VardolinDoc.h"

CFormatOptionsPage::CFormatOptionsPage(int templateId, CVardolinDoc* document, bool wizardMode,
                                       const QStringList& separators, const QString& headingText)
    : CTARQPropertyPage(templateId, 0, wizardMode, QStringLiteral("Format Options")),
      m_document(*document),
      m_form(new QFormLayout(this)),
      m_separator(new QComboBox(this)),
      m_qualifier(new QComboBox(this)),
      m_headings(new QCheckBox(headingText, this)) {
  // Filled before the connections are made, because the first item added becomes the current one
  // and would be stored as index 0.
  m_separator->addItems(separators);
  m_qualifier->addItems(settingsdialogs::QualifierTexts());
  m_form->addRow(QStringLiteral("Field Separator:"), m_separator);
  m_form->addRow(QStringLiteral("Text Delimiter:"), m_qualifier);
  m_form->addRow(m_headings);
  connect(m_separator, &QComboBox::currentIndexChanged, this, [this](int index) {
    // An index of -1 means no choice and is never stored.
    if (index >= 0) m_document.SetFieldSeparator(index);
  });
  connect(m_qualifier, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) m_document.SetTextDelimiter(index);
  });
  // clicked fires for the user only, not for setChecked, so this box needs no blocker in
  // ShowMembers.
  connect(m_headings, &QCheckBox::clicked, this,
          [this](bool checked) { m_document.SetFirstRowHeadings(checked ? 1 : 0); });
}

void CFormatOptionsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  ShowMembers();
  // Set after the values are shown, since the export page ignores decimal place changes until
  // then.
  SetInitialized(true);
}

void CFormatOptionsPage::ShowMembers() {
  // A stored index outside a list shows no choice and stays as it is until the user picks one.
  const QSignalBlocker separator(m_separator), qualifier(m_qualifier);
  // With four separators, a stored 3 selects the last one and a stored 4 selects none.
  m_separator->setCurrentIndex(m_document.GetFieldSeparator() < m_separator->count() ? m_document.GetFieldSeparator()
                                                                                     : -1);
  m_qualifier->setCurrentIndex(m_document.GetTextDelimiter() < m_qualifier->count() ? m_document.GetTextDelimiter()
                                                                                    : -1);
  m_headings->setChecked(m_document.GetFirstRowHeadings() != 0);
}
