/*
 * Asks for the kind of new document with two radio buttons. Accepting stores the answer in
 * NewDocumentChoice, which the caller reads afterwards.
 */
#include "shell/FileNewDialog.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

CFileNewDialog::CFileNewDialog(QWidget* parent) : CTARQDialog(1352, parent) {
  setWindowTitle(QStringLiteral("New Vardolin Document"));
  auto* layout = new QVBoxLayout(this);
  m_export = new QRadioButton(QStringLiteral("Export"), this);
  m_import = new QRadioButton(QStringLiteral("Import"), this);
  m_export->setChecked(true);
  layout->addWidget(m_export);
  layout->addWidget(m_import);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  // Connected to this class's accept, so the choice is stored before the base class closes the
  // dialog; Cancel leaves it as it was.
  connect(buttons, &QDialogButtonBox::accepted, this, &CFileNewDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFileNewDialog::reject);
}

void CFileNewDialog::accept() {
  NewDocumentChoice = m_import->isChecked() ? 1 : 0;
  CTARQDialog::accept();
}
