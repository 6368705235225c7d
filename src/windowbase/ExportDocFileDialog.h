#pragma once
// CExportDocFileDialog: the text file of a view's data export, through the file-choice service,
// with whether the field names form the first row and whether an existing file is overwritten
// or appended to. Starts on "Append" with the field names ticked.
#include <QString>

namespace windowbase {

class CExportDocFileDialog {
 public:
  enum : int { kOverwrite = 0, kAppend = 1 };

  CExportDocFileDialog(const QString& caption, const QString& defaultExtension, const QString& fileName,
                       const QString& filter);

  // 1 (OK) or 2 (Cancel); a cancel leaves the write mode and the field names flag as they were.
  int DoModal();
  QString GetPathName() const { return m_path; }
  int GetWriteMode() const { return m_writeMode; }
  int GetFieldNames() const { return m_fieldNames; }

 private:
  QString m_caption, m_defaultExtension, m_fileName, m_filter, m_path;
  int m_writeMode = kAppend;
  int m_fieldNames = 0;
};

}  // namespace windowbase
