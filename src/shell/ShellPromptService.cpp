/*
 * Picks the box for a prompt by its buttons and by whether it may be silenced, then translates the
 * box's result into a reply.
 */
#include "shell/ShellPromptService.h"

#include <QApplication>

#include "shell/StopShowDialogs.h"

platform::PromptReply ShellPromptService::Show(const platform::PromptRequest& request) {
  // Neither box below has a Cancel button, so a three-button prompt goes to the base class.
  if (!request.offerStopShowing || request.buttons == platform::PromptButtons::YesNoCancel)
    return QtPromptService::Show(request);
  if (request.buttons == platform::PromptButtons::YesNo) {
    CStopShowYesNoInfoDialog box(request.text, QApplication::activeWindow());
    const int result = box.exec();
    const platform::PromptAnswer answer = result == 6   ? platform::PromptAnswer::Yes
                                          : result == 7 ? platform::PromptAnswer::No
                                                        : platform::PromptAnswer::Cancel;
    return {answer, box.DoNotShow()};
  }
  CStopShowOKInfoMessageDialog box(request.text, QApplication::activeWindow());
  box.exec();
  // Escape also answers Ok here, but with DoNotShow false.
  return {platform::PromptAnswer::Ok, box.DoNotShow()};
}
