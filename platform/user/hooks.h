// Hook chains: the newest hook is called first and passes the call on
// through DefHookProc. The handle SetWindowsHook returns names the hook
// itself; DefHookProc calls the hooks installed before it that are still in
// the chain at the time of the call.
#pragma once

namespace lum::platform::user {
void reset_hooks();
}
