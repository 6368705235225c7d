#pragma once
// What the first page of an edit sheet does with a settings document, without its widgets: the
// file names a new document gets in the current folder, the document type and operation shown
// as a drop list and radio buttons, and the change of operation, which may reset the selected
// fields. Every change goes straight into the document (a working copy while the sheet runs).
#include <QString>

#include "windowbase/PageProblem.h"

class CVardolinDoc;

namespace settingsdialogs {

using ::PageProblem;

class DocOptionsController {
 public:
  DocOptionsController(CVardolinDoc& document, QString currentFolder);
  virtual ~DocOptionsController() = default;

  CVardolinDoc& Document() const { return m_document; }
  const QString& CurrentFolder() const { return m_folder; }
  int DocumentType() const { return m_type; }
  int Radio() const { return m_radio; }

  void SetFile(const QString& path);
  void SetErrorLogFile(const QString& path);

  // The user chose a document type or an operation radio. When the selected fields are not the
  // document's default list the user is asked whether to reset them; Cancel puts the type and
  // radio back and changes nothing (false). Otherwise the operation is stored and, unless the
  // user answered No, the fields become the new operation's defaults.
  bool OnOperationChanged(int documentType, int radio);

  // The path of a file in the current folder; empty when there is no current folder.
  QString PathInCurrentFolder(const QString& fileName) const;

 protected:
  // The file names of a new document: the file and the error log, when empty, in the current
  // folder.
  void InitFileNames(const QString& defaultFileName);
  // The operation of a type and radio; -1 when they give none.
  virtual int OperationOf(int documentType, int radio) const = 0;
  // The operation when the type and radio give none (the radio is then 0).
  virtual int FallbackOperation(int documentType) const = 0;
  // Shows the document's operation as type and radio.
  virtual void ShowOperation() = 0;

  int m_type = 0;
  int m_radio = -1;

 private:
  CVardolinDoc& m_document;
  QString m_folder;
};

// "Changing the operation type could make the selected fields invalid. ..."
QString ResetFieldsQuestion();

}  // namespace settingsdialogs
