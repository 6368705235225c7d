/*
 * Shows the counters of an import and its log, and saves both on request. The counts and the log
 * text have to be set before the dialog opens, because OnInitDialog formats them and fills the
 * fields, and the setters do not refresh what is on show. Saving reuses the formatted text and
 * asks for the file through a replaceable callback.
 */
#include "dialogs/maintenance/XMLImportSummaryDlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Prompt.h"
#include "windowbase/BrowseFileDialog.h"
#include "xml/ImportInstructions.h"

namespace {

// A cancelled dialog and an empty selection both give an empty path, which OnSaveLog takes as
// nothing to do.
QString AskLogFile(QWidget* parent) {
  CBrowseFileDialog dialog(false, QStringLiteral("txt"), QStringLiteral("ImportLog.txt"),
                           QStringLiteral("txt Files (*.txt)|*.txt||"), parent);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Save"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace

CXMLImportSummaryDlg::CXMLImportSummaryDlg(QWidget* parent) : CTARQDialog(kDialogId, parent), Chooser(AskLogFile) {
  setWindowTitle(QStringLiteral("Import Summary"));
  auto* layout = new QVBoxLayout(this);
  m_summary = new QLabel;
  m_summary->setObjectName(QStringLiteral("1477"));
  layout->addWidget(m_summary);
  layout->addWidget(new QLabel(QStringLiteral("Errors reported:")));
  m_log = new QPlainTextEdit;
  m_log->setObjectName(QStringLiteral("1239"));
  m_log->setReadOnly(true);
  layout->addWidget(m_log);
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* save = new QPushButton(QStringLiteral("Save Log"));
  save->setObjectName(QStringLiteral("1910"));
  // Enter keeps pressing OK even while this button has the focus.
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, [this] { OnSaveLog(); });
  row->addWidget(ok);
  row->addWidget(save);
  layout->addLayout(row);
}

void CXMLImportSummaryDlg::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // SummaryText is empty until this point, so GetSummaryText and a save give the counters only
  // after initialisation.
  SummaryText = FormatImportSummary(Counts);
  m_summary->setText(SummaryText);
  m_log->setPlainText(LogText);
}

void CXMLImportSummaryDlg::OnSaveLog() {
  // A chooser that was set to nothing acts like Cancel; calling an empty std::function would
  // throw.
  const QString path = Chooser ? Chooser(this) : QString();
  if (path.isEmpty()) return;
  // The dialog stays open either way, so that the log can be saved again.
  if (SaveImportLog(path, SummaryText, LogText))
    platform::ShowMessage(QStringLiteral("Log file saved successfully."));
  else
    platform::ShowMessage(QStringLiteral("Error saving file."), platform::PromptIcon::Error);
}
