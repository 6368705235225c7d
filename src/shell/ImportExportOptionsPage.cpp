/*
 * Lays out the document's settings as labels, a list and disabled buttons, so that nothing here
 * can change them. The constructor only creates the empty controls; RefreshFromData rebuilds the
 * summary from the document and copies it into them. OnInitDialog does this once at the start, and
 * a later change to the document shows only after another RefreshFromData.
 */
#include "shell/ImportExportOptionsPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "importexport/VardolinDoc.h"

// The caption chosen here serves until the first refresh, which sets the title from the summary.
// The page keeps a reference to the document, so the document must outlive it.
CImportExportOptionsPage::CImportExportOptionsPage(CVardolinDoc& document)
    : CTARQPropertyPage(1339, 0, false,
                        document.GetDocumentOperation() == DocumentExport ? QStringLiteral("Export Options")
                                                                          : QStringLiteral("Import Options")),
      m_document(document) {
  auto* form = new QFormLayout(this);
  m_type = new QLabel(this);
  form->addRow(QStringLiteral("Document Type:"), m_type);
  m_operationLabel = new QLabel(this);
  m_operation = new QLabel(this);
  // This row's caption is a label of its own, so that its text can change and it can be hidden
  // together with the value.
  form->addRow(m_operationLabel, m_operation);
  m_fileLabel = new QLabel(this);
  m_file = new QLabel(this);
  m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(m_fileLabel, m_file);
  m_fields = new QListWidget(this);
  m_fields->setSelectionMode(QAbstractItemView::NoSelection);
  m_fields->setMaximumWidth(420);
  form->addRow(QStringLiteral("Selected Fields:"), m_fields);
  m_separator = new QLabel(this);
  form->addRow(QStringLiteral("Field Separator: "), m_separator);
  m_qualifier = new QLabel(this);
  form->addRow(QStringLiteral("Text Delimiter:"), m_qualifier);
  m_headings = new QCheckBox(this);
  m_headings->setEnabled(false);
  form->addRow(QString(), m_headings);
  m_writeMode = new QGroupBox(QStringLiteral("Write Mode:"), this);
  auto* modes = new QHBoxLayout(m_writeMode);
  // Both buttons have the group box as parent, which makes them exclusive: checking one unchecks
  // the other.
  m_overwrite = new QRadioButton(QStringLiteral("Overwrite"), m_writeMode);
  m_append = new QRadioButton(QStringLiteral("Append"), m_writeMode);
  m_overwrite->setEnabled(false);
  m_append->setEnabled(false);
  modes->addWidget(m_overwrite);
  modes->addWidget(m_append);
  modes->addStretch(1);
  form->addRow(m_writeMode);
}

void CImportExportOptionsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  RefreshFromData();
  SetInitialized(true);
}

int CImportExportOptionsPage::RefreshFromData() {
  m_summary.RefreshFrom(m_document);
  SetPageTitle(m_summary.pageTitle);
  m_type->setText(m_summary.documentType);
  m_operationLabel->setText(m_summary.operationLabel);
  m_operation->setText(m_summary.operation);
  m_operationLabel->setVisible(m_summary.showOperation);
  m_operation->setVisible(m_summary.showOperation);
  m_fileLabel->setText(m_summary.fileLabel);
  m_file->setText(m_summary.fileText);
  // addItems appends, so without the clear each refresh would list the fields again.
  m_fields->clear();
  m_fields->addItems(m_summary.fields);
  m_separator->setText(m_summary.separatorText);
  m_qualifier->setText(m_summary.qualifierText);
  m_headings->setText(m_summary.headingLabel);
  m_headings->setChecked(m_summary.firstRowHeadings);
  m_writeMode->setVisible(m_summary.showWriteMode);
  // Mode 0 checks Overwrite and any other value checks Append. With the group hidden, the buttons
  // keep their earlier state.
  if (m_summary.showWriteMode) (m_summary.writeMode == 0 ? m_overwrite : m_append)->setChecked(true);
  return 1;
}
