#pragma once
// The wait cursor over the whole program while it lives (platform/WaitCursor.h, which the
// documents below the windows use too), and how the window program shows it.
#include "platform/WaitCursor.h"

namespace windowbase {

using WaitCursor = platform::WaitCursor;

// The wait cursor over every window of the program (true), or the cursor before it back
// (false); nothing without a GUI application. The window program installs it
// (platform::SetWaitCursorShow).
void ShowWaitCursor(bool show);

}  // namespace windowbase
