#pragma once
// CBrowseFileDialog: the file picker of the settings pages: an open or save dialog whose OK
// button reads "OK". Filters are given as the program writes them ("Text Files(*.txt)|*.txt||").
// The columns of its detail view after the name (size, type, date) show their texts whole, in
// whatever font: each folder listed widens them to what they hold.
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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Widens the detail view's columns after the name to their captions and texts; the name
  // gives up what the view then lacks, down to its own texts' width.
  void FitDetailColumns();

  bool m_fitting = false;     // the files' model is followed
  bool m_fitPending = false;  // a fit is on its way
};
