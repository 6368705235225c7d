#pragma once
// What the first pages of the import and export edit sheets share: a read-only file name with
// its "Browse..." button for the data file and for the error log, the "Document Type:" drop
// list, and the control ids through which their controllers name a bad value.
#include <QHash>
#include <functional>

#include "dialogs/settings/DocOptionsController.h"
#include "windowbase/TARQPropertyPage.h"

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDocOptionsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  // Asks for a text file under a title; an empty answer cancels. A file the run writes (an
  // export file, an error log) may be a new name; a file it reads must exist. The default shows
  // the file dialog of the settings pages; tests put their own answer here.
  std::function<QString(const QString& title, bool fileMustExist)> AskTextFile;
  // The filters of those dialogs: text files, comma-separated files and all files.
  static const QString& TextFileFilter();

  QLineEdit* FileEdit() const { return m_file; }
  QLineEdit* ErrorLogEdit() const { return m_errorLog; }
  QComboBox* DocumentTypeBox() const { return m_type; }
  // The control of an id (1515 and 1516 are the Browse buttons); null when the page has none.
  QWidget* Control(int id) const { return m_controls.value(id); }

 protected:
  CDocOptionsPage(int templateId, bool wizardMode, const QString& caption);

  // The file rows and the type list; a page lays them out in its own order.
  // The file row and the error log row; fileMustExist is true for an import's source.
  QBoxLayout* BuildFileRows(const QString& fileLabel, int fileControlId, const QString& fileBrowseTitle,
                            bool fileMustExist, std::function<void(const QString&)> storeFile,
                            std::function<void(const QString&)> storeLog);
  QBoxLayout* BuildTypeRow(const QStringList& types);
  void RegisterControl(int id, QWidget* control) { m_controls.insert(id, control); }

  // Shows the document's file names.
  void ShowFileNames(const QString& file, const QString& errorLog);
  // Fills the validation record from a controller's verdict.
  bool Report(const settingsdialogs::PageProblem& problem, PageValidationInfo& info) const;

 private:
  QLineEdit* m_file = nullptr;
  QLineEdit* m_errorLog = nullptr;
  QComboBox* m_type = nullptr;
  QHash<int, QWidget*> m_controls;
};
