#pragma once
// What a page's validation hook reports about a bad value: the control that holds it and the
// message to show (the text when not empty, else the string id).
#include <QString>

#include "platform/Prompt.h"

class QWidget;

struct PageValidationInfo {
  QWidget* Control = nullptr;  // null: no control to focus
  QString Message;             // empty: no message
  platform::PromptIcon MessageStyle = platform::PromptIcon::Error;

  void Set(QWidget* control, const QString& message, platform::PromptIcon style = platform::PromptIcon::Error) {
    Control = control;
    Message = message;
    MessageStyle = style;
  }
};
