#include "platform/WaitCursor.h"

namespace platform {
namespace {
WaitCursorShow g_waitCursorShow = nullptr;
}  // namespace

void SetWaitCursorShow(WaitCursorShow show) { g_waitCursorShow = show; }

WaitCursorShow GetWaitCursorShow() { return g_waitCursorShow; }

}  // namespace platform
