#pragma once
// CBrowseFileDialog: the file picker of the settings pages: an open or save dialog whose OK
// button reads "OK". Filters are given as the program writes them ("Text Files(*.txt)|*.txt||").
#include <QFileDialog>

class CBrowseFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  CBrowseFileDialog(bool openFile, const QString& defaultExtension, const QString& fileName, const QString& filter,
                    QWidget* parent = nullptr);

  // "Text Files(*.txt)|*.txt|All Files (*.*)|*.*||" as the name filters of the dialog; a name
  // without its patterns in parentheses gets them.
  static QStringList NameFiltersOf(const QString& filter);
  // The chosen path (empty before OK).
  QString GetPathName() const;
};
