/*
 * Writes file names and changes of operation into the document and remembers the type and radio on
 * show. A change first maps type and radio to an operation through the derived class, then asks
 * about the fields if needed, and only after that touches the document, so Cancel has nothing to
 * undo there.
 */
#include "dialogs/settings/DocOptionsController.h"

#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"

namespace settingsdialogs {

QString ResetFieldsQuestion() {
  return QStringLiteral(
      "Changing the operation type could make the selected fields invalid. Do you want to reset the selected fields "
      "to default values?");
}

DocOptionsController::DocOptionsController(CVardolinDoc& document, QString currentFolder)
    : m_document(document), m_folder(std::move(currentFolder)) {}

void DocOptionsController::SetFile(const QString& path) { m_document.SetImportExportFile(path); }

void DocOptionsController::SetErrorLogFile(const QString& path) { m_document.SetErrorLogFile(path); }

QString DocOptionsController::PathInCurrentFolder(const QString& fileName) const {
  return m_folder.isEmpty() ? QString() : m_folder + QLatin1Char('/') + fileName;
}

// Names already in the document are kept. With the folder "C:/Data" an empty log name becomes
// "C:/Data/Error Log.txt"; without a folder both stay as they are.
void DocOptionsController::InitFileNames(const QString& defaultFileName) {
  if (m_document.GetImportExportFile().isEmpty() && !m_folder.isEmpty())
    m_document.SetImportExportFile(PathInCurrentFolder(defaultFileName));
  if (m_document.GetErrorLogFile().isEmpty() && !m_folder.isEmpty())
    m_document.SetErrorLogFile(PathInCurrentFolder(QStringLiteral("Error Log.txt")));
}

bool DocOptionsController::OnOperationChanged(int documentType, int radio) {
  const int shownType = m_type, shownRadio = m_radio;
  int operation = OperationOf(documentType, radio);
  // The radio is changed together with the operation, so that the stored radio fits the fallback.
  if (operation < 0) {
    radio = 0;
    operation = FallbackOperation(documentType);
  }
  bool reset = true;
  // Fields that are still the default list are reset without a question, since no choice of the
  // user is lost.
  if (!m_document.HasDefaultFields()) {
    const platform::PromptAnswer answer = platform::AskYesNoCancel(
        ResetFieldsQuestion(), platform::PromptAnswer::Cancel, QString(), platform::PromptIcon::Warning);
    if (answer == platform::PromptAnswer::Cancel) {
      m_type = shownType;
      m_radio = shownRadio;
      return false;
    }
    reset = answer == platform::PromptAnswer::Yes;
  }
  m_document.SetOperation(operation);
  // The reset follows SetOperation because the defaults are those of the new operation.
  if (reset) m_document.ResetSelectedFields();
  m_type = documentType;
  m_radio = radio;
  ShowOperation();
  return true;
}

}  // namespace settingsdialogs
