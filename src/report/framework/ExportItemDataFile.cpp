/*
 * Saves a document's item to a data file the user chooses. The path is settled first, with its
 * extension and any replace question, and only then is the file written. The result is shown in a
 * message, and true is returned only after a successful write.
 */
#include "report/framework/ExportItemDataFile.h"

#include <QFileInfo>

#include "app/BaseFoodDocument.h"
#include "app/ItemDataFile.h"
#include "app/ItemPathText.h"
#include "food/BaseFoodInterface.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "util/FileText.h"

namespace reportframework {

bool ExportItemDataFile(const CBaseFoodDocument& document, CBaseFoodInterface* item) {
  const QString name = itempath::GetValidFileName(document.GetItemName());
  const auto request = platform::FileChoiceRequest::Save(QString(), name, GetFileDialogFilter(FileTypeTarqData, 1),
                                                         GetDefaultFileExtension(FileTypeTarqData));
  QString path = platform::FileChoices().Choose(request).path;
  if (path.isEmpty()) return false;
  // A bare name such as "soup" becomes "soup.tqx", while a name with a suffix is kept. This comes
  // before the existence test so that the question concerns the file that will really be written.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".tqx");
  // Any answer but Yes counts as a refusal, and No is the preset answer.
  if (QFileInfo::exists(path) &&
      platform::AskYesNo(
          QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
          platform::PromptAnswer::No, QString(), platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return false;

  QString error;
  switch (WriteItemDataFile(item, path, error)) {
    case ItemDataFileWrite::NoConnection:
      platform::ShowMessage(QStringLiteral("Export failed. Failed to open database connection."),
                            platform::PromptIcon::Error);
      return false;
    case ItemDataFileWrite::Failed:
      platform::ShowMessage(QStringLiteral("Export failed. The following error occurred: ") + error,
                            platform::PromptIcon::Error);
      return false;
    case ItemDataFileWrite::Written:
      break;
  }
  platform::ShowMessage(QStringLiteral("Export succeeded."), platform::PromptIcon::Information);
  return true;
}

}  // namespace reportframework
