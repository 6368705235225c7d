/*
 * Runs each request in a modal dialog that lives only for the call; anything but acceptance gives
 * a default-constructed reply.
 */
#include "windowbase/FileChoiceDialogService.h"

#include <QApplication>

#include "windowbase/FileChoiceDialog.h"

namespace windowbase {

platform::FileChoiceReply FileChoiceDialogService::Choose(const platform::FileChoiceRequest& request) {
  CFileChoiceDialog dialog(request, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.GetReply();
}

}  // namespace windowbase
