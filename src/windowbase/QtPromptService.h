#pragma once
// The prompt service of the window program: every prompt is a message box over the active
// window, with a "Do not show this again" box and a Help button when the prompt asks for them.
#include "platform/Prompt.h"

namespace windowbase {

class QtPromptService : public platform::IPromptService {
 public:
  platform::PromptReply Show(const platform::PromptRequest& request) override;
};

}  // namespace windowbase
