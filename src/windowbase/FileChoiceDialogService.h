#pragma once
// The file-choice service of the window program: each request is a CFileChoiceDialog over the
// active window.
#include "platform/FileChoice.h"

namespace windowbase {

class FileChoiceDialogService : public platform::IFileChoiceService {
 public:
  platform::FileChoiceReply Choose(const platform::FileChoiceRequest& request) override;
};

}  // namespace windowbase
