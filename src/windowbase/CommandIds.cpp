#include "windowbase/CommandIds.h"

namespace windowbase {

platform::CommandRouter& ProgramCommands() {
  static platform::CommandRouter router;
  return router;
}

}  // namespace windowbase
