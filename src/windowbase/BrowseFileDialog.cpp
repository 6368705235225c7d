#include "windowbase/BrowseFileDialog.h"

CBrowseFileDialog::CBrowseFileDialog(bool openFile, const QString& defaultExtension, const QString& fileName,
                                     const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
  setAcceptMode(openFile ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(openFile ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  setDefaultSuffix(defaultExtension);
  const QStringList filters = NameFiltersOf(filter);
  if (!filters.isEmpty()) setNameFilters(filters);
  if (!fileName.isEmpty()) selectFile(fileName);
  setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
}

QStringList CBrowseFileDialog::NameFiltersOf(const QString& filter) {
  const QStringList pieces = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < pieces.size(); i += 2) {
    const QString name = pieces[i].trimmed();
    if (name.isEmpty()) break;  // the closing "||"
    QString patterns = pieces[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << (name.endsWith(QLatin1Char(')')) ? name : name + QStringLiteral(" (") + patterns.trimmed() + u')');
  }
  return filters;
}

QString CBrowseFileDialog::GetPathName() const {
  const QStringList files = selectedFiles();
  return result() == QDialog::Accepted && !files.isEmpty() ? files.front() : QString();
}
