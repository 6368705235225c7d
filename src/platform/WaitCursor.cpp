/*
 * Holds one process-wide function pointer, null until a program installs one, and registers a
 * check telling whether it is set.
 */
#include "platform/WaitCursor.h"

#include "platform/ServiceRegistry.h"

namespace platform {
namespace {
WaitCursorShow g_waitCursorShow = nullptr;
}  // namespace

void SetWaitCursorShow(WaitCursorShow show) { g_waitCursorShow = show; }

WaitCursorShow GetWaitCursorShow() { return g_waitCursorShow; }
VARDOLIN_REGISTER_SERVICE("wait cursor", [] { return g_waitCursorShow != nullptr; });

}  // namespace platform
