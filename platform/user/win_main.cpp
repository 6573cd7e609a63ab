/*
 * Runs a WinMain-style function between a check for another copy and a sweep of leftover windows.
 * The check asks the backend first and falls back to a lock when the display gives no answer. Its
 * result only decides whether the previous-instance argument is null.
 */
#include "platform/user/win_main.h"

#include <map>
#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/kernel/resources/modules.h"
#include "platform/user/instance_lock.h"
#include "platform/user/window.h"

namespace lum::platform {

namespace {

// One lock per program name (and compositor) for the life of the process.
InstanceLock& lock_for(std::string_view program, const std::string& wayland_socket) {
  // Static, so a lock once made stays until the process exits; the newline keeps program and
  // socket apart in the key.
  static std::map<std::string, std::unique_ptr<InstanceLock>> locks;
  auto& slot = locks[std::string(program) + '\n' + wayland_socket];
  if (!slot) slot = std::make_unique<InstanceLock>(program, wayland_socket);
  return *slot;
}

// The display's own answer where it has one, else the lock's.
bool another_copy_runs(std::string_view program) {
  const InstanceClaim claim = current_backend().claim_display(program);
  if (claim.another_copy) return *claim.another_copy;
  return lock_for(program, claim.wayland_socket).another_copy_runs();
}

}  // namespace

HINSTANCE previous_instance_marker() {
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0FFE));
}

int run_win_main(WinMainProc win_main, std::string_view command_line, int show, std::string_view program,
                 InstanceRule rule) {
  if (win_main == nullptr) return 0;
  // With Alone the check is skipped, so no claim or lock is made.
  const bool another = rule == InstanceRule::OnePerDisplay && another_copy_runs(program);
  std::string line(command_line);
  const int code = win_main(program_instance(), another ? previous_instance_marker() : nullptr, line.data(), show);
  // Iterates over a copy, as DestroyWindow changes the stack.
  for (HWND top : std::vector<HWND>(user::top_levels())) DestroyWindow(top);
  return code;
}

}  // namespace lum::platform
