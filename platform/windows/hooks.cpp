// SetWindowsHook and UnhookWindowsHook over SetWindowsHookEx: the program
// names a hook by its type and procedure, Win32 by the handle it gave.
#include <algorithm>
#include <vector>

#include "win16.h"

namespace {

struct InstalledHook {
  int type;
  HOOKPROC procedure;
  HHOOK handle;
};

std::vector<InstalledHook>& installed() {
  static std::vector<InstalledHook> hooks;
  return hooks;
}

}  // namespace

HHOOK LumSetWindowsHook(int hook_type, HOOKPROC procedure) {
  if (procedure == nullptr) return nullptr;
  HHOOK handle = SetWindowsHookExA(hook_type, procedure, nullptr, GetCurrentThreadId());
  if (handle != nullptr) installed().push_back({hook_type, procedure, handle});
  return handle;
}

BOOL LumUnhookWindowsHook(int hook_type, HOOKPROC procedure) {
  auto& hooks = installed();
  // The newest installation goes first, as the chain has it.
  auto found = std::find_if(hooks.rbegin(), hooks.rend(), [&](const InstalledHook& h) {
    return h.type == hook_type && h.procedure == procedure;
  });
  if (found == hooks.rend()) return FALSE;
  const BOOL removed = UnhookWindowsHookEx(found->handle);
  hooks.erase(std::next(found).base());
  return removed;
}
