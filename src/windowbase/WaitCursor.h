#pragma once
// The wait cursor over the whole program while it lives (platform/WaitCursor.h, which the
// documents below the windows use too).
#include "platform/WaitCursor.h"

namespace windowbase {

using WaitCursor = platform::WaitCursor;

}  // namespace windowbase
