#pragma once
// The window program's prompts: the message boxes of the window bases, except that an
// information or a yes/no prompt that the user may silence shows the product's own boxes with
// their "&Don't show this again." check box.
#include "windowbase/QtPromptService.h"

class ShellPromptService : public windowbase::QtPromptService {
 public:
  platform::PromptReply Show(const platform::PromptRequest& request) override;
};
